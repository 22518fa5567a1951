/*
 * Turns a textual form description into live components on a form. read() fetches the text from
 * the program's resources, parse() checks its syntax and builds a tree of nodes, and apply() walks
 * that tree: it creates the components, ties them to the form's published fields and handlers and
 * sets their properties. Parsing ends before the form is touched, so a syntax error leaves the
 * form as it was, while an error in apply() leaves it partly built. Errors in the description go
 * through fail(), which throws with the line number.
 */
#include "formreader.h"

#include "buttons.h"
#include "extctrls.h"
#include "forms.h"
#include "properties.h"
#include "spin.h"
#include "stdctrls.h"
#include "sysutils.h"

#include <QFile>
#include <QList>
#include <QScopedValueRollback>

namespace vcl {

namespace {

template <class T> ComponentClass make()
{
    // The property table is kept as a function, called only when a component of the class is set
    // up.
    return {[](TForm *owner) -> TComponent * { return new T(owner); }, &tableOf<T>};
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isIdent(QStringView s)
{
    // isLetter() accepts letters of any script, so the tests against 127 are what hold names to
    // ASCII.
    if (s.isEmpty() || !isIdentStart(s[0]) || s[0].unicode() > 127)
        return false;
    for (QChar c : s) {
        if (!isIdentChar(c) || c.unicode() > 127)
            return false;
    }
    return true;
}

// Splitting keeps empty parts, and these fail as well: Font.Name passes, "Font." does not.
bool isPath(QStringView s)
{
    for (QStringView part : s.split(u'.')) {
        if (!isIdent(part))
            return false;
    }
    return true;
}

} // namespace

const QHash<QString, ComponentClass> &componentClasses()
{
    static const QHash<QString, ComponentClass> classes = {
        {QStringLiteral("TLabel"), make<TLabel>()},           {QStringLiteral("TButton"), make<TButton>()},
        {QStringLiteral("TBitBtn"), make<TBitBtn>()},         {QStringLiteral("TEdit"), make<TEdit>()},
        {QStringLiteral("TStaticText"), make<TStaticText>()}, {QStringLiteral("TRadioGroup"), make<TRadioGroup>()},
        {QStringLiteral("TColorBox"), make<TColorBox>()},     {QStringLiteral("TSpinEdit"), make<TSpinEdit>()},
        {QStringLiteral("TTimer"), make<TTimer>()},           {QStringLiteral("TXPManifest"), make<TXPManifest>()},
    };
    return classes;
}

// One object of the description. Children are held by value, so a pointer to one lasts only until
// its parent's list grows; parse() has to respect that.
struct FormReader::Node
{
    struct Assignment
    {
        QString path;
        DfmValue value;
        QString word; // the value as written, for messages
        int line = 0;
    };

    QString name;
    QString className;
    int line = 0;
    std::vector<Assignment> properties;
    std::vector<Node> children;
};

void FormReader::read(const QString &description)
{
    QFile file(QStringLiteral(":/forms/") + description);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("%1: the form description is missing").arg(description));
    readText(description, file.readAll());
}

void FormReader::readText(const QString &source, const QByteArray &text)
{
    source_ = source;
    // Until parse() meets the form's name, messages can give only the source; the name from an
    // earlier read must not linger.
    formName_.clear();
    apply(parse(text));
}

void FormReader::fail(int line, const QString &what, const QString &word) const
{
    const QString where = formName_.isEmpty() ? source_ : QStringLiteral("%1 (%2)").arg(formName_, source_);
    throw EReadError(QStringLiteral("%1, line %2: %3 '%4'").arg(where).arg(line).arg(what, word));
}

namespace {

// Reads one value; returns false if the text is not one.
bool parseValue(QStringView text, DfmValue &value)
{
    if (text.isEmpty())
        return false;
    if (text.front() == u'\'') {
        QString s;
        qsizetype i = 1;
        for (;;) {
            if (i >= text.size())
                return false; // unterminated
            if (text[i] == u'\'') {
                // A doubled quote stands for one. In 'it''s' the quotes at 3 and 4 add a single
                // quote and i moves to 5; the quote at 6 is the last character and ends the
                // string.
                if (i + 1 < text.size() && text[i + 1] == u'\'') {
                    s += u'\'';
                    i += 2;
                    continue;
                }
                if (i + 1 != text.size())
                    return false; // something after the closing quote
                break;
            }
            s += text[i++];
        }
        value.kind = DfmValue::Kind::String;
        value.text = s;
        return true;
    }
    if (text.front() == u'[') {
        if (text.back() != u']')
            return false;
        value.kind = DfmValue::Kind::Set;
        // [] gives an empty set, but an empty item between or after commas, as in [a,], is refused
        // by isIdent().
        const QStringView inner = text.mid(1, text.size() - 2).trimmed();
        if (inner.isEmpty())
            return true;
        for (QStringView item : inner.split(u',')) {
            item = item.trimmed();
            if (!isIdent(item))
                return false;
            value.items << item.toString();
        }
        return true;
    }
    if (isIdent(text)) {
        value.kind = DfmValue::Kind::Identifier;
        value.text = text.toString();
        return true;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    // toLongLong() refuses fractions and numbers beyond 64 bits by itself but accepts a leading
    // plus, which the description may not have; -5 is fine.
    if (!ok || text.front() == u'+')
        return false;
    value.kind = DfmValue::Kind::Integer;
    value.number = number;
    return true;
}

} // namespace

FormReader::Node FormReader::parse(const QByteArray &text)
{
    const QString source = QString::fromUtf8(text);
    const QList<QStringView> lines = QStringView(source).split(u'\n');
    // The objects not yet ended, outermost first. The pointers lead into root and its list of
    // children; they stay good because a sibling is added only after the previous child has been
    // popped, so no pointer to a child is held when the list grows.
    std::vector<Node *> open;
    Node root;
    bool done = false;

    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int line = static_cast<int>(n + 1);
        QStringView l = lines[n];
        if (l.endsWith(u'\r'))
            l.chop(1);
        l = l.trimmed();
        if (l.isEmpty())
            continue;
        if (done)
            fail(line, QStringLiteral("text after the end of the form"), l.toString());

        // "object Button1: TButton" splits at the colon into name and class; with no colon the
        // class is empty and is refused below. A bare "object" has lost its trailing space to the
        // trim and is handled as a property line.
        if (l.startsWith(u"object ")) {
            const QStringView rest = l.mid(7).trimmed();
            const qsizetype colon = rest.indexOf(u':');
            const QStringView name = colon < 0 ? rest : rest.left(colon).trimmed();
            const QStringView cls = colon < 0 ? QStringView() : rest.mid(colon + 1).trimmed();
            if (!isIdent(name))
                fail(line, QStringLiteral("malformed object name"), name.toString());
            if (!isIdent(cls))
                fail(line, QStringLiteral("malformed class name"), cls.toString());
            Node node;
            node.name = name.toString();
            node.className = cls.toString();
            node.line = line;
            if (open.empty()) {
                if (!root.name.isEmpty())
                    fail(line, QStringLiteral("a second form"), node.name);
                root = std::move(node);
                formName_ = root.name;
                open.push_back(&root);
            } else {
                // The form and one control in it are the deepest nesting taken.
                if (open.size() > 1)
                    fail(line, QStringLiteral("a control cannot hold controls here"), node.name);
                open.back()->children.push_back(std::move(node));
                open.push_back(&open.back()->children.back());
            }
            continue;
        }
        if (l == u"end") {
            if (open.empty())
                fail(line, QStringLiteral("unexpected"), l.toString());
            open.pop_back();
            // The form's own end empties the stack; from then on only blank lines may follow.
            done = open.empty();
            continue;
        }
        if (open.empty())
            fail(line, QStringLiteral("expected an object, found"), l.toString());
        // The first equals sign divides the line, so a quoted value may hold more of them: Caption
        // = 'a=b' gives Caption and 'a=b'.
        const qsizetype eq = l.indexOf(u'=');
        if (eq < 0)
            fail(line, QStringLiteral("malformed line"), l.toString());
        const QStringView path = l.left(eq).trimmed();
        const QStringView word = l.mid(eq + 1).trimmed();
        if (!isPath(path))
            fail(line, QStringLiteral("malformed property name"), path.toString());
        if (!open.back()->children.empty())
            fail(line, QStringLiteral("property after a child object"), path.toString());
        Node::Assignment a;
        a.path = path.toString();
        a.word = word.toString();
        a.line = line;
        if (!parseValue(word, a.value))
            fail(line, QStringLiteral("malformed value"), word.toString());
        open.back()->properties.push_back(std::move(a));
    }
    // Reached when the text holds nothing but blank lines; the last line is reported.
    if (root.name.isEmpty())
        fail(static_cast<int>(lines.size()), QStringLiteral("no form in"), source_);
    if (!open.empty())
        fail(static_cast<int>(lines.size()), QStringLiteral("missing end of"), open.back()->name);
    return root;
}

// Assignments are carried out in the order written. An event takes the name of a handler the form
// has published; anything else goes to the property table, which answers false for a name it does
// not know.
void FormReader::applyProperties(TComponent &component, const PropertyTable &table, const Node &node,
                                 Published &published)
{
    for (const Node::Assignment &a : node.properties) {
        // The name alone decides: OnTimer is an event, while a path with a dot is a property even
        // if it starts with On.
        const bool isEvent = a.path.startsWith(u"On") && !a.path.contains(u'.');
        try {
            if (isEvent) {
                if (a.value.kind != DfmValue::Kind::Identifier)
                    fail(a.line, QStringLiteral("a handler name is expected for"), a.path);
                const auto method = published.methods_.constFind(a.value.text);
                if (method == published.methods_.cend())
                    fail(a.line, QStringLiteral("unknown handler"), a.value.text);
                if (!table.bind(component, a.path, *method))
                    fail(a.line, QStringLiteral("unknown event"), a.path);
            } else if (!table.set(component, a.path, a.value)) {
                fail(a.line, QStringLiteral("unknown property"), a.path);
            }
        } catch (const ValueError &error) {
            // A ValueError does not say where the value stood, so the line and the assignment as
            // written are added here.
            fail(a.line, QString::fromStdString(error.what()) + QStringLiteral(" in"),
                 a.path + QStringLiteral(" = ") + a.word);
        }
    }
}

void FormReader::apply(const Node &root)
{
    // Controls fit themselves to their caption and font once they have both.
    const QScopedValueRollback reading(form_.reading_, true);
    Published published(&form_);
    // Publishing comes first, as the form's own properties may already name handlers.
    form_.publish(published);
    form_.setObjectName(root.name);
    applyProperties(form_, tableOf<TForm>(), root, published);

    std::vector<TComponent *> created;
    for (const Node &child : root.children) {
        const auto cls = componentClasses().constFind(child.className);
        if (cls == componentClasses().cend())
            fail(child.line, QStringLiteral("unknown class"), child.className);
        // Looked up before the new component exists, so it cannot find itself. Only the form's
        // direct children count.
        if (form_.findChild<QObject *>(child.name, Qt::FindDirectChildrenOnly))
            fail(child.line, QStringLiteral("a second object named"), child.name);
        TComponent *component = cls->create(&form_);
        component->object()->setObjectName(child.name);
        // A component that is not a TControl is created and named like the others but not added as
        // a control.
        if (auto *control = dynamic_cast<TControl *>(component))
            form_.addControl(control);
        created.push_back(component);

        // Each object needs a published field of the same name and a fitting type, and the loop
        // after this one demands the reverse, so no published field is left without its component.
        auto field = std::find_if(published.fields_.begin(), published.fields_.end(),
                                  [&](const Published::Field &f) { return f.name == child.name; });
        if (field == published.fields_.end())
            fail(child.line, QStringLiteral("unknown field"), child.name);
        if (!field->bind(component))
            fail(child.line, QStringLiteral("the field's type does not fit class"), child.className);
        field->bound = true;
        applyProperties(*component, cls->properties(), child, published);
    }
    for (const Published::Field &field : published.fields_) {
        if (!field.bound)
            fail(root.line, QStringLiteral("no object in the description for field"), field.name);
    }
    // Cleared by hand because loaded() below must run with reading over; the guard would do it
    // only on leaving. The guard still matters when something above throws.
    form_.reading_ = false;
    // Held back until all fields are bound and all properties set, so that a TTimer, for one,
    // cannot start while the form is half built. The form comes last, after its components.
    for (TComponent *component : created)
        component->loaded();
    form_.loaded();
}

} // namespace vcl
