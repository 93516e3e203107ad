#pragma once
#include <cstdint>
#include <map>
#include <string>

// The characters whose chat the player does not see, by name, with the user id the server gave for
// each. Kept per character in "chatblock_<user id>.txt" under the resource root: one "name\tid\n" line
// per entry, in name order, nothing else. A list with a name that holds a tab or a line end (the
// server's names may) is written after a first line "#escaped", its names with a backslash before
// "\\", "t", "n" and "r"; a list without such a name is written as before.
class CChatBlock {
public:
    static constexpr size_t kMaxPopupEntries = 50;

    static CChatBlock* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Replaces the list with the active player's file; false without a player or a readable file.
    bool LoadConfig();
    // Writes the active player's file; false without a player or when it cannot be written.
    bool SaveConfig() const;
    // The server's answer to a block request: added, saved and shown unless it is the player or listed.
    void AddBlockUser(uint64_t id, const char* name);
    void RemoveBlockUser(uint64_t id, const char* name);
    // By name only: the id is not compared.
    bool IsBlockUser(uint64_t id, const char* name) const;
    bool IsBlockName(const char* name) const;
    // Also true when the player refuses every request (the two option bits 18-19 hold 1).
    bool IsBlock(const char* name) const;

    const std::map<std::string, uint64_t>& GetList() const { return m_mapBlock; }
    size_t GetCount() const { return m_mapBlock.size(); }

    // The file's text for a list, and a list read from such a text (lines without a tab, with an empty
    // name, a bad escape or an id that is not a decimal number are left out and logged; a name listed
    // twice keeps its first id). A list read back from its text is the list written.
    static std::string Format(const std::map<std::string, uint64_t>& list);
    static std::map<std::string, uint64_t> Parse(const std::string& text);
    // The file of a character.
    static std::string GetFilePath(uint64_t userId);

    // The block popup's rows follow the list: it registers while it is open.
    using ChangedHook = void (*)();
    static void SetChangedHook(ChangedHook hook);

    static CChatBlock* m_pInstance;

private:
    CChatBlock() = default;

    std::map<std::string, uint64_t> m_mapBlock;
};
extern CChatBlock* CChatBlockInstance;
