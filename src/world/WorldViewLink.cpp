#include "render/WorldView.h"
#include "world/Mover2D.h"
#include "world/MoverCommand.h"
#include "world/PlayerBot.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// The world as the sprites and screen effects see it.
class CWorldViewLink final : public IWorldView {
public:
    SZoneNodes GetZoneNodes() override {
        SZoneNodes nodes;
        if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) {
            nodes.pLayer = zone;
            nodes.pBkgr = zone->GetBkgrNode();
            nodes.pObjLayer = zone->GetObjLayer();
            nodes.pPhasing = zone->GetPhasingNode();
            nodes.pGrid = zone->GetGridNode();
        }
        return nodes;
    }
    int GetZoneInstanceType() override {
        CWorld* world = CWorld::GetInstance();
        CZone2D* zone = world ? world->GetActZone() : nullptr;
        return zone ? zone->GetInstanceType() : 0;
    }
    bool HasActiveMover() override {
        CMover2D* mover = CMover2D::GetActiveMover();
        return mover && mover->GetAttr();
    }
    void StopActiveMover() override {
        if (auto* mover = dynamic_cast<CMover2D*>(CObj2D::GetActiveObj()))
            mover->GetCommand()->CmdStop(CVector3{-1.0f, -1.0f, -1.0f}, -1);
    }
    void SetAutoHunt(bool on) override {
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(on);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallWorldViewLink() {
    // Installs the view when its floor is installed, so that every caller (tests included) sees the world.
    {
        static CWorldViewLink link;
        SetWorldView(&link);
    }
}
