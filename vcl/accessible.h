#pragma once

// What a screen reader is told about the controls the layer paints or
// composes itself: the windows, captions, frames, edit fields, the spin box
// and the colour pickers. Qt's own buttons keep Qt's interfaces.

class QWidget;

namespace vcl {

// Installs the interfaces; once, before the first window is built.
void installAccessibility();

// A window's title or a control's caption changed: its name, and the name
// of the control it labels, are told at once.
void captionChangedAccessibly(QWidget *control);

// The spin box's value changed.
void valueChangedAccessibly(QWidget *spinEditor, int value);

// The caption that names `control` to a screen reader: the static text or
// label whose FocusControl is the control, else the captioned frame that
// holds it; nullptr where none does.
QWidget *labelOf(const QWidget *control);

} // namespace vcl
