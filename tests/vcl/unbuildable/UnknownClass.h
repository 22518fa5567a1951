#pragma once

#include "UnknownClass_fields.h"

// A window whose description names a class the layer does not have.
class TUnknownClass : public TUnknownClassFields
{
public:
    explicit TUnknownClass(TComponent *Owner) : TUnknownClassFields(Owner) {}
};
