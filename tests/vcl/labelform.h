#pragma once

// A window of captions and the fields they label, for what a screen reader
// is told; its description (labelform.dfm) gives it its fields. The caption
// of the spin box names it from before it; the field in the frame has no
// caption of its own; the one outside has none at all.

#include "labelform_fields.h"

class TLabelForm : public TLabelFormFields
{
public:
    TLabelForm() : TLabelFormFields(nullptr) {}
};
