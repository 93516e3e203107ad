#include "ui/LangManager.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "core/Ar.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/PropBase.h"
#include "ui/FileData.h"

// config_ui/lang.dat, little-endian, strings in the archive's length-prefixed form:
//   u16  not used
//   i16  language count, then per language:
//          i16     language code (compared with GetLanguage)
//          string  name (below 64 bytes)
//          u32     value, kept;  u32  value, its low 16 bits kept
//          i16     font slots: the font array is resized to this many records
//          i16     font count, then per font:
//                    i16     font number (0 .. slots - 1)
//                    string  file name under "font/" (below 512 bytes)
//                    i16     size;  u32  value, kept
//                    u32     colour 0x..RRGGBB;  u32  second colour 0x..RRGGBB
//                    i16     value, kept

CLangManager* CLangManager::m_pInstance = nullptr;

namespace {
std::atomic<unsigned> g_nextLangSerial{1}; // tables are built on the loading thread too
}

CLangManager::CLangManager() : m_nSerial(g_nextLangSerial.fetch_add(1, std::memory_order_relaxed)) {}

namespace {

// The longest start of the text of at most `limit` bytes that ends on a character boundary.
size_t CutAtCharacter(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

// One font entry, kept in `target` (null: read and dropped).
void ReadFont(CAr& ar, tagLANGDATA* target) {
    const int number = ar.GetShort();
    const std::string name = CPropLanguage::ReadString(ar);
    const int size = ar.GetShort();
    const unsigned value = ar.GetDWord();
    const unsigned colour = ar.GetDWord();
    const unsigned colour2 = ar.GetDWord();
    const int param = ar.GetShort();
    if (!target) return;
    if (number < 0 || number >= target->m_arrFont.GetSize()) {
        CLogText::LogMobile(plat::core::kWarn, "lang.dat: font number %d outside the %d slots is skipped", number,
                            target->m_arrFont.GetSize());
        return;
    }
    if (name.size() > CLangManager::kMaxFileName) {
        CLogText::LogMobile(plat::core::kWarn, "lang.dat: font %d: a file name of %zu bytes is refused", number,
                            name.size());
        return;
    }
    tagFONTDATA& font = target->m_arrFont[static_cast<size_t>(number)];
    font.m_bValid = true;
    font.m_strFile = "font/" + name;
    MakeLower(font.m_strFile);
    font.m_bBitmapFont = font.m_strFile.find(".fnt") != std::string::npos;
    font.m_nSize = size;
    font.m_dwParam = value;
    font.m_clrFont = plat::core::Color3B(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                         static_cast<uint8_t>(colour));
    font.m_clrFont2 = plat::core::Color3B(static_cast<uint8_t>(colour2 >> 16), static_cast<uint8_t>(colour2 >> 8),
                                          static_cast<uint8_t>(colour2));
    font.m_nParam = param;
}

} // namespace

const tagFONTDATA* tagLANGDATA::GetFontData(int n) const {
    if (static_cast<unsigned>(n) >= m_arrFont.size()) return nullptr;
    const tagFONTDATA& font = m_arrFont[static_cast<size_t>(n)];
    return font.m_bValid ? &font : nullptr;
}

CLangManager* CLangManager::GetInstance() {
    if (!m_pInstance) m_pInstance = new (std::nothrow) CLangManager;
    return m_pInstance;
}

void CLangManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CLangManager::ClearInstance() {
    m_pInstance = nullptr;
}

void CLangManager::SetInstance(CLangManager* table) {
    if (table == m_pInstance) return;
    delete m_pInstance;
    m_pInstance = table;
}

bool CLangManager::LoadBinary(const std::string& path, bool fromEngineFiles) {
    int length = 0;
    std::unique_ptr<unsigned char[]> data = GetFileData(path, &length, fromEngineFiles);
    if (!data) return false;
    LoadFromBytes(data.get(), static_cast<unsigned>(length));
    return true;
}

void CLangManager::LoadFromBytes(const unsigned char* data, unsigned size) {
    CAr ar(const_cast<unsigned char*>(data), size, 1);
    const int language = GetLanguage();
    ar.GetWord();
    const int languages = ar.GetShort();
    for (int i = 0; i < languages && RemainingBytes(ar) >= 2; ++i) {
        // Another language's entry is read and dropped.
        tagLANGDATA* target = ar.GetShort() == language ? &m_LangData : nullptr;
        const std::string name = CPropLanguage::ReadString(ar);
        const unsigned value1 = ar.GetDWord();
        const unsigned value2 = ar.GetDWord();
        const int slots = ar.GetShort();
        if (target) {
            target->m_bValid = true;
            const size_t kept = CutAtCharacter(name, tagLANGDATA::kNameSize - 1);
            if (kept < name.size())
                CLogText::LogMobile(plat::core::kWarn, "lang.dat: a language name of %zu bytes is cut to %zu",
                                    name.size(), kept);
            std::memcpy(target->m_szName, name.data(), kept);
            target->m_szName[kept] = '\0';
            target->m_dwParam = value1;
            target->m_wParam = static_cast<unsigned short>(value2);
            target->m_arrFont.resize(slots > 0 ? static_cast<size_t>(slots) : 0);
        }
        const int fonts = ar.GetShort();
        // A list cut short by the end of the file reads on as the archive does past its end: values of
        // 0 and empty names, so its entries give zero-filled records. Every one of them is the same
        // record: it is entered once, not up to 32767 times.
        for (int f = 0; f < fonts; ++f) {
            const bool pastTheEnd = RemainingBytes(ar) == 0;
            ReadFont(ar, target);
            if (pastTheEnd) break;
        }
    }
}

const tagFONTDATA* CLangManager::GetFontData(const std::string& path) const {
    for (const tagFONTDATA& font : m_LangData.m_arrFont)
        if (font.m_bValid && font.m_strFile == path) return &font;
    return nullptr;
}

const tagFONTDATA* CLangManager::GetFontData_Fnt(const std::string& path) const {
    if (path.find(".fnt") == std::string::npos) return nullptr;
    return GetFontData(path);
}

std::string CLangManager::GetCurrentFontName(int n) const {
    const tagFONTDATA* font = GetFontData(n);
    return font ? font->m_strFile : std::string();
}
