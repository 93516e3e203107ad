#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "messages/NetGameRecords.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

namespace plat::core {
class Ref;
}
namespace plat::scene {
class Menu;
class Node;
class Sprite;
} // namespace plat::scene
class CLabelControl;
class CListControl;
struct PropMover;
struct PropWorldMapGroup;

// A member's marker on the detail map (the zone information carries none): its name, a word (-1 for
// guild members), its zone position and the display node the detail map makes for it.
struct MapPartyInfo {
    std::string strName;
    int nWord = 0;
    float fX = 0;
    float fZ = 0;
    plat::scene::Node* pNode = nullptr;
    int nLast = 0;
};

// What the map needs of the party, which lives above the maps: the position stream switched on and off
// (2800) and the members with their object id, zone and last position. The party registers it.
class IMapParty {
public:
    struct Member {
        unsigned long dwObjId = 0;
        unsigned nZone = 0;
        unsigned nSubId = 0;
        CVector3 vPos;
    };
    virtual ~IMapParty() = default;
    virtual void RequirePositions(bool on) = 0;
    // Every member's position forgotten, until the stream tells it again.
    virtual void ClearPositions() = 0;
    virtual std::vector<Member> Members() const = 0;
};
void SetMapParty(IMapParty* party);
IMapParty* GetMapParty();
// The text of a button's or a label control's label; nothing for any other node.
void SetNodeText(plat::scene::Node* control, const std::string& text);

// One row of the detail map's list: its tag (key + 20000 an NPC, key + 40000 a portal, index + 30000 a
// monster), its texts and its icon.
struct MapListRow {
    int nTag = 0;
    std::string strName;
    std::string strLevel;
    std::string strIcon;
    bool bNavigate = false; // the navigate button shows
};

// A row of the detail map's NPC and portal list (frame 1134): the name, the marker's icon and the
// navigate button, which asks the detail map to walk to the entry selected in its list.
class CPanelMapnav : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMapnav)
public:
    static constexpr int kFrameId = 1134, kName = 1371, kIcon = 1518, kNavigate = 1054;
    static CPanelMapnav* create();
    ~CPanelMapnav() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetTraceTab(bool show);
};

// A row of the detail map's monster list (frame 1169): the name, the level, the monster's marker and the
// navigate button.
class CPanelMapnavMon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMapnavMon)
public:
    static constexpr int kFrameId = 1169, kName = 1371, kLevel = 1382, kNavigate = 1054;
    static CPanelMapnavMon* create();
    ~CPanelMapnavMon() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetTraceTab(bool show);

    plat::scene::Sprite* m_pIconSprite = nullptr;
};

// The detail map page of the map window (frame 1125): the shown zone's minimap image scaled into the
// view (control 1518), its portal markers and labels, the NPC or monster list with their markers, the
// player's bobbing marker and the party members' markers, and the moves: instant move (290), the region's
// arrows (949) and navigation to a list entry (343). While it is on screen the party's positions stream.
class CTabMapnavDetailmap : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabMapnavDetailmap)
public:
    static constexpr int kFrameId = 1125;
    static constexpr int kInstantMove = 1043, kPrevZone = 1054, kNextZone = 1055, kPriceCaption = 1382, kPrice = 1278,
                         kList = 1423, kView = 1518, kNpcRadio = 1575, kMonsterRadio = 1576;
    static constexpr int kNpcTag = 20000, kMonsterTag = 30000, kPortalTag = 40000;

    ~CTabMapnavDetailmap() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void onExit() override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnUpdate(float dt) override;

    void SetLocalMapInfo(std::string zoneName, std::map<int, MapBaseCtrlInfo> controls,
                         std::vector<MonsterPostion> monsters, std::map<std::string, MapPartyInfo> party,
                         MapQuestInfo quest, int zoneNumber);
    void CreateObjInLocalMap();
    void UpdateInLocalMap(float dt);

    void CheckFirstCheckBtn();
    void MakeNpcList();
    void MakeMonsterList();
    // Selects a list row as a tap does: its navigate button and the instant move follow it, and its
    // marker pulses (not while the monster list selects its first row).
    void SelectRow(int index);
    // A monster marker's touch item: its row is selected and scrolled into view.
    void OnSelectMonster(plat::core::Ref* item);
    void CreateNPCIcon(const MapBaseCtrlInfo* entry);
    void CreateMonsterIcon(int index);
    // A copy of the marker grows and fades over it for half a second.
    static void CreateActionIcon(plat::scene::Node* marker);
    void SetMapGroup(int regionType);
    void OnInstantMove();
    void OnArrow(int step);
    void OnButton_PrevZone();
    void OnButton_NextZone();
    // A row of the list: a tap on its own control is the row's, else the row is selected.
    void OnList_Rows(CEvent* event);
    void NavPosition();
    static std::string GetMoverIconPath(const PropMover* record);
    // The scale that fits an image of (w, h) into a view of (W, H): 0 for an image side of 0.
    static float DetailScale(float viewW, float viewH, float imageW, float imageH);

    bool IsNpcList() const { return m_bNpcList; }
    const std::vector<MapListRow>& GetRows() const { return m_vecRows; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    plat::scene::Node* GetMapLayer() const { return m_pMapLayer; }
    plat::scene::Sprite* GetMyIcon() const { return m_pMyIcon; }
    plat::scene::Node* GetPartyIcon(unsigned long objId) const;
    size_t GetPartyIconCount() const { return m_mapPartyIcon.size(); }
    // The monster list's markers, entry i that of m_vecMonster's entry i.
    const std::vector<plat::scene::Node*>& GetMonsterMarkers() const { return m_vecMonsterSprite; }
    // The touch items over the monster markers, same indexing.
    const std::vector<plat::scene::Node*>& GetMonsterSprites() const { return m_vecMonsterSprite; }
    const std::vector<plat::scene::Node*>& GetMonsterItems() const { return m_vecMonsterItem; }
    CListControl* GetList();
    // The instant-move button: disabled while a list is built, enabled by a row's selection.
    bool IsInstantMoveEnabled();
    const std::vector<int>& GetGroupMapIds() const { return m_vecGroupMapId; }
    // The labels of the portal markers: their text, place and colour, in drawing order.
    struct PortalLabel {
        std::string strText;
        plat::core::Vec2 pos;
        plat::core::Color3B colour;
    };
    const std::vector<PortalLabel>& GetPortalLabels() const { return m_vecPortalLabel; }

    // The guild members' positions the siege messages tell, keyed by name, kept for the siege's own
    // readers: the tab draws nothing of them. An entry not told again goes, and its marker node, when
    // someone gave it one, leaves its parent.
    void SetGuildMemberMarkers(const std::map<std::string, MapPartyInfo>& markers);
    const std::map<std::string, MapPartyInfo>& GetGuildMemberMarkers() const { return m_mapGuildMember; }

    std::vector<MonsterPostion> m_vecMonster;
    MapQuestInfo m_quest;
    int m_nLocalMapId = -1;
    int m_nMapGroup = 0;
    float m_fIconTime = 0;
    std::vector<unsigned long> m_vecTraceMonsterId;
    CVector3 m_vNavPos;

private:
    const PropWorldMapGroup* ShownGroup() const;
    bool CanNavigate() const;
    void ShowPrice(const PropWorldMapGroup* group, const std::string& caption);
    // The list control emptied, with a new scroll, and its rows made from m_vecRows.
    void BuildListRows(bool monsters);
    // Runs now, or after the phasing question's Yes when the move leaves a zone in phasing status.
    void AfterPhasingQuestion(void (*go)(CTabMapnavDetailmap*));
    void SetInstantMoveEnabled(bool enabled);

    plat::scene::Node* m_pMapLayer = nullptr;
    plat::scene::Sprite* m_pMapSprite = nullptr;
    plat::scene::Sprite* m_pMyIcon = nullptr;
    std::vector<plat::scene::Node*> m_vecNpcSprite;
    std::vector<plat::scene::Node*> m_vecMonsterSprite;
    std::vector<plat::scene::Node*> m_vecMonsterItem;
    // The monster list's marker rows by the monster kind they show (its mover index), sorted by kind
    // when the markers are made: a followed monster's frame goes to its own rows, not through every row.
    std::vector<std::pair<int, size_t>> m_vecMonsterRowByKind;
    plat::scene::Menu* m_pMonsterMenu = nullptr;
    std::unordered_map<unsigned long, plat::scene::Node*> m_mapPartyIcon;
    std::map<std::string, MapPartyInfo> m_mapGuildMember;
    std::vector<int> m_vecGroupMapId;
    std::vector<MapListRow> m_vecRows;
    std::vector<PortalLabel> m_vecPortalLabel;
    int m_nSelectedRow = -1;
    bool m_bNpcList = false;
    bool m_bMakingList = false;
    bool m_bStreaming = false;
};

// The map window (frame 1123): the world tab, eight local region tabs and the two detail tabs, shown by
// the region type of the zone looked at; the zone whose detail was asked for and the records of the last
// zone information; the detail map's transform from zone positions to points of its view; and the reader
// of a zone's minimap name from its zone file's head.
class CWndMapnav : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMapnav)
public:
    static constexpr int kFrameId = 1123;
    static constexpr int kTabWorld = 1010;
    static constexpr int kTabDetail = 1012;
    static constexpr int kTabStandaloneDetail = 1077;
    static constexpr int kTabPage = 1087;
    // The local tabs in region order (region types 1 to 8, codes 11 to 18).
    static constexpr int kLocalTabs[8] = {1014, 1021, 1030, 1031, 1032, 1039, 1063, 1125};

    ~CWndMapnav() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetTabUi(int code);
    void OnTab_World();
    void OnTab_Detail();
    void OnTab_StandaloneDetail();
    void SetGroupTab(int zoneNumber);
    void SelectTab(int control) override;
    void SelectDetailMap(int zoneNumber);
    void SelectLocalMap(int zoneNumber) { m_nSelectMapId = zoneNumber; }
    static constexpr int kGoldShop = 1043, kRubyShop = 1054, kCurrency1 = 1278, kCurrency2 = 1080;
    // Both currency displays read the wallet again (the game connection's gold and cash refreshes).
    void UpdateGoldCash();
    // The cash shop on its ruby (true) or gold tab, which the shop (a floor above) opens.
    using ShopOpener = void (*)(bool ruby);
    static void SetShopOpener(ShopOpener opener);
    static ShopOpener GetShopOpener();
    static void SetIconAni(plat::scene::Node* sprite);
    // Restarts the particle effects of the open region page.
    void RefreshBaseAni();
    CFrameLayer* GetPage() const { return m_pPage; }

    // The minimap name of the zone's file head, read once per zone; empty when the file does not read.
    static std::string MiniMapFileName(int zoneNumber);
    static void ForgetMiniMapNames();
    plat::core::Vec2 ZoneCoordiToMapCoordi(const CVector3& position, float unused = 0) const;

    int GetSelectedTab() const { return m_nSelectedTab; }
    // Whether a tab button shows.
    bool IsTabShown(int control) const;

    CLabelControl* m_pCurrencyControl1 = nullptr;
    CLabelControl* m_pCurrencyControl2 = nullptr;
    int m_nSelectMapId = 0;
    int m_nCurMapId = 0;
    std::map<int, MapBaseCtrlInfo> m_mapCtrlInfo;
    bool m_bRequestDetail = false;
    float m_fMapScale = 0;
    plat::core::Size m_sizeMapView;
    plat::core::Size m_sizeMapImage;
    plat::core::Vec2 m_posTabPage;

private:
    void ShowTab(int control, bool show);
    // The page class a tab opens, or null.
    static const char* PageClassOf(int control);
    // Opens the tab's page in place of the one open (the detail page stays for both detail tabs).
    void ShowPage(int control);
    void SetDetailCaption(int control);

    int m_nSelectedTab = 0;
    std::map<int, bool> m_shownTabs;
    CFrameLayer* m_pPage = nullptr;
    std::string m_strPage;
};
