#pragma once
// What a screen reader sees of one windowless control: its role, name and states as the control
// describes them (TControl::AccessibleRole and the rest), its place on the screen, and one action,
// "press" for a button or "toggle" for a check box. It has no QObject; the widget that paints the
// control is its parent. Internal to the platform layer.

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

class QWidget;

namespace platform {

class TControl;

class TAccessibleGraphic : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TAccessibleGraphic(TControl* control);

    TControl* Control() const { return FControl; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The widget the control is painted on.
    QWidget* Host() const;

    TControl* FControl;
};

}  // namespace platform
