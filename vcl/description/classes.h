#pragma once

#include <functional>
#include <QFlags>
#include <QObject>

using TObject = QObject;

enum TShiftStateFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = QFlags<TShiftStateFlag>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject *Sender)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;

// Anything a form description can create: it takes the properties and
// events its class's table names (vcl::tableOf, built from the class's
// declarations).
class TComponent
{
public:
    // The root of every component's table, which holds nothing.
    using VclSelf = TComponent;
    using VclBase = void;

    virtual ~TComponent() = default;

    virtual QObject *object() { return nullptr; }
    // Called once every property of the description has been set.
    virtual void loaded() {}
};
