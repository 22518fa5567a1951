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
    VCL_CLASS(CaptionControl, TControl)

public:
    explicit CaptionControl(QWidget *parent);

    // The name of the control this caption stands for.
    VCL_FIELD(QString, FocusControl, identifier);

    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    VCL_PUBLISHED(bool, AutoSize, GetAutoSize, SetAutoSize);

protected:
    void autoSize() override;
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override { update(); }

private:
    bool autoSize_ = true;
};
} // namespace vcl

// A label: drawn on the window's background, transparent to the pointer.
class TLabel : public vcl::CaptionControl
{
    VCL_CLASS(TLabel, CaptionControl)

public:
    explicit TLabel(QWidget *parent);

protected:
    bool canHoldFocus() const override { return false; }
    void changeEvent(QEvent *event) override;

private:
    // Only one line is drawn: a description may not ask for more.
    static void refuseWordWrap(TLabel &label, const vcl::DfmValue &value);
    VCL_READ(WordWrap, refuseWordWrap);
};

// A static text: like a label, but opaque and a control of its own that can
// hold the focus (through the arrow keys).
class TStaticText : public vcl::CaptionControl
{
public:
    explicit TStaticText(QWidget *parent);

protected:
    bool arrowsMoveFocus() const override { return true; }
    void paintEvent(QPaintEvent *event) override;
};

// A push button. Space clicks it where it has the focus; Enter and the
// arrow keys are left to the window's keyboard model.
class TButton : public QPushButton, public TControl
{
    VCL_CLASS(TButton, TControl)

public:
    explicit TButton(QWidget *parent);

    VCL_EVENT(TNotifyEvent, OnClick);
    VCL_FIELD(bool, Default) = false;
    VCL_FIELD(bool, Cancel) = false;

    void click() override { QPushButton::click(); }

protected:
    bool isButton() const override { return true; }
    bool arrowsMoveFocus() const override { return true; }
    bool isDefaultButton(bool cancel) const override { return cancel ? Cancel : Default; }
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void captionChanged() override { setText(Caption); }
};

// A one-line edit field. Entered from the keyboard, it selects its text.
class TEdit : public QLineEdit, public TControl
{
    VCL_CLASS(TEdit, TControl)

public:
    explicit TEdit(QWidget *parent);

    QString GetText() const { return text(); }
    void SetText(const QString &text);
    VCL_PUBLISHED(QString, Text, GetText, SetText);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
