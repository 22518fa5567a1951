#pragma once

#include "controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vcl {
// Caption drawing shared by labels and static texts: one line, '&' marks
// the next character as an accelerator (underlined), '&&' draws one '&'.
QSize captionSize(const QFont &font, const QString &caption);
void drawCaption(QWidget *widget, const QString &caption, TColor color);
} // namespace vcl

// A label: drawn on the window's background, sized to its caption.
class TLabel : public QWidget, public TControl
{
public:
    explicit TLabel(QWidget *parent);

    // The name of the control this caption stands for.
    QString FocusControl;

    bool canHoldFocus() const override { return false; }
    bool assign(const QString &property, const vcl::DfmValue &value) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void captionChanged() override { update(); }
    void autoSize() override;

private:
    bool autoSize_ = true;
};

// A static text: like a label, but a control of its own that can hold the
// focus (through the arrow keys).
class TStaticText : public QWidget, public TControl
{
public:
    explicit TStaticText(QWidget *parent);

    // The name of the control this caption stands for.
    QString FocusControl;

    bool arrowsMoveFocus() const override { return true; }
    bool assign(const QString &property, const vcl::DfmValue &value) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override { update(); }
    void autoSize() override;

private:
    bool autoSize_ = true;
};

// A push button. Space clicks it where it has the focus; Enter and the
// arrow keys are left to the window's keyboard model.
class TButton : public QPushButton, public TControl
{
public:
    explicit TButton(QWidget *parent);

    TNotifyEvent OnClick;
    bool Default = false;
    bool Cancel = false;

    bool isButton() const override { return true; }
    bool arrowsMoveFocus() const override { return true; }
    bool isDefaultButton(bool cancel) const override { return cancel ? Cancel : Default; }
    void click() override { QPushButton::click(); }

    bool assign(const QString &property, const vcl::DfmValue &value) override;
    bool bindEvent(const QString &event, const std::any &handler) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void captionChanged() override { setText(Caption); }
};

// A one-line edit field. Entered from the keyboard, it selects its text.
class TEdit : public QLineEdit, public TControl
{
public:
    explicit TEdit(QWidget *parent);

    QString GetText() const { return text(); }
    void SetText(const QString &text);
    Property<&TEdit::GetText, &TEdit::SetText> Text{this};

    bool assign(const QString &property, const vcl::DfmValue &value) override;
};
