#include "support/Pointer.h"

#include "controls/CustomPanel.h"
#include "controls/GraphicControl.h"
#include "core/Messages.h"
#include "forms/Form.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;
using testsupport::MovePointer;
using testsupport::WaitFor;

namespace {

// Counts the pointer's arrivals and departures.
class TCountingSpot : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int Entered = 0;
    int Left = 0;

protected:
    void CMMouseEnter(TMessage&) override { ++Entered; }
    void CMMouseLeave(TMessage&) override { ++Left; }
};

QPoint ScreenPoint(const TControl* control, TPoint local)
{
    const TPoint p = control->ClientToScreen(local);
    return {p.X, p.Y};
}

// A graphic control on a panel on a window: the pointer resting on it lies inside three widgets,
// and Qt tells each of them when the pointer enters the window. The window system says so again
// whenever another window closes (the offscreen platform always does): a control that heard
// "left" and "entered" then would close and reopen whatever it shows while hovered, and a
// hovered control that hides a window on leaving would never stop doing so.
TEST(MouseTracking, TheControlUnderThePointerHearsOneEntryPerVisit)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* panel = new TCustomPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(20, 20, 300, 200);
    auto* spot = new TCountingSpot(&form);
    spot->SetParent(panel);
    spot->SetBounds(10, 10, 40, 40);
    form.ShowForm();
    ASSERT_TRUE(WaitFor([&] { return form.Handle()->isVisible(); }));

    MovePointer(ScreenPoint(panel, {200, 150}));
    MovePointer(ScreenPoint(spot, {20, 20}));
    ASSERT_EQ(spot->Entered, 1);

    TForm other(nullptr);
    other.SetBounds(600, 0, 100, 100);
    other.ShowForm();
    ASSERT_TRUE(WaitFor([&] { return other.Handle()->isVisible(); }));
    other.Close();
    QTest::qWait(20);
    EXPECT_EQ(spot->Entered, 1);
    EXPECT_EQ(spot->Left, 0);

    MovePointer(ScreenPoint(panel, {200, 150}));
    EXPECT_EQ(spot->Left, 1);
}

}  // namespace
