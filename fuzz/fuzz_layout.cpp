// Arbitrary bytes as each window layout file in turn (guiform.dat, guiinit.dat, guitext.dat and
// guitextureinfo.csv), then the lookups a window makes over what was read. The first byte picks the
// language the text table keeps.
#include <cstddef>
#include <cstdint>

#include "core/Language.h"
#include "core/LogText.h"
#include "ui/UIXmlManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    SetLanguage(size > 0 ? data[0] % 13 : 1);
    const unsigned length = static_cast<unsigned>(size);
    CUIXmlManager tables;
    tables.ReadBinary(data, length);
    tables.ReadInitBinary(data, length);
    tables.ReadText(data, length);
    tables.ReadTextureInfo(reinterpret_cast<const char*>(data), length);
    tables.SetDefaultTooltip(tables.GetDefaultToolTipFrame());
    for (unsigned id : {0u, 1u, 37u, 1005u, 0xFFFFFFFFu}) {
        if (const CPropWndFrame* frame = tables.GetPropXML(id)) {
            for (const CPropWndCtrl* control : frame->m_arrCtrl) {
                tables.GetAtControl(id, static_cast<unsigned>(control->m_nId));
                tables.GetTextureInfo(control->m_strImage)->GetSheetLength(plat::core::Size(64, 192));
                tables.GetLangText(control->m_strText);
                control->GetContentRect();
            }
        }
    }
    for (int index : {-1, 0, 1, 1000}) tables.GetInitWnd(index);
    for (int index : {-1, 0, 17, 29, 30}) tables.GetInitTexture(index);
    return 0;
}
