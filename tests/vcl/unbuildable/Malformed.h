#pragma once

#include "Malformed_fields.h"

// A window whose description the reader refuses: formc refuses it too.
class TMalformed : public TMalformedFields
{
public:
    explicit TMalformed(TComponent *Owner) : TMalformedFields(Owner) {}
};
