#pragma once

#include "UnknownHandler_fields.h"

// A window whose description names a handler the window's class lacks.
class TUnknownHandler : public TUnknownHandlerFields
{
public:
    void anoClick(TObject *Sender);

    explicit TUnknownHandler(TComponent *Owner) : TUnknownHandlerFields(Owner) {}
};
