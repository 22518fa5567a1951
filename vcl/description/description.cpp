/*
 * Turns the text of a form description into a tree of objects in a single pass over its lines,
 * throwing EReadError at the first fault. A stack of open objects steers the pass: an object line
 * pushes, an end line pops, and other lines are assignments to the object on top. Values are
 * sorted by their form alone into string, set, identifier or integer; whether that kind suits the
 * property is tested by DfmValue's conversions.
 */
#include "description.h"

#include "sysutils.h"

#include <QList>
#include <QSet>
#include <QStringView>

namespace vcl {

namespace {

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
    // isLetter takes letters of any script, so the test against 127 narrows names to ASCII. A
    // digit may not lead: `Edit1` passes, `1Edit` does not.
    if (s.isEmpty() || !isIdentStart(s[0]) || s[0].unicode() > 127)
        return false;
    for (QChar c : s) {
        if (!isIdentChar(c) || c.unicode() > 127)
            return false;
    }
    return true;
}

bool isPath(QStringView s)
{
    for (QStringView part : s.split(u'.')) {
        if (!isIdent(part))
            return false;
    }
    return true;
}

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
                // A doubled quote stands for one. In `'it''s'` the quote at 3 is followed by
                // another, so one is added and i moves to 5; the quote at 6 is the last character
                // and closes the string.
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
        // A lone `[` is its own last character and fails here, so the slice below never gets a
        // negative length.
        if (text.back() != u']')
            return false;
        value.kind = DfmValue::Kind::Set;
        const QStringView inner = text.mid(1, text.size() - 2).trimmed();
        if (inner.isEmpty())
            return true;
        // `[]` has returned by now as an empty set; here an empty item, as in `[a,]`, fails
        // isIdent and refuses the whole value.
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
    // toLongLong takes a leading plus, which this grammar does not; ok is false for numbers beyond
    // 64 bits.
    if (!ok || text.front() == u'+')
        return false;
    value.kind = DfmValue::Kind::Integer;
    value.number = number;
    return true;
}

} // namespace

bool Description::Assignment::isEvent() const
{
    return path.startsWith(u"On") && !path.contains(u'.');
}

QString Description::handler(const Assignment &event) const
{
    if (event.value.kind != DfmValue::Kind::Identifier)
        fail(event.line, QStringLiteral("a handler name is expected for"), event.path);
    return event.value.text;
}

void Description::fail(int line, const QString &what, const QString &word) const
{
    const QString where = form_.name.isEmpty() ? source_ : QStringLiteral("%1 (%2)").arg(form_.name, source_);
    // what and word go in by one arg call, so a `%1` inside word is printed as it is and not taken
    // for a place to fill.
    throw EReadError(QStringLiteral("%1, line %2: %3 '%4'").arg(where).arg(line).arg(what, word));
}

Description Description::parse(const QString &source, const QByteArray &text)
{
    Description description(source);
    Object &form = description.form_;
    const QString content = QString::fromUtf8(text);
    const QList<QStringView> lines = QStringView(content).split(u'\n');
    // Holds pointers into the children vectors. They survive growth because a vector gets a new
    // element only while its owner is on top, when no earlier sibling is still open.
    std::vector<Object *> open;
    QSet<QString> names;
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
            description.fail(line, QStringLiteral("text after the end of the form"), l.toString());

        if (l.startsWith(u"object ")) {
            const QStringView rest = l.mid(7).trimmed();
            const qsizetype colon = rest.indexOf(u':');
            const QStringView name = colon < 0 ? rest : rest.left(colon).trimmed();
            const QStringView cls = colon < 0 ? QStringView() : rest.mid(colon + 1).trimmed();
            if (!isIdent(name))
                description.fail(line, QStringLiteral("malformed object name"), name.toString());
            if (!isIdent(cls))
                description.fail(line, QStringLiteral("malformed class name"), cls.toString());
            Object object;
            object.name = name.toString();
            object.className = cls.toString();
            object.line = line;
            if (open.empty()) {
                if (!form.name.isEmpty())
                    description.fail(line, QStringLiteral("a second form"), object.name);
                form = std::move(object);
                open.push_back(&form);
            } else {
                // One entry means that only the form is open; two mean that a control is, so the
                // tree is at most two levels deep.
                if (open.size() > 1)
                    description.fail(line, QStringLiteral("a control cannot hold controls here"), object.name);
                // Each object is the form's field of its name.
                if (names.contains(object.name))
                    description.fail(line, QStringLiteral("a second object named"), object.name);
                // Must come before the move on the next line, which may empty object.name.
                names.insert(object.name);
                open.back()->children.push_back(std::move(object));
                open.push_back(&open.back()->children.back());
            }
            continue;
        }
        if (l == u"end") {
            if (open.empty())
                description.fail(line, QStringLiteral("unexpected"), l.toString());
            open.pop_back();
            done = open.empty();
            continue;
        }
        if (open.empty())
            description.fail(line, QStringLiteral("expected an object, found"), l.toString());
        // The first `=` divides the line, so a quoted value may hold more of them.
        const qsizetype eq = l.indexOf(u'=');
        if (eq < 0)
            description.fail(line, QStringLiteral("malformed line"), l.toString());
        const QStringView path = l.left(eq).trimmed();
        const QStringView word = l.mid(eq + 1).trimmed();
        if (!isPath(path))
            description.fail(line, QStringLiteral("malformed property name"), path.toString());
        if (!open.back()->children.empty())
            description.fail(line, QStringLiteral("property after a child object"), path.toString());
        Assignment a;
        a.path = path.toString();
        a.word = word.toString();
        a.line = line;
        if (!parseValue(word, a.value))
            description.fail(line, QStringLiteral("malformed value"), word.toString());
        open.back()->properties.push_back(std::move(a));
    }
    // Reached with no form when the text is empty or holds only blank lines.
    if (form.name.isEmpty())
        description.fail(static_cast<int>(lines.size()), QStringLiteral("no form in"), source);
    if (!open.empty())
        description.fail(static_cast<int>(lines.size()), QStringLiteral("missing end of"), open.back()->name);
    return description;
}

} // namespace vcl
