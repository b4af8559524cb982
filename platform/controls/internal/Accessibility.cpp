#include "controls/internal/Accessibility.h"

#include "controls/internal/AccessibleGraphic.h"
#include "controls/internal/AccessibleHost.h"
#include "controls/internal/QtBridge.h"
#include "controls/WinControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <unordered_map>

namespace platform {

namespace {
// The interfaces of the windowless controls asked for so far. Qt keeps them (it deletes one when
// told its id); this map finds them again and tells Qt when their control goes.
std::unordered_map<const TControl*, QAccessible::Id>& Registered()
{
    static std::unordered_map<const TControl*, QAccessible::Id> ids;
    return ids;
}

// Qt asks for every object, trying each class name up its hierarchy. Only our plain widgets are
// ours: a control's client area, which lists the windowless controls on it, and a form's frame,
// which a screen reader should know as a window (to Qt it is just a widget); Qt's own classes (a
// check box, a label) keep Qt's interfaces.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const TWinControl* control = TQtBridge::ControlOf(widget);
    if (!control)
        return nullptr;
    if (control->ClientHandle() == widget)
        return new TAccessibleHost(widget);
    if (widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}
}  // namespace

void TAccessibility::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(ControlFactory);
}

QAccessibleInterface* TAccessibility::InterfaceOf(TControl* control)
{
    if (!control || control->AccessibleRole() == arNone)
        return nullptr;
    auto& ids = Registered();
    if (auto it = ids.find(control); it != ids.end())
        return QAccessible::accessibleInterface(it->second);
    auto* iface = new TAccessibleGraphic(control);
    ids.emplace(control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void TAccessibility::StatesChanged(TControl* control, TAccessibleStates changed)
{
    // Nobody listens until a screen reader (or a test) switches accessibility on.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = InterfaceOf(control);
    if (!iface)
        return;
    QAccessible::State states;
    states.pressed = (changed & asPressed) != 0;
    states.checked = (changed & asChecked) != 0;
    QAccessibleStateChangeEvent event(iface, states);
    QAccessible::updateAccessibility(&event);
}

void TAccessibility::Forget(const TControl* control)
{
    auto& ids = Registered();
    auto it = ids.find(control);
    if (it == ids.end())
        return;
    const QAccessible::Id id = it->second;
    ids.erase(it);
    QAccessible::deleteAccessibleInterface(id);
}

}  // namespace platform
