#include "components.h"

#include <vcl/controls/accessible.h>

#include <utility>

namespace vcl {

namespace {

template <class T>
std::pair<QString, ComponentClass> component(const char *name, const a11y::Kind *accessible = nullptr)
{
    return {QString::fromLatin1(name),
            {[](TForm *owner) -> TComponent * { return new T(owner); }, &tableOf<T>, &typeid(T), accessible}};
}

// A class under its own name, as a description writes it.
#define VCL_COMPONENT(Class, ...) component<Class>(#Class __VA_OPT__(, ) __VA_ARGS__)

} // namespace

// A new class a description may name is one line here (and its family's
// header in components.h): its name, and how a screen reader meets it where
// the layer paints or composes it itself.
const QHash<QString, ComponentClass> &componentClasses()
{
    static const QHash<QString, ComponentClass> classes = {
        VCL_COMPONENT(TLabel, &a11y::asCaption),
        VCL_COMPONENT(TStaticText, &a11y::asCaption),
        VCL_COMPONENT(TButton),
        VCL_COMPONENT(TBitBtn),
        VCL_COMPONENT(TEdit, &a11y::asEdit),
        VCL_COMPONENT(TRadioGroup, &a11y::asFrame),
        VCL_COMPONENT(TColorBox, &a11y::asColorBox),
        VCL_COMPONENT(TSpinEdit, &a11y::asSpinBox),
        VCL_COMPONENT(TTimer),
        VCL_COMPONENT(TXPManifest),
    };
    return classes;
}

#undef VCL_COMPONENT

const ComponentClass *componentClassOf(const QObject *object)
{
    const auto *component = dynamic_cast<const TComponent *>(object);
    if (!component)
        return nullptr;
    for (const ComponentClass &cls : componentClasses()) {
        if (*cls.type == typeid(*component))
            return &cls;
    }
    return nullptr;
}

} // namespace vcl
