// Feeds any text to the form reader. It must build the form or throw an
// EReadError: never crash, hang, leak or throw anything else.
//
// The form's fields and handlers are those the text names, read with the
// description's own parser as formc reads a window's: a field for each
// object, whatever its name and class, and a handler for each name an event
// line gives, of the event's parameters.

#include <vcl/description/description.h>
#include <vcl/description/sysutils.h>
#include <vcl/forms/formreader.h>
#include <vcl/forms/forms.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <QApplication>
#include <QByteArray>
#include <QLoggingCategory>
#include <vector>

namespace {

class TFuzzForm : public TForm
{
public:
    explicit TFuzzForm(const QByteArray &text) : TForm(nullptr, QStringLiteral("fuzz.dfm")), text_(text) {}

    void read() { vcl::FormReader(*this).readText(QStringLiteral("fuzz.dfm"), text_); }

    void notify(TObject *) {}
    void mouseMove(TObject *, TShiftState, int, int) {}
    void closeQuery(TObject *, bool &) {}
    void close(TObject *, TCloseAction &) {}

protected:
    void publish(vcl::Published &published) override
    {
        std::optional<vcl::Description> description;
        try {
            description = vcl::Description::parse(QStringLiteral("fuzz.dfm"), text_);
        } catch (const EReadError &) {
            return; // the reader refuses the text as well
        }
        const vcl::Description::Object &form = description->form();
        fields_.assign(form.children.size(), nullptr);
        for (std::size_t i = 0; i < form.children.size(); ++i)
            published.field(form.children[i].name.toUtf8().constData(), fields_[i]);
        handlers(published, form);
        for (const vcl::Description::Object &child : form.children)
            handlers(published, child);
    }

private:
    void handlers(vcl::Published &published, const vcl::Description::Object &object)
    {
        for (const vcl::Description::Assignment &line : object.properties) {
            if (!line.isEvent() || line.value.kind != vcl::DfmValue::Kind::Identifier)
                continue;
            const QByteArray name = line.value.text.toUtf8();
            if (line.path == u"OnMouseMove")
                published.method(name.constData(), &TFuzzForm::mouseMove);
            else if (line.path == u"OnCloseQuery")
                published.method(name.constData(), &TFuzzForm::closeQuery);
            else if (line.path == u"OnClose")
                published.method(name.constData(), &TFuzzForm::close);
            else
                published.method(name.constData(), &TFuzzForm::notify);
        }
    }

    QByteArray text_;
    std::vector<TComponent *> fields_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A desktop without a screen, made once; Qt's warnings would only slow
    // the run down.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    Application->Initialize();
    // libFuzzer ends with exit(): Qt must go before its own globals do.
    std::atexit([] { Application->shutDown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TFuzzForm form(text);
    try {
        form.read();
    } catch (const EReadError &) {
        // The one way a description may fail.
    }
    return 0;
}
