// Arbitrary bytes through the feature tables' readers. The first byte picks the table (see kTables),
// the rest is its file, loaded through the whole-file load as the game-data open does; then every
// lookup of the table is asked about ids around the edges.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropAchievement.h"
#include "features/PropAgitWar.h"
#include "features/PropAttendanceEvent.h"
#include "features/PropAuction.h"
#include "features/PropBattleField.h"
#include "features/PropBattleFieldShop.h"
#include "features/PropBibleWar.h"
#include "features/PropCashItem.h"
#include "features/PropCashShopView.h"
#include "features/PropCharacterTitle.h"
#include "features/PropCharacteristic.h"
#include "features/PropChargeEvent.h"
#include "features/PropCollection.h"
#include "features/PropConstellation.h"
#include "features/PropDestroyedSanctuary.h"
#include "features/PropDevilDungeon.h"
#include "features/PropEmoji.h"
#include "features/PropEventPopUp.h"
#include "features/PropFieldBoss.h"
#include "features/PropFiveBattleMatch.h"
#include "features/PropGameNotice.h"
#include "features/PropGuildDungeon.h"
#include "features/PropHookConnectReward.h"
#include "features/PropInfinityTower.h"
#include "features/PropLabyrinth.h"
#include "features/PropLevelPackage.h"
#include "features/PropLevelReward.h"
#include "features/PropLevelTable.h"
#include "features/PropOneOnOneMatch.h"
#include "features/PropPet.h"
#include "features/PropPunitiveForce.h"
#include "features/PropRaceMission.h"
#include "features/PropRelics.h"
#include "features/PropSiege.h"
#include "features/PropSpecialDungeon.h"
#include "features/PropTier.h"
#include "features/PropTransform.h"
#include "features/PropTreasureMap.h"
#include "features/PropVirtualDungeon.h"
#include "features/PropWeekEvent.h"
#include "guild/PropGuild.h"
#include "item/Item.h"
#include "quest/PropDailyEvent.h"
#include "shop/PackageCashItemMgr.h"
#include "social/EmojiManager.h"

namespace {

// Each lookup takes these as they are or cut down with %, and in C++ the remainder keeps the sign
// of the left side. So -1 stays -1 in id % 5, while 7 gives 2 and 255 gives 0: the reduced
// arguments still include a negative one. A new value must leave room for the arithmetic below,
// such as id * 10, which for 131071 is 1310710 and fits an int.
const int kIds[] = {-1, 0, 1, 2, 3, 7, 255, 65535, 131071};

// The resource root of this run.
const std::string& Root() {
    // A static local is initialised on the first call only, so one scratch folder serves every
    // input of the process and the resource path is set once.
    static const std::string root = [] {
        const std::string made = fuzzsupport::MakeScratchFolder("fuzz_feature_tables");
        // The table names below start with "configure/", so that folder has to exist before the
        // first file is written.
        std::filesystem::create_directories(made + "/configure");
        SetResourcePath(made.c_str());
        return made;
    }();
    return root;
}

// The input as the table's file under the root, loaded whole.
template <class Table> Table* Load(const uint8_t* data, size_t size, const char* name) {
    // The write comes first for two reasons: the file must be there when Load() looks for it, and
    // the first call of Root() is also what points the resource path at the scratch folder.
    fuzzsupport::WriteFile(Root() + "/" + name, data, size);
    // The table is a singleton that this harness never destroys. A later input with the same pick
    // loads into the same object, so a reader has to cope with being run again over a table that
    // already went through a load.
    Table* table = Table::GetInstance();
    table->SetFileName(name);
    // Nothing is checked after the load: the caller's lookups follow whether or not the bytes made
    // a usable table, so they must also hold on an empty or half-read one.
    table->Load();
    return table;
}

// A plain function pointer is enough because the lambdas in kTables capture nothing and convert to
// it.
struct TableCase {
    void (*run)(const uint8_t* data, size_t size);
};

// The position in this list is part of the input format, since the first byte is taken modulo the
// length. With 43 entries, 2 and 45 both pick the third one, the guild table. Inserting or
// removing an entry changes which table a saved input reaches, and even one added at the end
// changes the picks of bytes from 43 up. One byte can reach 256 entries at most.
const TableCase kTables[] = {
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCashItem>(d, n, "configure/propcoinitem.dat");
        // The commas only join the calls into one loop body, here and in the entries below. They
        // run left to right and their results are dropped: a lookup passes by returning, and a
        // fault shows as a crash of the run.
        for (int id : kIds) t->GetCashItemPrice(id, true), t->GetCashItemPrice(id, id), t->GetPropTimeEvent(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropLevelTable>(d, n, "configure/propleveltable.dat");
        for (int id : kIds) t->GetPropLevelTable(id), t->GetPropQuestReward(id), t->GetCostDecomposing(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropGuild>(d, n, "configure/propguild.dat");
        for (int id : kIds) {
            t->GetPropGuild(id);
            t->GetPropGuildAttend(id);
            t->GetGuildMission(id);
            t->IsUseContent(id, id);
            t->GetAuth(id);
        }
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropDestroyedSanctuary>(d, n, "configure/propintegrationreward.dat");
        for (int id : kIds) {
            // The result of the inner lookup goes straight on without a check, so GetUseSoul has
            // to accept whatever comes back for an id the table does not hold.
            t->GetUseSoul(t->GetPropDestroyedSanctuary(id));
            // The cast turns -1 into 4294967295, so the unsigned lookup is asked about the top of
            // its range as well.
            t->IsFingerDestroyedSanctuaryZone(static_cast<unsigned>(id));
            t->IsInfinityTowerZone(id);
            t->GetDestroyedSanctuary(id, id);
            t->GetRewardOpen(id);
            t->GetRewardList(id, id, id);
        }
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCharacterTitle>(d, n, "configure/propcharactertitle.dat");
        for (int id : kIds) t->GetCharacterTitle(id), t->GetTitleColor(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropConstellation>(d, n, "configure/propconstellation.dat");
        // The two remainders run from -1 up to 3 in both arguments for the ids above; 7, for
        // example, asks for 3 and 1.
        for (int id : kIds) t->IsRandomModifValue(id, id % 4, id % 6);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropAchievement>(d, n, "configure/propachievement.dat");
        for (int id : kIds) t->GetPropAchievement(id), t->GetPropAchievementSubkey(id), t->GetPropAchievementLevel(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropRelics>(d, n, "configure/proprelics.dat");
        for (int id : kIds) t->GetPropRelics(id), t->GetPropRelicsAltar(id), t->GetRelicsSlotOpenLevel(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropInfinityTower>(d, n, "configure/propinfinitytower.dat");
        for (int id : kIds) t->GetPropInfiniteTopSkill(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropBattleField>(d, n, "configure/propbattlefield.dat");
        t->GetPropSmallBattleField();
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropBattleFieldShop>(d, n, "configure/propbattlefieldshop.dat");
        for (int id : kIds) t->GetPriceBattleFieldShopItem(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCashShopView>(d, n, "configure/propcashshopview.dat");
        for (int id : kIds) t->GetPropCashShopView(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropWeekEvent>(d, n, "configure/propweekevent.dat");
        std::string text;
        // The time passed to the two calls ending in At is built from the id and not taken from
        // the clock, so those calls get the same moment each time an input is replayed. The fields
        // not set below stay zero.
        tm now{};
        for (int id : kIds) {
            // The mask gives 7 for -1, 7, 255, 65535 and 131071, one past Saturday, which is 6 in
            // a tm. The lookups are thus asked about a weekday that does not exist.
            now.tm_wday = id & 7;
            // For -1 the hour is -1, before the start of the day; 255 gives 15.
            now.tm_hour = id % 24;
            t->GetPropWeekEvent(id);
            t->CheckUseTimeAt(id % 9, id % 3, now);
            t->CheckDailyCount(id % 9, id % 3);
            t->GetBibleWarTimeAt(text, now);
        }
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropOneOnOneMatch>(d, n, "configure/proponeononematch.dat");
        for (int id : kIds) t->GetOneOnOneTitle(id, id + 1, id * 10), t->GetRankIconFileName(id, 0, id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropTier>(d, n, "configure/proptier.dat");
        int soon = 0;
        for (int id : kIds) t->GetPropTier(id % 3, id, id % 7), t->GetVecTier(id), t->GetRemainTierBuffTimeAt(id, soon);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCollection>(d, n, "configure/propcollection.dat");
        for (int id : kIds) t->GetPropCollectionMonster(id, id), t->GetRewardGold(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropSiege>(d, n, "configure/propsiege.dat");
        for (int id : kIds) t->GetSiegeReward(static_cast<unsigned>(id)), t->GetSiegeRewardItem(id % 5);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropAgitWar>(d, n, "configure/propagitwar.dat");
        for (int id : kIds) t->GetPropAgitFromZoneId(id), t->GetPropAgitFromAgitId(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropHookConnectReward>(d, n, "configure/prophookconnectreward.dat");
        for (int id : kIds) t->GetPropHookConnectReward(id);
    }},
    {[](const uint8_t* d, size_t n) { Load<CPropAccessTimeEvent>(d, n, "configure/propaccesstimeevent.dat"); }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropFieldBoss>(d, n, "configure/propfieldboss.dat");
        for (int id : kIds) t->GetPropFieldBoss(id), t->FindPropFieldBoss(id), t->GetBossItemNum(id, true);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropGuildDungeon>(d, n, "configure/propguilddungeon.dat");
        for (int id : kIds) t->GetInfo(id), t->GetBossIndex(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropTreasureMap>(d, n, "configure/proptreasuremap.dat");
        for (int id : kIds) t->GetPropTreasureMap(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropAuction>(d, n, "configure/propauction.dat");
        for (int id : kIds)
            t->GetText(id, id), t->GetAllKey({id, id}), t->GetRegNoPayItemGold({id, id}), t->IsPayItem(id);
    }},
    {[](const uint8_t* d, size_t n) {
        // The attendance body of message 2396, unarmed as a short packet would be read.
        CAr ar(const_cast<uint8_t*>(d), static_cast<unsigned>(n), 1);
        // This entry takes the input as a message body, so it neither writes a file nor calls
        // Load(). No CArException is set on the archive and nothing here catches one, so the
        // reader has to get through a body that ends early without throwing.
        CPropAttendanceEvent* t = CPropAttendanceEvent::GetInstance();
        t->Serialize(ar);
        for (int id : kIds) t->GetPropAttendanceEvent(id, id), t->GetPropAttendanceSerialDay(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropDevilDungeon>(d, n, "configure/propdevildungeon.dat");
        for (int id : kIds) {
            t->GetSlateInfo(id, id % 5);
            t->IsSlateInfoMaxLevel(id, id);
            t->CanSelectMtrlSlateItem(id, id, id % 5, id);
            t->GetSlateSynthesisItem(id, id);
        }
        // The zone list of message 3038 from the same bytes.
        CAr ar(const_cast<uint8_t*>(d), static_cast<unsigned>(n), 1);
        // This runs after the lookups, which therefore see the table before this body is read into
        // it. The const cast above is there only to fit the archive's constructor: libFuzzer
        // requires the input to stay unchanged, so the reader must not write through it.
        t->SerializeClient(ar);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropEmoji>(d, n, "configure/propemoji.dat");
        // The text holds the emoji's first code once in brackets and once bare: a code "x" gives
        // "a (x) x". The code is taken without a check, which relies on the loaded table listing
        // no emoji without one.
        for (const PropEmojiInfo* e : t->GetEmojiInfo()) t->SetEmoji("a (" + e->codes[0] + ") " + e->codes[0]);
        // The emoji manager is a singleton too and outlives this call, so it is cleared before the
        // next input.
        CEmojiManager::GetInstance()->ClearEmojiData();
    }},
    {[](const uint8_t* d, size_t n) {
        Load<CPropLevelReward>(d, n, "configure/proplevelreward.dat")->IsReddotEnable();
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropLevelPackage>(d, n, "configure/proplevelpackage.dat");
        for (int id : kIds) t->GetPropLevelPackage(id, id % 3);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCharacteristic>(d, n, "configure/propcharacteristic.dat");
        for (int id : kIds) t->GetPropCharacteristic(id, id % 4);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropPunitiveForce>(d, n, "configure/proppunitiveforce.dat");
        // The force data is handed on unchecked, so the static reward lookup must also take the
        // answer for an unknown id, along with an index of -1.
        for (int id : kIds) CPropPunitiveForce::GetPunitiveClearReward(t->GetPunitiveForceData(id), id % 4);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropSpecialDungeon>(d, n, "configure/propspecialdungeon.dat");
        for (int id : kIds) t->GetPropData(id), t->IsEnterLevel(id, id), t->GetRewardNum(id, id);
    }},
    {[](const uint8_t* d, size_t n) { Load<CPropVirtualDungeon>(d, n, "configure/propvirtualdungeon.dat"); }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropPet>(d, n, "configure/proppet.dat");
        for (int id : kIds) t->GetPetData(id), t->GetPetCollectionData(id), t->GetPetCompose(id);
        // The filter keeps even ids. Comparing with 0 is right for negative ids as well: -1 % 2 is
        // -1, so -1 is refused.
        t->GetPetCollectionFilterList(2, [](int id) { return id % 2 == 0; });
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropGameNotice>(d, n, "configure/propgamenotice.dat");
        for (int id : kIds) t->GetData(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropRaceMission>(d, n, "configure/propracemission.dat");
        for (int id : kIds) t->GetRaceMission(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropLabyrinth>(d, n, "configure/proplabyrinth.dat");
        for (int id : kIds) t->GetSummary(id), t->GetLabyrinth(id), t->GetReward(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropTransform>(d, n, "configure/proptransform.dat");
        for (int id : kIds) t->GetAt(id), t->GetPropTransformItemId(static_cast<unsigned>(id)), t->GetCollectionAt(id);
        // This filter accepts everything, so the predicate itself removes nothing from the list.
        t->GetCollectionFilterList(1, [](int) { return true; });
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropEventPopUp>(d, n, "configure/propeventpopup.dat");
        for (int id : kIds) t->GetInfo(id), t->GetSupportProp(id), t->GetCampaignName(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropBibleWar>(d, n, "configure/propbiblewar.dat");
        for (int id : kIds) {
            t->GetPropBibleSetting(static_cast<unsigned>(id));
            t->GetBibleFindAttrIndex(id % 3, static_cast<unsigned>(id));
        }
        t->IsDebuff();
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropFiveBattleMatch>(d, n, "configure/propfivebattlematch.dat");
        for (int id : kIds) t->GetMatchInfo(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropDailyEvent>(d, n, "configure/propdailyevent.dat");
        // The list is declared outside the loop and not cleared between rounds, so GetSortCategory
        // may be handed one that already has entries.
        std::vector<int> ids;
        for (int id : kIds) t->GetPropDailyEventType(id), t->GetPropBtn(id), t->GetSortCategory(id, ids);
        t->IsAllClear();
    }},
    {[](const uint8_t* d, size_t n) {
        // The charge events of message 2880 and the owned packages of the login record.
        CAr charge(const_cast<uint8_t*>(d), static_cast<unsigned>(n), 1);
        // Each of the two readers gets its own archive starting at the first body byte, so how far
        // this one reads does not shift what the packages are read from.
        CPropChargeEvent::GetInstance()->SerializeClient(charge);
        CAr packages(const_cast<uint8_t*>(d), static_cast<unsigned>(n), 1);
        CPackageCashItemMgr::GetInstance()->SerializeClient(packages);
        CPackageCashItemMgr::GetInstance()->GetBankPackCount();
    }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without this an empty input would read data[0] out of bounds, and size - 1 below would wrap
    // round to a huge length.
    if (size == 0) return 0;
    const size_t kind = data[0] % (sizeof kTables / sizeof kTables[0]);
    // A one-byte input is valid and gives an empty body: the length is 0 and the pointer stands
    // one past the end, so an entry must not read through it without looking at the length.
    kTables[kind].run(data + 1, size - 1);
    return 0;
}
