#pragma once
// The accessible interface of a control's client widget: Qt's description of the widget and its
// child widgets, followed by the windowless controls painted on it that have a role, in child
// order. Internal to the platform layer.

#include <QAccessibleWidget>

#include <vector>

namespace platform {

class TControl;

class TAccessibleHost : public QAccessibleWidget {
public:
    explicit TAccessibleHost(QWidget* widget);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    std::vector<TControl*> WindowlessChildren() const;
};

}  // namespace platform
