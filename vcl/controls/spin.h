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
    VCL_CLASS(TSpinEdit, TControl)

public:
    // The arrow column's width as designed; it follows the window's fit.
    static constexpr int ButtonWidth = 15;

    explicit TSpinEdit(QWidget *parent);

    // The text read as a whole number; text that is not one reads as MinValue.
    int GetValue() const;
    void SetValue(int value);
    QString GetText() const;
    void SetText(const QString &text);
    VCL_PUBLISHED(int, Value, GetValue, SetValue);
    VCL_PROPERTY(QString, Text, GetText, SetText);

    VCL_FIELD(int, MinValue) = 0;
    VCL_FIELD(int, MaxValue) = 100;
    VCL_FIELD(int, Increment) = 1;

    // One step up (positive) or down, kept within MinValue and MaxValue.
    void step(int direction);

    // The multi-line field that holds the number, built on first need.
    QPlainTextEdit *editor();

protected:
    void changeScale(int m, int d) override;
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
