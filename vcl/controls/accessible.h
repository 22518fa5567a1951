#pragma once

// What a screen reader is told about the controls the layer paints or
// composes itself: the windows, captions, frames, edit fields, the spin box
// and the colour pickers. Qt's own buttons keep Qt's interfaces.

class QWidget;
class TColorBox;

namespace vcl {

namespace a11y {
// How a screen reader meets a kind of control the layer paints or composes
// itself (accessible_p.h); a class takes its kind in its registration
// (components.cpp).
struct Kind;
// A caption, as static text; a captioned frame, naming the fields inside
// it; an edit field (accessible_simple.cpp).
extern const Kind asCaption;
extern const Kind asFrame;
extern const Kind asEdit;
// The spin box, through its editor (accessible_range.cpp).
extern const Kind asSpinBox;
// The colour picker and its list (accessible_complex.cpp).
extern const Kind asColorBox;
} // namespace a11y

// Installs the interfaces, before the first window is built; `kindOf` tells
// a widget's kind, as its class's registration names it (components.h).
void installAccessibility(const a11y::Kind *(*kindOf)(const QWidget *));

// A window's title or a control's caption changed: its name, and the name
// of the control it labels, are told at once.
void captionChangedAccessibly(QWidget *control);

// The spin box's value changed.
void valueChangedAccessibly(QWidget *spinEditor, int value);

// The focus entered `field` from the keyboard and selected its whole text,
// which a screen reader hears before it hears of the focus: the selection is
// told once more after the focus, so that it reads the field with its
// selection once.
void selectedOnEntryAccessibly(QWidget *field);

// A key in the closed picker, which has the focus, chose another colour.
void choiceChangedAccessibly(TColorBox *box);

} // namespace vcl
