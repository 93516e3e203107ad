#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/PropBase.h"

// The forbidden words: per language, one list for chat texts and one for character names. The lists of
// the configured language (CConfig::GetLanguage) are the ones tested; a language code outside 0..11 has
// no lists, so nothing is forbidden in it.
//
// configure/propfiltering.dat, little-endian:
//   u32 size (not used) | u32 record count | records
//   record: i32 kind | kinds 1 (chat word) and 2 (name word) only: 12 strings, the word of each
//           language 0..11. Any other kind is the kind word alone.
// Every non-empty word is stored lowered (ASCII letters, byte by byte); an empty one adds nothing.
//
// Words match as plain byte substrings of the lowered text ("bad" is found in "BADGE").
class CPropFiltering : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropFiltering)
public:
    using WordLists = std::array<std::vector<std::string>, CPropLanguage::kLanguageColumns>;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override;

    // True when the text holds no chat word of the configured language.
    bool FilteringChat(std::string text) const;
    // True when the name holds no name word of the configured language.
    bool FilteringCharName(std::string name) const;
    // Each chat word of the configured language found in the text (tested against the text as it came
    // in, case ignored) is masked with the blind character, one per character of the word.
    void ReplaceIlligalTextToBlind(std::string& text, char blind) const;
    // The same words, but from each occurrence up to the next blank everything becomes "*", one per
    // character; the blind character is not used.
    void ReplaceIlligalTextToBlind_EX(std::string& text, char blind) const;

    WordLists PropFilteringChat;
    WordLists PropFilteringCharName;

private:
    // The configured language's list, or null outside 0..11.
    static const std::vector<std::string>* ListOf(const WordLists& lists);
};
DECLARE_PROP_GLOBAL(CPropFiltering)
