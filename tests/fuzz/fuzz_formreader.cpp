// Feeds any text to the form reader. It must build the form or throw an
// EReadError: never crash, hang, leak or throw anything else.
//
// The form's fields are those the text names, out of a fixed list that has
// every class a description may create and the names of the program's two
// windows, so that their real descriptions read to the end as well.

#include <vcl/buttons.h>
#include <vcl/extctrls.h>
#include <vcl/formreader.h>
#include <vcl/forms.h>
#include <vcl/spin.h>
#include <vcl/stdctrls.h>
#include <vcl/sysutils.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QApplication>
#include <QByteArray>
#include <QLoggingCategory>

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
        field(published, "Label1", label_);
        field(published, "Button1", button_);
        field(published, "Edit1", edit1_);
        field(published, "Edit2", edit2_);
        field(published, "StaticText1", staticText1_);
        field(published, "StaticText2", staticText2_);
        field(published, "StaticText3", staticText3_);
        field(published, "StaticText4", staticText4_);
        field(published, "RadioGroup1", radioGroup1_);
        field(published, "RadioGroup3", radioGroup3_);
        field(published, "SpinEdit1", spinEdit_);
        field(published, "barva_edit", colorBox1_);
        field(published, "textb_edit", colorBox2_);
        field(published, "XPManifest1", manifest_);
        field(published, "Timer1", timer_);
        for (int i = 0; i < kBitBtns; ++i)
            field(published, kBitBtnNames[i], bitBtns_[i]);

        for (const char *name : {"FormCreate", "anoClick", "neClick", "resetClick", "Button1Click", "moznostiClick",
                                 "Timer1Timer", "OKClick", "StornoClick", "BitBtn2Click"})
            published.method(name, &TFuzzForm::notify);
        published.method("anoMouseMove", &TFuzzForm::mouseMove);
        published.method("neMouseMove", &TFuzzForm::mouseMove);
        published.method("FormCloseQuery", &TFuzzForm::closeQuery);
        published.method("FormClose", &TFuzzForm::close);
    }

private:
    static constexpr int kBitBtns = 7;
    static constexpr const char *kBitBtnNames[kBitBtns] = {"ano", "ne", "reset", "moznosti", "OK", "Storno", "BitBtn2"};

    template <class C> void field(vcl::Published &published, const char *name, C *&reference)
    {
        if (text_.contains(QByteArray(name)))
            published.field(name, reference);
    }

    QByteArray text_;
    TLabel *label_ = nullptr;
    TButton *button_ = nullptr;
    TEdit *edit1_ = nullptr, *edit2_ = nullptr;
    TStaticText *staticText1_ = nullptr, *staticText2_ = nullptr, *staticText3_ = nullptr, *staticText4_ = nullptr;
    TRadioGroup *radioGroup1_ = nullptr, *radioGroup3_ = nullptr;
    TSpinEdit *spinEdit_ = nullptr;
    TColorBox *colorBox1_ = nullptr, *colorBox2_ = nullptr;
    TXPManifest *manifest_ = nullptr;
    TTimer *timer_ = nullptr;
    TBitBtn *bitBtns_[kBitBtns] = {};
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
