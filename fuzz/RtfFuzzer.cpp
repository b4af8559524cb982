// The RTF reader on arbitrary bytes: it either returns a document or raises ERtfError, and a
// document's text is always valid UTF-8 with no empty runs. Any other exception, a crash, a leak
// or a broken promise about the text is a finding.

#include "FuzzTarget.h"

#include "stdctrls/RtfReader.h"

#include <cstdlib>
#include <string_view>

namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            return false;
        }
        if (i + std::size_t(extra) >= text.size())
            return false;  // cut off
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    try {
        const platform::TRtfDocument document = platform::TRtfReader::Read(rtf);
        for (const platform::TRtfParagraph& paragraph : document.Paragraphs)
            for (const platform::TRtfRun& run : paragraph.Runs)
                if (run.Text.empty() || !IsUtf8(run.Text) || !IsUtf8(run.FontName))
                    std::abort();
    } catch (const platform::ERtfError&) {
    }
    return 0;
}
