/*
 * Answers a screen reader's questions about one windowless control by reading that control afresh
 * on each call, so nothing is cached here. Its host is the parent control's client widget, and the
 * host supplies the window, the parent interface and the screen position. While the control has no
 * parent there is no host, so the interface reports itself invalid, with no window, parent or
 * rectangle. The single action is carried out by the control itself, inside TQtBridge::Guard.
 */
#include "controls/internal/AccessibleGraphic.h"

#include "controls/internal/QtBridge.h"
#include "controls/WinControl.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

namespace platform {

TAccessibleGraphic::TAccessibleGraphic(TControl* control) : FControl(control) {}

QWidget* TAccessibleGraphic::Host() const
{
    const TWinControl* parent = FControl->Parent();
    return parent ? parent->ClientHandle() : nullptr;
}

bool TAccessibleGraphic::isValid() const { return Host() != nullptr; }

QWindow* TAccessibleGraphic::window() const
{
    QWidget* host = Host();
    return host ? host->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TAccessibleGraphic::parent() const
{
    QWidget* host = Host();
    return host ? QAccessible::queryAccessibleInterface(host) : nullptr;
}

QString TAccessibleGraphic::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    return QString::fromStdString(FControl->AccessibleName());
}

QRect TAccessibleGraphic::rect() const
{
    QWidget* host = Host();
    if (!host)
        return {};
    // Left and Top are relative to the host, so mapToGlobal turns them into screen coordinates: a
    // control at (10, 20) on a host whose origin is at screen (100, 200) reports (110, 220).
    return {host->mapToGlobal(QPoint(FControl->Left(), FControl->Top())), QSize(FControl->Width(), FControl->Height())};
}

QAccessible::Role TAccessibleGraphic::role() const
{
    switch (FControl->AccessibleRole()) {
    case arPushButton: return QAccessible::Button;
    case arCheckBox: return QAccessible::CheckBox;
    case arNone: break;
    }
    return QAccessible::NoRole;
}

QAccessible::State TAccessibleGraphic::state() const
{
    QAccessible::State s;
    QWidget* host = Host();
    // The control counts as invisible if it is hidden itself, has no host, or its host is not
    // shown.
    s.invisible = !FControl->Visible() || !host || !host->isVisible();
    s.disabled = !FControl->Enabled();
    const TAccessibleStates states = FControl->AccessibleStates();
    s.pressed = (states & asPressed) != 0;
    // Only the check-box role is checkable, so a pressed button is never reported as checked.
    if (FControl->AccessibleRole() == arCheckBox) {
        s.checkable = true;
        s.checked = (states & asChecked) != 0;
    }
    return s;
}

void* TAccessibleGraphic::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList TAccessibleGraphic::actionNames() const
{
    if (!FControl->Enabled())
        return {};
    // A disabled control lists no action, and doAction checks this list, so a disabled control
    // ignores every request.
    return {FControl->AccessibleRole() == arCheckBox ? toggleAction() : pressAction()};
}

void TAccessibleGraphic::doAction(const QString& actionName)
{
    if (!actionNames().contains(actionName))
        return;
    TQtBridge::Guard([this] { FControl->AccessibleAction(); });
}

}  // namespace platform
