#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"
#include "features/FeatureHooks.h"

// One chat emoji and its code per language ("(" + code + ")", lower case; empty when none).
struct PropEmojiInfo {
    int id = 0;
    int pictureKind = 0; // 0 still ("emoji/static"), 1 animated ("emoji/dynamic")
    int category = 0;    // the picker's page 1-6
    int pictureNumber = 0;
    int flags[4] = {}; // Korean, English, Japanese, Taiwanese: 1 = the scan finds it
    std::string codes[4];
    bool operator==(const PropEmojiInfo&) const = default;
};

struct PropFindingData {
    std::string code;
    const PropEmojiInfo* emoji = nullptr;
};

// The chat emojis and the scan that replaces their codes in a chat line by a placeholder.
//
// configure/propemoji.dat: u32 size word (not used) | u32 count |
//   {4 x i32 (id, picture kind, category, picture number) | 4 x i32 flags | 12 strings: the bare code
//    of each language, "" or " " for none; those of languages 0, 1, 2 and 4 are kept}
class CPropEmoji : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropEmoji)
public:
    static constexpr const char* kPlaceholder = "  .  ";

    ~CPropEmoji() override { Clear(); }
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecEmoji.size()); }

    const std::vector<PropEmojiInfo*>& GetEmojiInfo() const { return m_vecEmoji; }
    const PropEmojiInfo* GetEmojiInfoData(int id) const;
    // Finds every code of the configured language in the text and hands the emojis, in text order, to
    // the scan's listener with the text whose codes stand replaced by the placeholder.
    void SetEmoji(std::string text);
    void OnCheckEmoji(const PropEmojiInfo* emoji, const std::string& code, const std::string& text);
    std::string OnCheckEmojiAndSetData(const PropEmojiInfo* emoji, const std::string& code, const std::string& text);
    const std::vector<PropFoundEmojiInfo>& GetFound() const { return m_vecFound; }

private:
    CPropEmoji() = default;

    std::vector<PropEmojiInfo*> m_vecEmoji; // owned
    std::vector<PropFindingData> m_avecCode[4];
    std::vector<PropFoundEmojiInfo> m_vecFound;
};
DECLARE_PROP_GLOBAL(CPropEmoji)

bool CompareIndex2(const PropFoundEmojiInfo& a, const PropFoundEmojiInfo& b);
