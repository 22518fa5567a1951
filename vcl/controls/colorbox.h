#pragma once

#include "controls.h"
#include <vcl/graphics/colors.h>

#include <QComboBox>
#include <QElapsedTimer>

namespace vcl {

enum ColorBoxGroup { cbStandardColors = 1, cbExtendedColors = 2, cbSystemColors = 4 };
inline constexpr Named<int> colorBoxGroups[] = {
    {"cbStandardColors", cbStandardColors}, {"cbExtendedColors", cbExtendedColors}, {"cbSystemColors", cbSystemColors}};

// What one row of a colour picker shows.
struct ColorRow
{
    TColor color = clBlack;
    QString ident;
    bool selected = false;
    bool focused = false;
};

// Draws one row of a colour picker, open or closed: the fill, the framed
// swatch, the identifier and the focus rectangle. `background` and `text`
// are the picker's colours for a row that is not selected.
void drawColorRow(QPainter &painter, const QRect &row, const ColorRow &entry, const QFont &font, TColor background,
                  TColor text);

// Incremental search by typing: characters that follow each other within
// Pause milliseconds form one prefix; a longer pause starts a new one.
class TypeAhead
{
public:
    static constexpr qint64 Pause = 500;

    TypeAhead() { clock_.start(); }

    // Adds typed text and returns the prefix typed so far. `timestamp` is the
    // key event's time in milliseconds; 0 (an event the program made itself)
    // takes the time from the clock.
    QString type(const QString &text, quint64 timestamp);

private:
    QElapsedTimer clock_;
    QString prefix_;
    qint64 last_ = 0;
    bool stamped_ = false;
};

} // namespace vcl

// A drop-down list of colours that cannot be typed into; each row shows a
// swatch and the colour's identifier. Typing picks the first colour whose
// identifier begins with what was typed, in the closed picker and in the
// open list alike.
class TColorBox : public QComboBox, public TControl
{
    VCL_CLASS(TColorBox, TControl)

public:
    static constexpr int VisibleRows = 8;

    explicit TColorBox(QWidget *parent);

    void showPopup() override;

    TColor GetSelected() const;
    void SetSelected(TColor color);
    TColor GetColor() const { return color_; }
    void SetColor(TColor color);
    int GetItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // A description may choose only a colour the list offers.
    VCL_PUBLISHED(TColor, Selected, GetSelected, SetSelected, &TColorBox::listedColor);
    VCL_PUBLISHED(TColor, Color, GetColor, SetColor);
    VCL_PUBLISHED(int, ItemHeight, GetItemHeight, SetItemHeight);

protected:
    void changeScale(int m, int d) override { SetItemHeight(vcl::mulDiv(itemHeight_, m, d)); }
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first row whose identifier begins with `prefix`, ignoring case, or -1.
    int findPrefix(const QString &prefix) const;
    TColor listedColor(const vcl::DfmValue &value) const;
    void fill(int groups);
    VCL_READ(Style, fill, vcl::setOf(vcl::colorBoxGroups, "colour box style"));
    void prepareList();
    // Runs the search for a typed key; false when the key types nothing.
    bool typeAhead(const QKeyEvent *event, int &found);

    vcl::TypeAhead search_;
    TColor color_ = clWindow;
    int itemHeight_ = 16;
    int groups_ = 0;
    bool listPrepared_ = false;
};
