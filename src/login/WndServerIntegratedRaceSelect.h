#pragma once
#include <vector>

#include "net/CharacterListInfo.h"
#include "ui/FrameLayer.h"

class CCheckControl;
class CEvent;
class CListControl;

// The merged-server race choice (1588): offered when every listed character waits to be placed after a
// server merge and the server reports no open race. It shows how many characters each race has, lists
// them on request (1590) and asks for confirmation of the chosen race (1589).
class CWndServerIntegratedRaceSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelect)
public:
    int GetFrameId() const override { return 1588; }
    bool OnControlEventHandler(CEvent* event) override;
    // Keeps a copy of the list and shows the count of each race.
    void SetInfo(std::vector<CharacterListInfo> list);
    const std::vector<CharacterListInfo>& GetMergeList() const { return m_vMergeList; }

private:
    void OnButton_Race1();
    void OnButton_Race2();
    void OnButton_List1();
    void OnButton_List2();
    void OnRadio(int race);
    void OnList(int race);
    void OnButton_Button1();

    std::vector<CharacterListInfo> m_vMergeList;
};

// The confirmation of the chosen race: OK rebuilds the select window for it.
class CWndServerIntegratedRaceSelectAlert : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectAlert)
public:
    int GetFrameId() const override { return 1589; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(int race);
    int GetRace() const { return m_nAlertRace; }

private:
    // OK: the character list again, for the chosen race; both close the alert.
    void OnButton_Ok();
    void OnButton_Cancel();

    int m_nAlertRace = 0;
};

// A read-only list of one race's characters.
class CWndServerIntegratedRaceSelectPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectPopup)
public:
    int GetFrameId() const override { return 1590; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void Make(int race, const std::vector<CharacterListInfo>& list);
};

class CPanelServerIntegratedRaceSelectPopupList2;

// The placement popup (1592): the waiting characters of a race, of which the player ticks as many as
// there are free slots; confirm sends the ticked ones (376). Opened by the select window, in its forced
// form (the first placement) without a close button.
class CWndServerIntegratedRaceSelectPopup2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndServerIntegratedRaceSelectPopup2)
public:
    int GetFrameId() const override { return 1592; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetFirstSelect() { m_bFirstSelect = true; }
    bool IsFirstSelect() const { return m_bFirstSelect; }
    // The race whose waiting characters may be placed; its tab shows.
    void SetBeginTab(int race);
    int GetBeginTab() const { return m_nBeginRace; }
    // Shows or hides the close button.
    void VisibleCloseBtn(bool visible);
    // The waiting characters of the race.
    void Make(int race);
    int GetTabRace() const { return m_nTabRace; }
    int GetFreeSlot() const { return m_nFreeSlot; }
    // Whether the ticked rows still fit the free slots.
    bool IsEmptySlot() const;
    void UpdateLabel();
    // A row's check box changed.
    void OnRowTicked(CPanelServerIntegratedRaceSelectPopupList2* row);
    const std::vector<CPanelServerIntegratedRaceSelectPopupList2*>& GetWaitRows() const { return m_vWaitRow; }

private:
    void OnButton_Button1();
    // A race tab shows that race's waiting characters, unless it already does.
    void OnButton_Tab1();
    void OnButton_Tab2();
    int CountTicked() const;

    int m_nBeginRace = 0;
    int m_nTabRace = 0;
    bool m_bFirstSelect = false;
    int m_nFreeSlot = 0;
    std::vector<CPanelServerIntegratedRaceSelectPopupList2*> m_vWaitRow; // rows of list 1423
};

// A character row of the race list (1593). The row keeps its own copy of the character's record, so a
// new character list, which replaces the lists the rows were made from, leaves no row dangling.
class CPanelServerIntegratedRaceSelectPopupList : public CFrameLayer {
    RTTI_DECLARE(CPanelServerIntegratedRaceSelectPopupList)
public:
    static CRTTI* CreateObject();
    // A row to hand to the list, which builds it (CListControl::AddPanelFrameEx); null without memory.
    static CPanelServerIntegratedRaceSelectPopupList* create();
    int GetFrameId() const override { return 1593; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(const CharacterListInfo* info);
    const CharacterListInfo* GetInfo() const { return m_pRowInfo; }

private:
    CharacterListInfo m_RowInfo;
    const CharacterListInfo* m_pRowInfo = nullptr; // m_RowInfo once made
};

// A character row of the placement popup (1594), with its check box; a copy of the record as above.
class CPanelServerIntegratedRaceSelectPopupList2 : public CFrameLayer {
    RTTI_DECLARE(CPanelServerIntegratedRaceSelectPopupList2)
public:
    static CRTTI* CreateObject();
    static CPanelServerIntegratedRaceSelectPopupList2* create();
    int GetFrameId() const override { return 1594; }
    bool OnControlEventHandler(CEvent* event) override;
    // The row of the entry; it can be ticked only when the entry's race is `race`.
    void Make(const CharacterListInfo* info, int race);
    bool IsCheck() const;
    // The entry's character id, 0 without an entry.
    unsigned long long GetUserId() const { return m_pRowInfo ? m_pRowInfo->m_idCharacter : 0; }
    CCheckControl* GetCheck() const;
    const CharacterListInfo* GetInfo() const { return m_pRowInfo; }

private:
    void OnButton_Info();
    // The tick goes to the popup, which keeps the count within the free slots.
    void OnButton_Check();

    CharacterListInfo m_RowInfo;
    const CharacterListInfo* m_pRowInfo = nullptr;
};
