// Arbitrary bytes as the font table lang.dat, read for language 0 and for language 1, then every font
// looked up by number and by path.
#include <cstddef>
#include <cstdint>

#include "core/Language.h"
#include "core/LogText.h"
#include "ui/LangManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    for (int language : {0, 1}) {
        SetLanguage(language);
        CLangManager fonts;
        fonts.LoadFromBytes(data, static_cast<unsigned>(size));
        const int slots = static_cast<int>(fonts.GetLangData().m_arrFont.size());
        for (int n = -1; n <= slots && n < 64; ++n) {
            if (const tagFONTDATA* font = fonts.GetCurrentFontData(n)) {
                fonts.GetFontData(font->m_strFile);
                fonts.GetFontData_Fnt(font->m_strFile);
            }
            fonts.GetCurrentFontName(n);
        }
    }
    return 0;
}
