// What a screen reader finds in the main window and its popups: the drawn circles as buttons
// named by their settings, the drawn jumpers as check boxes named by their labels, their states,
// the announcements when those change, and the actions that press and toggle them.

#include "MainForm.h"
#include "support/Pointer.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "TwoJumper.h"

#include "graphics/Bitmap.h"
#include "stdctrls/Button.h"
#include "stdctrls/CheckBox.h"
#include "stdctrls/Menus.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace settings;
using namespace testsupport;

namespace {

QAccessibleInterface* InterfaceOf(TWinControl* control) { return QAccessible::queryAccessibleInterface(control->Handle()); }

// The children of an interface that are not widgets: the drawn controls.
std::vector<QAccessibleInterface*> DrawnChildren(QAccessibleInterface* parent)
{
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && !c->object())
            children.push_back(c);
    return children;
}

QAccessibleInterface* DrawnChild(TWinControl* parent, const std::string& name)
{
    for (QAccessibleInterface* c : DrawnChildren(InterfaceOf(parent)))
        if (c->text(QAccessible::Name).toStdString() == name)
            return c;
    return nullptr;
}

struct TShownMainForm {
    TShownMainForm()
    {
        MovePointer(QPoint(5, 5));
        Form.ShowForm();
        EXPECT_TRUE(WaitFor([&] { return Form.Handle()->isVisible(); }));
        TBitmap shot;
        Form.PaintTo(shot);  // the first paint prepares the circles and their menu entries
    }
    TMenuItem* Entry(int index) const { return Form.MainMenu1->Items()->Items(1)->Items(index); }
    TMainForm Form{nullptr};
};

TEST(Accessibility, TheBoardListsItsCirclesAsButtonsNamedByTheirSettings)
{
    TShownMainForm w;
    TBoardImage* board = w.Form.BoardImage1;
    const std::vector<QAccessibleInterface*> circles = DrawnChildren(InterfaceOf(board));
    ASSERT_EQ(circles.size(), 8u);
    std::map<std::string, int> names;
    for (int i = 0; i < 8; ++i) {
        QAccessibleInterface* c = circles[std::size_t(i)];
        auto* highlight = static_cast<TBoardHighlight*>(board->Controls(i));
        EXPECT_EQ(c->role(), QAccessible::Button);
        EXPECT_FALSE(c->state().pressed);
        EXPECT_FALSE(c->state().invisible);
        EXPECT_EQ(c->parent()->object(), board->Handle());
        // Where the circle is drawn, on the screen: a screen reader's pointer goes there.
        const QPoint topLeft = board->Handle()->mapToGlobal(QPoint(highlight->Left(), highlight->Top()));
        EXPECT_EQ(c->rect(), QRect(topLeft, QSize(highlight->Width(), highlight->Height())));
        EXPECT_EQ(InterfaceOf(board)->childAt(c->rect().center().x(), c->rect().center().y()), c);
        ++names[c->text(QAccessible::Name).toStdString()];
    }
    EXPECT_EQ(names, (std::map<std::string, int>{
                         {"Counter Interrupt Enable", 1}, {"DIO Interrupt Enable", 4}, {"Counter Configuration", 3}}));
}

TEST(Accessibility, EachJumperIsACheckBoxNamedByTheLabelBesideIt)
{
    TMainForm form(nullptr);
    struct Case {
        TRadioPanel* Panel;
        TTwoJumper* Jumper;
        const char* Name;
    };
    const Case cases[] = {
        {form.IENCTRPanel, form.IENCTRJumper0, "IEN4"}, {form.IENCTRPanel, form.IENCTRJumper1, "IEN5"},
        {form.IENCTRPanel, form.IENCTRJumper2, "IEN6"}, {form.IENDIOPanel, form.IENDIOJumper, "IENx"},
        {form.CTRPanel, form.CTRJumper0, "GATEx0"},     {form.CTRPanel, form.CTRJumper1, "CLKx1"},
        {form.CTRPanel, form.CTRJumper2, "CLKx2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Jumper->Name());
        QAccessibleInterface* iface = DrawnChild(c.Panel, c.Name);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::CheckBox);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_EQ(iface->state().checked, c.Jumper->Closed());
    }
    EXPECT_EQ(DrawnChildren(InterfaceOf(form.CTRPanel)).size(), 3u);
}

// The states follow the popup: a circle reads as pressed while its group's popup is shown and
// pinned (the window belongs to one circle of the group, but all four read so), a jumper as
// checked while its shunt is on. (That these changes are sent to a screen reader shows only on
// a real accessibility bus: see the end-to-end test.)
TEST(Accessibility, CirclesReadAsPressedWhileTheirPopupIsPinned)
{
    TShownMainForm w;
    auto pressedNames = [&] {
        std::vector<std::string> names;
        for (QAccessibleInterface* c : DrawnChildren(InterfaceOf(w.Form.BoardImage1)))
            if (c->state().pressed)
                names.push_back(c->text(QAccessible::Name).toStdString());
        return names;
    };
    const std::vector<std::string> dio(4, "DIO Interrupt Enable");

    // Hovering alone previews the popup: not pinned, not pressed.
    w.Form.IEN0Highlight->MouseEntered(false);
    TPopupForm* popup = w.Form.IEN0Highlight->Popup();
    ASSERT_TRUE(popup && WaitFor([&] { return popup->Visible(); }));
    EXPECT_EQ(pressedNames(), std::vector<std::string>{});

    w.Form.IEN3Highlight->Click();  // any circle of the group pins the one window
    EXPECT_EQ(pressedNames(), dio);

    w.Form.IENDIOCheck->SetChecked(true);  // the layout's handler closes the jumper
    EXPECT_TRUE(DrawnChild(w.Form.IENDIOPanel, "IENx")->state().checked);

    auto* done = dynamic_cast<TButton*>(popup->FindComponent("DoneButton"));
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done->Handle(), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return !popup->Visible(); }));
    EXPECT_EQ(pressedNames(), std::vector<std::string>{});
    // Shown again by the mouse, it is a preview again, though the highlight still holds FPinned
    // from before until then.
    w.Form.IEN0Highlight->MouseEntered(false);
    ASSERT_TRUE(WaitFor([&] { return popup->Visible(); }));
    EXPECT_EQ(pressedNames(), std::vector<std::string>{});
    popup->Close();
}

TEST(Accessibility, PressingACircleOpensItsSettingAndToggleFlipsAJumper)
{
    TShownMainForm w;
    QAccessibleInterface* circle = DrawnChild(w.Form.BoardImage1, "Counter Interrupt Enable");
    ASSERT_NE(circle, nullptr);
    QAccessibleActionInterface* press = circle->actionInterface();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The circle never had the mouse over it: the action still opens its popup, pinned.
    press->doAction(QAccessibleActionInterface::pressAction());
    TPopupForm* popup = w.Form.IENCTRHighlight->Popup();
    ASSERT_TRUE(popup && WaitFor([&] { return popup->Visible(); }));
    EXPECT_TRUE(w.Form.IENCTRHighlight->Pinned());
    EXPECT_TRUE(circle->state().pressed);

    QAccessibleInterface* jumper = DrawnChild(w.Form.IENCTRPanel, "IEN5");
    ASSERT_NE(jumper, nullptr);
    QAccessibleActionInterface* toggle = jumper->actionInterface();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    toggle->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(w.Form.IENCTRJumper1->Closed());
    EXPECT_TRUE(w.Form.IENCTRCheck1->Checked());  // the jumper's click handler ran
    EXPECT_TRUE(jumper->state().checked);
    toggle->doAction(QAccessibleActionInterface::pressAction());  // not a check box's action
    EXPECT_TRUE(w.Form.IENCTRJumper1->Closed());
    popup->Close();
}

}  // namespace
