/*
 * Builds the main window and keeps its jumpers and check boxes in step. The class info lists every
 * layout field and every handler under a name. The constructor loads the compiled layout, then
 * gives the photograph its denser source. FormCreate hands the application's idle moment to the
 * setup supporter, and the Help commands have the supporter build its windows at once if that
 * moment has not come yet. Three tables of member pointers pair each jumper with its check box, so
 * all six click handlers share two copy loops.
 */
#include "MainForm.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "HelpForm.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "TechForm.h"
#include "SetupCtrls.h"
#include "TwoJumper.h"

#include "forms/Application.h"
#include "graphics/JPEGImage.h"
#include "graphics/Picture.h"
#include "stdctrls/CheckBox.h"
#include "stdctrls/Label.h"
#include "stdctrls/Menus.h"

#include <span>

namespace settings {

// Filled in when main.cpp calls Application->CreateForm(settings::MainForm); null until then.
TMainForm* MainForm = nullptr;

const TClassInfo& TMainForm::StaticClass()
{
    // A function-local static, so the table is built once, on the first call. Each string ties a
    // name to a member, so renaming either one alone breaks the link for that name.
    static const TClassInfo info = TClassBuilder<TMainForm, TForm>("TMainForm")
        .Field("BoardImage1", &TMainForm::BoardImage1)
        .Field("IENCTRHighlight", &TMainForm::IENCTRHighlight)
        .Field("IEN0Highlight", &TMainForm::IEN0Highlight)
        .Field("IEN1Highlight", &TMainForm::IEN1Highlight)
        .Field("IEN3Highlight", &TMainForm::IEN3Highlight)
        .Field("BoardHighlight1", &TMainForm::BoardHighlight1)
        .Field("BoardHighlight2", &TMainForm::BoardHighlight2)
        .Field("BoardHighlight3", &TMainForm::BoardHighlight3)
        .Field("IEN2Highlight", &TMainForm::IEN2Highlight)
        .Field("IENCTRPanel", &TMainForm::IENCTRPanel)
        .Field("Label1", &TMainForm::Label1)
        .Field("IENCTRJumper0", &TMainForm::IENCTRJumper0)
        .Field("Label2", &TMainForm::Label2)
        .Field("IENCTRJumper1", &TMainForm::IENCTRJumper1)
        .Field("Label4", &TMainForm::Label4)
        .Field("IENCTRJumper2", &TMainForm::IENCTRJumper2)
        .Field("IENCTRCheck0", &TMainForm::IENCTRCheck0)
        .Field("IENCTRCheck1", &TMainForm::IENCTRCheck1)
        .Field("IENCTRCheck2", &TMainForm::IENCTRCheck2)
        .Field("IENDIOPanel", &TMainForm::IENDIOPanel)
        .Field("Label3", &TMainForm::Label3)
        .Field("IENDIOJumper", &TMainForm::IENDIOJumper)
        .Field("IENDIOCheck", &TMainForm::IENDIOCheck)
        .Field("CTRPanel", &TMainForm::CTRPanel)
        .Field("CTRJumper0", &TMainForm::CTRJumper0)
        .Field("CTRJumper1", &TMainForm::CTRJumper1)
        .Field("CTRJumper2", &TMainForm::CTRJumper2)
        .Field("Label5", &TMainForm::Label5)
        .Field("Label6", &TMainForm::Label6)
        .Field("Label7", &TMainForm::Label7)
        .Field("CTRCheck0", &TMainForm::CTRCheck0)
        .Field("CTRCheck1", &TMainForm::CTRCheck1)
        .Field("CTRCheck2", &TMainForm::CTRCheck2)
        .Field("MainMenu1", &TMainForm::MainMenu1)
        .Field("File1", &TMainForm::File1)
        .Field("Exit2", &TMainForm::Exit2)
        .Field("Help1", &TMainForm::Help1)
        .Field("Howtousethisprogram1", &TMainForm::Howtousethisprogram1)
        .Field("TechnicalSupport1", &TMainForm::TechnicalSupport1)
        .Field("SetSup", &TMainForm::SetSup)
        .Method("FormCreate", &TMainForm::FormCreate)
        .Method("Exit2Click", &TMainForm::Exit2Click)
        .Method("Howtousethisprogram1Click", &TMainForm::Howtousethisprogram1Click)
        .Method("TechnicalSupport1Click", &TMainForm::TechnicalSupport1Click)
        .Method("IENDIOJumperClick", &TMainForm::IENDIOJumperClick)
        .Method("IENDIOCheckClick", &TMainForm::IENDIOCheckClick)
        .Method("CTRJumperClick", &TMainForm::CTRJumperClick)
        .Method("CTRCheckClick", &TMainForm::CTRCheckClick)
        .Method("IENCTRJumperClick", &TMainForm::IENCTRJumperClick)
        .Method("IENCTRCheckClick", &TMainForm::IENCTRCheckClick)
        .Build();
    return info;
}

TMainForm::TMainForm(TComponent* owner) : TForm(owner)
{
    // Runs before LoadLayout, so the controls it registers are known while the layout is read.
    RegisterSetupCtrls();
    LoadLayout(kMainFormLayout);
    // The layout carries the photograph at its own 600 × 241 pixels. On a screen with denser
    // pixels the board draws it from the one at twice that, compiled in beside it; only such a
    // screen ever decodes that one.
    if (auto* photo = dynamic_cast<TJPEGImage*>(BoardImage1->Picture()->Graphic()))
        photo->SetDenseSource(kCardPhotoDense);
}

// SetSup is one of the layout's components, so this needs the layout already loaded into the form.
void TMainForm::FormCreate(TObject*) { Application->OnIdle = Method(&TSetupSupporter::ApplicationIdle, SetSup); }

void TMainForm::Exit2Click(TObject*) { Close(); }

void TMainForm::EnsureSupportWindows()
{
    // Once HelpForm exists the supporter has already built, so a second Help command builds
    // nothing again.
    if (SetSup->HelpForm)
        return;
    // What the first idle moment would do, now: the supporter unhooks itself and builds.
    bool done = true;
    // done is passed by reference; whatever the handler leaves in it is not read here.
    SetSup->ApplicationIdle(Application, done);
}

void TMainForm::Howtousethisprogram1Click(TObject*)
{
    EnsureSupportWindows();
    // Relies on EnsureSupportWindows having left HelpForm non-null.
    SetSup->HelpForm->Show();
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    EnsureSupportWindows();
    SetSup->TechForm->Show();
}

// A jumper and the check box that shows the same setting.
struct TCouplingPair {
    // A pointer to a member rather than to a control, so one constant table serves whichever form
    // `this` is.
    TTwoJumper* TMainForm::*Jumper;
    TCheckBox* TMainForm::*Check;
};

namespace {
// Each panel's pairs, pair 0 first.
constexpr TCouplingPair kIENDIOPairs[] = {{&TMainForm::IENDIOJumper, &TMainForm::IENDIOCheck}};
// Entry N pairs jumper N with check box N; the loops rely on that order and on nothing else.
constexpr TCouplingPair kCTRPairs[] = {{&TMainForm::CTRJumper0, &TMainForm::CTRCheck0},
                                       {&TMainForm::CTRJumper1, &TMainForm::CTRCheck1},
                                       {&TMainForm::CTRJumper2, &TMainForm::CTRCheck2}};
constexpr TCouplingPair kIENCTRPairs[] = {{&TMainForm::IENCTRJumper0, &TMainForm::IENCTRCheck0},
                                          {&TMainForm::IENCTRJumper1, &TMainForm::IENCTRCheck1},
                                          {&TMainForm::IENCTRJumper2, &TMainForm::IENCTRCheck2}};
}  // namespace

// Setting a check box raises its click event, whose handler copies the boxes back onto the
// jumpers; the values agree by then and setting Closed raises nothing, so the chain ends there.
void TMainForm::CopyJumpersToChecks(TCoupling pairs)
{
    // Example: a click on CTRJumper1 sets CTRCheck0, CTRCheck1 and CTRCheck2 in that order. Any
    // box whose value changes raises CTRCheckClick, which copies all three boxes back onto jumpers
    // that already match.
    for (const TCouplingPair& pair : pairs)
        (this->*pair.Check)->SetChecked((this->*pair.Jumper)->Closed());
}

void TMainForm::CopyChecksToJumpers(TCoupling pairs)
{
    // Copies every pair in the group, not just the clicked one, so each of its jumpers ends up
    // matching its box.
    for (const TCouplingPair& pair : pairs)
        (this->*pair.Jumper)->SetClosed((this->*pair.Check)->Checked());
}

// The sender is ignored; the table alone picks the group, so a control wired to the wrong handler
// would copy another group.
void TMainForm::IENDIOJumperClick(TObject*) { CopyJumpersToChecks(kIENDIOPairs); }
void TMainForm::IENDIOCheckClick(TObject*) { CopyChecksToJumpers(kIENDIOPairs); }
void TMainForm::CTRJumperClick(TObject*) { CopyJumpersToChecks(kCTRPairs); }
void TMainForm::CTRCheckClick(TObject*) { CopyChecksToJumpers(kCTRPairs); }
void TMainForm::IENCTRJumperClick(TObject*) { CopyJumpersToChecks(kIENCTRPairs); }
void TMainForm::IENCTRCheckClick(TObject*) { CopyChecksToJumpers(kIENCTRPairs); }

}  // namespace settings
