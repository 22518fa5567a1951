#pragma once

#include "classes.h"
#include "controls.h"
#include "graphics.h"
#include "property.h"
#include "sysutils.h"

#include <exception>
#include <memory>
#include <QWidget>
#include <vector>

class QApplication;
class TApplication;

namespace vcl {
class Published;
class FormReader;
} // namespace vcl

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };

// A top-level window built from its form description.
class TForm : public QWidget, public TComponent
{
public:
    // `description` names the form description embedded in the executable.
    TForm(TComponent *Owner, const QString &description);
    ~TForm() override;

    QString GetCaption() const { return caption_; }
    void SetCaption(const QString &caption);
    TColor GetColor() const { return color_; }
    void SetColor(const TColor &color);
    int GetLeft() const { return x(); }
    void SetLeft(const int &left);
    int GetTop() const { return y(); }
    void SetTop(const int &top);
    int GetClientWidth() const { return width(); }
    void SetClientWidth(const int &width);
    int GetClientHeight() const { return height(); }
    void SetClientHeight(const int &height);

    Property<&TForm::GetCaption, &TForm::SetCaption> Caption{this};
    Property<&TForm::GetColor, &TForm::SetColor> Color{this};
    Property<&TForm::GetLeft, &TForm::SetLeft> Left{this};
    Property<&TForm::GetTop, &TForm::SetTop> Top{this};
    Property<&TForm::GetClientWidth, &TForm::SetClientWidth> ClientWidth{this};
    Property<&TForm::GetClientHeight, &TForm::SetClientHeight> ClientHeight{this};
    TFont *const Font;

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // Shows the window, brings it to the front and activates it.
    void Show();
    void Hide();
    // Asks the window to close: the close guard first, then the closing
    // handler; the main window ends the run, any other one hides.
    void Close();

    // Builds the window from its description: every control, every
    // property and handler; then runs OnCreate and shows it if visible.
    void load();

    const std::vector<TControl *> &controls() const { return controls_; }
    TControl *focusedControl() const;

    bool assign(const QString &property, const vcl::DfmValue &value) override;
    bool bindEvent(const QString &event, const std::any &handler) override;
    QObject *object() override { return this; }
    void loaded() override;

protected:
    // Lists the form's fields and handlers by name, for the reader.
    virtual void publish(vcl::Published &published) = 0;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class vcl::FormReader;

    void addControl(TControl *control);
    void applyBorder();
    void setClientSize(const QSize &size);
    void fontChanged();
    std::vector<TControl *> tabOrder() const;
    bool canFocus(const TControl *control) const;
    void focusFirst(Qt::FocusReason reason);
    void moveFocusByArrow(TControl *from, int step);
    TControl *defaultButton(bool cancel) const;
    void hideWindow();

    QString description_;
    QString caption_;
    TColor color_ = clBtnFace;
    std::unique_ptr<TFont> font_;
    std::vector<TControl *> controls_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool visibleAtStart_ = false;
    bool loaded_ = false;
    int designPixelsPerInch_ = 96;
    int designTextHeight_ = 13;
};

// The application: its windows, its event loop, its title and its error box.
class TApplication : public TComponent
{
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Creates a window; the first one created becomes the main window.
    template <class T> void CreateForm(T *&reference);
    void Run();
    void Terminate();
    // Takes every window of the program off the screen, to come back together.
    void Minimize();
    void Restore();
    void ShowException(const std::exception &error);
    void HandleException();

    QString GetTitle() const;
    void SetTitle(const QString &title);
    Property<&TApplication::GetTitle, &TApplication::SetTitle> Title{this};

    TForm *mainForm() const { return mainForm_; }
    bool terminated() const { return terminated_; }
    bool minimized() const { return minimized_; }
    const std::vector<TForm *> &forms() const { return forms_; }

    // The end-of-run clean-up: destroys the windows, newest first.
    void destroyForms();
    void formDestroyed(TForm *form);

private:
    void ensureQt();
    void adopt(TForm *form);

    std::unique_ptr<QApplication> qt_;
    std::vector<TForm *> forms_;
    std::vector<TForm *> minimizedForms_;
    TForm *mainForm_ = nullptr;
    QString title_;
    bool titleSet_ = false;
    bool terminated_ = false;
    bool minimized_ = false;
};

extern TApplication *Application;

template <class T> void TApplication::CreateForm(T *&reference)
{
    ensureQt();
    reference = new T(this);
    try {
        adopt(reference);
        reference->load();
    } catch (...) {
        delete reference;
        reference = nullptr;
        throw;
    }
}
