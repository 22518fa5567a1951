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

namespace vcl {
// A control that is its caption: drawn in one line, sized to it unless
// AutoSize is off, and standing for the control FocusControl names.
class CaptionControl : public QWidget, public TControl
{
public:
    explicit CaptionControl(QWidget *parent);

    // The name of the control this caption stands for.
    QString FocusControl;

    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(const bool &autoSize);
    Property<&CaptionControl::GetAutoSize, &CaptionControl::SetAutoSize> AutoSize{this};

    void autoSize() override;

    static const PropertyTable &propertyTable();
    const PropertyTable &properties() const override { return propertyTable(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override { update(); }

private:
    bool autoSize_ = true;
};
} // namespace vcl

// A label: drawn on the window's background, transparent to the pointer.
class TLabel : public vcl::CaptionControl
{
public:
    explicit TLabel(QWidget *parent);

    bool canHoldFocus() const override { return false; }

    static const vcl::PropertyTable &propertyTable();
    const vcl::PropertyTable &properties() const override { return propertyTable(); }

protected:
    void changeEvent(QEvent *event) override;
};

// A static text: like a label, but opaque and a control of its own that can
// hold the focus (through the arrow keys).
class TStaticText : public vcl::CaptionControl
{
public:
    explicit TStaticText(QWidget *parent);

    bool arrowsMoveFocus() const override { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;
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

    static const vcl::PropertyTable &propertyTable();
    const vcl::PropertyTable &properties() const override { return propertyTable(); }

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

    static const vcl::PropertyTable &propertyTable();
    const vcl::PropertyTable &properties() const override { return propertyTable(); }

protected:
    void focusInEvent(QFocusEvent *event) override;
};
