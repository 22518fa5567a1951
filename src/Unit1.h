#pragma once

#include <vcl/buttons.h>
#include <vcl/extctrls.h>
#include <vcl/forms.h>
#include <vcl/stdctrls.h>

// The question window.
class TForm1 : public TForm
{
public: // bound by name to what the form description creates and names
    TLabel *Label1 = nullptr;
    TBitBtn *ano = nullptr;
    TBitBtn *ne = nullptr;
    TBitBtn *reset = nullptr;
    TButton *Button1 = nullptr;
    TBitBtn *moznosti = nullptr;
    TXPManifest *XPManifest1 = nullptr;
    TTimer *Timer1 = nullptr;

    void FormCreate(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void anoMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void neMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void anoClick(TObject *Sender);
    void neClick(TObject *Sender);
    void resetClick(TObject *Sender);
    void Button1Click(TObject *Sender);
    void moznostiClick(TObject *Sender);
    void Timer1Timer(TObject *Sender);

public:
    explicit TForm1(TComponent *Owner);

protected:
    // Written at build time from the description.
    void publish(vcl::Published &published) override;

private:
    void answer(TBitBtn *button);
};

extern TForm1 *Form1;
extern bool closeAllowed;
