// The library registers nothing while it loads: its handlers, tables, listeners and services arrive when
// a program installs its floors, and a program may install only the floors up to one of them. This
// program has its own main, which installs nothing before the tests run.
#include <gtest/gtest.h>

#include <vector>

#include "app/FloorsInstall.h"
#include "core/Ar.h"
#include "core/Rtti.h"
#include "data/ProjectTables.h"
#include "dungeon/DungeonResultPopups.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/WndEventPopupCampaign.h"
#include "features/FeaturesInstall.h"
#include "ui/FrameLayerFinder.h"
#include "world/LoginRecordBlocks.h"

namespace {

constexpr const char* kFeatureTable = "configure/propauction.dat";

// Windows whose class record and frame id their files' install functions register.
struct InstalledWindow {
    const char* className;
    int frameId;
};
constexpr InstalledWindow kWindows[] = {
    {"CWndEventPopupCampaignType1", CWndEventPopupCampaignType1::kFrameId},
    {"CWndMainDungeonResultPopup", CWndMainDungeonResultPopup::kFrameId},
};

// Whether the login record's block has a reader: one that takes a block of eight zero bytes reads some of
// them (a block without a reader reads nothing).
bool ReadsLoginBlock(ELoginBlock block) {
    std::vector<unsigned char> bytes(8, 0);
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ReadLoginBlock(block, ar);
    return ar.GetOffset() > 0;
}

// Whether the campaign page's row listener is set (it is put back as it was).
bool CampaignPageListens() {
    const CNetMsgCampaignEvent::PanelListener listener = CNetMsgCampaignEvent::SetPanelListener(nullptr);
    CNetMsgCampaignEvent::SetPanelListener(listener);
    return listener != nullptr;
}

TEST(FloorsInstall, NothingBeforeTheFloorsThenEachFloorBringsItsOwn) {
    // No login block has its reader and the campaign page does not listen yet: the floors above the
    // world's register them.
    for (int block = 0; block < static_cast<int>(ELoginBlock::kCount); ++block)
        EXPECT_FALSE(ReadsLoginBlock(static_cast<ELoginBlock>(block))) << "login block " << block;
    EXPECT_FALSE(CampaignPageListens());
    for (const InstalledWindow& window : kWindows) {
        EXPECT_EQ(CRTTIRuntimeClass::FromName(window.className), nullptr) << window.className;
        EXPECT_EQ(CFrameLayerFinder::FindClass(window.frameId), "") << window.className;
    }

    // The feature tables' floor and the world's floor register these; nothing did before main.
    EXPECT_EQ(CProjectTables::FindTable(kFeatureTable), nullptr);
    EXPECT_EQ(CProjectTables::FindStep(CProjectTables::kWorldConfigStep), nullptr);

    // The feature tables alone: their tables, not yet the world's loading step above them.
    InstallFeaturesFloor();
    EXPECT_NE(CProjectTables::FindTable(kFeatureTable), nullptr);
    EXPECT_EQ(CProjectTables::FindStep(CProjectTables::kWorldConfigStep), nullptr);

    // Every floor, twice: the second call adds nothing and changes nothing.
    InstallFloors();
    InstallFloors();
    EXPECT_NE(CProjectTables::FindStep(CProjectTables::kWorldConfigStep), nullptr);
    EXPECT_NE(CProjectTables::FindTable(kFeatureTable), nullptr);
    for (ELoginBlock block : {ELoginBlock::kVirtualDungeon, ELoginBlock::kSpecialDungeon, ELoginBlock::kCampaignEvents})
        EXPECT_TRUE(ReadsLoginBlock(block)) << "login block " << static_cast<int>(block);
    EXPECT_TRUE(CampaignPageListens());
    for (const InstalledWindow& window : kWindows) {
        EXPECT_NE(CRTTIRuntimeClass::FromName(window.className), nullptr) << window.className;
        EXPECT_EQ(CFrameLayerFinder::FindClass(window.frameId), window.className);
    }
}

} // namespace
