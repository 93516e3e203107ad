// The quick menu's portal and storage buttons: the first portal or storage NPC nearer than 144 to
// the player shows its button, and a second arrival of the player's object leaves one set of buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ProjectHooks.h"
#include "data/PropManager.h"
#include "menus/WndConvenientMenu.h"
#include "support/WorldFileWriter.h"
#include "ui/ButtonControl.h"
#include "ui/ui_node_fixture.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/Portal.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// Objects of a category whose base type is the category itself (the model table's answer here), so
// that each goes to the zone's list of that type: a peaceful mover (5) and a portal (2).
struct Npc2D : CMover2D {
    void Place(const CVector3& at) { InitObj(at, 5, 0, 0, 0); }
};
struct Portal2D : CPortal {
    void Place(const CVector3& at) { InitObj(at, 2, 0, 0, 0); }
};

class QuickMenuPortal : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        m_savedTypes = CProjectHooks::GetObjTypeHook();
        CProjectHooks::SetObjTypeHook([](int model, int) { return model; });
        umbtest::ZoneFileSpec field;
        field.width = field.height = 960;
        const std::string bytes = umbtest::BuildZoneFile(field);
        m_zone = std::make_unique<CZone2D>();
        ASSERT_TRUE(m_zone->LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()), "base"));
        m_zone->Build();
        CWorld::GetInstance()->SetActZone(m_zone.get());
        m_pPlayer = new CUser2D;
        m_pPlayer->InitPosition(CVector3(300, 0, 300));
        m_pPlayer->SetId(0x7000);
        ASSERT_TRUE(m_zone->AddObj(m_pPlayer));
        m_pPlayer->ApplyActiveObj();
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        scene->addChild(m_pMenu);
        CRegistered<IQuickMenuListener>::Find()->OnPlayerArrived();
    }
    void TearDown() override {
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        CObj2D::ClearActiveObj();
        CWorld::GetInstance()->SetActZone(nullptr);
        m_zone.reset();
        CProjectHooks::SetObjTypeHook(m_savedTypes);
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    CObj2D* Portal(float dx, unsigned id) {
        auto* portal = new Portal2D;
        portal->Place(CVector3(300 + dx, 0, 300));
        portal->SetId(id);
        EXPECT_TRUE(m_zone->AddObj(portal));
        return portal;
    }
    CObj2D* Npc(float dx, int service, unsigned id) {
        auto* npc = new Npc2D;
        npc->Place(CVector3(300 + dx, 0, 300));
        npc->SetId(id);
        npc->SetNpcFunction(service);
        EXPECT_TRUE(m_zone->AddObj(npc));
        return npc;
    }
    // Which button shows after a frame, and the id it keeps.
    std::pair<std::string, unsigned> Shown() {
        m_pMenu->UpdatePortalButton();
        const bool portal = m_pMenu->GetPortalButton()->isVisible(), storage = m_pMenu->GetStorageButton()->isVisible();
        return {portal ? (storage ? "both" : "portal") : storage ? "storage" : "none", m_pMenu->GetPortalTargetId()};
    }

    CProjectHooks::ObjTypeHook m_savedTypes = nullptr;
    std::unique_ptr<CZone2D> m_zone;
    CUser2D* m_pPlayer = nullptr;
    CWndConvenientMenu* m_pMenu = nullptr;
};

} // namespace

TEST_F(QuickMenuPortal, ThePortalOrStorageNearerThan144ShowsItsButton) {
    using Shows = std::pair<std::string, unsigned>;
    EXPECT_EQ(Shown(), (Shows{"none", 0}));
    Portal(144, 0x9001);
    EXPECT_EQ(Shown(), (Shows{"none", 0})) << "at 144: too far";
    Npc(100, 5, 0x9002);
    EXPECT_EQ(Shown(), (Shows{"none", 0})) << "an NPC of another service";
    Npc(-120, 9, 0x9003);
    EXPECT_EQ(Shown(), (Shows{"storage", 0x9003u}));
    // A portal in range too: whichever comes first in the zone's order decides, one button at a time.
    Portal(143, 0x9004);
    const Shows shown = Shown();
    EXPECT_TRUE(shown == (Shows{"storage", 0x9003u}) || shown == (Shows{"portal", 0x9004u})) << shown.first;
    EXPECT_NE(shown.first, "both");
}

TEST_F(QuickMenuPortal, ALaterArrivalReplacesTheButtonsOfTheFirst) {
    const auto count = [this](int tag) {
        int n = 0;
        for (plat::scene::Node* child : m_pMenu->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    };
    const size_t children = m_pMenu->getChildrenCount();
    for (int arrival = 0; arrival < 3; ++arrival) CRegistered<IQuickMenuListener>::Find()->OnPlayerArrived();
    EXPECT_EQ(m_pMenu->getChildrenCount(), children) << "the backdrops too";
    EXPECT_EQ(count(CWndConvenientMenu::kRideId), 1);
    EXPECT_EQ(count(CWndConvenientMenu::kPortalId), 1);
    EXPECT_EQ(count(CWndConvenientMenu::kStorageId), 1);
}
