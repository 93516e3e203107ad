/*
 * Fills the pages of the map window and passes the player's choices back to it. A region page puts
 * a description row under each of its place buttons, and pressing a row's detail button asks
 * CWndMapnav for that zone's detail map. The world map page marks the region of the current map,
 * disables one region by race and selects a region's tab. The current map is read from CWndMapnav
 * while a page is built, so the window has to exist and know its map by then.
 */
#include "maps/MapnavPages.h"

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropWorldMap.h"
#include "maps/WndMapnav.h"
#include "platform/gfx/texture_cache.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "world/User2D.h"

using plat::scene::Node;

namespace {

// Null both when the table is not loaded and when the zone has no group, so callers need one test
// for the two cases.
const PropWorldMapGroup* GroupOf(int zoneNumber) {
    const CPropWorldMap* table = CPropWorldMap::GetInstance();
    return table ? table->GetWorldMapInfo(zoneNumber) : nullptr;
}

// Without the map window the answer is -1, which SetData compares with the row's zone and the
// world map page looks up as a zone number.
int CurrentMapId() {
    CWndMapnav* map = CWndMapnav::GetInstance();
    return map ? map->m_nCurMapId : -1;
}

} // namespace

// ---- the description row -----------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CPanelMapnavLocalDecs, CFrameLayer)

CPanelMapnavLocalDecs::~CPanelMapnavLocalDecs() {
    // A region page makes one row per place, so several exist at once; only the row the pointer
    // names may clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Hides the marker and every detail button before the table lookup, so a row whose zone has no
// group shows no button, even when it was filled before.
void CPanelMapnavLocalDecs::SetData(const PropWorldMapGroupName& record) {
    Node* marker = getChildByTag(kMarker);
    if (marker) marker->setVisible(false);
    for (int id : kDetailButtons)
        if (Node* button = GetNodeAt(static_cast<unsigned>(id))) button->setVisible(false);
    SetNodeText(GetNodeAt(kName), record.strName);
    SetNodeText(GetNodeAt(kDescription), record.strDescription);
    m_nMapId = record.nId;
    const PropWorldMapGroup* group = GroupOf(m_nMapId);
    if (!group) return;
    if (marker && m_nMapId == CurrentMapId()) {
        marker->setVisible(true);
        CWndMapnav::SetIconAni(marker);
    }
    // One button is shown per row: mark kind 2 gives 1054, kind 1 gives 1055, any other value
    // 1043. An id used here has to be in kDetailButtons too, or it would not be hidden on a refill
    // and its press would be ignored.
    const int shown = group->nMarkKind == 2 ? 1054 : group->nMarkKind == 1 ? 1055 : 1043;
    if (Node* button = GetNodeAt(static_cast<unsigned>(shown))) button->setVisible(true);
}

bool CPanelMapnavLocalDecs::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    // Whichever detail button is pressed, the zone opened is the one SetData stored last.
    for (int id : kDetailButtons)
        if (event->GetControlId() == id)
            if (CWndMapnav* map = CWndMapnav::GetInstance()) map->SelectDetailMap(m_nMapId);
    return true;
}

// ---- the region pages --------------------------------------------------------------------------------

bool CTabMapnavLocal::Initialize(Node* parent, unsigned long value) {
    // The base class goes first because the place buttons looked up below come from the layout. A
    // place whose button is missing is skipped and does not change the result.
    const bool built = CFrameLayer::Initialize(parent, value);
    for (const auto& [buttonId, zone] : GetPlaces()) {
        Node* button = GetNodeAt(static_cast<unsigned>(buttonId));
        if (!button) continue;
        SetLocalMap(button, zone);
        // The button's own caption is cleared because the row placed on it shows the name.
        SetNodeText(button, "");
    }
    return built;
}

void CTabMapnavLocal::SetLocalMap(Node* button, int zoneNumber) {
    const CPropWorldMap* table = CPropWorldMap::GetInstance();
    const PropWorldMapGroupName* record = table ? table->GetWorldMapName(zoneNumber) : nullptr;
    auto* row = dynamic_cast<CPanelMapnavLocalDecs*>(CFrameLayer::CreateByClassName("CPanelMapnavLocalDecs"));
    if (!row) return;
    row->InitializeFrame(button, false, nullptr);
    // Read before release, which drops the creation reference: a row that found no parent may be
    // gone afterwards and must not be touched. A placed row is kept alive by its parent.
    const bool placed = row->getParent() != nullptr;
    row->release();
    if (!placed) return;
    if (record) {
        row->SetData(*record);
    } else {
        // No name record: the row stays empty and opens nothing.
        CLogText::LogMobile(plat::core::kWarn, "map: zone %d has no world-map name; its row stays empty", zoneNumber);
        PropWorldMapGroupName empty;
        row->SetData(empty);
    }
    m_vecRows.push_back(row);
}

void CTabMapnavLocal::RefreshBaseAni() {
    // The ids cover several pages; those the current page lacks are skipped. Auto-remove goes off
    // before Stop, so that the effect is still there for Start to play it from the beginning.
    for (int id : {1296, 1297, 1263, 1041, 1071, 1072})
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            effect->SetAutoRemove(false);
            effect->Stop();
            effect->Start();
        }
}

// Defines one region page: destructor, layout id and its list of {button id, zone} pairs. The list
// has to be variadic because the preprocessor splits {1015, 51} at its comma, and __VA_ARGS__
// joins the pieces again. Each page keeps its own static list, built at the first GetPlaces call.
#define MAPNAV_LOCAL_PAGE_IMPLEMENT(cls, frameId, ...)                                                                 \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)                                                                         \
    cls::~cls() {                                                                                                      \
        if (m_pInstance == this) m_pInstance = nullptr;                                                                \
    }                                                                                                                  \
    int cls::GetFrameId() const {                                                                                      \
        return frameId;                                                                                                \
    }                                                                                                                  \
    const CTabMapnavLocal::Places& cls::GetPlaces() const {                                                            \
        static const Places places = {__VA_ARGS__};                                                                    \
        return places;                                                                                                 \
    }

// The pair {1015, 51} puts the row of zone 51 on button 1015. A zone may stand on several buttons,
// as 190 does on three of Timore's, and each gets a row of its own. Rodin lists no pair, so its
// page makes no rows.
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalEslania, 1131, {1015, 51}, {1079, 53}, {1082, 52}, {1086, 54}, {1107, 50},
                            {1108, 55}, {1112, 56}, {1154, 1355}, {1113, 155}, {1347, 130})
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalLimbo, 1138, {1015, 72}, {1079, 71}, {1082, 74}, {1086, 73}, {1107, 70},
                            {1108, 75}, {1112, 76}, {1154, 1355}, {1113, 155}, {1347, 130})
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalDrobeta, 1148, {1015, 90}, {1079, 91}, {1082, 92}, {1086, 93}, {1107, 94},
                            {1108, 140}, {1112, 150})
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalVranco, 1151, {1015, 100}, {1079, 101}, {1082, 102}, {1086, 103},
                            {1107, 104}, {1108, 160}, {1112, 170}, {1064, 172})
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalPerona, 1153, {1015, 111}, {1079, 110}, {1082, 112}, {1086, 113},
                            {1107, 114})
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalTimore, 1156, {1015, 120}, {1079, 121}, {1082, 123}, {1086, 122},
                            {1107, 124}, {1108, 190}, {1112, 190}, {1113, 190})
MAPNAV_LOCAL_PAGE_IMPLEMENT(CTabMapnavLocalRodin, 1157)

// ---- the world map -----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CTabMapnavWorldmap, CFrameLayer)

CTabMapnavWorldmap::~CTabMapnavWorldmap() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabMapnavWorldmap::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (const Region& region : kRegions)
        if (Node* marker = getChildByTag(region.nMarker)) marker->setVisible(false);
    const PropWorldMapGroup* group = GroupOf(CurrentMapId());
    // With no group for the current map the page reports failure here: the markers are already
    // hidden, but no region is locked, no name is set and no cloud is made.
    if (!group) return false;
    CUser2D* player = CUser2D::GetActiveUser();
    // A race-1 player cannot choose Limbo, any other race Eslania.
    const Region& locked = player && player->GetRace() == 1 ? kRegions[1] : kRegions[0];
    // Button and label are both disabled because the event handler accepts either one as a choice
    // of the region.
    for (int id : {locked.nButton, locked.nLabel})
        if (auto* button = Control<CBaseControl>(id)) button->SetEnabled(false);
    // Not null here, since GroupOf found its group through the same table.
    const CPropWorldMap* table = CPropWorldMap::GetInstance();
    for (const Region& region : kRegions)
        SetNodeText(GetNodeAt(static_cast<unsigned>(region.nLabel)), table->GetWorldMapString(region.nTextIndex));
    // Map groups count from 1 and the array from 0, so group 3 shows the marker of kRegions[2]. A
    // group outside 1 to 8 shows no marker.
    const int type = group->nMapGroup;
    if (type >= 1 && type <= 8)
        if (Node* marker = getChildByTag(kRegions[type - 1].nMarker)) {
            marker->setVisible(true);
            CWndMapnav::SetIconAni(marker);
        }
    // Sets the stacking: the cloud goes in at 1, buttons and labels lie over it at 2, and markers
    // at 3 stay visible above both.
    for (const Region& region : kRegions) {
        if (Node* marker = getChildByTag(region.nMarker)) marker->setLocalZOrder(3);
        for (int id : {region.nLabel, region.nButton})
            if (Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(2);
    }
    MakeCloud();
    return built;
}

void CTabMapnavWorldmap::MakeCloud() {
    const std::string base = MakePathWithDir(PrefixPath::gui, "spine/map/c_world_map_cloud");
    m_strCloudTexture = base + ".png";
    {
        // The cloud's page in straight alpha; the switch comes back however the scope is left.
        plat::gfx::ScopedPngPremultiplied straight(false);
        // Loaded ahead of the skeleton, so the page is already cached under this key in straight
        // alpha; the scope closes before anything else is loaded.
        plat::gfx::TextureCache::getInstance()->addImage(m_strCloudTexture);
    }
    auto* cloud = plat::spine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!cloud) {
        CLogText::LogMobile(plat::core::kInfo, "world map: no cloud skeleton %s",
                            GetFileNameWithoutResourcePath(base.c_str()));
        return;
    }
    cloud->setToSetupPose();
    cloud->setAnimation(0, "animation", true);
    // Without the anchor the cloud is still added, at its default position.
    if (Node* anchor = GetNodeAt(kCloudAnchor)) cloud->setPosition(anchor->getPosition());
    addChild(cloud, 1);
    m_pCloudAni = cloud;
}

// Drops the cloud's page from the texture cache when the world map leaves the scene. The path is
// empty if Initialize stopped before MakeCloud, and peekInstance may give null, so both are
// tested.
void CTabMapnavWorldmap::onExit() {
    CFrameLayer::onExit();
    if (!m_strCloudTexture.empty())
        if (plat::gfx::TextureCache* cache = plat::gfx::TextureCache::peekInstance())
            cache->removeTextureForKey(m_strCloudTexture);
}

bool CTabMapnavWorldmap::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    // A region's label works like its button. The search stops at the first match, and a press
    // made without a map window does nothing.
    for (const Region& region : kRegions)
        if (event->GetControlId() == region.nButton || event->GetControlId() == region.nLabel) {
            if (region.nTab == 0) break; // the eighth region opens nothing
            if (CWndMapnav* map = CWndMapnav::GetInstance()) map->SelectTab(region.nTab);
            break;
        }
    return true;
}

// ---- Installed by the floor list.
void InstallMapnavPages() {
    // Has to run before a region page is initialized: SetLocalMap creates its rows by class name,
    // and when that yields nothing the place is left without a row.
    INSTALL_RTTI_CLASS(CPanelMapnavLocalDecs);
    INSTALL_RTTI_CLASS(CTabMapnavLocalEslania);
    INSTALL_RTTI_CLASS(CTabMapnavLocalLimbo);
    INSTALL_RTTI_CLASS(CTabMapnavLocalDrobeta);
    INSTALL_RTTI_CLASS(CTabMapnavLocalVranco);
    INSTALL_RTTI_CLASS(CTabMapnavLocalPerona);
    INSTALL_RTTI_CLASS(CTabMapnavLocalTimore);
    INSTALL_RTTI_CLASS(CTabMapnavLocalRodin);
    INSTALL_RTTI_CLASS(CTabMapnavWorldmap);
}
