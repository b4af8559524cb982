// How the time to read a stored layout grows with the number of components: a layout of 10 000
// labels against one of 1 000, each on a fresh form. The figure to watch is the time per
// component at 10 000 relative to the time per component at 1 000 from the same run: near 1 means
// the reader, the name lookups and the control lists grow linearly; near 10 means quadratically.

#include "core/Component.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "layout/LayoutReader.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kSmallLayout = 1000;
constexpr int kLargeLayout = 10000;

// A form with `count` labels, each with its own name, a position and a caption.
std::string LayoutOf(int count)
{
    std::string text = "object Form1: TForm\n  Caption = 'Many labels'\n";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        text += "  object Label" + n + ": TLabel\n    Left = " + std::to_string(i % 700) + "\n    Top = " +
                std::to_string(i % 500) + "\n    Caption = 'Label " + n + "'\n  end\n";
    }
    return text + "end\n";
}

void DrainEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_LoadLayout(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::string text = LayoutOf(count);
    for (auto _ : state) {
        auto* form = new TForm(nullptr);
        ReadLayout(*form, text, "many.layout", [](const std::string&) -> std::vector<std::uint8_t> { return {}; });
        if (form->ComponentCount() != count)
            state.SkipWithError("the layout did not load every component");
        state.PauseTiming();
        delete form;
        DrainEvents();
        state.ResumeTiming();
    }
    state.counters["components"] = count;
}
BENCHMARK(BM_LoadLayout)->Arg(kSmallLayout)->Arg(kLargeLayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class TimeReporter : public benchmark::ConsoleReporter {
public:
    TimeReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                Times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime() /
                                              benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;  // seconds of CPU time: the machine may be busy with other work
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string small = "BM_LoadLayout/" + std::to_string(kSmallLayout);
    const std::string large = "BM_LoadLayout/" + std::to_string(kLargeLayout);
    if (reporter.Times.count(small) && reporter.Times.count(large)) {
        const double perSmall = reporter.Times[small] / kSmallLayout;
        const double perLarge = reporter.Times[large] / kLargeLayout;
        std::printf("layout load: %d components %.1f ms, %d components %.1f ms; time per component at %d / at %d: "
                    "%.2f (1 = linear)\n",
                    kSmallLayout, reporter.Times[small] * 1e3, kLargeLayout, reporter.Times[large] * 1e3,
                    kLargeLayout, kSmallLayout, perLarge / perSmall);
    }
    benchmark::Shutdown();
    Application->Finalize();
    return 0;
}
