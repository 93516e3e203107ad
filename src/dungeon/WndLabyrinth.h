#pragma once
#include <cstdint>
#include <string>

#include "dungeon/WndContentMenu.h"
#include "ui/FrameLayer.h"

class CEvent;
class CListControl;
struct PropLabyrinth;
struct PropLabyrinthSummary;

// The three timed labyrinths' windows: each lists the areas of its labyrinth (one panel per record of
// its area type in the labyrinth table) and the week's time left as a gauge with a countdown; its
// panels open the entry popup and the drop list, its buttons the cash shop and the time charging.
//
// Windows, panels and popups keep a record's table index and look the record up when they act: the
// table may be read again while they stand.

// What sets one labyrinth apart: its area type (24 Menegroth, 25 hell garden, 28 lost shelter), which is
// also its zone instance type and its time-charging content type.
struct LabyrinthArea {
    int areaType;
    int summary;          // index of the table's summary (weekly hours, charge item)
    bool centreShortList; // a list of one or two panels is centred on its own middle
    const char* imageDir; // "interface/base/<dir>/ui_<dir>_"
    bool rgba4444Strip;   // the picture strip is read as a 16-bit sprite
    bool showsCost;       // the panel shows the entry cost with its icon
    int rewardMark;       // node shown when the record has a reward
    bool ownerMarks;      // the panel marks the race holding the zone (1529 race 1, 1540 race 2)
    const char* windowClass;
    CFrameLayer* (*makePanel)();
};

// The countdown text: hours and minutes from an hour up, else minutes and seconds; below 0 shows 0.
std::string LabyrinthTimeText(int32_t seconds);
// The summary of the content type (24, 25, 28), null for another.
const PropLabyrinthSummary* LabyrinthSummary(int contentType);
// The seconds left of the content type, counting down while the player stands in a zone of its type.
int32_t LabyrinthRemainTime(int contentType);
// The record at the table index, null when there is none.
PropLabyrinth* LabyrinthRecord(int tableIndex);

// The labyrinth menu (1262), full screen: the three labyrinths, each opening its window as a
// sub-window (see CWndContentMenu).
class CWndLabyrinthWindow : public CWndContentMenu {
    FRAME_INSTANCE_DECLARE(CWndLabyrinthWindow)
public:
    static constexpr int kFrameId = 1262;
    static constexpr Family kFamilies[3] = {
        {1043, 18, "CWndLabyrinthMenegros"},
        {1054, 19, "CWndLabyrinthHellgarden"},
        {1055, 23, "CWndLabyrinthLostshalter"},
    };

    CWndLabyrinthWindow() : CWndContentMenu(kFamilies) {}
    ~CWndLabyrinthWindow() override;
    int GetFrameId() const override { return kFrameId; }
};

// One labyrinth's window: list 1423 of area panels, gauge 1555 with the countdown (each second), 1043
// and 1054 to the cash shop's list tab 1690, 1055 to time charging.
class CWndLabyrinthAreaWindow : public CFrameLayer {
public:
    static constexpr int kList = 1423, kGauge = 1555, kShop1 = 1043, kShop2 = 1054, kCharge = 1055;
    static constexpr int kShopTab = 1690;

    ~CWndLabyrinthAreaWindow() override;
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    bool OnControlEventHandler(CEvent* event) override;
    // The cash shop, on its list tab.
    void OnButton_Shop();

    void UpdateInfo();
    void UpdateTime();
    void CreateTimeChargingWindow();
    const LabyrinthArea& GetArea() const { return m_area; }

    // Opens the cash shop when closed and selects its tab; the shop registers it.
    using CashShopTabHook = void (*)(int tab);
    static void SetCashShopTabHook(CashShopTabHook hook);
    static CashShopTabHook GetCashShopTabHook();

protected:
    explicit CWndLabyrinthAreaWindow(const LabyrinthArea& area) : m_area(area) {}

private:
    const LabyrinthArea& m_area;
};

// One area's panel: zone name 1371, the record's display values 1393 and 1407, the entry cost 1408, the
// reward mark, the picture button 1054 (entry popup) and the drop button 1043 (drop list).
class CWndLabyrinthAreaInfo : public CFrameLayer {
public:
    static constexpr int kZone = 1371, kShown2 = 1393, kShown1 = 1407, kCost = 1408;
    static constexpr int kPicture = 1054, kDrops = 1043, kRace1Mark = 1529, kRace2Mark = 1540;

    bool OnControlEventHandler(CEvent* event) override;
    // In the open window: the area's drop list, or its entry popup (an open one gives way).
    void OnButton_Drops();
    void OnButton_Picture();
    void UpdateInfo(int tableIndex);
    int GetTableIndex() const { return m_nTableIndex; }

protected:
    explicit CWndLabyrinthAreaInfo(const LabyrinthArea& area) : m_area(area) {}
    // The open window of this panel's labyrinth.
    virtual CFrameLayer* OpenWindow() const = 0;

private:
    void ShowPicture(const PropLabyrinth& record);
    void ShowCostIcon(const PropLabyrinth& record);

    const LabyrinthArea& m_area;
    int m_nTableIndex = -1;
};

#define LABYRINTH_AREA_WINDOW(cls, panel, frameId, panelFrameId)                                                       \
    class panel;                                                                                                       \
    class cls : public CWndLabyrinthAreaWindow {                                                                       \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    public:                                                                                                            \
        static constexpr int kFrameId = frameId;                                                                       \
        static const LabyrinthArea kArea;                                                                              \
        cls();                                                                                                         \
        ~cls() override;                                                                                               \
        int GetFrameId() const override { return kFrameId; }                                                           \
    };                                                                                                                 \
    class panel : public CWndLabyrinthAreaInfo {                                                                       \
        FRAME_INSTANCE_DECLARE(panel)                                                                                  \
    public:                                                                                                            \
        static constexpr int kFrameId = panelFrameId;                                                                  \
        static panel* create();                                                                                        \
        panel() : CWndLabyrinthAreaInfo(cls::kArea) {}                                                                 \
        ~panel() override;                                                                                             \
        int GetFrameId() const override { return kFrameId; }                                                           \
                                                                                                                       \
    protected:                                                                                                         \
        CFrameLayer* OpenWindow() const override { return cls::GetInstance(); }                                        \
    };

LABYRINTH_AREA_WINDOW(CWndLabyrinthMenegros, CWndLabyrinthMenegrosInfo, 1254, 1258)
LABYRINTH_AREA_WINDOW(CWndLabyrinthHellgarden, CWndLabyrinthHellgardenInfo, 1265, 1268)
LABYRINTH_AREA_WINDOW(CWndLabyrinthLostshalter, CWndLabyrinthLostshalterInfo, 1530, 1532)
#undef LABYRINTH_AREA_WINDOW

// Time charging (1261) for one labyrinth: the charge item held (slot 1320), the time left against the
// weekly maximum (gauge 1555, each second), 1043 charges one item, 1054 as many as both the items held
// and the whole hours missing allow, 1055 closes. The server's new times refresh it.
class CWndLabyrinthMenegrosTime : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLabyrinthMenegrosTime)
public:
    static constexpr int kFrameId = 1261;
    static constexpr int kSlot = 1320, kGauge = 1555, kOne = 1043, kMost = 1054, kClose = 1055;

    ~CWndLabyrinthMenegrosTime() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetContentType(int contentType);
    int GetContentType() const { return m_nContentType; }
    void UpdateInfo();
    const PropLabyrinthSummary* GetSummary() const { return LabyrinthSummary(m_nContentType); }
    int32_t GetRemainTime() const { return LabyrinthRemainTime(m_nContentType); }

private:
    void OnButton_Most();
    void OnButton_One();
    void Charge(bool most);
    int m_nContentType = 24;
};

// The entry popup (1259) of one area: the question with the zone name (1371), the cost (frame 1382, item
// 1320 with the ticket or gold item 5431, held/needed or the gold in 1393; red when short), enter 1043,
// cancel 1054. Entry checks gold, then tickets, then the race holding a hell garden, then asks in a
// phasing zone.
class CWndLabyrinthMenegrosPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLabyrinthMenegrosPopup)
public:
    static constexpr int kFrameId = 1259;
    static constexpr int kQuestion = 1371, kCostFrame = 1382, kSlot = 1320, kCost = 1393, kEnter = 1043, kCancel = 1054;
    static constexpr int kGoldItem = 5431, kOwnerText = 3586;
    static constexpr const char* kPhasingKey = "CWndLabyrinthMenegrosPopup";

    ~CWndLabyrinthMenegrosPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateInfo(int tableIndex);
    int GetTableIndex() const { return m_nTableIndex; }

private:
    void Enter();
    int m_nTableIndex = -1;
};

// The drop list (1256) of one area: tab 1686 its monsters' drops, tab 1690 (only with a reward) the
// reward's common items and those of the player's race, rows 1257 in list 1423; 1043 closes.
class CWndLabyrinthMenegrosDrop : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLabyrinthMenegrosDrop)
public:
    static constexpr int kFrameId = 1256;
    static constexpr int kDropTab = 1686, kRewardTab = 1690, kList = 1423, kClose = 1043;

    ~CWndLabyrinthMenegrosDrop() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateInfo(int tableIndex);
    void SetTab(int tab);
    int GetTab() const { return m_nTab; }
    int GetTableIndex() const { return m_nTableIndex; }

private:
    void OnButton_DropTab();
    void OnButton_RewardTab();

    int m_nTableIndex = -1;
    int m_nTab = -1;
};

// One row of the drop list: the item's icon (1320) and its name in its grade's colour (1371).
class CWndLabyrinthMenegrosDropList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndLabyrinthMenegrosDropList)
public:
    static constexpr int kFrameId = 1257;
    static constexpr int kSlot = 1320, kName = 1371;

    static CWndLabyrinthMenegrosDropList* create();
    ~CWndLabyrinthMenegrosDropList() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void UpdateInfo(int itemIndex);
};
