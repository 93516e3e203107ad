/*
 * Loads emojis with their codes per language and replaces those codes in a chat line. SetEmoji
 * collects all hits of the configured language, sorts them by position, then replaces them one by
 * one, reporting each emoji and the changed text to the listener. The code lists and the hits hold
 * plain pointers to emojis owned by m_vecEmoji, so Clear empties all of them together.
 */
#include "features/PropEmoji.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/StringUtil.h"
#include "core/Utf8.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropEmoji)

namespace {

// The code list of a language number: 0, 1, 2 and 4 have one.
int CodeSlot(int language) {
    // The slot indexes flags, codes and m_avecCode alike, so the three must keep the same order;
    // -1 means the language has no codes.
    switch (language) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return -1;
    }
}

int CountCharacters(const std::string& text, size_t end) {
    int count = 0;
    // Steps from lead byte to lead byte, so a character of several bytes counts once.
    for (size_t i = 0; i < end && i < text.size();
         i += static_cast<size_t>(GetNumBytesForUTF8(static_cast<unsigned char>(text[i]))))
        ++count;
    return count;
}

} // namespace

bool CompareIndex2(const PropFoundEmojiInfo& a, const PropFoundEmojiInfo& b) {
    return a.nIndex < b.nIndex;
}

void CPropEmoji::Clear() {
    for (PropEmojiInfo* emoji : m_vecEmoji) delete emoji;
    m_vecEmoji.clear();
    for (auto& list : m_avecCode) list.clear();
    m_vecFound.clear();
}

void CPropEmoji::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 32 + 12, "propemoji");
    for (unsigned i = 0; i < head.count; ++i) {
        auto* emoji = new PropEmojiInfo;
        emoji->id = ar.GetInt();
        emoji->pictureKind = ar.GetInt();
        emoji->category = ar.GetInt();
        emoji->pictureNumber = ar.GetInt();
        for (int& flag : emoji->flags) flag = ar.GetInt();
        for (int language = 0; language < CPropLanguage::kLanguageColumns; ++language) {
            const int slot = CodeSlot(language);
            if (slot < 0) {
                CPropLanguage::SkipString(ar);
                continue;
            }
            const std::string bare = CPropLanguage::ReadString(ar);
            if (bare.empty() || bare == " ") continue;
            std::string code = "(" + bare + ")";
            // The scan compares bytes exactly, so a code is found only where the text has it in
            // lower case.
            MakeLower(code);
            emoji->codes[slot] = code;
            m_avecCode[slot].push_back({code, emoji});
        }
        m_vecEmoji.push_back(emoji);
    }
}

const PropEmojiInfo* CPropEmoji::GetEmojiInfoData(int id) const {
    return FindFirst(m_vecEmoji, [id](const PropEmojiInfo& e) { return e.id == id; });
}

void CPropEmoji::SetEmoji(std::string text) {
    if (text.empty()) return;
    m_vecFound.clear();
    const int slot = CodeSlot(ConfiguredLanguage());
    if (slot >= 0) {
        for (const PropFindingData& entry : m_avecCode[slot])
            if (entry.emoji->flags[slot] == 1) OnCheckEmoji(entry.emoji, entry.code, text);
    }
    // Hits were gathered code by code, so they must be sorted before the listener can get them in
    // text order.
    std::stable_sort(m_vecFound.begin(), m_vecFound.end(), CompareIndex2);
    IEmojiScanListener* listener = CFeatureHooks::GetEmojiScanListener();
    for (const PropFoundEmojiInfo& found : m_vecFound) {
        // Each replacement can shift what follows, so the stored position serves only for sorting
        // and the code is searched again in the current text.
        text = OnCheckEmojiAndSetData(found.pEmoji, found.strText, text);
        if (listener) listener->OnEmojiText(text);
    }
}

void CPropEmoji::OnCheckEmoji(const PropEmojiInfo* emoji, const std::string& code, const std::string& text) {
    if (code.empty()) return;
    for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
        PropFoundEmojiInfo found;
        found.nIndex = static_cast<int>(at);
        found.strText = code;
        found.pEmoji = emoji;
        m_vecFound.push_back(std::move(found));
    }
}

std::string CPropEmoji::OnCheckEmojiAndSetData(const PropEmojiInfo* emoji, const std::string& code,
                                               const std::string& text) {
    const size_t at = code.empty() ? std::string::npos : text.find(code);
    if (at == std::string::npos) return text;
    std::string replaced = text;
    replaced.replace(at, code.size(), kPlaceholder);
    PropFoundEmojiInfo info;
    // Here the index counts characters in the partly replaced text, while m_vecFound holds byte
    // offsets in the original. In "(ab)(ab)" the first hit reports index 0 and length 4; its
    // five-character placeholder then puts the second at index 5.
    info.nIndex = CountCharacters(replaced, at);
    info.nLength = CountCharacters(code, code.size());
    info.strText = replaced;
    info.pEmoji = emoji;
    if (IEmojiScanListener* listener = CFeatureHooks::GetEmojiScanListener()) listener->OnEmojiFound(std::move(info));
    return replaced;
}

// ---- Installed by the floor list.
void InstallPropEmoji() {
    AddProjectTable<CPropEmoji>("configure/propemoji.dat");
}
