// The stored-layout reader (lexer, parser and loader) on arbitrary text, read onto a main window
// as the program reads its own layout, with every class the program registers: it either builds
// the components or raises ELayoutError. Any other exception, a crash or a leak is a finding.

#include "FuzzTarget.h"

#include "SetupCtrls.h"

#include "core/ClassInfo.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "layout/LayoutReader.h"
#include "layout/LayoutSyntax.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace platform;

// Stands in for the program's main window: the same class name and the same handler names, so
// that the program's own layout reads through to the end. (The program's class reads its layout
// in its constructor, so it cannot be the root here.) It has no fields: a component without a
// field is still created, named and linked.
class TFuzzMainForm : public TForm {
    PLATFORM_CLASS(TFuzzMainForm)
public:
    using TForm::TForm;
    void Handler(TObject*) {}
};

const TClassInfo& TFuzzMainForm::StaticClass()
{
    using F = TFuzzMainForm;
    static const TClassInfo info = TClassBuilder<F, TForm>("TMainForm")
        .Method("FormCreate", &F::Handler)
        .Method("Exit2Click", &F::Handler)
        .Method("Howtousethisprogram1Click", &F::Handler)
        .Method("TechnicalSupport1Click", &F::Handler)
        .Method("IENDIOJumperClick", &F::Handler)
        .Method("IENDIOCheckClick", &F::Handler)
        .Method("CTRJumperClick", &F::Handler)
        .Method("CTRCheckClick", &F::Handler)
        .Method("IENCTRJumperClick", &F::Handler)
        .Method("IENCTRCheckClick", &F::Handler)
        .Build();
    return info;
}

// Every file a layout names reads as one small JPEG: the photograph's own decoding is fuzzed by
// the JPEG target, and a large picture would only slow this one down.
std::vector<std::uint8_t> gPicture;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    Application->Initialize();
    setupctrls::RegisterSetupCtrls();
    std::ifstream in(SETTINGS_FUZZ_LAYOUT_PICTURE, std::ios::binary);
    gPicture.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (gPicture.empty())
        std::abort();  // the fuzzer would test nothing behind 'file' values
    return 0;
}

extern "C" void SettingsFuzzFinish() { Application->Finalize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TFuzzMainForm root(nullptr);
    try {
        ReadLayout(root, text, "fuzz.layout", [](const std::string&) { return gPicture; });
    } catch (const ELayoutError&) {
    }
    return 0;
}
