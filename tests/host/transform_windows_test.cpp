// The transform screens in the host against the local servers, as a player uses them: a card drawn
// with a redraw right (3191 kind 0, serial 9, expiring in 3 days 5 hours) shows in the redraw list as
// "( 3일 )"; change reaches the server as 3192 09 00 00 00 and its answer spends a redraw; keeping the
// card reaches it as 3193 and its answer (3191 kind 2) for the last record closes the window and hides
// the menu bar's redraw button; a quick-popup card tapped without a transform scroll gives the toast,
// and the popup's transform window button is refused inside a bible war; outside it the window opens
// on its card list, whose info page shows the owned card's skeleton and an unowned card's silhouette
// with its grade's effect.
#include "road_fixture.h"

#include <filesystem>
#include <vector>

#include "controls/LabelControl.h"
#include "features/PropTransform.h"
#include "growth/TransForm.h"
#include "growth/TransformQuickPopup.h"
#include "growth/TransformRedraw.h"
#include "growth/TransformWindow.h"
#include "menus/WndSubMenu.h"
#include "platform/spine/skeleton_animation.h"
#include "support/TransformFixtures.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "world/Zone2D.h"

namespace {

std::string ShotFolder() {
    const std::string shots = ::testing::TempDir() + "umb_transform_windows";
    std::filesystem::create_directories(shots);
    return shots;
}

bool Shot(plat::host::Host& host, const std::string& name) {
    return host.screenshot(ShotFolder() + "/" + name);
}

std::string TextOf(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

bool RedrawButtonShown() {
    CWndSubMenu* bar = CWndSubMenu::GetInstance();
    CButtonControl* button = bar ? bar->GetButton(CWndSubMenu::ID_TRANSFORM_REDRAW) : nullptr;
    return button && button->isVisible();
}

} // namespace

TEST(HostTransformWindows, ThePlayerRedrawsKeepsAndIsRefused) {
    roadtest::Road road("scripts/roads/growth.play", [](umbtest::Scenario& scenario) {
        scenario.transformRedraws.push_back({9, 1, 3 * 86400 + 5 * 3600, 0});
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CTransForm::GetInstance()->GetRedarwInfo().count(9) == 1; }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return RedrawButtonShown(); }));
        ASSERT_NE(OPEN_UIFRAME("CWndTransformRedrawingWindow"), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndTransformRedrawingWindow\nframes 20\n"));
        CWndTransformRedrawingWindow* window = CWndTransformRedrawingWindow::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetRows().size(), 1u);
        CWndTransformRedrawingList* row = window->GetRows()[0];
        EXPECT_EQ(TextOf(row, CWndTransformRedrawingList::kTime), "( 3일 )");
        EXPECT_EQ(TextOf(row, CWndTransformRedrawingList::kLeft), "X 3");
        ASSERT_NE(row->GetView().GetSkeleton(), nullptr);
        ASSERT_TRUE(Shot(host, "transform-redraw-list.png"));

        // Change, then yes: the server hears the serial and answers with one redraw spent.
        roadtest::TapControl(host, row, CWndTransformRedrawingList::kChange);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndTransformRedrwingPopup\nframes 20\n"));
        ASSERT_TRUE(Shot(host, "transform-redraw-change.png"));
        roadtest::TapControl(host, CWndTransformRedrwingPopup::GetInstance(), CWndTransformRedrwingPopup::kYes);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(3192).size() == 1; }));
        EXPECT_EQ(road.servers->GamePackets(3192)[0].body, (umbtest::Bytes{9, 0, 0, 0}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const auto& records = CTransForm::GetInstance()->GetRedarwInfo();
            return records.count(9) == 1 && records.at(9).m_nRedrawUsed == 1;
        }));
        // The redrawn card is revealed in the draw result window over the list; its yes closes it.
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndItemSelectResultWindow\nframes 60\n"));
        ASSERT_TRUE(Shot(host, "transform-redrawn.png"));
        // The sample has no card models: with nothing to flip the confirm comes by itself.
        ASSERT_TRUE(
            roadtest::PlayLines(host, "tap CWndItemSelectResultWindow 1715\nwait closed CWndItemSelectResultWindow\n"));
        window = CWndTransformRedrawingWindow::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetRows().size(), 1u);
        EXPECT_EQ(TextOf(window->GetRows()[0], CWndTransformRedrawingList::kLeft), "X 2") << "the rows were rebuilt";

        // Select, then yes: 3193; the server's kind 2 for the last record closes the window.
        roadtest::TapControl(host, window->GetRows()[0], CWndTransformRedrawingList::kSelect);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndTransformRedrwingSelectPopup\nframes 20\n"));
        roadtest::TapControl(host, CWndTransformRedrwingSelectPopup::GetInstance(),
                             CWndTransformRedrwingSelectPopup::kYes);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(3193).size() == 1; }));
        EXPECT_EQ(road.servers->GamePackets(3193)[0].body, (umbtest::Bytes{9, 0, 0, 0}));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndTransformRedrawingWindow\n"));
        EXPECT_TRUE(CTransForm::GetInstance()->GetRedarwInfo().empty());
        EXPECT_FALSE(RedrawButtonShown());

        // The quick popup: the first quick slot's card tapped without a scroll.
        CTransForm::GetInstance()->SetCountTransForm(1, 1);
        CTransForm::GetInstance()->SetTransformQuick(1, 0);
        ASSERT_NE(CWndTransformQuickPopup::OpenWindow(), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndTransformQuickPopup\nframes 20\n"));
        ASSERT_TRUE(Shot(host, "transform-quick-popup.png"));
        roadtest::TapControl(host, CTabTransformQuickPopupList::GetInstance(),
                             CTabTransformQuickPopupList::kFirstSelect);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait toast \"변신 주문서가 없습니다.\"\n"));
        EXPECT_TRUE(road.servers->GamePackets(3186).empty());

        // Inside a bible war the transform window stays shut.
        CZone2D* zone = CZone2D::GetInstance();
        ASSERT_NE(zone, nullptr);
        const int before = zone->GetInstanceType();
        zone->SetInstanceType(26);
        roadtest::TapControl(host, CWndTransformQuickPopup::GetInstance(), CWndTransformQuickPopup::kTransformWindow);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait toast \"현재 위치에선 사용할 수 없습니다.\"\n"));
        EXPECT_NE(CWndTransformQuickPopup::GetInstance(), nullptr);
        EXPECT_EQ(CFrameLayer::FindFrame(1387), nullptr);
        zone->SetInstanceType(before);
        CTransForm::GetInstance()->SetTransformQuick(0, 0);

        // Outside it the button opens the transform window on its list: card 1 owned, its skeleton on
        // the info page; grade 3's card 3, not owned, as a silhouette.
        roadtest::TapControl(host, CWndTransformQuickPopup::GetInstance(), CWndTransformQuickPopup::kTransformWindow);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndTransformWindow2\nwait closed CWndTransformQuickPopup\n"
                                              "tap CTabTransformList 1696\nframes 20\n"));
        CTabTransformListInfo* info = CTabTransformListInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->GetShowTransform(), nullptr);
        EXPECT_EQ(info->GetShowTransform()->transformId, 1);
        ASSERT_NE(info->GetView().GetSkeleton(), nullptr);
        EXPECT_TRUE(info->GetView().GetSkeleton()->isVisible());
        EXPECT_EQ(umbtest::PlayingGradeEffects(info), std::vector<int>{}) << "grade 1 has no effect";
        ASSERT_TRUE(Shot(host, "transform-list.png"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabTransformList 1694\nframes 20\n"));
        EXPECT_EQ(info->GetShowTransform()->transformId, 3);
        EXPECT_NE(info->GetView().GetSilhouette(), nullptr);
        EXPECT_EQ(umbtest::PlayingGradeEffects(info), std::vector<int>{1297}) << "grade 3's effect over the silhouette";
        ASSERT_TRUE(Shot(host, "transform-info-silhouette.png"));
        CFrameLayer::DeleteFrame("CWndTransformWindow2");
    });
    EXPECT_TRUE(road.Walk());
}
