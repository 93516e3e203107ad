/*
 * Keeps lowered forbidden words per language and tests or masks texts against them. Load sorts the
 * words into chat and name lists by record kind. The queries pick the list of the language
 * configured at the time of the call, so a language change needs no reload. Matching relies on
 * both sides being lowered: the words once at load, the text on a copy in each query.
 */
#include "features/PropFiltering.h"

#include "core/Ar.h"
#include "core/StringUtil.h"
#include "data/ProjectTables.h"
#include "resource/ConfigValues.h"

IMPLEMENT_PROP_INSTANCE(CPropFiltering)

namespace {

constexpr int kChatWord = 1;
constexpr int kNameWord = 2;
// The smallest record: its kind word alone.
constexpr unsigned kMinRecord = 4;

} // namespace

void CPropFiltering::Clear() {
    for (auto& list : PropFilteringChat) list.clear();
    for (auto& list : PropFilteringCharName) list.clear();
}

// Counts stored words, not file records: a record with words in three languages and nine empty
// strings adds 3.
int CPropFiltering::GetRecordCount() const {
    size_t words = 0;
    for (const auto& list : PropFilteringChat) words += list.size();
    for (const auto& list : PropFilteringCharName) words += list.size();
    return static_cast<int>(words);
}

void CPropFiltering::Load(CAr& ar) {
    Clear();
    // The size word is read only to move the stream on to the count.
    ar.GetUnsigned();
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinRecord, "propfiltering");
    // The count is bounded by the 4-byte minimum, but a word record takes more because its strings
    // follow, so the stream can still end before the count is reached. The short-read test stops
    // the loop then.
    for (unsigned r = 0; r < count && !ar.IsShortRead(); ++r) {
        const int kind = ar.GetInt();
        // Such a record has no strings, so the next four bytes are already the kind of the next
        // record.
        if (kind != kChatWord && kind != kNameWord) continue;
        WordLists& lists = kind == kChatWord ? PropFilteringChat : PropFilteringCharName;
        for (int language = 0; language < CPropLanguage::kLanguageColumns; ++language) {
            std::string word = CPropLanguage::ReadString(ar);
            // An empty word must not be stored: find reports it in any text, so the whole language
            // would be rejected. The string is read before this test, which keeps the columns in
            // step.
            if (word.empty()) continue;
            MakeLower(word);
            lists[static_cast<size_t>(language)].push_back(std::move(word));
        }
    }
}

const std::vector<std::string>* CPropFiltering::ListOf(const WordLists& lists) {
    IConfigValues* config = GetConfigValues();
    // Without a config object, language 0 is used.
    const int language = config ? config->GetLanguage() : 0;
    // Tested while still signed: a code of -1 cast to size_t would index far past the array.
    if (language < 0 || language >= CPropLanguage::kLanguageColumns) return nullptr;
    return &lists[static_cast<size_t>(language)];
}

namespace {

// Takes the text by value because it lowers it in place, which leaves the caller's string
// unchanged. A null list forbids nothing, so the answer is true.
bool HoldsNoWord(const std::vector<std::string>* words, std::string text) {
    if (!words) return true;
    MakeLower(text);
    for (const std::string& word : *words)
        if (text.find(word) != std::string::npos) return false;
    return true;
}

} // namespace

bool CPropFiltering::FilteringChat(std::string text) const {
    return HoldsNoWord(ListOf(PropFilteringChat), std::move(text));
}

bool CPropFiltering::FilteringCharName(std::string name) const {
    return HoldsNoWord(ListOf(PropFilteringCharName), std::move(name));
}

void CPropFiltering::ReplaceIlligalTextToBlind(std::string& text, char blind) const {
    const std::vector<std::string>* words = ListOf(PropFilteringChat);
    if (!words) return;
    // The search runs on this copy, taken before any masking, so a word overlapped by an earlier
    // mask still passes the test. The replacement itself works on the text as already changed.
    std::string lowered = text;
    MakeLower(lowered);
    for (const std::string& word : *words) {
        if (lowered.find(word) == std::string::npos) continue;
        std::string mask;
        MakeBlindText(mask, word, blind);
        ReplaceString(text, word, mask, true);
    }
}

void CPropFiltering::ReplaceIlligalTextToBlind_EX(std::string& text, char) const {
    const std::vector<std::string>* words = ListOf(PropFilteringChat);
    if (!words) return;
    std::string lowered = text;
    MakeLower(lowered);
    // Words are handled in list order, and the replacement is called only for those the incoming
    // text held.
    for (const std::string& word : *words)
        if (lowered.find(word) != std::string::npos) ReplaceStringEx(text, word, "*");
}

// ---- Installed by the floor list.
void InstallPropFiltering() {
    AddProjectTable<CPropFiltering>("configure/propfiltering.dat");
}
