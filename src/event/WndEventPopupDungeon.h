#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CInventoryControl;
struct EventDungeonData;

// One event dungeon's card: its picture, name and the entries used today; its button opens the detail.
class CPanelEventDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelEventDungeon)
public:
    enum { kFrameId = 1509, kPicture = 1518, kName = 1393, kEntries = 1382, kDetail = 1043 };
    ~CPanelEventDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetData(const EventDungeonData& dungeon);
    int GetDungeonId() const { return m_nId; }

private:
    int m_nId = 0; // the dungeon's id: a new list frees the records
};

// The detail of one event dungeon: level window, period, texts, entries, up to three rewards and the
// enter button, which asks for the ticket once today's entries are used.
class CPanelEventDungeonDetail : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelEventDungeonDetail)
public:
    enum {
        kFrameId = 1510,
        kName = 1371,
        kPeriod = 1393,
        kText2 = 1407,
        kText3 = 1408,
        kEntries = 1410,
        kLevelCaption = 1411,
        kLevels = 1372,
        kEnter = 1043,
        kClose = 1054,
        kRewards = 3
    };
    static const int kRewardSlot[kRewards];
    ~CPanelEventDungeonDetail() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetData(const EventDungeonData& dungeon);
    void OnButton_Button1();
    int GetDungeonId() const { return m_nId; }

private:
    // The detail hides; the tab keeps it for the next one.
    void OnButton_Close();
    int m_nId = 0;
};

// The event-dungeon page of the event popup: the cards of the dungeons open now and the detail panel.
class CTabEventDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabEventDungeon)
public:
    enum { kFrameId = 1505, kList = 1423, kDetailPlace = 1035, kGap = 5 };
    ~CTabEventDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void SetInfo() { MakeList(); }
    void MakeList();
    // The detail filled with that dungeon and shown; nothing for an id no longer listed.
    void ShowDetail(int id);
    CPanelEventDungeon* GetCard(int id) const;
    CPanelEventDungeonDetail* GetDetail() const { return m_pDetail; }

private:
    plat::core::Vec2 m_ptDetail;
    CPanelEventDungeonDetail* m_pDetail = nullptr; // a sub-window of the tab
};

// A cleared event dungeon: the zone, its rewards in a one-row grid (a touch shows an item's tooltip), and
// the button that leaves.
class CWndEventDungeonResultPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventDungeonResultPopup)
public:
    enum { kFrameId = 1515, kZone = 1410, kGrid = 1718, kLeave = 1043, kTooltipKind = 12 };
    ~CWndEventDungeonResultPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int id) override;
    void InitEventResult(int id);
    CInventoryControl* GetGrid() const { return m_pGrid; }

private:
    CInventoryControl* m_pGrid = nullptr; // a control of the popup
};

// An event dungeon not cleared: the zone and the button that leaves.
class CWndEventDungeonResultPopup2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventDungeonResultPopup2)
public:
    enum { kFrameId = 1516 };
    ~CWndEventDungeonResultPopup2() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void InitEventResult(int id);
};
