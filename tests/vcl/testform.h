#pragma once

// A small form for the layer's tests: a few controls of each kind, the
// fields its description (testform.dfm) gives it, and handlers that record
// what happened.

#include "testform_fields.h"

#include <vcl/forms/formreader.h>

#include <QFile>
#include <QStringList>

class TTestForm : public TTestFormFields
{
public:
    QStringList log;

    void firstClick(TObject *) { log << QStringLiteral("first"); }
    void secondClick(TObject *) { log << QStringLiteral("second"); }
    void firstMouseMove(TObject *, TShiftState, int X, int Y) { log << QStringLiteral("move %1,%2").arg(X).arg(Y); }
    void FormCreate(TObject *) { log << QStringLiteral("create"); }

    explicit TTestForm(TComponent *Owner, const QString &description = QStringLiteral("Broken.dfm"))
        : TTestFormFields(Owner, description)
    {}

    // Builds the form from a description's text.
    void read(const QByteArray &text) { vcl::FormReader(*this).readText(QStringLiteral("test.dfm"), text); }
};

// The test form's description, as embedded: the frame first, as the arrow
// keys' order starts with it; the focus order comes from TabOrder.
inline QByteArray testFormText()
{
    QFile file(QStringLiteral(":/forms/testform.dfm"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
