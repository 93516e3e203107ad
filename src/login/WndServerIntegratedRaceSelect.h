#pragma once
#include <cstdint>
#include <vector>

#include "net/CharacterListInfo.h"
#include "ui/FrameLayer.h"

class CListControl;

// The race choice after a server merge (1588), shown when every listed character still waits to be
// placed and the server names no open race: the characters of each race are counted, listed on request,
// and a race is chosen through the confirmation (1589), which rebuilds the select window for it.
class CWndServerIntegratedRaceSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelect)
public:
    int GetFrameId() const override { return 1588; }
    bool OnControlEventHandler(CEvent* event) override;
    // Keeps a copy of the list and shows the count of each race ("%d명").
    void SetInfo(std::vector<CharacterListInfo> list);
    const std::vector<CharacterListInfo>& GetMergeList() const { return m_vMergeList; }

private:
    std::vector<CharacterListInfo> m_vMergeList;
};

// The confirmation of a merged-server race (1589): OK rebuilds the select window for the race.
class CWndServerIntegratedRaceSelectAlert : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectAlert)
public:
    int GetFrameId() const override { return 1589; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(int race);
    int GetRace() const { return m_nAlertRace; }

private:
    int m_nAlertRace = 0;
};

// A row of the two lists: one character, its portrait, name and level. The row keeps its own copy of
// the record, so that a new character list (which replaces the list it came from) leaves no row
// pointing into freed records.
class CPanelServerIntegratedRaceSelectPopupList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelServerIntegratedRaceSelectPopupList)
public:
    static CPanelServerIntegratedRaceSelectPopupList* create();
    int GetFrameId() const override { return 1593; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(const CharacterListInfo* info);
    const CharacterListInfo* GetInfo() const { return m_pRowInfo; }

protected:
    void Fill(int levelLabel);
    // The info button: the player information of the character's preview player, when there is one.
    void OpenPlayerInfo();

    CharacterListInfo m_RowInfo;
    const CharacterListInfo* m_pRowInfo = nullptr; // &m_RowInfo once made
};

// A row of the placement popup (1594), with its check box 1144 (enabled for the race being placed).
class CPanelServerIntegratedRaceSelectPopupList2 : public CPanelServerIntegratedRaceSelectPopupList {
    FRAME_INSTANCE_DECLARE(CPanelServerIntegratedRaceSelectPopupList2)
public:
    static CPanelServerIntegratedRaceSelectPopupList2* create();
    int GetFrameId() const override { return 1594; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(const CharacterListInfo* info, int race);
    bool IsCheck() const;
    void SetCheck(bool checked);
    uint64_t GetUserId() const { return m_pRowInfo ? m_pRowInfo->m_idCharacter : 0; }
};

// A read-only list of one race's characters (1590).
class CWndServerIntegratedRaceSelectPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectPopup)
public:
    int GetFrameId() const override { return 1590; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void Make(int race, const std::vector<CharacterListInfo>& list);
};

// The placement of waiting characters (1592): the waiting characters of a race tab; the player ticks
// at most as many as the race has free slots, and confirm sends their ids (376). Opened by the select
// window: from its merged-race buttons (the player may close it) or, when the shown race has waiting
// characters only, in the forced form without a close button, which confirms only once enough are
// ticked.
class CWndServerIntegratedRaceSelectPopup2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectPopup2)
public:
    int GetFrameId() const override { return 1592; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetFirstSelect() { m_bFirstSelect = true; }
    bool IsFirstSelect() const { return m_bFirstSelect; }
    void SetBeginTab(int race);
    int GetBeginTab() const { return m_nBeginRace; }
    int GetTabRace() const { return m_nTabRace; }
    int GetFreeSlot() const { return m_nFreeSlot; }
    // Shows or hides the close button.
    void VisibleCloseBtn(bool visible);
    void Make(int race);
    // Whether the ticked rows are at most the free slots.
    bool IsEmptySlot() const;
    void UpdateLabel();
    // A row's check box changed.
    void OnRowCheck(CPanelServerIntegratedRaceSelectPopupList2* row);
    const std::vector<CPanelServerIntegratedRaceSelectPopupList2*>& GetRows() const { return m_vWaitRow; }

private:
    int CheckedCount() const;

    int m_nBeginRace = 0;
    int m_nTabRace = 0;
    bool m_bFirstSelect = false;
    int m_nFreeSlot = 0;
    std::vector<CPanelServerIntegratedRaceSelectPopupList2*> m_vWaitRow; // rows of the list, not owned
};
