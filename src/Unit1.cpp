/*
 * Runs the question window's events. Whichever button the pointer moves over reads "Ano" and the
 * other "Ne", so a click there passes the check in answer(), which swaps the question for the text
 * of Form2's Edit2 and shows three more controls; resetClick() undoes that. Both texts are read
 * from Form2 at that moment, so Form2 must exist by then. Button1Click() sets closeAllowed before
 * Close(), because FormCloseQuery() refuses the close otherwise.
 */
#include "Unit1.h"

#include "Unit2.h"

TForm1 *Form1 = nullptr;
bool closeAllowed = false;

TForm1::TForm1(TComponent *Owner) : TForm1Fields(Owner) {}

void TForm1::FormCreate(TObject *)
{
    closeAllowed = false;
}

void TForm1::anoMouseMove(TObject *, TShiftState, int, int)
{
    ano->Caption = "Ano";
    ne->Caption = "Ne";
}

void TForm1::neMouseMove(TObject *, TShiftState, int, int)
{
    ne->Caption = "Ano";
    ano->Caption = "Ne";
}

void TForm1::anoClick(TObject *)
{
    answer(ano);
}

void TForm1::neClick(TObject *)
{
    answer(ne);
}

// Only a button that reads "Ano" answers.
void TForm1::answer(TBitBtn *button)
{
    if (button->Caption != "Ano")
        return;
    Label1->Caption = Form2->Edit2->Text;
    ano->Enabled = false;
    ne->Enabled = false;
    Button1->Visible = true;
    moznosti->Visible = true;
    reset->Visible = true;
}

void TForm1::resetClick(TObject *)
{
    ano->Enabled = true;
    ne->Enabled = true;
    Label1->Caption = Form2->Edit1->Text;
    Button1->Visible = false;
    moznosti->Visible = false;
    reset->Visible = false;
}

void TForm1::Button1Click(TObject *)
{
    closeAllowed = true;
    Close();
}

void TForm1::moznostiClick(TObject *)
{
    Form2->Show();
}

void TForm1::Timer1Timer(TObject *)
{
    Caption = Label1->Caption;
}

// Until "Zavřít", every way of closing minimises the program instead.
void TForm1::FormCloseQuery(TObject *, bool &CanClose)
{
    if (closeAllowed)
        return;
    CanClose = false;
    Application->Minimize();
}

void TForm1::FormClose(TObject *, TCloseAction &) {}
