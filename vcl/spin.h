#pragma once

#include "controls.h"

#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace vcl {
class SpinButtons;
}

// A spin box: a multi-line edit field holding a whole number, with a column
// of two arrow buttons at its right edge.
class TSpinEdit : public QWidget, public TControl
{
public:
    // The arrow column's width as designed; it follows the window's fit.
    static constexpr int ButtonWidth = 15;

    explicit TSpinEdit(QWidget *parent);

    // The text read as a whole number; text that is not one reads as MinValue.
    int GetValue() const;
    void SetValue(const int &value);
    QString GetText() const;
    void SetText(const QString &text);
    Property<&TSpinEdit::GetValue, &TSpinEdit::SetValue> Value{this};
    Property<&TSpinEdit::GetText, &TSpinEdit::SetText> Text{this};

    int MinValue = 0;
    int MaxValue = 100;
    int Increment = 1;

    // One step up (positive) or down, kept within MinValue and MaxValue.
    void step(int direction);

    // The multi-line field that holds the number, built on first need.
    QPlainTextEdit *editor();
    int buttonWidth() const { return buttonWidth_; }
    void changeScale(int m, int d) override;
    static const vcl::PropertyTable &propertyTable();
    const vcl::PropertyTable &properties() const override { return propertyTable(); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool filterKey(QKeyEvent *event);
    void clampToRange();
    void layOutParts();

    QPlainTextEdit *edit_ = nullptr;
    QString text_; // the number until the editor is built
    int buttonWidth_ = ButtonWidth;
    vcl::SpinButtons *buttons_;
};
