#pragma once

#include <vcl/buttons.h>
#include <vcl/extctrls.h>
#include <vcl/forms.h>
#include <vcl/spin.h>
#include <vcl/stdctrls.h>

// The options window: its controls hold the settings.
class TForm2 : public TForm
{
public: // bound by name to what the form description creates and names
    TRadioGroup *RadioGroup1 = nullptr;
    TBitBtn *OK = nullptr;
    TBitBtn *Storno = nullptr;
    TBitBtn *BitBtn2 = nullptr;
    TRadioGroup *RadioGroup3 = nullptr;
    TEdit *Edit1 = nullptr;
    TSpinEdit *SpinEdit1 = nullptr;
    TStaticText *StaticText1 = nullptr;
    TStaticText *StaticText2 = nullptr;
    TEdit *Edit2 = nullptr;
    TColorBox *barva_edit = nullptr;
    TStaticText *StaticText3 = nullptr;
    TColorBox *textb_edit = nullptr;
    TStaticText *StaticText4 = nullptr;

    void OKClick(TObject *Sender);
    void StornoClick(TObject *Sender);
    void BitBtn2Click(TObject *Sender);

public:
    explicit TForm2(TComponent *Owner);

protected:
    // Written at build time from the description.
    void publish(vcl::Published &published) override;

private:
    void apply();
};

extern TForm2 *Form2;
