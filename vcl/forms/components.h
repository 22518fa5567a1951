#pragma once

// Every class a form description may create, and the form: what the fields
// formc writes from a description are declared with, so that a class the
// layer does not have is a compile error in the window that names it. Each
// class is registered once, in components.cpp.

#include "forms.h"
#include <vcl/controls/buttons.h>
#include <vcl/controls/colorbox.h>
#include <vcl/controls/extctrls.h>
#include <vcl/controls/spin.h>
#include <vcl/controls/stdctrls.h>
#include <vcl/description/properties.h>

#include <QHash>
#include <QString>
#include <typeinfo>

namespace vcl {

namespace a11y {
struct Kind;
}

// A class a description may name: how one is made, the table the reader
// sets its properties and events by, and how a screen reader meets it.
struct ComponentClass
{
    TComponent *(*create)(TForm *owner);
    const PropertyTable &(*properties)();
    const std::type_info *type;
    // None where Qt's own interface serves.
    const a11y::Kind *accessible;
};

// The classes a description may name, by name.
const QHash<QString, ComponentClass> &componentClasses();

// The class of `object`, where it is one a description may name.
const ComponentClass *componentClassOf(const QObject *object);

} // namespace vcl
