#include "data/PropWorldMap.h"
#include "maps/WndMapnav.h"
#include "messages/NetGameHooks.h"
#include "ui/RootLayer.h"
#include "world/World.h"

namespace {

// What the game connection's messages ask of the map window.
struct CNetGameMapAnswer final : INetGameMap {
    void ShowZoneInfo(int zoneId, std::map<int, MapBaseCtrlInfo> records, std::vector<MonsterPostion> monsters,
                      const MapQuestInfo& quest) override {
        if (CRootLayer* root = CRootLayer::GetInstance(); root && !CWndMapnav::GetInstance())
            root->OpenUIFrame("CWndMapnav", 0, true, true);
        CWndMapnav* map = CWndMapnav::GetInstance();
        if (!map || !map->m_bRequestDetail) return;
        map->m_nSelectMapId = zoneId;
        map->m_mapCtrlInfo = records;
        map->SetGroupTab(zoneId);
        const CPropWorldMap* worldMap = CPropWorldMap::GetInstance();
        const PropWorldMapGroup* entry = worldMap ? worldMap->GetWorldMapInfo(zoneId) : nullptr;
        map->SelectTab(entry && entry->nMapGroup == 0 ? CWndMapnav::kTabStandaloneDetail : CWndMapnav::kTabDetail);
        if (CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance()) {
            CWorld* world = CWorld::GetInstance();
            const std::string zoneName =
                world ? world->GetZoneNameString(static_cast<unsigned>(zoneId)) : std::string();
            detail->SetLocalMapInfo(zoneName, std::move(records), std::move(monsters), {}, quest, zoneId);
        }
    }
};

CNetGameMapAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallNetGameMapLink() {
    SetNetGameMap(&s_answer);
}
