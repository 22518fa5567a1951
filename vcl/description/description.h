#pragma once

#include "dfmvalue.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vcl {

// A form description as it is written: the form, the objects it holds and
// their lines, in order. Its grammar is here once, for the reader that
// builds a window from it and for formc, which writes the window's fields
// from it at build time; what a class or a property takes is the reader's.
// Needs Qt Core alone.
class Description
{
public:
    // One `Path = value` line.
    struct Assignment
    {
        QString path;
        DfmValue value;
        QString word; // the value as written, for messages
        int line = 0;

        // `OnX = Handler` binds an event; anything else sets a property.
        bool isEvent() const;
    };

    // `object Name: TClass`, its lines and the objects it holds.
    struct Object
    {
        QString name;
        QString className;
        int line = 0;
        std::vector<Assignment> properties;
        std::vector<Object> children;
    };

    // Reads a description's text; `source` names it in errors. A malformed
    // description is an EReadError naming the form, the line and the word.
    static Description parse(const QString &source, const QByteArray &text);

    const QString &source() const { return source_; }
    // The form and the objects it creates.
    const Object &form() const { return form_; }

    // The handler an event line names: an identifier, or an error.
    QString handler(const Assignment &event) const;

    // An error at that line: names the form (once it is known), the source,
    // the line and the word.
    [[noreturn]] void fail(int line, const QString &what, const QString &word) const;

private:
    explicit Description(const QString &source) : source_(source) {}

    QString source_;
    Object form_;
};

} // namespace vcl
