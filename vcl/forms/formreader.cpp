/*
 * Takes a form from description text to a finished window. The text is parsed whole, then applied
 * in one pass: the form's own properties, then each child in the order written, created, bound to
 * its field and given its properties. Only when every published field has its object do the
 * loaded() calls run. An error ends the reading by exception, so the form may be left partly
 * built.
 */
#include "formreader.h"

#include "components.h"
#include <vcl/description/properties.h>
#include <vcl/description/sysutils.h>

#include <QFile>
#include <QScopedValueRollback>

namespace vcl {

void FormReader::read(const QString &description)
{
    QFile file(QStringLiteral(":/forms/") + description);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("%1: the form description is missing").arg(description));
    readText(description, file.readAll());
}

void FormReader::readText(const QString &source, const QByteArray &text)
{
    apply(Description::parse(source, text));
}

void FormReader::applyProperties(TComponent &component, const PropertyTable &table, const Description &description,
                                 const Description::Object &object, Published &published)
{
    for (const Description::Assignment &a : object.properties) {
        try {
            if (a.isEvent()) {
                const QString handler = description.handler(a);
                const auto method = published.methods_.constFind(handler);
                if (method == published.methods_.cend())
                    description.fail(a.line, QStringLiteral("unknown handler"), handler);
                if (!table.bind(component, a.path, *method))
                    description.fail(a.line, QStringLiteral("unknown event"), a.path);
            } else if (!table.set(component, a.path, a.value)) {
                description.fail(a.line, QStringLiteral("unknown property"), a.path);
            }
        } catch (const ValueError &error) {
            // The value error knows neither line nor property, so both are added here: a Position
            // other than poDesigned reads "only designed positions are supported in", then
            // "Position = " and the word.
            description.fail(a.line, QString::fromStdString(error.what()) + QStringLiteral(" in"),
                             a.path + QStringLiteral(" = ") + a.word);
        }
    }
}

void FormReader::apply(const Description &description)
{
    const Description::Object &root = description.form();
    // Controls fit themselves to their caption and font once they have both.
    const QScopedValueRollback reading(form_.reading_, true);
    Published published(&form_);
    // Must come before any property is applied, as the form's own events already look up their
    // handlers in this list.
    form_.publish(published);
    form_.setObjectName(root.name);
    applyProperties(form_, tableOf<TForm>(), description, root, published);

    std::vector<TComponent *> created;
    for (const Description::Object &child : root.children) {
        const auto cls = componentClasses().constFind(child.className);
        if (cls == componentClasses().cend())
            description.fail(child.line, QStringLiteral("unknown class"), child.className);
        TComponent *component = cls->create(&form_);
        component->object()->setObjectName(child.name);
        // Joining hands the control the form's font, so it comes before the control's own
        // properties. Components that are not controls stay out of the list that fitToScreen()
        // scales.
        if (auto *control = dynamic_cast<TControl *>(component))
            form_.addControl(control);
        created.push_back(component);

        auto field = std::find_if(published.fields_.begin(), published.fields_.end(),
                                  [&](const Published::Field &f) { return f.name == child.name; });
        if (field == published.fields_.end())
            description.fail(child.line, QStringLiteral("unknown field"), child.name);
        // The cast inside bind decides: a TEdit object for a TLabel field yields null, and the
        // field is left untouched.
        if (!field->bind(component))
            description.fail(child.line, QStringLiteral("the field's type does not fit class"), child.className);
        field->bound = true;
        applyProperties(*component, cls->properties(), description, child, published);
    }
    for (const Published::Field &field : published.fields_) {
        if (!field.bound)
            description.fail(root.line, QStringLiteral("no object in the description for field"), field.name);
    }
    // Cleared before the loaded() calls, which would otherwise still find the form reading; the
    // rollback serves an exit by exception.
    form_.reading_ = false;
    for (TComponent *component : created)
        component->loaded();
    // The form comes last, because its loaded() scales the controls and fixes the frame around the
    // result.
    form_.loaded();
}

} // namespace vcl
