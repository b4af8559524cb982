/*
 * Tests for the main settings window. They check what the layout builds before anything is shown:
 * the window, the board picture and its eight highlight circles, the menu, the hidden radio panels
 * and the jumper and check box pairs. They also check when the setup supporter, created last by
 * the form, builds its windows: at the first idle moment after the main window's first paint, or
 * at once when a Help command needs them. TBuildAfterPaintWatch counts paints through an
 * application-wide event filter to prove that order. Pairs and ClosedStates read each jumper
 * together with its check box, and the last tests cover the photograph: decoding, damaged data,
 * the source for denser screens, and decoding ahead.
 */
#include "MainForm.h"
#include "support/EventLoop.h"
#include "support/Pointer.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "HelpForm.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "TechForm.h"
#include "TwoJumper.h"

#include "forms/Application.h"
#include "forms/Screen.h"
#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "graphics/internal/JpegDecoder.h"
#include "graphics/JPEGImage.h"
#include "graphics/Picture.h"
#include "stdctrls/CheckBox.h"
#include "stdctrls/Label.h"
#include "stdctrls/Menus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace settings;

namespace {

TEST(MainForm, LayoutBuildsTheWindowBoardAndMenu)
{
    // The form is built but never shown, so every value checked here is what the layout sets, not
    // one the window system adjusted.
    TMainForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Setup");
    EXPECT_EQ(form.Color(), clWhite);
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_EQ(form.Align(), alClient);
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(form.Menu(), form.MainMenu1);

    TBoardImage* board = form.BoardImage1;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(form.Controls(0), board);
    // Bounds takes left, top, width and height, so the board's layout rectangle is 662 by 266 at
    // 96, 242; a later test shows the first paint keeps these as LayoutLeft and LayoutTop while it
    // moves the board.
    EXPECT_EQ(board->BoundsRect(), Bounds(96, 242, 662, 266));
    EXPECT_EQ(board->First(), form.IENCTRHighlight);
    EXPECT_EQ(board->Menu(), form.MainMenu1);
    EXPECT_FALSE(board->AutoSize());
    EXPECT_TRUE(board->Stretch());
    EXPECT_TRUE(board->CenterOnForm());
    // The picture is 600 by 241, smaller than the board's 662 by 266, and AutoSize is off, so the
    // picture does not set the board's size.
    EXPECT_EQ(board->Picture()->Width(), 600);
    EXPECT_EQ(board->Picture()->Height(), 241);
    EXPECT_TRUE(board->ControlStyle() & csOpaque);

    struct Expect {
        TBoardHighlight* Highlight;
        TRect Bounds;
        const char* Title;
    };
    // The order must match board->Controls(i) index by index. IEN2Highlight is listed last even
    // though its left edge, 549, lies between IEN1's 449 and IEN3's 640.
    const Expect highlights[] = {
        {form.IENCTRHighlight, Bounds(81, 4, 48, 25), "Coun&ter Interrupt Enable"},
        {form.IEN0Highlight, Bounds(348, 21, 17, 25), "DIO &Interrupt Enable"},
        {form.IEN1Highlight, Bounds(449, 17, 17, 25), "DIO &Interrupt Enable"},
        {form.IEN3Highlight, Bounds(640, 17, 17, 25), "DIO &Interrupt Enable"},
        {form.BoardHighlight1, Bounds(115, 47, 17, 49), "&Counter Configuration"},
        {form.BoardHighlight2, Bounds(115, 97, 17, 50), "&Counter Configuration"},
        {form.BoardHighlight3, Bounds(115, 148, 17, 50), "&Counter Configuration"},
        {form.IEN2Highlight, Bounds(549, 18, 17, 25), "DIO &Interrupt Enable"},
    };
    // Asserted rather than expected, so the loop below never asks for a child past the eighth.
    ASSERT_EQ(board->ControlCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const Expect& e = highlights[i];
        ASSERT_NE(e.Highlight, nullptr) << i;
        EXPECT_EQ(board->Controls(i), e.Highlight) << i;
        EXPECT_EQ(e.Highlight->BoundsRect(), e.Bounds) << i;
        EXPECT_EQ(e.Highlight->Title(), e.Title) << i;
        EXPECT_EQ(e.Highlight->HighlightType(), htSettings) << i;
        EXPECT_TRUE(e.Highlight->CreatePopup()) << i;
    }
    // The counts match the title groups in the table: four DIO circles and three
    // counter-configuration circles. The counter interrupt circle stands alone and still counts 1,
    // so a circle's linked list includes the circle itself.
    EXPECT_EQ(form.IEN0Highlight->LinkedHighlights().size(), 4u);
    EXPECT_EQ(form.BoardHighlight2->LinkedHighlights().size(), 3u);
    EXPECT_EQ(form.IENCTRHighlight->LinkedHighlights().size(), 1u);

    TMenuItem* bar = form.MainMenu1->Items();
    // Before any paint the menu bar holds just these two entries.
    ASSERT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Items(0)->Caption(), "&File");
    EXPECT_EQ(bar->Items(1)->Caption(), "&Help");
    ASSERT_EQ(form.File1->Count(), 1);
    EXPECT_EQ(form.Exit2->Caption(), "&Exit");
    EXPECT_TRUE(form.Exit2->OnClick.Assigned());
    EXPECT_EQ(form.Howtousethisprogram1->Caption(), "H&ow to use this program");
    EXPECT_EQ(form.TechnicalSupport1->Caption(), "&Technical Support");
}

TEST(MainForm, SupporterIsTheLastChildAndTakesTheFirstIdleMoment)
{
    TMainForm* form = nullptr;
    // CreateForm fills in the pointer. The unique_ptr then deletes the form when the test ends.
    Application->CreateForm(form);
    std::unique_ptr<TMainForm> owned(form);
    TSetupSupporter* sup = form->SetSup;
    ASSERT_NE(sup, nullptr);
    // The supporter must be the last component the form owns.
    EXPECT_EQ(form->Components(form->ComponentCount() - 1), sup) << "created last";
    EXPECT_EQ(sup->CompanyName(), "Veltrona");
    EXPECT_EQ(sup->CardNameA(), "KT-LINE-24F7");
    EXPECT_EQ(sup->CardNameB(), "KT-LINE24-F7");
    EXPECT_FALSE(sup->CallHow().empty());
    EXPECT_TRUE(sup->ChangeButtons());
    EXPECT_FALSE(sup->UseCardNameB());
    EXPECT_FALSE(sup->MultiPort());
    EXPECT_EQ(sup->Channels(), 8);
    EXPECT_TRUE(sup->bSeries());
    EXPECT_FALSE(sup->OnGetCardString.Assigned()) << "the driver library is never needed";
    EXPECT_EQ(Application->OnIdle, Method(&TSetupSupporter::ApplicationIdle, sup)) << "hooked by FormCreate";
    EXPECT_EQ(sup->HelpForm, nullptr) << "nothing built before the first idle moment";
    // Application outlives this form, so the idle handler bound to this supporter is unhooked
    // before the form is deleted. The build is then run directly rather than waiting for an idle
    // moment.
    Application->OnIdle.Clear();
    sup->BuildWindows();
    EXPECT_EQ(sup->PCIForm, nullptr) << "no installed-cards window";
    EXPECT_EQ(form->File1->Count(), 1) << "File holds only Exit";
}

// Notes how often the main window had been painted when the supporter began its build.
class TBuildAfterPaintWatch : public QObject {
public:
    // The filter sits on the application object so that it sees events for every widget. The
    // destructor removes it, so it stops reading FForm when the watch goes away.
    explicit TBuildAfterPaintWatch(TMainForm& form) : FForm(form) { qApp->installEventFilter(this); }
    ~TBuildAfterPaintWatch() override { qApp->removeEventFilter(this); }
    int Paints = 0;
    int PaintsAtBuild = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts paints of the main window and of every child widget whose top-level window is the
        // main window.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == FForm.Handle())
            ++Paints;
        // HeaderLabel first becoming non-null marks the build. The check runs on every event, so
        // PaintsAtBuild takes the paint count at the first event seen after the build and stays -1
        // if the build never happens.
        if (PaintsAtBuild < 0 && FForm.SetSup->HeaderLabel)
            PaintsAtBuild = Paints;
        // Returning false passes every event on to its target unchanged.
        return false;
    }

private:
    TMainForm& FForm;
};

// Start-up shows the main window first; the heading and the hidden windows follow at the first
// idle moment, which comes after the window's first paint, and the help window after that.
TEST(MainForm, TheSupporterBuildsAfterTheMainWindowsFirstPaint)
{
    TMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TMainForm> owned(form);
    TBuildAfterPaintWatch watch(*form);
    form->ShowForm();
    // The help window is shown after the build, so waiting for it also waits for the build.
    ASSERT_TRUE(testsupport::RunLoopUntil([&] { return form->SetSup->HelpForm && form->SetSup->HelpForm->Visible(); }));
    // Any value above 0 means the main window was painted at least once before the build began.
    EXPECT_GT(watch.PaintsAtBuild, 0);
    // After the build the idle handler is no longer set.
    EXPECT_FALSE(Application->OnIdle.Assigned());
}

TEST(MainForm, HelpCommandsShowTheSupportWindowsEvenBeforeTheFirstIdleMoment)
{
    TMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TMainForm> owned(form);
    TSetupSupporter* sup = form->SetSup;
    // No event loop has run yet, so no idle moment has come. The menu command itself has to build
    // the supporter's windows.
    form->TechnicalSupport1->Click();
    ASSERT_NE(sup->TechForm, nullptr) << "built at once";
    EXPECT_TRUE(sup->TechForm->Visible());
    EXPECT_FALSE(Application->OnIdle.Assigned()) << "and the idle hand-over is done with";
    // The heading starts with the CardNameA value checked in the test above, not with the
    // CardNameB value.
    EXPECT_EQ(sup->HeaderLabel->Caption(), "KT-LINE-24F7 Series Settings Program");

    THelpForm* help = sup->HelpForm;
    form->Howtousethisprogram1->Click();
    EXPECT_TRUE(help->Visible());
    // The width is recorded so the reopened window can be shown to keep its size as well as its
    // identity.
    const int width = help->ClientWidth();
    help->Close();
    EXPECT_FALSE(help->Visible()) << "closing hides it";
    form->Howtousethisprogram1->Click();
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(sup->HelpForm, help) << "the same window again, not a new one";
    EXPECT_EQ(help->ClientWidth(), width);
}

TEST(MainForm, TheFirstPaintCentresTheBoardAndPreparesEveryCircle)
{
    TMainForm form(nullptr);
    TBitmap shot;
    // Painting into a bitmap runs the first paint without showing the window.
    form.PaintTo(shot);
    TBoardImage* board = form.BoardImage1;
    EXPECT_EQ(board->LayoutLeft(), 96);
    EXPECT_EQ(board->LayoutTop(), 242);
    // The board is centred by integer division. For example, a form 812 wide gives (812 - 662) / 2
    // = 75, and one 813 wide also gives 75.
    EXPECT_EQ(board->Left(), (form.Width() - 662) / 2);
    EXPECT_EQ(board->Top(), (form.Height() - 266) / 2);
    for (int i = 0; i < board->ControlCount(); ++i)
        EXPECT_TRUE(static_cast<TBoardHighlight*>(board->Controls(i))->Prepared()) << i;
}

TEST(MainForm, OpensMaximisedAndRestoresToItsDesignedBounds)
{
    // Outer bounds come out exact once the frame of a window of this kind is known; where the
    // window manager cannot be asked beforehand (as here), a window shown first tells it.
    {
        // This form is shown and destroyed in its own scope, only so that the frame of a window of
        // this kind is known before the main window opens.
        TForm first(nullptr);
        first.ShowForm();
        ASSERT_TRUE(testsupport::WaitFor([&] { return first.Handle()->isVisible(); }));
    }
    TMainForm form(nullptr);
    form.ShowForm();
    // The layout's WindowState is wsMaximized, so the window first appears maximized.
    ASSERT_TRUE(testsupport::WaitFor([&] { return form.Handle()->isMaximized(); }));
    form.SetWindowState(wsNormal);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !form.Handle()->isMaximized(); }));
    // The layout's normal size, not the work area it fills maximised, and all of it on the
    // screen. (Where the window lands can differ from 177, 89 by the frame's left and top edges:
    // the window system places it.)
    EXPECT_TRUE(testsupport::WaitFor([&] { return form.Width() == 812 && form.Height() == 702; }))
        << form.Width() << "x" << form.Height();
    // The restored window must fit inside the screen's work area on all four sides.
    const TRect area = Screen->WorkAreaRect();
    EXPECT_TRUE(form.Left() >= area.Left && form.Top() >= area.Top && form.Left() + form.Width() <= area.Right &&
                form.Top() + form.Height() <= area.Bottom)
        << form.Left() << "," << form.Top();
}

// One jumper on the board and the check box that must always match it.
struct TPair {
    TTwoJumper* Jumper;
    TCheckBox* Check;
};

// The order here is the order of the expected vectors in JumpersAndCheckBoxesFollowEachOther: DIO,
// then CTR0 to CTR2, then IENCTR0 to IENCTR2.
std::vector<TPair> Pairs(TMainForm& f)
{
    return {{f.IENDIOJumper, f.IENDIOCheck}, {f.CTRJumper0, f.CTRCheck0}, {f.CTRJumper1, f.CTRCheck1},
            {f.CTRJumper2, f.CTRCheck2}, {f.IENCTRJumper0, f.IENCTRCheck0}, {f.IENCTRJumper1, f.IENCTRCheck1},
            {f.IENCTRJumper2, f.IENCTRCheck2}};
}

// What the user sees: the jumper of each pair, closed or open.
std::vector<bool> ClosedStates(TMainForm& f)
{
    std::vector<bool> closed;
    for (const TPair& p : Pairs(f)) {
        // A mismatch is reported for the pair, but the jumper's state is what goes into the
        // result.
        EXPECT_EQ(p.Jumper->Closed(), p.Check->Checked()) << p.Jumper->Name() << " and " << p.Check->Name();
        closed.push_back(p.Jumper->Closed());
    }
    return closed;
}

// Clicks the underlying Qt button, the way a user's click arrives, instead of calling the
// component's own Click.
void UserClicks(TCheckBox* box) { static_cast<QAbstractButton*>(box->Handle())->click(); }

TEST(MainForm, RadioPanelsStayHiddenOnTheMainWindow)
{
    TMainForm form(nullptr);
    for (TRadioPanel* panel : {form.IENCTRPanel, form.IENDIOPanel, form.CTRPanel}) {
        // The panels belong to the main form but stay hidden on it.
        EXPECT_EQ(panel->Parent(), &form);
        EXPECT_FALSE(panel->Visible()) << panel->Name();
    }
    EXPECT_EQ(form.IENDIOPanel->BoundsRect(), Bounds(544, 8, 209, 65));
    EXPECT_EQ(form.IEN0Highlight->RadioPanel(), form.IENDIOPanel);
    EXPECT_EQ(form.IEN2Highlight->RadioPanel(), form.IENDIOPanel);
    EXPECT_EQ(form.BoardHighlight3->RadioPanel(), form.CTRPanel);
    EXPECT_EQ(form.IENCTRHighlight->RadioPanel(), form.IENCTRPanel);
    // The counter panel's text has seven lines, and the sixth, index 5, is empty.
    EXPECT_EQ(form.CTRPanel->Lines()->Count(), 7);
    EXPECT_EQ((*form.CTRPanel->Lines())[4],
              "CLKx2 - connects the output of Counter 1 to the input of Counter 2, so that Counters 1 & 2 "
              "are cascaded to make a single \"32-bit\" counter.");
    EXPECT_EQ((*form.CTRPanel->Lines())[5], "");
    EXPECT_EQ(form.IENDIOJumper->Orientation(), otLeft);
    EXPECT_EQ(form.IENDIOJumper->Width(), 18);
    EXPECT_EQ(form.IENDIOJumper->Height(), 34);
}

TEST(MainForm, JumpersAndCheckBoxesFollowEachOther)
{
    // Closed states in pair order: DIO, CTR0..2, IENCTR0..2.
    using S = std::vector<bool>;
    struct Step {
        const char* What;
        std::function<void(TMainForm&)> Act;
        S Expected;
    };
    // The steps build on each other on one form, and each step flips one pair. For example, "click
    // CTRJumper1" turns index 2 from closed to open. "click IENDIOJumper" and then "click
    // IENDIOCheck" close and reopen index 0, so a jumper click and a check box click on the same
    // pair undo each other.
    const Step steps[] = {
        {"start", [](TMainForm&) {}, S{false, true, true, true, false, false, false}},
        {"click CTRJumper1", [](TMainForm& f) { f.CTRJumper1->Click(); }, S{false, true, false, true, false, false, false}},
        {"click IENCTRCheck2", [](TMainForm& f) { UserClicks(f.IENCTRCheck2); }, S{false, true, false, true, false, false, true}},
        {"click IENDIOJumper", [](TMainForm& f) { f.IENDIOJumper->Click(); }, S{true, true, false, true, false, false, true}},
        {"click IENDIOCheck", [](TMainForm& f) { UserClicks(f.IENDIOCheck); }, S{false, true, false, true, false, false, true}},
        {"click CTRCheck1", [](TMainForm& f) { UserClicks(f.CTRCheck1); }, S{false, true, true, true, false, false, true}},
        {"click IENCTRJumper0", [](TMainForm& f) { f.IENCTRJumper0->Click(); }, S{false, true, true, true, true, false, true}},
    };
    // A single form is used for every step, so each expected vector is the sum of all the steps so
    // far.
    TMainForm form(nullptr);
    for (const Step& step : steps) {
        step.Act(form);
        EXPECT_EQ(ClosedStates(form), step.Expected) << step.What;
    }
}

TEST(MainForm, EmbeddedPhotographDecodesAndDamagedCopiesRaise)
{
    // The photograph is read from the program's Qt resources.
    QFile file(":/app/assets/card.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    TPicture picture;
    picture.LoadFromData(data);
    // These are the same 600 by 241 the board's picture reports.
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(picture.Height(), 241);

    // The first half of the file's bytes.
    std::vector<std::uint8_t> truncated(data.begin(), data.begin() + long(data.size() / 2));
    EXPECT_THROW(picture.LoadFromData(truncated), EJPEGError);
    std::vector<std::uint8_t> corrupt = data;
    // Overwrites 64 bytes, starting a third of the way into the data.
    for (std::size_t i = data.size() / 3; i < data.size() / 3 + 64; ++i)
        corrupt[i] = 0xFF;
    EXPECT_THROW(picture.LoadFromData(corrupt), EJPEGError);
    // Bytes that do not start like a JPEG raise EInvalidGraphic, not EJPEGError.
    EXPECT_THROW(picture.LoadFromData({'G', 'I', 'F', '8'}), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 600);  // a failed load leaves the picture as it was
}

// The photograph for denser screens goes with the board's picture, and a screen at 1 never reads
// it: not even a missing one is noticed there.
TEST(MainForm, AtOneToOneThePictureForDenserScreensIsNeverRead)
{
    TMainForm form(nullptr);
    // The board's graphic is a TJPEGImage, and its dense source starts as kCardPhotoDense.
    auto* photo = dynamic_cast<TJPEGImage*>(form.BoardImage1->Picture()->Graphic());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->DenseSource(), kCardPhotoDense);
    // The source is pointed at a file that does not exist. Painting at a pixel ratio of 1 must
    // still succeed.
    photo->SetDenseSource("/nonexistent/card@2x.jpg");
    TBitmap shot;
    EXPECT_NO_THROW(form.PaintTo(shot));
    EXPECT_NO_THROW(form.BoardImage1->PaintTo(shot));
    EXPECT_EQ(shot.PixelRatio(), 1.0);
}

// The program decodes its photograph ahead, while the window system starts: the layout takes
// that picture, and a damaged file decoded ahead raises just what decoding it in place raises.
TEST(MainForm, PhotographDecodedAheadIsTakenByTheLayoutErrorsIncluded)
{
    // Draws a graphic into a bitmap of its own size, so two graphics can be compared pixel by
    // pixel.
    auto pixels = [](const TGraphic& graphic) {
        TBitmap bitmap;
        bitmap.SetSize(graphic.Width(), graphic.Height());
        bitmap.Canvas().StretchDraw(Rect(0, 0, graphic.Width(), graphic.Height()), graphic);
        return bitmap.Image();
    };
    QFile file(kCardPhoto);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    TJPEGImage inPlace;
    // This decode, done in place, is the reference the layout's picture must match.
    inPlace.LoadFromData(data.data(), data.size());

    TJPEGImage::DecodeAhead(kCardPhoto);
    {
        TMainForm form(nullptr);
        // Building the form takes the result decoded ahead, so nothing is left pending.
        EXPECT_FALSE(TJPEGImage::DecodedAheadPending());
        EXPECT_EQ(pixels(*form.BoardImage1->Picture()->Graphic()), pixels(inPlace));
    }

    const std::vector<std::uint8_t> truncated(data.begin(), data.begin() + long(data.size() / 2));
    // Decodes the truncated bytes in place and returns the message of the EJPEGError raised, or
    // "no error".
    auto errorOf = [&truncated] {
        try {
            TJPEGImage image;
            image.LoadFromData(truncated.data(), truncated.size());
        } catch (const EJPEGError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    QTemporaryFile damaged;
    ASSERT_TRUE(damaged.open());
    damaged.write(reinterpret_cast<const char*>(truncated.data()), qint64(truncated.size()));
    damaged.close();
    // A file holding the truncated bytes is decoded ahead. The first errorOf call loads the same
    // bytes, so it takes the error from that decode.
    TJPEGImage::DecodeAhead(damaged.fileName().toStdString());
    const std::string ahead = errorOf();
    EXPECT_FALSE(TJPEGImage::DecodedAheadPending());
    // Nothing is pending now, so this call decodes in place. Its message must be the same as the
    // one decoded ahead.
    EXPECT_EQ(ahead, errorOf());
    EXPECT_NE(ahead, "no error");

    // Other bytes than the file's are decoded as given; what was decoded ahead is dropped.
    TJPEGImage::DecodeAhead(kCardPhoto);
    // The truncated bytes are not kCardPhoto's, so they are decoded as given and still fail.
    EXPECT_NE(errorOf(), "no error");
    EXPECT_FALSE(TJPEGImage::DecodedAheadPending());
}

}  // namespace
