#pragma once

#include "Unit2_fields.h"

// The options window: its controls, the fields Unit2.dfm gives it, hold the
// settings.
class TForm2 : public TForm2Fields
{
public: // the handlers its description names
    void OKClick(TObject *Sender);
    void StornoClick(TObject *Sender);
    void BitBtn2Click(TObject *Sender);

public:
    explicit TForm2(TComponent *Owner);

private:
    void apply();
};

extern TForm2 *Form2;
