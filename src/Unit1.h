#pragma once

#include "Unit1_fields.h"

// The question window; its controls are the fields Unit1.dfm gives it.
class TForm1 : public TForm1Fields
{
public: // the handlers its description names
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

private:
    void answer(TBitBtn *button);
};

extern TForm1 *Form1;
extern bool closeAllowed;
