// Every setting without a mouse: the Settings menu opens a popup with the focus on its first
// check box, Tab walks the popup in the layout's tab order, Space ticks a check box and its drawn
// jumper follows, and Esc closes the popup as Done does.

#include "MainForm.h"
#include "support/Pointer.h"

#include "BoardHighlight.h"
#include "PopupForm.h"
#include "TwoJumper.h"

#include "forms/Screen.h"
#include "graphics/Bitmap.h"
#include "stdctrls/CheckBox.h"
#include "stdctrls/Menus.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace settings;
using namespace testsupport;

namespace {

TPopupForm* ShownPopup(const std::string& caption)
{
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupForm*>(Screen->Forms(i)))
            if (popup->Visible() && popup->Caption() == caption)
                return popup;
    return nullptr;
}

std::string FocusedName(const TPopupForm* popup)
{
    const TWinControl* c = popup->ActiveControl();
    return c && c->Handle()->hasFocus() ? c->Name() : "(nothing focused)";
}

TEST(Keyboard, EverySettingIsReachedAndChangedFromTheMenu)
{
    TMainForm form(nullptr);
    MovePointer(QPoint(5, 5));
    form.ShowForm();
    ASSERT_TRUE(WaitFor([&] { return form.Handle()->isVisible(); }));
    TBitmap shot;
    form.PaintTo(shot);  // the first paint adds the settings to the menu

    struct Case {
        int Entry;  // under Settings
        const char* Caption;
        std::vector<std::string> TabWalk;  // from the control that has the focus on opening
        TCheckBox* First;
        TTwoJumper* FirstJumper;
    };
    const std::vector<std::string> tail{"StatusMemo", "PreviousButton", "NextButton", "DoneButton"};
    auto walk = [&](std::vector<std::string> checks) {
        checks.insert(checks.end(), tail.begin(), tail.end());
        checks.push_back(checks.front());  // and round again
        return checks;
    };
    const Case cases[] = {
        {0, "Counter Interrupt Enable", walk({"IENCTRCheck0", "IENCTRCheck1", "IENCTRCheck2"}), form.IENCTRCheck0,
         form.IENCTRJumper0},
        {1, "DIO Interrupt Enable", walk({"IENDIOCheck"}), form.IENDIOCheck, form.IENDIOJumper},
        {2, "Counter Configuration", walk({"CTRCheck0", "CTRCheck1", "CTRCheck2"}), form.CTRCheck0, form.CTRJumper0},
    };
    TMenuItem* settings = form.MainMenu1->Items()->Items(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        TMenuItem* entry = settings->Items(c.Entry);
        entry->Action()->trigger();  // what Alt+S and the entry's letter do
        TPopupForm* popup = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (popup = ShownPopup(c.Caption)) != nullptr; }));
        ASSERT_TRUE(WaitFor([&] { return popup->Handle()->isActiveWindow(); }));

        std::vector<std::string> walked{FocusedName(popup)};
        for (std::size_t i = 1; i < c.TabWalk.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(FocusedName(popup));
        }
        EXPECT_EQ(walked, c.TabWalk);

        const bool before = c.First->Checked();
        ASSERT_EQ(c.FirstJumper->Closed(), before);
        ASSERT_EQ(FocusedName(popup), c.First->Name());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(c.First->Checked(), !before);
        EXPECT_EQ(c.FirstJumper->Closed(), !before);

        ASSERT_TRUE(entry->Checked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return !popup->Visible(); }));
        EXPECT_FALSE(entry->Checked());
        EXPECT_EQ(c.First->Checked(), !before);  // closing keeps what was set
    }
}

}  // namespace
