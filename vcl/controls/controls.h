#pragma once

#include <vcl/description/classes.h>
#include <vcl/description/property.h>
#include <vcl/graphics/font.h>

#include <optional>
#include <QWidget>

class QMouseEvent;

namespace vcl {
// Rounds value * numerator / denominator to the nearest whole number,
// halves away from zero, as the classic scaling does; a result beyond an
// int is held at its limit.
int mulDiv(int value, int numerator, int denominator);
// A place held within what Qt can lay out: Qt keeps a widget's geometry in
// ints and works out its far edge as place + size, which a place near an
// int's limit would take past it.
int boundedPlace(qint64 place);
} // namespace vcl

// What every visual control has: geometry, caption, enabled and visible
// state, its place in the focus order and a font. Mixed into a Qt widget.
class TControl : public TComponent
{
    VCL_CLASS(TControl, TComponent)

public:
    explicit TControl(QWidget *self);
    ~TControl() override;

    QObject *object() override { return self_; }
    QWidget *widget() const { return self_; }
    // Whether the control is a window of its own, a form (TForm says so).
    virtual bool isForm() const { return false; }

    int GetLeft() const;
    void SetLeft(int left);
    int GetTop() const;
    void SetTop(int top);
    int GetWidth() const { return self_->width(); }
    void SetWidth(int width);
    int GetHeight() const { return self_->height(); }
    void SetHeight(int height);
    QString GetCaption() const { return caption_; }
    void SetCaption(const QString &caption);
    bool GetEnabled() const { return self_->isEnabled(); }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return !self_->isHidden(); }
    void SetVisible(bool visible);
    bool GetParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    VCL_PUBLISHED(int, Left, GetLeft, SetLeft);
    VCL_PUBLISHED(int, Top, GetTop, SetTop);
    VCL_PUBLISHED(int, Width, GetWidth, SetWidth);
    VCL_PUBLISHED(int, Height, GetHeight, SetHeight);
    VCL_PUBLISHED(QString, Caption, GetCaption, SetCaption);
    VCL_PUBLISHED(bool, Enabled, GetEnabled, SetEnabled);
    VCL_PUBLISHED(bool, Visible, GetVisible, SetVisible);
    VCL_PUBLISHED(bool, ParentFont, GetParentFont, SetParentFont);
    // The control's own font, reached as in the class library.
    VCL_FONT(Font){&font_};

    // Pointer moves are tracked only where a handler takes them.
    VCL_EVENT(TMouseMoveEvent, OnMouseMove, [](TControl &control) { control.widget()->setMouseTracking(true); });

    VCL_FIELD(int, TabOrder) = 0;
    VCL_FIELD(bool, TabStop) = false;

    void loaded() override;

protected:
    // The window's keyboard model asks these.
    virtual bool canHoldFocus() const { return true; }
    virtual bool arrowsMoveFocus() const { return false; }
    virtual bool isButton() const { return false; }
    // The window's default (Enter) or, with `cancel`, cancel (Esc) button.
    virtual bool isDefaultButton(bool cancel) const { return (void)cancel, false; }
    virtual void click() {}

    // Auto-sizing controls fit themselves to caption and font here.
    virtual void autoSize() {}
    // The window is fitted by m / d: sizes of the control's own beside its
    // geometry and font (a row height, a column width) follow.
    virtual void changeScale(int m, int d) { (void)m, (void)d; }

    // Shows a new caption; called only when the caption really changes.
    virtual void captionChanged() {}
    virtual void fontChanged();
    // Hands a pointer move to OnMouseMove.
    void mouseMoved(QMouseEvent *event);
    // The colour of the form the control is on; none off a form.
    std::optional<TColor> formColor() const;

private:
    // The window fits, focuses and clicks its controls through the hooks above.
    friend class TForm;

    // Takes the window's font while ParentFont is set.
    void parentFontChanged(const TFont &font);
    void applyFont();
    void keepFocusInWindow();
    bool reading() const;
    // The form the control is on, as the control it also is; none off a form.
    const TControl *formControl() const;
    // What a form tells the controls on it (TForm answers): whether it is
    // reading its description, and its colour.
    virtual bool readingDescription() const { return false; }
    virtual TColor ownFormColor() const { return clBtnFace; }

    QWidget *self_;
    TFont font_;
    QString caption_;
    bool parentFont_ = true;
    bool followingParent_ = false;
};
