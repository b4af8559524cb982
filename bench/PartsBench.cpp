// The costs of parts of the program against the floor of the same work: shading one highlight
// ring against merely touching the same pixels, and reading the help document's RTF against
// copying it. Ratios, not absolute times, are what to compare between machines and builds. The
// whole program's start, hover and popups are measured by process_bench and paint_bench.

#include "HelpForm.h"
#include "RingShading.h"
#include "graphics/Bitmap.h"
#include "stdctrls/RtfReader.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The help document as the program builds it.
const std::string& HelpRtf()
{
    static const std::string rtf = setupctrls::HelpDocument({"Veltrona", "KT-LINE-24F7", true, false, false});
    return rtf;
}

void BM_ReadHelpRtf(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::TRtfReader::Read(HelpRtf()));
}
BENCHMARK(BM_ReadHelpRtf);

// Copying the document's bytes: the floor any reader pays to look at each byte once.
void BM_ReadHelpRtf_Baseline(benchmark::State& state)
{
    std::vector<char> copy(HelpRtf().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), HelpRtf().data(), copy.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadHelpRtf_Baseline);

// The default highlight size, filled with a mid grey so the blend does real work.
void FillRingBitmap(TBitmap& bitmap)
{
    bitmap.SetSize(65, 65);
    bitmap.Image().fill(0xFF808080u);
}

void BM_ShadeRing65(benchmark::State& state)
{
    TBitmap bitmap;
    FillRingBitmap(bitmap);
    const bool whiteCore = state.range(0) != 0;
    for (auto _ : state) {
        setupctrls::ShadeRing(bitmap, clYellow, 0.5f, whiteCore);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShadeRing65)->ArgName("whiteCore")->Arg(0)->Arg(1);

// Reading and writing every byte of the same bitmap: the floor any shading pass has to pay.
void BM_ShadeRing65_Baseline(benchmark::State& state)
{
    TBitmap bitmap;
    FillRingBitmap(bitmap);
    // Sizes read once: a byte store may alias anything, so the compiler would re-ask every byte.
    const int rowBytes = bitmap.Width() * 4, h = bitmap.Height();
    for (auto _ : state) {
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = bitmap.ScanLine(y);
            for (int x = 0; x < rowBytes; ++x)
                row[x] = std::uint8_t(~row[x]);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShadeRing65_Baseline);

// Keeps each benchmark's mean real time per iteration, by name, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}  // plain text: the output usually goes to logs
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                Times[run.benchmark_name()] = run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;  // nanoseconds
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.Times;
    auto ratio = [&t](const char* name, const char* base) {
        return t.count(name) && t.count(base) ? t[name] / t[base] : 0.0;
    };
    std::printf("reading the help document's RTF: %.0f ns, %.1f x copying its bytes\n", t["BM_ReadHelpRtf"],
                ratio("BM_ReadHelpRtf", "BM_ReadHelpRtf_Baseline"));
    for (const char* name : {"BM_ShadeRing65/whiteCore:0", "BM_ShadeRing65/whiteCore:1"})
        if (t.count(name))
            std::printf("%s: %.0f ns per call, %.2f x the memory-touch baseline\n", name, t[name],
                        ratio(name, "BM_ShadeRing65_Baseline"));
    benchmark::Shutdown();
    return 0;
}
