/*
 * Creates both forms, then runs the event loop.
 */
#include "Unit1.h"
#include "Unit2.h"

#include <vcl/forms/forms.h>

int main()
{
    Application->Initialize();
    // Created first, so it becomes the main form.
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
