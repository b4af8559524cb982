#pragma once
// Screen readers see the windowless controls (the drawn highlights and jumpers) as children of
// the widget that paints them: Qt asks for the accessible interface of each widget, and for the
// client widget of a control that holds windowless children it gets one that lists them too.
// Internal to the platform layer.

#include "controls/Control.h"

class QAccessibleInterface;

namespace platform {

class TAccessibility {
public:
    // Registers the interfaces with Qt; the application does it once, when it starts.
    static void Install();

    // The interface of a windowless control that has a role, made on first request and kept
    // until the control goes; nullptr for a control without one.
    static QAccessibleInterface* InterfaceOf(TControl* control);
    // Sends the change of states to a listening screen reader.
    static void StatesChanged(TControl* control, TAccessibleStates changed);
    // The control is going: its interface goes with it.
    static void Forget(const TControl* control);
};

}  // namespace platform
