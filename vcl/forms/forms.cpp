// A window: built from its description, its properties, fitted to the
// screen it stands on.
#include "forms.h"

#include "components.h"
#include "formreader.h"
#include <vcl/controls/accessible.h>
#include <vcl/controls/dispatch.h>
#include <vcl/graphics/density.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <utility>

using vcl::boundedPlace;
using vcl::mulDiv;

TForm::TForm(TComponent *, const QString &description) : TControl(this), description_(description)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    vcl::installAccessibility([](const QWidget *widget) {
        const vcl::ComponentClass *cls = vcl::componentClassOf(widget);
        return cls ? cls->accessible : nullptr;
    });
    // A window's font is its own; its controls follow it.
    ParentFont = false;
    fontChanged();
}

TForm::~TForm()
{
    // Controls go first, while the form is still whole: Qt moves the focus
    // as they disappear, and that asks the form.
    controls_.clear();
    const QObjectList children = this->children();
    for (QObject *child : children)
        delete child;
    Application->formDestroyed(this);
}

void TForm::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TForm::SetClientWidth(int width)
{
    if (width != this->width())
        setClientSize(QSize(width, height()));
}

void TForm::SetClientHeight(int height)
{
    if (height != this->height())
        setClientSize(QSize(width(), height));
}

void TForm::setClientSize(const QSize &size)
{
    // A fixed frame holds the window at its size; let go while it changes.
    releaseFixedSize();
    resize(size);
    if (loaded_)
        applyBorder();
}

void TForm::load()
{
    vcl::FormReader(*this).read(description_);
    vcl::dispatch(OnCreate, this);
    if (visibleAtStart_)
        Show();
}

void TForm::onlyDesignedPosition(TForm &, const vcl::DfmValue &value)
{
    if (value.toIdent() != u"poDesigned")
        throw vcl::ValueError(QStringLiteral("only designed positions are supported"));
}

void TForm::loaded()
{
    // The form's name tells the desktop's window rules which window this is,
    // whatever its title says by then.
    setWindowRole(objectName());
    fitToScreen();
    loaded_ = true;
    applyBorder();
}

// Fits the window to this desktop in two steps: the window's font by the
// ratio of the densities, then, where the text height of that font is not
// the designed one, every control, every font of a control's own and the
// client size by the ratio of the text heights. Edges are scaled rather than
// sizes, so that controls side by side stay side by side. The window's place
// on the screen stays as designed, also where Qt scales by itself. The
// density and the scale are the primary monitor's, where the window stands.
void TForm::fitToScreen()
{
    const int ppi = vcl::screenPixelsPerInch();
    if (designPixelsPerInch_ > 0 && ppi != designPixelsPerInch_)
        Font->Height = mulDiv(Font->Height, ppi, designPixelsPerInch_);

    // The designed place is in the primary monitor's own pixels.
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (const qreal ratio = primary ? primary->devicePixelRatio() : 1.0; ratio != 1.0) {
        Left = qRound(Left / ratio);
        Top = qRound(Top / ratio);
    }

    if (designTextHeight_ <= 0)
        return;
    const int m = vcl::textHeight(Font->toQFont());
    const int d = designTextHeight_;
    if (m == d)
        return;
    for (TControl *control : controls_) {
        QWidget *w = control->widget();
        const QRect r = w->geometry();
        // Each edge is scaled, so that controls that touch still touch.
        const auto edges = [m, d](int from, int size) {
            const int place = boundedPlace(mulDiv(from, m, d));
            const qint64 extent = qint64(mulDiv(from + size, m, d)) - place;
            return std::pair(place, int(std::clamp<qint64>(extent, 0, QWIDGETSIZE_MAX)));
        };
        const auto [left, width] = edges(r.x(), r.width());
        const auto [top, height] = edges(r.y(), r.height());
        w->setGeometry(left, top, width, height);
        if (!control->ParentFont)
            control->Font->Height = mulDiv(control->Font->Height, m, d);
        control->changeScale(m, d);
        // A control that sizes itself to its caption did so in the new font
        // already: its scaled box is measured again, not scaled twice.
        control->autoSize();
    }
    setClientSize(QSize(mulDiv(width(), m, d), mulDiv(height(), m, d)));
}

void TForm::addControl(TControl *control)
{
    controls_.push_back(control);
    control->parentFontChanged(*Font);
}

void TForm::fontChanged()
{
    setFont(Font->toQFont());
    for (TControl *control : controls_)
        control->parentFontChanged(*Font);
}

void TForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), vcl::resolveColor(color_));
}
