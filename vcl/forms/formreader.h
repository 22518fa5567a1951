#pragma once

#include <vcl/description/classes.h>
#include <vcl/description/description.h>
#include <vcl/description/properties.h>

#include <any>
#include <functional>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

class TForm;
class TControl;

namespace vcl {

// The fields and handlers of a form class, by name: what the reader binds
// the objects and events of a description to.
class Published
{
public:
    explicit Published(TForm *form) : form_(form) {}

    template <class C> void field(const char *name, C *&reference)
    {
        fields_.push_back({QString::fromUtf8(name), [&reference](TComponent *component) {
                               C *typed = dynamic_cast<C *>(component);
                               if (typed)
                                   reference = typed;
                               return typed != nullptr;
                           }});
    }

    template <class F, class... Args> void method(const char *name, void (F::*handler)(Args...))
    {
        F *form = static_cast<F *>(form_);
        methods_.insert(QString::fromUtf8(name),
                        std::function<void(Args...)>([form, handler](Args... args) { (form->*handler)(args...); }));
    }

private:
    friend class FormReader;

    struct Field
    {
        QString name;
        std::function<bool(TComponent *)> bind;
        bool bound = false;
    };

    TForm *form_;
    std::vector<Field> fields_;
    QHash<QString, std::any> methods_;
};

// Builds a form from its description: creates each object by class name,
// sets each property by name, binds each event to the form's handler and
// each object to the form's field. Anything unknown or malformed is an
// EReadError naming the form, the line and the word.
class FormReader
{
public:
    explicit FormReader(TForm &form) : form_(form) {}

    // Reads the description embedded under that name.
    void read(const QString &description);
    // Reads a description's text; `source` names it in errors.
    void readText(const QString &source, const QByteArray &text);

private:
    void apply(const Description &description);
    void applyProperties(TComponent &component, const PropertyTable &table, const Description &description,
                         const Description::Object &object, Published &published);

    TForm &form_;
};

} // namespace vcl
