#pragma once

// Every class a form description may create, and the form: what the fields
// formc writes from a description are declared with, so that a class the
// layer does not have is a compile error in the window that names it.

#include "buttons.h"
#include "colorbox.h"
#include "extctrls.h"
#include "forms.h"
#include "spin.h"
#include "stdctrls.h"
