// Random walks over the main window: seeded sequences of pointer moves, clicks, menu choices,
// close boxes and activations, run on the real program and on a small model of what it should
// show (WalkModel), compared after every step. A walk that goes wrong is cut down to a short
// sequence that still goes wrong, replayed each time on a new main window, and printed with its
// seed.
//
// The defaults make one CI run; for longer runs set
//   SETTINGS_WALK_SEED   the first seed (1)
//   SETTINGS_WALK_SEEDS  how many seeds, from the first (kDefaultSeeds)
//   SETTINGS_WALK_STEPS  steps per seed (kDefaultSteps)
// The seeds are dealt round the test's shards, so each shard stays one ctest entry of modest
// length; SETTINGS_WALK_SEED=n SETTINGS_WALK_SEEDS=1 replays walk n alone.

#include "WalkDriver.h"
#include "WalkModel.h"
#include "WalkStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace walk;

namespace {

constexpr unsigned kDefaultFirstSeed = 1;
constexpr int kDefaultSeeds = 24;
constexpr int kDefaultSteps = 2000;
constexpr int kShards = 6;
// How many fresh windows the shrinking may replay on.
constexpr int kShrinkReplays = 60;
// How many of a failing prefix's last steps the report lists.
constexpr std::size_t kPrefixTail = 25;

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value >= 0 ? value : fallback;
}

// The walk's choices. mt19937's output is fixed by the standard; the library's distributions
// are not, so the numbers are cut down here, the same everywhere.
class TChooser {
public:
    explicit TChooser(unsigned seed) : FEngine(seed) {}
    int Below(int n) { return int(FEngine() % unsigned(n)); }
    double Fraction() { return double(FEngine() % 1000u) / 1000.0; }
    // An index into the weights, each chosen in proportion to its weight.
    int Weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int pick = Below(total), i = 0;
        for (int w : weights) {
            if (pick < w)
                return i;
            pick -= w;
            ++i;
        }
        return i - 1;
    }

private:
    std::mt19937 FEngine;
};

// Popups that are shown draw the pointer more often than hidden ones: that is where holding,
// leaving and the buttons happen.
int PopupTarget(TChooser& choose, const TWalkModel& model)
{
    std::vector<int> shown;
    for (int g = 0; g < kGroups; ++g)
        if (model.PopupShown(g))
            shown.push_back(g);
    if (!shown.empty() && choose.Below(5) != 0)
        return shown[std::size_t(choose.Below(int(shown.size())))];
    return choose.Below(kGroups);
}

TPlace RandomPlace(TChooser& choose, const TWalkModel& model)
{
    TPlace place;
    switch (choose.Weighted({45, 25, 8, 12, 10})) {
    case 0: place = {TPlaceKind::Circle, choose.Below(kCircles)}; break;
    case 1: place = {TPlaceKind::Popup, PopupTarget(choose, model)}; break;
    case 2: place = {TPlaceKind::Help, 0}; break;
    case 3: place = {TPlaceKind::Board, 0}; break;
    default: place = {TPlaceKind::Desktop, 0}; break;
    }
    place.X = choose.Fraction();
    place.Y = choose.Fraction();
    return place;
}

// A step the model says can be taken now.
TStep RandomStep(TChooser& choose, const TWalkModel& model)
{
    for (;;) {
        TStep step;
        step.Place.X = choose.Fraction();
        step.Place.Y = choose.Fraction();
        switch (choose.Weighted({40, 8, 6, 6, 5, 4, 4, 4, 8, 2, 2, 2, 5})) {
        case 0:
            step.Kind = TStepKind::MovePointer;
            step.Place = RandomPlace(choose, model);
            break;
        case 1: step = {TStepKind::ClickCircle, choose.Below(kCircles), step.Place}; break;
        case 2: step = {TStepKind::ClickJumper, choose.Below(kPairs), step.Place}; break;
        case 3: step = {TStepKind::ClickCheckBox, choose.Below(kPairs), step.Place}; break;
        case 4: step = {TStepKind::Done, PopupTarget(choose, model), step.Place}; break;
        case 5: step = {TStepKind::Previous, PopupTarget(choose, model), step.Place}; break;
        case 6: step = {TStepKind::Next, PopupTarget(choose, model), step.Place}; break;
        case 7: step = {TStepKind::CloseBox, PopupTarget(choose, model), step.Place}; break;
        case 8: step = {TStepKind::ChooseSetting, choose.Below(kGroups), step.Place}; break;
        case 9: step.Kind = TStepKind::HelpStart; break;
        case 10: step.Kind = TStepKind::HelpMenu; break;
        case 11: step.Kind = TStepKind::HelpCloseBox; break;
        default: step = {TStepKind::Activate, int(TWindow::Main) + choose.Below(5), step.Place}; break;
        }
        if (model.Applies(step))
            return step;
    }
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Every way the program differs from the model, one line each; empty when they agree.
std::vector<std::string> Differences(const TWalkModel& model, const TSeen& seen)
{
    std::vector<std::string> out;
    const auto differ = [&](const std::string& what, const std::string& expected, const std::string& actual) {
        if (expected != actual)
            out.push_back(what + ": expected " + expected + ", the program has " + actual);
    };
    for (const std::string& error : seen.Errors)
        out.push_back("reported: " + error);
    for (int g = 0; g < kGroups; ++g) {
        const TSettingSeen& s = seen.Settings[std::size_t(g)];
        const TPopupState state = model.State(g);
        const std::string name = std::string("'") + kGroupTitles[std::size_t(g)] + "' (" + Name(state) + ")";
        differ(name + " popup built", YesNo(state != TPopupState::Absent), YesNo(s.Built));
        if (s.Builders > 1)
            out.push_back(name + ": " + std::to_string(s.Builders) + " circles hold a popup window");
        differ(name + " popup shown", YesNo(model.PopupShown(g)), YesNo(s.Shown));
        if (state != TPopupState::Hidden && state != TPopupState::Absent)
            differ(name + " FPinned", YesNo(state != TPopupState::Preview), YesNo(s.Pinned));
        if (state != TPopupState::Absent)
            differ(name + " FCloseOnLeave", YesNo(state == TPopupState::Held), YesNo(s.CloseOnLeave));
        differ(name + " menu entry checked", YesNo(model.MenuChecked(g)), YesNo(s.MenuChecked));
        differ(name + " menu shows a check mark", YesNo(model.MenuChecked(g)), YesNo(s.MenuShowsCheck));
    }
    for (int i = 0; i < kCircles; ++i) {
        const TCircleSeen& c = seen.Circles[std::size_t(i)];
        const int g = kCircleInfo[std::size_t(i)].Group;
        const std::string name = kCircleInfo[std::size_t(i)].Name;
        differ(name + " FLit", YesNo(model.Lit(g)), YesNo(c.Lit));
        differ(name + " FPopupActive", YesNo(model.PopupActive(g)), YesNo(c.PopupActive));
        differ(name + " painted look", Name(model.Look(g)), c.LookKnown ? Name(c.Look) : "none of its looks");
    }
    differ("help window shown", YesNo(model.HelpShown()), YesNo(seen.HelpShown));
    differ("active window", Describe(model.Active()), Describe(seen.Active));
    for (int i = 0; i < kPairs; ++i) {
        const TPairInfo& pair = kPairInfo[std::size_t(i)];
        differ(std::string(pair.Jumper) + " closed", YesNo(model.Closed(i)), YesNo(seen.Closed[std::size_t(i)]));
        differ(std::string(pair.CheckBox) + " checked", YesNo(model.Closed(i)), YesNo(seen.Checked[std::size_t(i)]));
    }
    return out;
}

// Takes one step on both and compares. A step the program cannot take (the window it clicks
// into is gone) is a difference too.
std::vector<std::string> TakeStep(TWalkDriver& driver, TWalkModel& model, const TStep& step)
{
    model.Apply(step);
    try {
        driver.Run(step);
    } catch (const std::exception& e) {
        return {std::string("the step could not be taken: ") + e.what()};
    }
    return Differences(model, driver.See());
}

struct TFailure {
    std::size_t Step = 0;  // index of the step after which the program and the model differed
    std::vector<std::string> Differences;
};

// Runs the steps on a new main window and a new model; steps the model says cannot be taken
// (a shortened walk may have dropped what opened their window) are left out. Returns the first
// difference, and in `taken` the steps that ran up to it.
std::optional<TFailure> Replay(const std::vector<TStep>& steps, std::vector<TStep>* taken = nullptr)
{
    TWalkDriver driver;
    TWalkModel model;
    if (auto d = Differences(model, driver.See()); !d.empty())
        return TFailure{0, d};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!model.Applies(steps[i]))
            continue;
        if (taken)
            taken->push_back(steps[i]);
        if (auto d = TakeStep(driver, model, steps[i]); !d.empty())
            return TFailure{i, d};
    }
    return std::nullopt;
}

// Cuts chunks out of a failing walk while it still fails the same first way, halving the chunks
// down to single steps, within a budget of replays.
std::vector<TStep> Shrink(std::vector<TStep> steps, const std::string& firstDifference)
{
    int replays = 0;
    const auto stillFails = [&](const std::vector<TStep>& candidate, std::vector<TStep>& taken) {
        ++replays;
        const auto failure = Replay(candidate, &taken);
        return failure && failure->Differences.front() == firstDifference;
    };
    for (std::size_t chunk = steps.size() / 2; chunk >= 1 && replays < kShrinkReplays; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= steps.size() && replays < kShrinkReplays;) {
            std::vector<TStep> candidate(steps.begin(), steps.begin() + long(start));
            candidate.insert(candidate.end(), steps.begin() + long(start + chunk), steps.end());
            std::vector<TStep> taken;
            if (stillFails(candidate, taken))
                steps = taken;  // only what ran, up to the failure
            else
                start += chunk;
        }
    }
    return steps;
}

// The steps from `first` on, numbered as in the whole list.
std::string Listing(const std::vector<TStep>& steps, std::size_t first = 0)
{
    std::ostringstream out;
    for (std::size_t i = first; i < steps.size(); ++i)
        out << "  " << (i + 1) << ". " << Describe(steps[i]) << "\n";
    return out.str();
}

// One seed's walk: the steps taken, checked after each.
std::optional<std::string> Walk(unsigned seed, int stepCount)
{
    TChooser choose(seed);
    std::vector<TStep> steps;
    std::optional<TFailure> failure;
    {
        TWalkDriver driver;
        TWalkModel model;
        if (auto d = Differences(model, driver.See()); !d.empty())
            failure = TFailure{0, d};
        for (int i = 0; i < stepCount && !failure; ++i) {
            const TStep step = RandomStep(choose, model);
            steps.push_back(step);
            if (auto d = TakeStep(driver, model, step); !d.empty())
                failure = TFailure{std::size_t(i), d};
        }
    }
    if (!failure)
        return std::nullopt;

    const std::size_t failedAt = failure->Step + 1;
    std::ostringstream report;
    report << "Random walk, seed " << seed << ": after step " << failedAt << " of " << stepCount
           << " the program differs from the model:\n";
    for (const std::string& d : failure->Differences)
        report << "  " << d << "\n";
    // Every step is checked, so the walk up to the first difference is the shortest failing
    // prefix, provided it fails again on a new window.
    std::vector<TStep> taken;
    const auto again = Replay(steps, &taken);
    if (!again) {
        report << "Its first " << failedAt
               << " steps do not fail on a new main window: the fault depends on what ran before it.\n";
    } else {
        const std::size_t shown = std::min<std::size_t>(taken.size(), kPrefixTail);
        report << "The shortest failing prefix is its first " << taken.size()
               << " steps (it fails again on a new main window); the last " << shown << " of them:\n"
               << Listing(taken, taken.size() - shown);
        const std::vector<TStep> shortest = Shrink(taken, again->Differences.front());
        report << "Cut down to " << shortest.size() << " steps that still fail the same way:\n" << Listing(shortest);
        if (auto last = Replay(shortest)) {
            report << "which end with:\n";
            for (const std::string& d : last->Differences)
                report << "  " << d << "\n";
        }
    }
    report << "Replay the walk with SETTINGS_WALK_SEED=" << seed << " SETTINGS_WALK_SEEDS=1 SETTINGS_WALK_STEPS="
           << failedAt << ".\n";
    return report.str();
}

class RandomWalk : public ::testing::TestWithParam<int> {};

TEST_P(RandomWalk, TheProgramFollowsTheModel)
{
    const unsigned firstSeed = unsigned(EnvNumber("SETTINGS_WALK_SEED", kDefaultFirstSeed));
    const long seeds = EnvNumber("SETTINGS_WALK_SEEDS", kDefaultSeeds);
    const int steps = int(EnvNumber("SETTINGS_WALK_STEPS", kDefaultSteps));
    int walked = 0;
    for (long k = GetParam(); k < seeds; k += kShards) {
        ++walked;
        if (auto failure = Walk(firstSeed + unsigned(k), steps)) {
            ADD_FAILURE() << *failure;
            return;  // one report per shard; the other shards go on
        }
    }
    if (walked == 0)
        GTEST_SKIP() << "no seed falls to this shard";
    RecordProperty("steps", walked * steps);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomWalk, ::testing::Range(0, kShards));

}  // namespace
