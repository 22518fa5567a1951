// formc writes a window's fields from its form description at build time, as
// Qt's uic writes a form's from its .ui file, with the reader's own parser.
// For `object Form1: TForm1` it writes the class TForm1Fields, which TForm1
// derives from: a field of its class for each object the description
// creates, and publish(), which binds those fields and every handler the
// description names by name. A class the layer does not have, or a handler
// the window's class lacks, is then a compile error; a malformed
// description is a build error with the reader's message.
//   formc <description.dfm> <window header> <fields header> <binding source>
// The window's header includes the fields header; the binding source
// includes the window's header.

#include <vcl/description/description.h>
#include <vcl/description/sysutils.h>

#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

QString fieldsClass(const vcl::Description &description)
{
    return description.form().className + QStringLiteral("Fields");
}

// The handlers the description names, each once, in the order it names them.
QStringList handlers(const vcl::Description &description)
{
    QStringList names;
    auto add = [&](const vcl::Description::Object &object) {
        for (const vcl::Description::Assignment &line : object.properties) {
            if (line.isEvent())
                names << description.handler(line);
        }
    };
    add(description.form());
    for (const vcl::Description::Object &child : description.form().children)
        add(child);
    names.removeDuplicates();
    return names;
}

QString fieldsHeader(const vcl::Description &description, const QString &source)
{
    QString fields;
    for (const vcl::Description::Object &child : description.form().children)
        fields += QStringLiteral("    %1 *%2 = nullptr;\n").arg(child.className, child.name);
    return QStringLiteral(R"(// Written by formc from %1 at build time: the objects the description
// creates, as fields of its window.
#pragma once

#include <vcl/forms/components.h>

class %2 : public TForm
{
public:
%3
protected:
    // The window reads the description embedded under its own name unless
    // it is given another.
    explicit %2(TComponent *Owner, const QString &description = QStringLiteral("%1"))
        : TForm(Owner, description)
    {}

    // Binds each field and each handler the description names, by name.
    void publish(vcl::Published &published) final;
};
)")
        .arg(source, fieldsClass(description), fields);
}

QString bindingSource(const vcl::Description &description, const QString &source, const QString &header)
{
    QString bindings;
    for (const vcl::Description::Object &child : description.form().children)
        bindings += QStringLiteral("    published.field(\"%1\", %1);\n").arg(child.name);
    for (const QString &handler : handlers(description)) {
        bindings +=
            QStringLiteral("    published.method(\"%1\", &%2::%1);\n").arg(handler, description.form().className);
    }
    return QStringLiteral(R"(// Written by formc from %1 at build time: the fields and handlers the
// description names, bound by name; a name the window's class lacks is a
// compile error.
#include "%2"

#include <vcl/forms/formreader.h>

void %3::publish(vcl::Published &%4)
{
%5}
)")
        .arg(source, header, fieldsClass(description), bindings.isEmpty() ? QString() : QStringLiteral("published"),
             bindings);
}

// Leaves a file that already says the same untouched, so that a change of
// a property alone rebuilds nothing that includes the fields.
bool write(const char *path, const QString &content)
{
    const QByteArray text = content.toUtf8();
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::ReadOnly) && file.readAll() == text)
        return true;
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "formc: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: formc <description.dfm> <window header> <fields header> <binding source>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "formc: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        const vcl::Description description = vcl::Description::parse(path, input.readAll());
        const QString source = QFileInfo(path).fileName();
        const QString header = QString::fromLocal8Bit(argv[2]);
        const bool written = write(argv[3], fieldsHeader(description, source)) &&
                             write(argv[4], bindingSource(description, source, header));
        return written ? 0 : 1;
    } catch (const EReadError &error) {
        std::fprintf(stderr, "formc: %s\n", error.what());
        return 1;
    }
}
