/*
 * Compares the registry that turns a window's frame id into a class name with a list written out
 * below, then creates the listed classes by name through their run-time records. Registrations()
 * parses the list, and the tests look its entries up or build windows from them. Apart from three
 * probe entries nothing here fills the registry, so its contents must be in place before the tests
 * start. The rule under test throughout is that the first class registered for an id keeps it.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Rtti.h"
#include "edition/FTP_Loading.h"
#include "enhance/WndMakingInfo.h"
#include "hud/UIItemHotkeySet.h"
#include "itemwindows/CharacterInven.h"
#include "menus/PanelLeftPaneTargetList.h"
#include "platform/host/host.h"
#include "social/WndCommunityWindow.h"
#include "support/TempDir.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"

namespace {

// Every registration of a window file, frame id then class name, in registration order. A few layouts
// serve several classes: their id answers the first class listed for it.
const char* const kRegistrations = R"(
    12 CWndSubMenu; 21 CWndTooltipEquip; 27 CWndNewSkill; 29 CWndAlramField; 36 CWndGuildMemberStatus;
    37 CWndIntro; 37 CWndIntroCorvatine; 37 CWndIntroGlimmerox; 37 CWndIntroNone;
    37 CWndIntroQuintarbrook; 37 CWndIntroVorn; 38 CWndSlaveBattleRaidPopup;
    39 CWndSlaveBattleRaidSucces; 40 CWndSlaveBattleRaidMap; 44 CWndBuffDisplay; 52 CWndHudNotice;
    53 CWndTitleBackground; 55 CWndAlertCancelGuide; 1002 CWndQuestRemoteTalk;
    1003 CWndInventorySlotOpen; 1005 CWndAlert; 1006 CWndTooltip; 1007 CWndRewardPopup;
    1009 CWndBattleMatchLoading; 1010 CWndBattleMatchStart; 1011 CWndBattleRankingReward;
    1012 CWndBattleResultWin; 1013 CWndBattleResultLose; 1014 CWndMainMakingDroplistPopup;
    1015 CWndBattleMatch; 1016 CWndGameNotice; 1017 CWndBattleField; 1018 CWndGameNoticeList;
    1022 CWndTierPvPInfoPopup; 1023 CWndCharacterDialog; 1023 CWndGuideDialog; 1024 CWndCharacterSelect;
    1025 CWndCharacterInven; 1027 CWndChat; 1032 CWndPvPWantedInfo; 1036 CWndMail;
    1043 CWndCommunityWindow; 1044 CWndFieldbossContribution; 1046 CWndFieldbossContributionList;
    1048 CWndFieldbossClearResultList; 1049 CWndCharacteristicInfo; 1051 CWndAuctionTooltip;
    1052 CWndCharacteristicPanel; 1057 CWndDisconnect; 1060 CWndMainMenu; 1062 CWndRightPotionPane;
    1067 CWndMainSpecialDungeonListInfo; 1068 CWndMainSpecialDungeonListInfoPanel;
    1072 CWndOptionMergePopup; 1076 CWndRaceSelect; 1080 CWndCharacteristicSlotPanel;
    1082 CWndSystemSystemUisettingPanel; 1088 CWndMainQuestPromoPopup; 1089 CWndBattleFieldResult;
    1093 CWndBattleFieldInfo; 1095 CWndBattleFieldRanking; 1096 CWndSkillRegisterPopup;
    1101 CWndBattleFieldShopTrade; 1104 CWndItemTooltipAcquistion; 1106 CPanelMakingSubGroup;
    1107 CWndCoinChargePopUp; 1109 CWndWaiting; 1114 CWndFieldbossClearResult; 1115 CWndAddGuildPopup;
    1120 CWndContentsRemoteTalk; 1123 CWndMapnav; 1130 CWndBattleFieldNotice;
    1132 CWndBattleFieldGameJoinPopUp; 1141 CWndMainTitle; 1142 CWndChatWishper; 1144 CWndCashShopPopup;
    1149 CWndMainPunitiveforceDungeon; 1150 CWndLoginCorvatine; 1154 CWndMainPunitiveforceDungeonInfo;
    1158 CWndGuildAttendance; 1160 CWndGuideImage; 1161 CWndSelectBoxPopup; 1162 CWndMainDungeonWindow;
    1163 CWndBattleFieldChatOption; 1164 CWndSelectBoxPopupPanel; 1165 CWndBattleFieldChatMacro;
    1168 CWndCheckServer; 1171 CWndTermCorvatine; 1173 CWndGuideLabel; 1175 CWndMainSpecialDungeon;
    1176 CWndItemTooltipWindowEquip; 1177 CWndMainSpecialDungeonInfo; 1179 CWndItemTooltipWindowEtc;
    1180 CWndSecessionPopup; 1181 CWndItemTooltipWindowBuffItem; 1184 CWndCharacterWindow;
    1186 CWndNoticeAttackpower; 1188 CWndMainPrologue; 1189 CTabRaceMission; 1190 CWndAlertLowDevice;
    1192 CTabRaceMissionPanel; 1193 CTabGuildMember; 1194 CWndGuildMemberOption; 1201 CWndGuildWar;
    1202 CWndMakeItem; 1204 CWndChatBlockPopUp; 1205 CWndAuction; 1207 CWndBlockedAccount;
    1212 CWndCashShopDetailPopup; 1215 CWndFieldBoss; 1220 CWndDice; 1222 CWndCharacterEquipSlotEx;
    1225 CTabEnhanceSocketEquipPanel; 1226 CWndMainPunitiveforceDungeonPopup; 1227 CWndServiceCenter;
    1229 CWndMainPunitiveforceDungeonPanel; 1230 CWndEquipLeveldownPopup;
    1231 CWndItemSelectResultWindow; 1233 CTabEnhanceSocketListPanel; 1234 CWndEventPopup;
    1236 CWndGuildPositionList; 1238 CWndGuildPosition; 1241 CWndGuildLevelsetPopup;
    1243 CWndGuildLevelsetPopupList; 1246 CGuildSkillPanel; 1248 CTabGuildMission;
    1250 CWndServiceCenterQuestion; 1251 CGuildMissionPanel; 1253 CWndCashShopPetPopup;
    1254 CWndLabyrinthMenegros; 1255 CWndServiceCenterQuestionAnswer; 1256 CWndLabyrinthMenegrosDrop;
    1257 CWndLabyrinthMenegrosDropList; 1258 CWndLabyrinthMenegrosInfo; 1259 CWndLabyrinthMenegrosPopup;
    1260 CWndServiceCenterQuestionAnswerPanel; 1261 CWndLabyrinthMenegrosTime; 1262 CWndLabyrinthWindow;
    1264 CWndServiceCenterQuestionResult; 1265 CWndLabyrinthHellgarden;
    1268 CWndLabyrinthHellgardenInfo; 1271 CWndMinimapAddinfo01; 1273 CWndItemTooltipAcquistionList;
    1276 CWndSynthesisResultPopup; 1278 CWndMainMonsterCollectPopup; 1302 CWndSystemLoginPopUp;
    1303 CTabEventPopupBuff; 1304 CEventPopupBuffPanel; 1305 CWndCharacterNameChange; 1306 CWndLoading;
    1308 CWndGuildNameChange; 1310 CWndNoticeSystemGM; 1311 CWndCharacterNameChange2; 1312 CWndGuideBox;
    1313 CWndGuideHelper; 1314 CWndEventPopupBuffTooltip; 1315 CWndGuideHelperNPC; 1316 CWndGuideNotice;
    1317 CWndMainVirtualDungeon; 1319 CWndGuideStartBox; 1320 CWndGuideStartPage;
    1307 CEventPopupCategoryPanel; 1323 CWndItemBank; 1324 CWndMainVirtualDungeonPopup;
    1326 CWndItemTooltip; 1327 CWndLoginAccount; 1330 CWndGuideSkip; 1337 CWndCharacterCreation;
    1338 CWndMainVirtualDungeonTime; 1344 CWndAuctionInven; 1344 CWndAuctionRegUnit;
    1349 CWndRightPotionSetting; 1351 CWndPetWindow; 1359 CWndSocketExtractPop; 1366 CWndEnhance;
    1371 CWndChatInterAction; 1377 CWndCharacteristicPopup; 1379 CWndPetQuickPopup;
    1380 CWndAuthorization; 1383 CWndPetCollectionOption; 1387 CWndTransformWindow2;
    1389 CWndGuildInvitation; 1392 CWndMainSpecialDungeonInfo2; 1394 CWndGuildMarkChange;
    1399 CWndTransformCollectionOption; 1402 CWndGuildInfoChange; 1402 CWndNoticeModify; 1404 CWndGuild;
    1406 CWndMainSpecialDungeonList; 1407 CWndMainSpecialDungeonInfo2Panel; 1409 CWndNatuerWindow;
    1410 CWndMainSpecialDungeonListPanel; 1411 CWndQuest; 1417 CWndMainSpecialDungeonPopup;
    1418 CWndReward; 1421 CWndTransformQuickPopup; 1422 CWndMainSpecialDungeonIngameHud;
    1434 CWndAutoHunting; 1435 CWndMainEnhance01StrengthenNew2; 1437 CWndChaPromotionReward;
    1438 CWndSkill; 1443 CServerSelectPanel; 1446 CWndEventPopupAttendType;
    1447 CWndEventPopupAttendTypePanel; 1450 CWndPartyInvitationWindow; 1452 CWndNoticeSystem;
    1453 CWndBibleWarBibleInfo; 1455 CWndBibleWarBibleList; 1456 CWndBibleWarInfo; 1457 CWndNumPad;
    1458 CWndBibleWarRanking; 1460 CWndBibleWarRankingList; 1462 CWndBibleWarResultInfo;
    1464 CWndBibleWarResultPopup; 1465 CWndBibleWarWindow; 1466 CWndProgressBar;
    1469 CWndEventPopupExchangeType; 1470 CWndReadyToFitEquip; 1471 CWndRevival;
    1472 CWndEventPopupExchangeTypePanel; 1473 CWndServerSelect; 1474 CWndAllServerList;
    1476 CWndSystemTarget; 1479 CWndTransformRedrawingList; 1481 CWndTransformRedrawingWindow;
    1484 CWndTransformRedrwingPopup; 1486 CWndSystem; 1487 CWndTargetPlayerInfo;
    1491 CWndTransformRedrwingSelectPopup; 1492 CWndMainDungeonResultPopup2; 1494 CWndNoticeQuestSystem;
    1498 CWndMainRankingSelect; 1504 CWndRevivalBiblewarMap; 1507 CWndGuildHistory;
    1512 CWndMainEventDungeonIngameHud; 1515 CWndEventDungeonResultPopup;
    1516 CWndEventDungeonResultPopup2; 1518 CWndBibleHudMap; 1520 CWndBibleHudInfo; 1522 CWndRanking;
    1523 CWndBibleHudListInfo; 1525 CWndEventPopupSupport; 1530 CWndLabyrinthLostshalter;
    1532 CWndLabyrinthLostshalterInfo; 1534 CTabGuildDungeon; 1542 CWndGuildDungeonResult;
    1546 CWndEventPopupAttendType2; 1548 CWndEventPopupAttendType2Panel;
    1549 CWndEventPopupCampaignType1; 1554 CWndFiveBattleMatching; 1555 CWndFiveBattleRanking;
    1556 CWndFiveBattleRankingInfo; 1557 CWndFiveBattleRankingList; 1559 CWndFiveBattleRankingReward;
    1561 CWndFiveBattleVsLoading; 1562 CWndFiveBattleWindow; 1564 CWndFiveBattleMiniMatching;
    1568 CWndFiveBattleResultLose; 1569 CTabGuildSkill; 1570 CWndFiveBattleResultWin; 1572 CWndGameOut;
    1573 CWndFiveBattleIngame; 1575 CWndFiveBattleRankingRewardPanel; 1578 CWndWaitingConnection;
    1579 CWndItemRestoreWindow; 1583 CWndItemRestorePopup; 1586 CWndGiftBoxAuto;
    1588 CWndServerIntegratedRaceSelect; 1589 CWndServerIntegratedRaceSelectAlert;
    1590 CWndServerIntegratedRaceSelectPopup; 1591 CWndCharacterEquipSlot;
    1592 CWndServerIntegratedRaceSelectPopup2; 1601 CWndCashShop; 1604 CWndGuideOpenContents;
    1620 CWndCharacterDeletePopup; 1635 CWndMainEnhanceResolutionPopup; 1636 CWndChatCustomPopup;
    1693 CWndChatEmoji; 1726 CWndSocketEnchantPop2; 1734 CWndSocketSynthesisResult;
    1740 CWndLoginMobilePopup; 1742 CWndLoginMobileTos; 1744 CWndMinimap; 1750 CWndQuestPopup;
    1782 CWndChallenge; 1787 CWndMakingInfo; 1807 CWndRaceWarHud; 1810 CWndTierWindow;
    1811 CWndTierPvpHelpPopup; 1814 CWndMakingList; 1818 CWndSkillListInfo;
    1823 CWndMainDungeonResultPopup; 1827 CWndSystemAccountSetting; 1837 CWndSystemCouponPopup;
    1849 CWndGoldChargePopup; 1859 CWndHudBuffPopup; 1861 CWndHudBuffPopupList; 1863 CWndLoginGlimmerox;
    1876 CWndAchievementLvPopup; 1893 CWndMainMonsterCollectCard; 1895 CWndMainMonsterCollectWindow;
    1897 CWndMainMakingResultPopup; 1899 CWndMakingReplacementPopup;
    1902 CWndSystemSystemGraphicsetting; 1910 CWndMainGuildDonateList; 1911 CWndMainGuildDonatePopup;
    1915 CWndMainEnhance01StrengthenNew3; 1917 CWndSystemSystemGamesetting;
    1919 CWndSystemSystemUisetting; 1921 CWndSystemSystemSoundsetting; 1922 CWndBattle03Ranking;
    1923 CWndBattle03RankingInfo; 1924 CWndBattle03RankingList; 1926 CWndLeftPane;
    1932 CWndMainPvpWindow; 1936 CWndOptionChangeResult;
)";

// One entry of the list. The same id may appear in several entries, so the id alone does not
// identify one.
struct Registration {
    int frameId{};
    std::string className;
};

// Splits the list at semicolons and reads a number and a word from each piece. Stream reading
// skips spaces and line ends, so entries may be laid out freely over the lines: " 12 CWndSubMenu"
// gives 12 and "CWndSubMenu". The order of the list is kept, and callers depend on it to know
// which class came first for an id.
std::vector<Registration> Registrations() {
    std::vector<Registration> out;
    std::istringstream in(kRegistrations);
    std::string entry;
    while (std::getline(in, entry, ';')) {
        std::istringstream fields(entry);
        Registration r;
        // The text after the last semicolon is only a line end, so no number can be read from it
        // and it is dropped. A malformed entry would be dropped just as quietly, which is what the
        // count of 316 in the first test guards against.
        if (fields >> r.frameId >> r.className) out.push_back(r);
    }
    return out;
}

// Registrations this program makes after its main has installed the floors: a second class for a taken
// id and two classes for one new id.
void RegisterProbes() {
    // Id 1005 already belongs to CWndAlert, so this entry must lose. Two tests call this function,
    // and running it twice in one process changes no answer, because later classes for a taken id
    // are ignored.
    CFrameLayerFinder::Add(1005, "CWndImpostor");
    // The order of these two calls matters: 990001 must go on answering the class added first.
    CFrameLayerFinder::Add(990001, "CWndProbeFirst");
    CFrameLayerFinder::Add(990001, "CWndProbeSecond");
}

} // namespace

TEST(FrameRegistry, EveryFrameIdFindsTheClassItWasFirstRegisteredWith) {
    // The probes go in before the comparison, so 1005 is looked up while a rival class has been
    // offered for it.
    RegisterProbes();
    const std::vector<Registration> all = Registrations();
    // A new window needs its entry in the list and a higher count here; the count of distinct ids
    // below rises too if its id is new.
    ASSERT_EQ(all.size(), 316u);
    std::map<int, std::string> kept;
    // emplace leaves an existing key alone, so the map keeps the first class listed for each id,
    // the same rule the registry follows. Assigning through the index operator would keep the last
    // one and make the shared ids fail.
    for (const Registration& r : all) kept.emplace(r.frameId, r.className);
    // The 316 entries hold 8 repeats. Id 37 is listed for six classes, which makes five, and 1023,
    // 1344 and 1402 are each listed for two.
    EXPECT_EQ(kept.size(), 308u);
    for (const auto& [frameId, className] : kept) {
        SCOPED_TRACE(frameId);
        EXPECT_EQ(CFrameLayerFinder::FindClass(frameId), className);
    }
}

TEST(FrameRegistry, SharedLayoutsAndRepeatedIdsKeepTheirFirstClass) {
    // The probes are registered here as well, so this test does not need the one before it to have
    // run.
    RegisterProbes();
    struct Case {
        int frameId;
        const char* className;
    };
    // The first four ids are shared by several listed classes and answer the first of them. 1005
    // keeps CWndAlert in spite of the probe, and 990001 shows the same rule for an id that only
    // the probes use. Ids that nobody registered, zero and negative ones included, answer an empty
    // name and not an error.
    const Case cases[] = {
        {37, "CWndIntro"},
        {1023, "CWndCharacterDialog"},
        {1344, "CWndAuctionInven"},
        {1402, "CWndGuildInfoChange"},
        {1005, "CWndAlert"},
        {55, "CWndAlertCancelGuide"},
        {1190, "CWndAlertLowDevice"},
        {990001, "CWndProbeFirst"},
        {424242, ""},
        {0, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameId);
        EXPECT_EQ(CFrameLayerFinder::FindClass(c.frameId), c.className);
    }
    // Asking for an unknown id adds nothing.
    EXPECT_EQ(CFrameLayerFinder::FindClass(424242), "");
}

// Panels, tabs, HUD parts and the windows opened only by their class names register no frame id: their
// ids answer nothing, though their classes are made by name.
TEST(FrameRegistry, WindowsOpenedOnlyByNameRegisterNoFrameId) {
    // Each row pairs a class with the id that must stay unregistered. Where the class offers
    // kFrameId the row takes it from there, so it follows a change in the class; the other rows
    // spell the number out and have to be kept in step by hand.
    struct Case {
        const char* className;
        int frameId;
    };
    const Case cases[] = {
        {"CPanelFriend", CPanelFriend::kFrameId},
        {"CTabCommunityFriend", CTabCommunityFriend::kFrameId},
        {"CTabCharacterEquip", CTabCharacterEquip::kFrameId},
        {"CPanelLeftPaneTargetList", CPanelLeftPaneTargetList::kFrameId},
        {"CUIItemHotkeySet", CUIItemHotkeySet::kFrameId},
        {"CFTP_Loading", CFTP_Loading::kFrameId},
        {"CTabMainQuest", 1755},
        {"CWndChapterComplete", 1335},
        {"CTabEventDungeon", 1505},
        {"CPanelEventPopupCampaignType1Panel", 1550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(CFrameLayerFinder::FindClass(c.frameId), "");
        // This second check gives the first its meaning: the class does exist and can be found by
        // name, so the empty answer for its id is not caused by a class missing from the program.
        EXPECT_NE(CRTTIRuntimeClass::FromName(c.className), nullptr);
    }
}

// Every registered class is a window that its name creates, only constructed, and that answers the frame
// id it registered.
TEST(FrameRegistry, EveryRegisteredClassIsAWindowMadeByNameWithoutItsInitialisation) {
    // The folder is declared before the host, so it is destroyed after it and stays in place for
    // as long as the host runs.
    umbtest::TempDir dir;
    plat::host::Host host; // the director's window size is what a window's initialisation would take
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    // The loop takes every entry, not just the first class of each id. A class that lost its id to
    // an earlier one, such as CWndGuideDialog under 1023, must still be made by name.
    for (const Registration& r : Registrations()) {
        SCOPED_TRACE(r.className);
        CRTTIRuntimeClass* record = CRTTIRuntimeClass::FromName(r.className.c_str());
        ASSERT_NE(record, nullptr);
        // This check and the one for the record come before the exceptions below, so the classes
        // that are not built here are still proved to be registered windows.
        EXPECT_TRUE(record->IsDerivedFrom(&CFrameLayer::classCFrameLayer));
        // Only the base is skipped: the five other classes listed under 37 go on and are
        // constructed like the rest.
        if (r.className == "CWndIntro") continue; // the editions' base: made only as an edition's intro
        // For these two a null result is the expected answer and is tested, so the test fails if
        // either becomes creatable by name.
        if (r.className == "CWndSubMenu" || r.className == "CWndGuideBox") {
            // The menu bar is built by the HUD layer alone and the guide box by the guide's overlay,
            // never by their names.
            EXPECT_EQ(record->CreateObject(), nullptr);
            continue;
        }
        CRTTI* object = record->CreateObject();
        ASSERT_NE(object, nullptr);
        // CreateObject returns the common base type, so the object has to be brought down to
        // CFrameLayer before its frame id and size can be read.
        auto* window = static_cast<CFrameLayer*>(RTTIDownCast(&CFrameLayer::classCFrameLayer, object));
        ASSERT_NE(window, nullptr);
        // The object must report the very record that made it. A class without a record of its own
        // would report its parent's, and windows looked up by class would then be confused.
        EXPECT_EQ(window->GetRuntimeClass(), record);
        // The event popup's category row registers under one id and is built from another's layout.
        EXPECT_EQ(window->GetFrameId(), r.className == "CEventPopupCategoryPanel" ? 1322 : r.frameId);
        // The zero size is telling only because the host is running. Without a window size to
        // take, an initialisation that did run could leave 0 x 0 as well.
        EXPECT_EQ(window->getContentSize(), plat::core::Size(0, 0)) << "init ran";
        // The record's instance is cleared while the object still exists, and the object is
        // released after that. The other order would leave the record, for a moment, with an
        // instance that had already been released.
        record->ClearInstance();
        window->release();
    }
    // The loop has constructed a CWndMakingInfo, as entry 1787, so this looks for an instance left
    // behind after all the windows have been made and released.
    EXPECT_EQ(CWndMakingInfo::GetInstance(), nullptr) << "the crafting window's initialisation ran";
}
