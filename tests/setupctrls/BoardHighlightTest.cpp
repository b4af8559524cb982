/*
 * Tests TBoardHighlight: how a title is turned into its plain text and an identifier, its
 * construction defaults, when it asks for a repaint, and how highlights of one kind and title on a
 * board image are linked and reordered together. With the real pointer on the offscreen platform,
 * it also checks that entering one circle lights its whole group, and that the group's rings are
 * already painted when the popup window shows. Boards and highlights come from SolidBoard and
 * AddHighlight. The on-screen tests wait until every highlight reports Prepared before they move
 * the pointer.
 */
#include "BoardTestFixtures.h"
#include "support/Pointer.h"

#include "PopupForm.h"

#include "forms/Form.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testsupport;

namespace {

TEST(BoardHighlight, TitleForms)
{
    struct Case {
        const char* Title;
        const char* Plain;
        const char* Ident;
    };
    // A single '&' is dropped from the plain title, and "&&" drops both signs, so "Salt && Pepper"
    // keeps its two spaces. The identifier keeps only letters, digits and underscores, and drops
    // leading digits: "3-way _switch 2" gives "way_switch2", and "12 & 34!" gives an empty
    // identifier.
    const Case cases[] = {
        {"Coun&ter Interrupt Enable", "Counter Interrupt Enable", "CounterInterruptEnable"},
        {"&Counter Configuration", "Counter Configuration", "CounterConfiguration"},
        {"DIO &Interrupt Enable", "DIO Interrupt Enable", "DIOInterruptEnable"},
        {"Salt && Pepper", "Salt  Pepper", "SaltPepper"},
        {"3-way _switch 2", "3-way _switch 2", "way_switch2"},
        {"_private1", "_private1", "_private1"},
        {"", "", ""},
        {"12 & 34!", "12  34!", ""},
    };
    for (const Case& c : cases) {
        TBoardHighlight h(nullptr);
        h.SetTitle(c.Title);
        EXPECT_EQ(h.PlainTitle(), c.Plain) << c.Title;
        EXPECT_EQ(h.TitleIdent(), c.Ident) << c.Title;
    }
}

// Counts repaint requests.
class TCountingHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    // Counts the request and then still calls the base, so the highlight repaints as before.
    void Invalidate() override
    {
        ++Invalidations;
        TBoardHighlight::Invalidate();
    }
    int Invalidations = 0;
};

TEST(BoardHighlight, ConstructionLoadsTheSettingsKind)
{
    TBoardHighlight h(nullptr);
    EXPECT_EQ(h.HighlightType(), htSettings);
    EXPECT_EQ(h.Width(), 65);
    EXPECT_EQ(h.Height(), 65);
    EXPECT_TRUE(h.CreatePopup());
    EXPECT_TRUE(h.ControlStyle() & csReplicatable);
    EXPECT_EQ(h.ClassName(), "TBoardHighlight");
}

TEST(BoardHighlight, UnchangedKindOrRepeatedEntryRequestsNoRepaint)
{
    TCountingHighlight h(nullptr);
    h.SetCreatePopup(false);
    // Discards the requests made by construction and SetCreatePopup, so only the setters below are
    // counted.
    h.Invalidations = 0;
    h.SetHighlightType(htSettings);
    EXPECT_EQ(h.Invalidations, 0);
    h.SetHighlightType(htCalibration);
    EXPECT_EQ(h.Invalidations, 1);

    h.MouseEntered(false);
    EXPECT_TRUE(h.Lit());
    const int afterFirst = h.Invalidations;
    // Entering again while already lit must not ask for another repaint.
    h.MouseEntered(false);
    EXPECT_EQ(h.Invalidations, afterFirst);
}

TEST(BoardHighlight, SetPopupActiveMovesTheLinkedHighlightsToTheEnd)
{
    TComponent owner(nullptr);
    TBoardImage* board = SolidBoard(&owner, 200, 100, clBlack);
    std::vector<TBoardHighlight*> hs;
    // Indices 1, 3 and 6 share the title "L". Index 2 is retitled "L" below, but it has another
    // kind.
    const char* titles[] = {"a", "L", "b", "L", "c", "d", "L", "e"};
    for (int i = 0; i < 8; ++i) {
        hs.push_back(AddHighlight(board, Bounds(i * 20, 0, 17, 25), titles[i]));
        hs.back()->SetName("H" + std::to_string(i));
    }
    // A same-titled highlight of another kind is not linked.
    hs[2]->SetTitle("L");
    hs[2]->SetHighlightType(htOptions);

    // The second argument is passed as true here and as false in the dense-pixel tests; this test
    // shows only the reordering and the PopupActive flags that result.
    hs[3]->SetPopupActive(true, true);

    std::vector<std::string> order;
    for (int i = 0; i < board->ControlCount(); ++i)
        order.push_back(board->Controls(i)->Name());
    // The unlinked highlights keep their relative order. The activated H3 goes next, and its
    // linked peers H1 and H6 follow it in their original order.
    EXPECT_EQ(order, (std::vector<std::string>{"H0", "H2", "H4", "H5", "H7", "H3", "H1", "H6"}));
    for (int i : {1, 3, 6})
        EXPECT_TRUE(hs[i]->PopupActive()) << i;
    for (int i : {0, 2, 4, 5, 7})
        EXPECT_FALSE(hs[i]->PopupActive()) << i;
}

TEST(BoardHighlight, OnlyExactClassesOnABoardImageAreLinked)
{
    TComponent owner(nullptr);
    TBoardImage* board = SolidBoard(&owner, 200, 100, clBlack);
    TBoardHighlight* a = AddHighlight(board, Bounds(0, 0, 17, 25), "T");
    TBoardHighlight* b = AddHighlight(board, Bounds(20, 0, 17, 25), "T");
    // Built with owner as its parent component, then placed on the board by SetParent.
    auto* counting = new TCountingHighlight(&owner);  // same registered class: linked too
    counting->SetParent(board);
    counting->SetTitle("T");
    // The list includes a itself, ordered as the highlights sit on the board.
    EXPECT_EQ(a->LinkedHighlights(), (std::vector<TBoardHighlight*>{a, b, counting}));

    TWinControl plain(nullptr);
    // Its parent is a plain TWinControl, not a board image, so even a matching title links
    // nothing.
    TBoardHighlight loose(nullptr);
    loose.SetParent(&plain);
    loose.SetTitle("T");
    EXPECT_TRUE(loose.LinkedHighlights().empty());
}

// The real pointer on the offscreen platform: entering one circle of a group lights the group.
TEST(BoardHighlight, PointerOverOneCircleLightsItsGroup)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TBoardImage* board = SolidBoard(&form, 300, 200, kGrey);
    board->SetParent(&form);
    TBoardHighlight* first = AddHighlight(board, Bounds(10, 10, 17, 25), "DIO");
    TBoardHighlight* other = AddHighlight(board, Bounds(100, 10, 48, 25), "Counter");
    TBoardHighlight* second = AddHighlight(board, Bounds(200, 10, 17, 25), "DIO");
    form.ShowForm();
    ASSERT_TRUE(WaitFor([&] { return form.Handle()->isVisible() && first->Prepared(); }));

    // Starting away from every circle makes the next move a fresh entry into the first one.
    const TPoint away = board->ClientToScreen({150, 150});
    MovePointer(QPoint(away.X, away.Y));
    // The point (8, 12) lies near the middle of the 17 × 25 circle.
    const TPoint target = first->ClientToScreen({8, 12});
    MovePointer(QPoint(target.X, target.Y));
    EXPECT_TRUE(WaitFor([&] { return first->Lit() && second->Lit(); }));
    EXPECT_FALSE(other->Lit());
    // Nothing but the popup's closing puts a lit circle out; leaving leaves it lit.
    MovePointer(QPoint(away.X, away.Y));
    // Gives the leave events time to be handled before the lit state is checked.
    QTest::qWait(20);
    EXPECT_TRUE(first->Lit());
    EXPECT_FALSE(other->Lit());
}

// The eye sees the whole group lit before the popup window opens: when the popup is shown, the
// board has already painted every ring of the group in its lit look.
TEST(BoardHighlight, RingsArePaintedBeforeThePopupOpens)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TBoardImage* board = SolidBoard(&form, 300, 200, kGrey);
    board->SetParent(&form);
    TBoardHighlight* first = AddHighlight(board, Bounds(10, 10, 17, 25), "DIO");
    TBoardHighlight* second = AddHighlight(board, Bounds(200, 10, 17, 25), "DIO");
    for (TBoardHighlight* h : {first, second})
        h->SetCreatePopup(true);
    form.ShowForm();
    ASSERT_TRUE(WaitFor([&] { return form.Handle()->isVisible() && first->Prepared() && second->Prepared(); }));

    // What the screen shows at a point of each ring's band, the moment the popup window is shown.
    struct TAtPopupShow : QObject {
        TBoardImage* Board;
        std::vector<TBoardHighlight*> Rings;
        std::vector<TRgb> Seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* w = qobject_cast<QWidget*>(watched);
            // Reacts only to the first Show of a top-level window titled "DIO". The Seen check
            // keeps later shows from adding samples.
            if (event->type() != QEvent::Show || !w || !w->isWindow() || w->windowTitle() != "DIO" || !Seen.empty())
                return false;
            QWidget* window = Board->Handle()->window();
            // Grabs the board's window as it stands the moment the popup window is shown.
            const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
            for (TBoardHighlight* h : Rings) {
                // The point is one pixel in from the ring's left edge and 12 down, matching pixel
                // (1, 12) of HoverBitmap below.
                const QPoint p = Board->Handle()->mapTo(window, QPoint(h->Left() + 1, h->Top() + 12));
                const QRgb c = screen.pixel(p);
                Seen.push_back({qRed(c), qGreen(c), qBlue(c)});
            }
            return false;
        }
    } watch;
    watch.Board = board;
    watch.Rings = {first, second};
    qApp->installEventFilter(&watch);
    const TPoint target = first->ClientToScreen({8, 12});
    MovePointer(QPoint(target.X, target.Y));
    const bool shown = WaitFor([&] { return first->Popup() && first->Popup()->Visible(); });
    // The filter is removed before any ASSERT can return, so the application is never left holding
    // the local watch object.
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(shown);
    ASSERT_EQ(watch.Seen.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(watch.Seen[i], PixelAt(watch.Rings[i]->HoverBitmap(), 1, 12)) << "ring " << i;
    // Closes the popup so no window outlives the form.
    first->Popup()->Close();
}

}  // namespace
