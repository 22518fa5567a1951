#pragma once

#include "application.h"
#include <vcl/controls/controls.h>
#include <vcl/description/classes.h>
#include <vcl/description/property.h>
#include <vcl/description/sysutils.h>
#include <vcl/graphics/colors.h>

#include <exception>
#include <memory>
#include <QWidget>
#include <vector>

namespace vcl {
struct Frame;
} // namespace vcl

namespace vcl {
class Published;
class FormReader;
namespace platform {
struct Frame;
}
} // namespace vcl

enum TFormBorderStyle { bsSingle, bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

namespace vcl {
// What a description may write of them.
inline constexpr Named<TFormBorderStyle> borderStyles[] = {
    {"bsDialog", bsDialog}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}};
inline constexpr Named<int> borderIcons[] = {
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp}};
} // namespace vcl

// A top-level window built from its form description. Its place, title
// (the caption) and font are a control's; its description's table starts
// afresh, with only those of a control's properties.
class TForm : public QWidget, public TControl
{
    VCL_CLASS(TForm, TComponent)

public:
    // `description` names the form description embedded in the executable.
    TForm(TComponent *Owner, const QString &description);
    ~TForm() override;

    bool isForm() const override { return true; }

    TColor GetColor() const { return color_; }
    void SetColor(TColor color);
    int GetClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int GetClientHeight() const { return height(); }
    void SetClientHeight(int height);

    VCL_INHERITED(TControl, Caption);
    VCL_INHERITED(TControl, Left);
    VCL_INHERITED(TControl, Top);
    VCL_INHERITED(TControl, Font);
    VCL_PUBLISHED(TColor, Color, GetColor, SetColor);
    VCL_PUBLISHED(int, ClientWidth, GetClientWidth, SetClientWidth);
    VCL_PUBLISHED(int, ClientHeight, GetClientHeight, SetClientHeight);

    VCL_EVENT(TNotifyEvent, OnCreate);
    VCL_EVENT(TCloseQueryEvent, OnCloseQuery);
    VCL_EVENT(TCloseEvent, OnClose);

    // Shows the window, brings it to the front and activates it.
    void Show();
    void Hide();
    // Asks the window to close: the close guard first, then the closing
    // handler; the main window ends the run, any other one hides.
    void Close();
    // Runs the close guard alone: may the window close now?
    bool CloseQuery();
    // Maximises the window, also where its frame has no maximise button.
    void maximize();

    // Builds the window from its description: every control, every
    // property and handler; then runs OnCreate and shows it if visible.
    void load();

    const std::vector<TControl *> &controls() const { return controls_; }
    TControl *focusedControl() const;

protected:
    // Lists the form's fields and handlers by name, for the reader.
    virtual void publish(vcl::Published &published) = 0;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void captionChanged() override { setWindowTitle(Caption); }
    void fontChanged() override;

private:
    // The reader builds the window; a control asks whether it is reading.
    friend class vcl::FormReader;
    friend class TControl;

    void loaded() override;
    // While the reader sets the properties of the description's controls.
    bool reading() const { return reading_; }
    // What the controls on the form ask of it.
    bool readingDescription() const override { return reading_; }
    TColor ownFormColor() const override { return color_; }
    void addControl(TControl *control);
    void fitToScreen();
    void applyBorder();
    // Lets go of the size a fixed frame holds the window at.
    void releaseFixedSize();
    void setClientSize(const QSize &size);
    std::vector<TControl *> tabOrder() const;
    bool canFocus(const TControl *control) const;
    void focusFirst(Qt::FocusReason reason);
    void moveFocusByArrow(TControl *from, int step);
    TControl *defaultButton(bool cancel) const;
    void hideWindow();
    void prepareWindow();
    vcl::Frame frame() const;
    void allowMaximized();
    void maximizedByManager();
    void unmaximized();

    // Only a designed position is read: the window is where it was drawn.
    static void onlyDesignedPosition(TForm &form, const vcl::DfmValue &value);

    QString description_;
    TColor color_ = clBtnFace;
    std::vector<TControl *> controls_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool visibleAtStart_ = false;
    VCL_READ(Visible, visibleAtStart_);
    VCL_READ(BorderStyle, borderStyle_, vcl::enumeration(vcl::borderStyles, "border style"));
    VCL_READ(BorderIcons, borderIcons_, vcl::setOf(vcl::borderIcons, "border icon"));
    VCL_READ(Position, onlyDesignedPosition);
    bool loaded_ = false;
    bool reading_ = false;
    // Maximised though its frame has no maximise button.
    bool maximized_ = false;
    bool maximizeWhenShown_ = false;
    // As the description gives them; 0 where it does not, and then the
    // window is not fitted in that step.
    int designPixelsPerInch_ = 0;
    int designTextHeight_ = 0;
    VCL_READ(PixelsPerInch, designPixelsPerInch_);
    VCL_READ(TextHeight, designTextHeight_);
};
