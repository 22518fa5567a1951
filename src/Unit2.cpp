/*
 * Copies the chosen colours and font size to Form1, on OK or BitBtn2; Storno only hides, leaving
 * changed controls as they are.
 */
#include "Unit2.h"

#include "Unit1.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(TComponent *Owner) : TForm2Fields(Owner) {}

void TForm2::apply()
{
    Form1->Label1->Font->Color = textb_edit->Selected;
    Form1->Color = barva_edit->Selected;
    Form1->Label1->Font->Size = SpinEdit1->Value;
}

void TForm2::OKClick(TObject *)
{
    apply();
    Hide();
}

void TForm2::StornoClick(TObject *)
{
    Hide();
}

void TForm2::BitBtn2Click(TObject *)
{
    apply();
}
