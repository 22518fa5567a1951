#include "Unit2.h"

#include "Unit1.h"

#include <vcl/formreader.h>

TForm2 *Form2 = nullptr;

TForm2::TForm2(TComponent *Owner) : TForm(Owner, QStringLiteral("Unit2.dfm")) {}

void TForm2::publish(vcl::Published &published)
{
    published.field("RadioGroup1", RadioGroup1);
    published.field("OK", OK);
    published.field("Storno", Storno);
    published.field("BitBtn2", BitBtn2);
    published.field("RadioGroup3", RadioGroup3);
    published.field("Edit1", Edit1);
    published.field("SpinEdit1", SpinEdit1);
    published.field("StaticText1", StaticText1);
    published.field("StaticText2", StaticText2);
    published.field("Edit2", Edit2);
    published.field("barva_edit", barva_edit);
    published.field("StaticText3", StaticText3);
    published.field("textb_edit", textb_edit);
    published.field("StaticText4", StaticText4);
    published.method("OKClick", &TForm2::OKClick);
    published.method("StornoClick", &TForm2::StornoClick);
    published.method("BitBtn2Click", &TForm2::BitBtn2Click);
}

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
