#pragma once
// The sample world's meadow (zone 3, "day") entered on a host the way the field benchmarks enter it:
// a scene run by the director, the world's files written to a folder of their own, the zone loaded
// with the view at (x, z) and a zone layer in the scene holding its objects.
#include "core/ResourcePath.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/LoadManager.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneThreadWorker.h"

namespace benchfield {

struct Meadow {
    umbtest::TempDir dir;
    plat::host::Host host;
    plat::scene::Scene* scene = nullptr;
    CZoneLayer2D* layer = nullptr;
    CZone2D* zone = nullptr;

    explicit Meadow(const umbtest::SampleWorldData& world = umbtest::SampleWorld(), float x = 600, float z = 600) {
        if (!host.launch(nullptr, {dir.path(), "", ""})) return;
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(1.0f / 30);
        SetResourcePath(dir.path().c_str());
        for (const auto& [name, bytes] : umbtest::WorldFiles(world)) dir.write(name, bytes);
        if (!CWorld::GetInstance()->LoadBinaryConfig(dir.file("configure/world.dat").c_str())) return;
        CLoadManager::GetInstance();
        zone = CWorld::GetInstance()->LoadZone(3, "day", x, z);
        layer = CZoneLayer2D::create();
        layer->retain();
        scene->addChild(layer);
        layer->CreateZoneObjects(true);
    }
    ~Meadow() {
        if (layer) {
            layer->removeFromParent();
            layer->release();
        }
        CWorld::DestroyInstance();
        CZoneThreadWorker::DestroyInstance();
        CLoadManager::DestroyInstance();
        CZone2D::BKGR_WIDTH = 64;
        CZone2D::BKGR_HEIGHT = 32;
        host.shutdown();
    }
    Meadow(const Meadow&) = delete;
    Meadow& operator=(const Meadow&) = delete;
};

} // namespace benchfield
