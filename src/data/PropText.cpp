/*
 * Holds the game's texts in three forms: client texts by string key, server texts by number, and
 * script names and skeleton patterns by option, grade, item kind or class. Client texts are shared
 * between threads as a map that is never changed once published: a load fills a copy and swaps it
 * in under the mutex, and readers work on a snapshot. The other two tables are cleared and
 * refilled in place without a lock. Lookups mostly answer a miss with a fallback text, such as the
 * key itself.
 */
#include "data/PropText.h"

#include <cstdio>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Utf8.h"
#include "data/LocalText.h"
#include "platform/text/utf8.h"

IMPLEMENT_PROP_INSTANCE(CPropClientText)
IMPLEMENT_PROP_INSTANCE(CQuesttellerText)
IMPLEMENT_PROP_INSTANCE(CPropText)
IMPLEMENT_PROP_INSTANCE(CPropScriptText)

namespace {

// Smallest records: a one-byte prefix per string, four bytes per number, one per bool.
constexpr unsigned kMinClientText = 1 + CPropLanguage::kLanguageColumns;
// An id, a colour, and one bool and one length byte for each language: 32 bytes with twelve
// languages.
constexpr unsigned kMinText = 4 + 4 + 2 * CPropLanguage::kLanguageColumns;
constexpr unsigned kMinOptionName = 8 + CPropLanguage::kLanguageColumns;
constexpr unsigned kMinGradeName = 4 + CPropLanguage::kLanguageColumns;
// The 2 stands for the length bytes of the two skeleton patterns.
constexpr unsigned kMinClassData = 4 + 2 + CPropLanguage::kLanguageColumns;

// The fallback keys of the script texts, as the program's Korean code page stores them.
const char kNoSuchOption[] = "\xC7\xD8\xB4\xE7\xBF\xC9\xBC\xC7\xBE\xF8\xC0\xBD";
const char kCommonGrade[] = "\xC0\xCF\xB9\xDD";
const char kOtherKind[] = "\xB1\xE2\xC5\xB8";
const char kSharedClass[] = "\xB0\xF8\xBF\xEB";

// The skeleton patterns come from a downloaded file: they are formatted only when their conversions
// take the one int they are given.
std::string FormatSpinePattern(const std::string& pattern, int value) {
    // A pattern with a second conversion or a %s would make snprintf read an argument that was not
    // passed, which is undefined behaviour. "hero_%d" with 2 gives "hero_2".
    if (!FormatTakesArguments(pattern.c_str(), EFormatRules::Printf, "i")) {
        CLogText::LogMobile(plat::core::kWarn, "script text: skeleton pattern \"%s\" does not take one number",
                            pattern.c_str());
        return {};
    }
    // A longer result is cut to 511 bytes and still ends in a zero.
    char out[512];
    std::snprintf(out, sizeof out, pattern.c_str(), value); // NOLINT: checked above
    return out;
}

} // namespace

// ---- client and quest-teller texts ------------------------------------------------------------------

void CBaseClientText::Load(CAr& ar) {
    LoadAssetText(ar);
}

void CBaseClientText::LoadAssetText(CAr& ar) {
    // Starts from the texts already present, so several files add up and a later key replaces an
    // earlier one. Loads must run one after another: two at once would start from the same map,
    // and the one published last would lose the other's records.
    auto texts = std::make_shared<TextMap>(*Snapshot());
    ar.GetUnsigned(); // id-table size, not used
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinClientText, "client text");
    texts->texts.reserve(texts->texts.size() + count);
    // A key and one text of twelve are kept: a guess of their bytes sizes the arena's first block.
    auto arena = std::make_shared<CTextArena>(RemainingBytes(ar) / 6 + 1);
    // key and text are views that may rest on these buffers, so the buffers outlive the loop
    // body's use of them, and each view has its own.
    std::string keyScratch, textScratch;
    const int language = CPropLanguage::ConfiguredColumn();
    for (unsigned i = 0; i < count && RemainingBytes(ar) > 0; ++i) {
        // Most records are short plain texts, taken in one step; the others text by text.
        std::string_view key, text;
        bool plain = false;
        // The slower path reads the record again from its key, so it relies on a failed attempt
        // leaving the archive where it was.
        if (!CPropLanguage::TakeKeyAndLangText(ar, language, key, text, plain)) {
            key = CPropLanguage::ReadStringView(ar, keyScratch);
            text = CPropLanguage::ReadLangStringView(ar, textScratch);
        }
        // A text is a format: a broken sequence could hide a conversion from the argument check.
        if (!plain && !plat::text::isValidUtf8(text)) {
            CLogText::LogMobile(plat::core::kWarn, "%s record %u: the text is not valid UTF-8; the record is dropped",
                                GetFileName().empty() ? "client text" : GetFileName().c_str(), i);
            // The record has been read in full by now, so the next one starts at the right place.
            continue;
        }
        // The map stores views only. Both strings must be copied into the arena first, as the
        // scratch buffers are reused for the next record.
        const std::string_view keptKey = arena->Keep(key);
        const std::string_view keptText = arena->Keep(text);
        // A view shorter than its source tells that the arena could not keep it. Leaving the loop
        // instead of the method still publishes the records stored so far.
        if (keptKey.size() != key.size() || keptText.size() != text.size()) {
            CLogText::LogMobile(plat::core::kWarn, "%s: no memory for record %u; the rest is not kept",
                                GetFileName().empty() ? "client text" : GetFileName().c_str(), i);
            break;
        }
        texts->texts.InsertOrAssign(keptKey, keptText);
    }
    // The map has to own the arena before it is published, since its new views point into it.
    // Arenas of earlier loads stay in the list for the older views.
    texts->bytes.push_back(std::move(arena));
    // The lock covers only the swap, so readers do not wait while a file is parsed.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pTexts = std::move(texts);
}

void CBaseClientText::ClearClientText() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A new map is put in place rather than emptying the old one, which a reader may still hold.
    m_pTexts = std::make_shared<TextMap>();
}

int CBaseClientText::GetRecordCount() const {
    return static_cast<int>(Snapshot()->texts.size());
}

std::shared_ptr<const CBaseClientText::TextMap> CBaseClientText::Snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The returned copy keeps the map and its arenas alive for as long as the caller holds it,
    // even if a load replaces it meanwhile.
    return m_pTexts;
}

bool CBaseClientText::FindClientText(const char* key, std::string& text) const {
    if (!key) return false;
    const auto texts = Snapshot();
    const std::string_view* found = texts->texts.Find(key);
    // An empty text counts as missing, and `text` is left as it was on any failure.
    if (!found || found->empty()) return false;
    // Copied into the caller's string, because the view may lose its bytes once the snapshot is
    // released.
    text = *found;
    return true;
}

std::string CBaseClientText::GetClientText(const std::string& key) const {
    return GetClientText(key.c_str());
}

std::string CBaseClientText::GetClientText(const char* key) const {
    std::string text;
    if (FindClientText(key, text)) return text;
    // A missing text shows as its key; a null key gives an empty string.
    return key ? std::string(key) : std::string();
}

std::string CBaseClientText::GetClientTextByUTF8(const std::string& key) const {
    return AnsiToUTF8(GetClientText(key)); // the narrow code page is UTF-8: the key needs no conversion
}

// ---- server texts by id -----------------------------------------------------------------------------

void CPropText::Clear() {
    m_vecText.clear();
    m_mapById.clear();
}

void CPropText::Load(CAr& ar) {
    Clear();
    ar.GetUnsigned(); // id-table size, not used
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinText, "text");
    m_vecText.reserve(count);
    m_mapById.reserve(count);
    for (unsigned i = 0; i < count && RemainingBytes(ar) > 0; ++i) {
        PropText text;
        text.nId = ar.GetInt();
        text.dwColor = ar.GetUnsigned();
        text.bBroadCast = CPropLanguage::ReadLangBoolDefaultFirst(ar);
        text.strText = CPropLanguage::ReadLangString(ar);
        // The size before push_back is the index the record is about to get: the third record maps
        // to 2. Of two records with one id the later is found, and ids below 1 stay in the vector
        // but cannot be looked up.
        if (text.nId >= 1) m_mapById[static_cast<uint32_t>(text.nId)] = m_vecText.size();
        m_vecText.push_back(std::move(text));
    }
}

PropText* CPropText::GetPropText(int id) {
    if (id < 1) return nullptr;
    const size_t* found = m_mapById.find(static_cast<uint32_t>(id));
    // Points into the vector, so it must not be kept across a Load or Clear.
    return found ? &m_vecText[*found] : nullptr;
}

std::string CPropText::GetText(int id) {
    const PropText* text = GetPropText(id);
    return text ? text->strText : std::string("No Text");
}

bool CPropText::IsCanBroadCast(int id) {
    const PropText* text = GetPropText(id);
    // An unknown id counts as not to be broadcast.
    return text && text->bBroadCast;
}

// ---- script texts -----------------------------------------------------------------------------------

void CPropScriptText::Clear() {
    m_vecOptionName.clear();
    m_vecGradeName.clear();
    m_vecItemKind2Name.clear();
    m_vecClassData.clear();
}

int CPropScriptText::GetRecordCount() const {
    return static_cast<int>(m_vecOptionName.size() + m_vecGradeName.size() + m_vecItemKind2Name.size() +
                            m_vecClassData.size());
}

void CPropScriptText::Load(CAr& ar) {
    Clear();
    // A section: its record count (bounded by the bytes left), a word not used, then its records.
    auto section = [&ar](auto& records, unsigned minRecord, const char* what, auto read) {
        // The count comes before the unused word, but is bounded after it, against the bytes that
        // really remain for records.
        const unsigned long claimed = ar.GetUnsigned();
        ar.GetWord();
        const unsigned count = BoundedCount(ar, claimed, minRecord, what);
        records.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // `records` is a reference, so its type is decayed before value_type can be named. A
            // fresh entry per round keeps values of one record out of the next.
            typename std::decay_t<decltype(records)>::value_type entry;
            read(entry);
            records.push_back(std::move(entry));
        }
    };
    // The four sections have no markers in the file; each starts where the one before it ended, so
    // their order is fixed.
    section(m_vecOptionName, kMinOptionName, "script text options", [&ar](OptionName& entry) {
        entry.nOption = ar.GetInt();
        entry.nRace = ar.GetInt();
        entry.strName = CPropLanguage::ReadLangString(ar);
    });
    section(m_vecGradeName, kMinGradeName, "script text grades", [&ar](GradeName& entry) {
        entry.nGrade = ar.GetInt();
        entry.strName = CPropLanguage::ReadLangString(ar);
    });
    // Item kinds have the layout of grades, one number and the names, and share their minimum
    // size.
    section(m_vecItemKind2Name, kMinGradeName, "script text item kinds", [&ar](ItemKind2Name& entry) {
        entry.nKind2 = ar.GetInt();
        entry.strName = CPropLanguage::ReadLangString(ar);
    });
    section(m_vecClassData, kMinClassData, "script text classes", [&ar](ClassData& entry) {
        entry.nClass = ar.GetInt();
        entry.strSelectSpine = ar.GetString();
        entry.strUiSpine = ar.GetString();
        entry.strName = CPropLanguage::ReadLangString(ar);
    });
}

std::string CPropScriptText::GetOptionName(int option, int race) {
    if (option == 0) return "NONE";
    // An entry of race 0 fits every race and the first match wins. An entry for one race therefore
    // has to stand before the general one of the same option to be found.
    for (const OptionName& entry : m_vecOptionName)
        if (entry.nOption == option && (entry.nRace == 0 || entry.nRace == race)) return entry.strName;
    return LocalText(kNoSuchOption);
}

std::string CPropScriptText::GetGradeName(int grade) {
    for (const GradeName& entry : m_vecGradeName)
        if (entry.nGrade == grade) return entry.strName;
    return LocalText(kCommonGrade);
}

std::string CPropScriptText::GetItemKind2Name(int kind2) {
    for (const ItemKind2Name& entry : m_vecItemKind2Name)
        if (entry.nKind2 == kind2) return entry.strName;
    return LocalText(kOtherKind);
}

std::string CPropScriptText::GetPropClassName(int cls) {
    const ClassData* entry = FindClass(cls);
    // Only a class without an entry gets the fallback; an entry with an empty name returns that
    // empty name.
    return entry ? entry->strName : LocalText(kSharedClass);
}

const CPropScriptText::ClassData* CPropScriptText::FindClass(int cls) const {
    for (const ClassData& entry : m_vecClassData)
        if (entry.nClass == cls) return &entry;
    return nullptr;
}

std::string CPropScriptText::GetClassSpineSelect(int cls, int number) {
    const ClassData* entry = FindClass(cls);
    // `number` counts from 1 and the patterns from 0, so number 1 is formatted as 0. An unknown
    // class and a refused pattern both give an empty string.
    return entry ? FormatSpinePattern(entry->strSelectSpine, number - 1) : std::string();
}

std::string CPropScriptText::GetClassSpineUi(int cls, int number) {
    const ClassData* entry = FindClass(cls);
    return entry ? FormatSpinePattern(entry->strUiSpine, number - 1) : std::string();
}
