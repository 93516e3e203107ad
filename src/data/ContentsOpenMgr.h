#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"

// The open condition of one content: the level and the quest that unlock it.
struct ContentsOpenInfo {
    int nIndex = 0;
    bool bAvailable = false;     // false: the content is not released yet
    int nQuestCategory = 0;      // with the quest index: a quest that must be succeeded or completed;
    int nQuestIndex = 0;         // both 0: no quest needed
    int nOpenLevel = 0;          // minimum character level
    int nTextId = 0;             // text (CPropText) shown while the content is closed
    bool bQuestActivity = false; // a quest merely accepted already opens the content
};

// Tells the unlock check what it needs of the game: the player's character and level, its quests, and
// the lock message box; the composition root answers from the world, the quests and the UI.
struct IContentsOpenPlayer {
    // False without the player's character; else its level.
    virtual bool GetActiveLevel(int& level) = 0;
    // False while there is no quest state to ask.
    virtual bool HasQuests() = 0;
    virtual bool IsQuestActivity(int category, int index) = 0;
    // Succeeded or completed.
    virtual bool IsQuestDone(int category, int index) = 0;
    virtual void OpenLockAlert(const std::string& text) = 0;

protected:
    ~IContentsOpenPlayer() = default;
};

// The content unlock table, configure/propcontentsopen.dat (little-endian):
//   u32 slot count n (content indexes 0..n-1)
//   u32 record count m
//   m records, 67 bytes each:
//     u8 content index, u8 available, u32 quest category, u32 quest index, u32 open level,
//     12 x u32 open level per language column, u32 text id, u8 quest-in-progress flag
// The configured column's level replaces the open level when that column is not 0 and the level is
// above 0. A record whose index lies outside the n slots is dropped (logged), and so are records beyond
// n; a later record for the same index replaces the earlier one.
//
// Windows, buttons and tooltips ask IsOpen before they let the player in. The table only restricts what
// it lists: an index without a record is open.
class CContentsOpenMgr : public CPropBase {
    DECLARE_PROP_INSTANCE(CContentsOpenMgr)
public:
    static constexpr unsigned kRecordBytes = 1 + 1 + 4 * 3 + 4 * CPropLanguage::kLanguageColumns + 4 + 1;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    // Clears the two override flags; also run when the own character's data arrive at login.
    void Init() override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecRecords.size()); }

    // Null for an index outside the table and for a slot without a record.
    ContentsOpenInfo* GetContentsOpenInfo(int index);
    // The record's open level, 0 without a record.
    int GetContentsOpenLevel(int index);
    // Whether the active character may use the content; with showAlert a closed content explains why
    // in a message box.
    bool IsOpen(int index, bool showAlert);

    // The game the unlock check asks (null: no character, every content open).
    static void SetPlayer(IContentsOpenPlayer* player);

    // While either is set every content counts as open.
    void SetOverrideOpen(bool on) { m_bOverrideOpen = on; }
    void SetOverrideAllOpen(bool on) { m_bOverrideAllOpen = on; }
    // The operator's commands: every content open from now on (cleared by Init at the next login).
    void SetAdminOpen() { SetOverrideOpen(true); }
    void SetAdminContentsOpen() { SetOverrideAllOpen(true); }

private:
    std::vector<std::unique_ptr<ContentsOpenInfo>> m_vecRecords;
    std::vector<ContentsOpenInfo*> m_vecByIndex;
    bool m_bOverrideOpen = false;
    bool m_bOverrideAllOpen = false;
};
DECLARE_PROP_GLOBAL(CContentsOpenMgr)

// Shows the lock message of a content in the common message box (one OK button, 300 x 144); a box
// already open takes the message and is marked to repeat (CWndAlert::SetRepeat).
void OpenContentsLockAlert(const std::string& text);
