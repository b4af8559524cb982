/*
 * Extends Qt's interface for a control's client widget so that the windowless children follow its
 * widget children. Qt's own widget children keep indices 0 to n-1, and the graphic children that
 * have a role come after them, in child order. The list is rebuilt on every call, so it follows
 * children as they come and go, and their interfaces come from TAccessibility, which keeps one per
 * control.
 */
#include "controls/internal/AccessibleHost.h"

#include "controls/GraphicControl.h"
#include "controls/internal/Accessibility.h"
#include "controls/internal/AccessibleGraphic.h"
#include "controls/internal/QtBridge.h"
#include "controls/WinControl.h"

#include <algorithm>

namespace platform {

TAccessibleHost::TAccessibleHost(QWidget* widget) : QAccessibleWidget(widget) {}

std::vector<TControl*> TAccessibleHost::WindowlessChildren() const
{
    std::vector<TControl*> children;
    const TWinControl* control = TQtBridge::ControlOf(widget());
    if (!control)
        return children;
    for (int i = 0; i < control->ControlCount(); ++i) {
        TControl* c = control->Controls(i);
        // Windowed children are left out because Qt already counts them among the widget children.
        if (dynamic_cast<TGraphicControl*>(c) && c->AccessibleRole() != arNone)
            children.push_back(c);
    }
    return children;
}

int TAccessibleHost::childCount() const
{
    return QAccessibleWidget::childCount() + int(WindowlessChildren().size());
}

QAccessibleInterface* TAccessibleHost::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    // With 3 widget children, index 3 is the first windowless child and index 4 the second; an
    // index past the end gives nullptr.
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const std::vector<TControl*> children = WindowlessChildren();
    const std::size_t i = std::size_t(index - widgets);
    return i < children.size() ? TAccessibility::InterfaceOf(children[i]) : nullptr;
}

int TAccessibleHost::indexOfChild(const QAccessibleInterface* child) const
{
    if (auto* graphic = dynamic_cast<const TAccessibleGraphic*>(child)) {
        const std::vector<TControl*> children = WindowlessChildren();
        auto it = std::find(children.begin(), children.end(), graphic->Control());
        // The position in the windowless list is offset by the widget count, mirroring child().
        return it == children.end() ? -1 : QAccessibleWidget::childCount() + int(it - children.begin());
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* TAccessibleHost::childAt(int x, int y) const
{
    // Topmost first, as the mouse finds them.
    const std::vector<TControl*> children = WindowlessChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QAccessibleInterface* iface = TAccessibility::InterfaceOf(*it);
        // Hidden controls are skipped; a point that lies on no windowless child falls back to Qt's
        // search of the widget children.
        if (iface && iface->rect().contains(x, y) && (*it)->Visible())
            return iface;
    }
    return QAccessibleWidget::childAt(x, y);
}

}  // namespace platform
