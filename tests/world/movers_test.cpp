// Movers, players, dropped items and the zone packet: each record read back field by field from the
// bytes the server's writers lay out, ending exactly where the record ends; the zone packet's framing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>

#include "combat/AIAutoHunt.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "event/AttendanceMgr.h"
#include "features/PropAttendanceEvent.h"
#include "growth/AchievementMgr.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "hud/SkillShortcut.h"
#include "messages/NetGame.h"
#include "pvp/AgitWarManager.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleMatchMgr.h"
#include "quest/DailyMission.h"
#include "quest/QuestManager.h"
#include "render/ModelManager2D.h"
#include "shop/CashShopSpecial.h"
#include "shop/CoinItemManager.h"
#include "shop/PackageCashItemMgr.h"
#include "social/ChatManager.h"
#include "social/Friends.h"
#include "social/Ranking.h"
#include "support/HostScene.h"
#include "support/SpriteDatWriter.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/Label.h"
#include "world/AttrMask.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/Siege.h"
#include "world/SpecialObj2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// The same numbers name the rows written into the mover table by SetUp and the index field of the
// records built in the tests, so a record with index 10 belongs to the "Slime" row of race 2.
// Changing one here changes both sides together.
constexpr uint16_t kPlayerIndex = 1, kSlime = 10, kBandit = 11, kElder = 20;

// Builds one row of the mover table. The text parameter has no name and is not used: it only makes
// the calls in SetUp readable. The row carries a name id equal to its own index instead, the same
// number under which SetUp lists the text, so the two lists must keep their indices in step.
umbtest::MoverRecord MoverProp(int index, const std::string&, unsigned char race, bool parts) {
    umbtest::MoverRecord record;
    record.prop.index = index;
    record.prop.race = race;
    record.prop.partsModel = parts;
    // The attribute test sends a speed of 90, different from this 100, so its check can tell the
    // value that came with the record from the one that came with the table.
    record.prop.moveSpeed = 100;
    record.prop.attrValue8 = 50;
    record.ids.name = static_cast<uint32_t>(index);
    return record;
}

// A resource root with a mover table, and an active zone of 960 x 720.
class MoverTest : public ::testing::Test {
protected:
    // Prepares everything a record needs in order of dependence: the resource root, the two tables
    // read through it, the zone, the world's pointer to that zone, and last the id manager and the
    // packet handlers. The ASSERT lines leave SetUp on the first failure, and googletest then
    // skips the test body but still runs TearDown.
    void SetUp() override {
        // Both Load calls below use names relative to this root, so the path has to be set before
        // either table is loaded, and the files are written into the temporary directory under the
        // same relative names.
        SetResourcePath(m_dir.path().c_str());
        m_dir.write("configure/propmover.dat",
                    BuildMoverFile({{0xFF, kPlayerIndex, "Player"},
                                    {0xFF, kSlime, "Slime"},
                                    {0xFF, kBandit, "Bandit"},
                                    {0xFF, kElder, "Elder"}},
                                   {MoverProp(kPlayerIndex, "Player", 1, true), MoverProp(kSlime, "Slime", 2, false),
                                    MoverProp(kBandit, "Bandit", 15, false), MoverProp(kElder, "Elder", 2, false)},
                                   32));
        CPropMover* movers = CPropMover::GetInstance();
        movers->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(movers->Load());
        // Model types: 4 items, 5 monsters and NPCs, 6 players (movers too).
        SpriteDatSpec catalogue;
        // Slots are counted from 0 and the highest type index used below is 6, so seven are needed
        // to hold it.
        catalogue.typeSlots = 7;
        // The tuple is slot index, object type and name. Slots 5 and 6 share object type 5, so
        // monsters and players differ by slot but belong to the same kind of object, which is what
        // the destroying test relies on when it counts both in one list.
        for (auto [index, objType, name] :
             {std::tuple{4, 4, "item"}, std::tuple{5, 5, "mon"}, std::tuple{6, 5, "pc"}}) {
            SpriteDatType type;
            type.nameId = catalogue.Text(name);
            type.index = static_cast<uint16_t>(index);
            type.objType = static_cast<uint8_t>(objType);
            catalogue.types.push_back(type);
        }
        m_dir.write("configure/sprite.dat", BuildSpriteDat(catalogue));
        CModelManager2D* models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        const std::string zone = BuildZoneFile(ZoneFileSpec());
        ASSERT_TRUE(m_zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(zone.data()),
                                         static_cast<unsigned>(zone.size()), "base"));
        m_zone.Build();
        // The world is given the address of a fixture member, not a zone of its own. TearDown
        // therefore has to do away with the world before the fixture, and m_zone with it, is
        // destroyed.
        CWorld::GetInstance()->SetActZone(&m_zone);
        // The call is made for its side effect of creating the manager: Obj() below looks at the
        // instance pointer directly and would answer nullptr for every id while there is none.
        CIdMgr::GetInstance();
        // Sets the game's message handling up before a test delivers a packet through
        // ZonePacket().
        NetGame().AddMessage();
    }
    // Empties the zone first, while the world and the model manager still exist, and then destroys
    // the singletons one by one so that the next test builds its own. It also runs when SetUp gave
    // up half-way, so these calls have to bear a partly prepared fixture.
    void TearDown() override {
        m_zone.Reset();
        CWorld::DestroyInstance();
        CModelManager2D::DestroyInstance();
        CPropManager::DestroyInstance();
    }

    // Uses EXPECT, not ASSERT, so a packet that throws is reported and the test goes on to show
    // which objects were made before that point.
    static void ZonePacket(const Bytes& body) { EXPECT_TRUE(DeliverZonePacket(body)) << "the zone packet threw"; }
    // Looks an id up without creating the manager as a side effect. A missing manager and an
    // unknown id both come back as nullptr, so a test that expects an object must assert on the
    // pointer before using it.
    static CObj2D* Obj(unsigned id) {
        CIdMgr* ids = CIdMgr::m_pInstance;
        return ids ? ids->GetObj(id) : nullptr;
    }
    // Runs the zone in steps of 0.05 s; Frames(0.1f), for example, makes two. Deletion follows the
    // update within each step, so an object that the update marks as finished is taken out in the
    // same step and the object count can be checked right after the call.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            m_zone.Update(0.05f);
            m_zone.UpdateDeletion();
        }
    }

    TempDir m_dir;
    CZone2D m_zone;
};

// One record as written, together with what must be found in the object that read it. The bytes
// are built before the loop runs; the check is called after the read, with an object whose class
// was chosen by the first byte.
struct RoundTrip {
    const char* name;
    Bytes bytes;
    std::function<void(CObj2D*)> check;
};

// Reads a record as the zone packet does and says whether it ended exactly at the record's end.
// Where the login record's reading stops: nowhere, every block of its tail has its reader.
constexpr const char* kFirstUnreadBlock = "";

// Reads one object's bytes in the order of the given record code: 770 hands the whole body to
// SerializeClient, any other code reads the surroundings, the command and then the name. It
// answers true only if nothing threw, no read ran short and the offset stands exactly at the end,
// so a reader that takes one byte too few fails just as one that takes too many.
bool ReadAsServerSent(CObj2D* obj, const Bytes& bytes, int recordCode) {
    // The archive wants a mutable pointer, hence the cast. It works on the caller's buffer, which
    // therefore has to outlive this function's reads.
    CAr ar(const_cast<uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
    CPacketException guard("round trip");
    // The archive is given the address of a local, so the guard is declared before the reads and
    // stays alive through the whole try block.
    ar.SetException(&guard);
    try {
        // The first byte is the type that the factory uses to choose the class. The object's own
        // readers start after it, so it has to be consumed here or every later field would be
        // shifted by one byte.
        ar.GetByte();
        if (recordCode == 770) {
            obj->SerializeClient(ar);
        } else {
            obj->SerializeAround(ar);
            // Movers have a command block between their surroundings and their name; a dropped
            // item is no mover and goes straight to the name. The cast decides this from the
            // object itself, so a table of cases can mix both kinds.
            if (auto* mover = dynamic_cast<CMover2D*>(obj)) mover->GetCommand()->SerializeCommand(ar);
            obj->SerializeAroundName(ar, 0);
        }
    } catch (CArException*) { return false; }
    // Running out of bytes may show as an exception or as a flag on the archive. Both are turned
    // into false here, so the callers need not know which one a given reader produced.
    if (ar.IsShortRead()) return false;
    return ar.GetOffset() == bytes.size();
}

// A login record whose tail was written by hand, and what its reading leaves.
struct LoginTailCase {
    const char* name;
    LoginRecord record;
    // The result expected of ReadAsServerSent: true for a record read to its last byte, false for
    // one that is refused or cut. The check runs in both cases, since a broken record must also
    // leave a known state behind.
    bool whole;
    std::function<void(CUser2D*)> check;
};

// Reads each case over the state `before` left; a whole record stops at the first block not read yet.
template <size_t N> void ReadLoginTailCases(const LoginRecord& before, const LoginTailCase (&cases)[N]) {
    // Every case gets its own pair of reads, so the cases do not depend on their order in the
    // table: whatever the previous case left in the managers is written over by `before` first.
    for (const LoginTailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A first player takes the `before` record, to fill the singletons with values that are
        // not empty. Without it a check for an empty list would pass even if the reader never
        // cleared anything. The deleter calls release() because the objects are reference counted
        // and must not be deleted directly.
        std::unique_ptr<CUser2D, void (*)(CUser2D*)> other(new CUser2D, [](CUser2D* u) { u->release(); });
        ASSERT_TRUE(ReadAsServerSent(other.get(), LoginBody(before), 770));
        // The case itself is read by a second, new player. What is stored on the player thus
        // starts from its defaults, while what is stored in the singletons starts from `before`;
        // the checks of the broken records depend on this difference.
        std::unique_ptr<CUser2D, void (*)(CUser2D*)> user(new CUser2D, [](CUser2D* u) { u->release(); });
        // Not an ASSERT: when the result is wrong, the check below still runs and shows how far
        // the reading came.
        EXPECT_EQ(ReadAsServerSent(user.get(), LoginBody(c.record), 770), c.whole);
        if (c.whole) { EXPECT_EQ(CUser2D::GetLoginStop(), kFirstUnreadBlock); }
        c.check(user.get());
    }
}

} // namespace

TEST_F(MoverTest, EveryRecordReadsBackFieldByFieldAndEndsWhereItsBytesEnd) {
    // The fullest monster record: each list has entries and neighbouring numbers differ, so two
    // fields read in the wrong order or with the wrong width show up as a wrong value and not
    // merely as a wrong end.
    MoverAroundRecord slime;
    slime.index = kSlime;
    // 0x05 sets bits 0 and 2 and leaves bit 1 clear. The check expects combat mode and the
    // preemptive strike on but invincibility off, which a reader that treats the flags as one yes
    // or no would miss.
    slime.x = 300, slime.z = 200, slime.dir = 6, slime.warSide = 2, slime.flags = 0x05;
    slime.characterKey = "Mon_Slime";
    slime.attr.hp = 40, slime.attr.maxHp = 80, slime.attr.level = 12, slime.attr.cls = 0;
    slime.buffs = {{7001, 30, 0x55}, {7002, 5, 0}};
    slime.quests = {{3, 4}, {5, 6}};
    // The default is hidden while the one entry below says visible, so the check can tell the
    // default from the entry's own value.
    slime.visibleDefault = false;
    slime.visibility = {{3, 4, 2, true}};
    slime.command.actions = {ActionRecord{8, 0, {{320, 210}}}};
    // The way point, the destination (320, 210) and the first path point (305, 202) are three
    // different places, because the mover keeps each of them apart and the check asks for them
    // separately.
    slime.command.wayX = 310, slime.command.wayZ = 205, slime.command.dir = 5, slime.command.moveStatus = 1;
    slime.command.head = 1, slime.command.path = {{305, 202}, {320, 210}};
    slime.name = "Green Slime";

    MoverAroundRecord elder;
    elder.index = kElder, elder.contentType = 2, elder.npcFunction = 3, elder.handlingType = 7;
    elder.x = 400, elder.z = 300, elder.characterKey = "npc_elder", elder.name = "Elder Rowan";
    // An action without any points: the reader has to accept an empty list and go on to the
    // direction and the move status that follow.
    elder.command.actions = {ActionRecord{10, 0, {}}};
    elder.command.dir = 9, elder.command.moveStatus = 2;

    MoverAroundRecord bandit;
    // The row for this index has race 15 in the mover table, while the record carries the content
    // type and the mark; the check for a bandit needs the record and the table to agree.
    bandit.index = kBandit, bandit.contentType = 3, bandit.bandit = true, bandit.banditMark = 4;
    bandit.x = 100, bandit.z = 100, bandit.name = "Road Bandit";

    MoverAroundRecord pet;
    pet.index = kSlime, pet.contentType = 6, pet.ownerId = 77, pet.aiKind = 0, pet.x = 50, pet.z = 60, pet.name = "Pup";

    MoverAroundRecord match;
    // This content type brings a group of fields that the other records do not have: guild name
    // and mark, title and its colour, and the transformation. The name comes after them, so it
    // also moves if one of them is misread.
    match.index = kSlime, match.contentType = 11, match.guildName = "Wolves", match.guildMark = 3, match.title = 9;
    match.titleColor = 0xFF00FF, match.transformId = 12, match.name = "Rival";

    UserAroundRecord other;
    other.index = kPlayerIndex, other.x = 500, other.z = 400, other.dir = 3, other.name = "Brann";
    // The eight bytes of this user id all differ, so a read that is cut to 32 bits or swaps its
    // halves cannot give the same number.
    other.userId = 0x1122334455667788ULL, other.userIdx = 4, other.partyId = 31, other.guildAuthority = 9;
    other.guildId = 900, other.guildMark = 5, other.guildName = "Night Owls", other.mantleColor = 2,
    other.siegeType = 1;
    // The values are chosen for their width and sign: -2 must come back negative, and 70000 does
    // not fit into 16 bits, whose largest value is 65535.
    other.flags = 0x05, other.ownerId = 0, other.fullSetEffect = -2, other.battleMatchAttrBase = 70000;
    other.battleFieldTeam = 2, other.persona = 6, other.partyInviteState = 1;
    other.attr.hp = 900, other.attr.maxHp = 1000, other.attr.cls = 1, other.attr.level = 45, other.attr.sex = 1;
    other.equipment = {{15, 0, 3, 0}};
    other.pet = 12, other.petTime = 60, other.tierGroup = 2, other.tierLevel = 3, other.wanted = true;
    other.transformId = 4, other.transformTime = 100;

    // The copy changes what makes a difference and keeps the rest. Mark 5 and the name "Night
    // Owls" remain set in it, yet the check expects -1 and an empty name: a guild id of 0 is
    // enough to mean no guild. A pet time of 0 likewise leaves the pet buff out.
    UserAroundRecord plain = other;
    plain.guildId = 0, plain.flags = 0x04, plain.petTime = 0, plain.name = "Cyd";

    ItemAroundRecord item;
    // The object's own index and the index of the dropped item are two fields that carry the same
    // value here, and both are checked after the read.
    item.index = 5000, item.x = 410, item.z = 320, item.owned = true, item.dropIndex = 5000, item.owner = 0x99;
    item.ownerParty = 31;

    LoginRecord login;
    login.index = kPlayerIndex, login.x = 480, login.z = 360, login.dir = 8, login.zone = 1, login.name = "Aria";
    login.combat = 1, login.userId = 0xABCDEF, login.fullSetEffect = 3, login.partyId = 31;
    // The guide flags are numbered through the bytes from the lowest bit up. 0x05 in byte 0 gives
    // flags 0 and 2, and 0x80 in byte 11 gives 11 * 8 + 7 = 95, the last flag of twelve bytes.
    login.guideStart[0] = 0x05, login.guideFinish[11] = 0x80;
    // The shift is done on a 64-bit one because the options are a 64-bit word. Bits 0, 1, 2 and 14
    // are set; of the two options checked, the avatar comes out shown and the legacy not hidden.
    login.options = (1ull << 14) | 7, login.chatLimit = 12.5;
    // The four filled slots each hold another kind of shortcut, and slot 19 holds a text. The
    // slots between them stay untouched, and slot 1 is later compared with an empty shortcut to
    // show that nothing slipped into a neighbour.
    login.shortcuts[0] = {2, 0, 0, ""};            // the normal attack
    login.shortcuts[3] = {1, 300, 0x01020304, ""}; // a potion
    login.shortcuts[15] = {3, 1234, 0, ""};        // the riding skill by item index
    login.shortcuts[19] = {4, 0, 0, "hello"};
    // The first friend uses ordinary values. The second has a name longer than is kept, negative
    // numbers and the opposite of most of the first one's flags, so a flag read from the wrong
    // byte shows in at least one of them.
    login.friends = {{0x51, "Bea", "", 40, 1, 3, 1002, false, true, false, false, false, 9000, 1700000000},
                     {0x52, std::string(70, 'n'), "Foe", 12, 0, 6, 0, true, false, true, true, true, -1, -2}};
    login.requests = {{"Cal", 0x61, 300, 7, 1, 5, 1234}};
    login.battleMatchAttrBase = 77, login.battleMatchWindow = 5, login.arenaValue1 = 1, login.weekReward = true;
    // 4000000000 lies above 2147483647, the largest signed 32-bit number, and would come back
    // negative from a signed read.
    login.arenaValue2 = 2, login.battleFieldApply = true, login.battleFieldReEnter = 4000000000u;
    login.agitStatus = 3, login.winGuilds = {{1, 0x9001, 2, "Owls"}, {3, 0x9002, 4, "Hawks"}};
    login.returnUser = true;
    // The list has the length that a mover's attribute set reports, 97. Entry 10 comes back as the
    // hit points; class, level, sex and promotion are fields of their own and not part of the
    // list.
    login.attrs = std::vector<float>(97, 0.0f);
    login.attrs[10] = 410, login.attrs[8] = 420, login.cls = 6, login.level = 48, login.sex = 1, login.promotion = 2;
    // The gold is larger than 4294967295, so it needs all of its 64 bits; the cash beside it is
    // checked as a small number.
    login.cash = 1500, login.gold = 9000000000ULL, login.soul = 12, login.tierValue = 3, login.sapphire = 4;
    login.mileage = 5, login.activeSkills = {{7001, 1}, {7010, 3}}, login.passiveSkills = {{7100, 0}};
    // Quest 1/1 done by its flag, 1/3 in progress with 2 kills, 2/5 held as done; 9/4 names a category
    // the record does not list.
    login.missions = {{7, 3, 0}, {9, 10, 1}};
    // The number after the category is a word of done flags that starts with quest 1: 0x1 means
    // that quest 1 of category 1 is done, which the check reads as status 3. Category 2 has no
    // flag set, so its quest 5 is done only because its own entry says 3.
    login.questCategories = {{1, 0x1}, {2, 0}};
    login.quests = {{1, 3, 1, {2, 0, 0, 0}, 0}, {2, 5, 3, {}, 0}, {9, 4, 1, {}, 0}};
    login.autoHuntFlags = 0x11, login.autoHuntHp = 40;

    // Starts from the full login record and replaces every value that the check looks at.
    // Otherwise a bot reader that kept the numbers of the login read before it, such as level 48
    // or 410 hit points, might pass unnoticed.
    LoginRecord bot = login;
    bot.authorization = 1, bot.attrs = std::vector<float>(97, 0.0f);
    bot.friends.clear(), bot.requests.clear(), bot.winGuilds.clear();
    // The experience needs more than 32 bits. The quest below is moved to category 4, which the
    // other logins do not list, so finding it proves that this record's quests were read.
    bot.attrs[10] = 321, bot.attrs[8] = 500, bot.cls = 2, bot.level = 33, bot.exp = 123456789012ULL, bot.sex = 1;
    bot.promotion = 2, bot.alignment = -5, bot.closing = 9;
    bot.questCategories = {{4, 0}}, bot.quests = {{4, 2, 2, {5, 0, 0, 0}, 0}};

    const RoundTrip cases[] = {
        {"monster walking its path", MoverAroundBody(slime),
         [](CObj2D* o) {
             // The cast is not checked at run time. It relies on the type byte in front of the
             // record having made the factory build this very class; the same holds for the casts
             // in the other checks.
             auto* m = static_cast<CMover2D*>(o);
             EXPECT_EQ(m->GetIndex(), kSlime);
             EXPECT_EQ(m->GetPrimaryIndex(), kSlime);
             EXPECT_EQ(m->GetPosition(), CVector3(300, 0, 200));
             EXPECT_TRUE(m->IsMonster());
             EXPECT_EQ(m->GetAgitSide(), 2);
             EXPECT_TRUE(m->IsCombatMode());
             EXPECT_FALSE(m->IsInvincible());
             EXPECT_TRUE(m->IsPreemptiveStrike());
             EXPECT_EQ(m->GetCharacterKey(), "mon_slime") << "the character key lower-cased, the sprite key as sent";
             EXPECT_EQ(m->GetSpriteKey(), "Mon_Slime");
             EXPECT_EQ(m->GetAttr()->GetHP(), 40);
             EXPECT_EQ(m->GetAttr()->GetMaxHP(), 80);
             EXPECT_EQ(m->GetLevel(), 12);
             // An ASSERT inside one of these functions leaves that function alone, not the test:
             // the next case still runs. It stands before the indexing because a list that is too
             // short would otherwise be read past its end.
             ASSERT_EQ(m->GetBuff()->Getlength(), 2);
             EXPECT_EQ(m->GetBuff()->GetItemAt(0), 7001);
             EXPECT_EQ(m->GetBuff()->GetBuffVector()[0].GetDuration(), 30.0f);
             EXPECT_EQ(m->GetBuff()->GetBuffVector()[0].GetKey(), 0x55u);
             EXPECT_EQ(m->GetBuff()->GetItemAt(1), 7002);
             ASSERT_EQ(m->GetQuestIds().size(), 2u);
             EXPECT_EQ(m->GetQuestIds()[1], QuestId(5, 6));
             EXPECT_FALSE(m->IsQuestVisibleDefault());
             ASSERT_EQ(m->GetQuestVisible().size(), 1u);
             EXPECT_EQ(m->GetQuestVisible()[0].nMinStatus, 2);
             EXPECT_TRUE(m->GetQuestVisible()[0].bVisible);
             ASSERT_EQ(m->GetCommand()->GetActionCount(), 1);
             EXPECT_EQ(m->GetCommand()->GetPrimaryActionType(), 8);
             EXPECT_EQ(m->GetDst(), CVector3(320, 0, 210));
             EXPECT_EQ(m->GetWayPoint(), CVector3(310, 0, 205));
             EXPECT_EQ(m->GetMoveStatus(), 1);
             // The path points are stored from the head index onwards. With head 1 and two points
             // they lie at 1 and 2, so the tail is 3, one past the last, and entry 2 is the second
             // point (320, 210).
             EXPECT_EQ(m->GetPath()->GetHead(), 1);
             EXPECT_EQ(m->GetPath()->GetTail(), 3);
             EXPECT_EQ(m->GetPath()->GetAt(2), CVector3(320, 0, 210));
             EXPECT_EQ(m->GetName(true), "Green Slime");
         }},
        {"NPC turning by angle", MoverAroundBody(elder),
         [](CObj2D* o) {
             auto* m = static_cast<CMover2D*>(o);
             EXPECT_TRUE(m->IsPeaceful());
             EXPECT_EQ(m->GetNpcFunction(), 3);
             EXPECT_EQ(m->GetHandlingType(), 7);
             EXPECT_EQ(m->GetCommand()->GetPrimaryActionType(), 10);
             EXPECT_EQ(m->GetMoveStatus(), 2);
             EXPECT_EQ(m->GetName(true), "Elder Rowan");
         }},
        {"bandit", MoverAroundBody(bandit),
         [](CObj2D* o) {
             auto* m = static_cast<CMover2D*>(o);
             EXPECT_TRUE(m->IsBandit()) << "record race 15";
             EXPECT_EQ(m->GetBanditMark(), 4);
             EXPECT_EQ(m->GetName(true), "Road Bandit") << "the name part follows the record's name";
         }},
        {"pet with its owner", MoverAroundBody(pet),
         [](CObj2D* o) {
             auto* m = static_cast<CMover2D*>(o);
             EXPECT_TRUE(m->IsPet());
             EXPECT_EQ(m->GetOwnerId(), 77u);
         }},
        {"battle-match character", MoverAroundBody(match),
         [](CObj2D* o) {
             auto* m = static_cast<CMover2D*>(o);
             EXPECT_TRUE(m->IsBattleMatchChar());
             EXPECT_EQ(m->GetBattleGuildName(), "Wolves");
             EXPECT_EQ(m->GetGuildMarkIndex(), 3);
             EXPECT_EQ(m->GetTitle(), 9);
             EXPECT_EQ(m->GetTitleColor(), 0xFF00FF);
             EXPECT_EQ(m->GetTransFormId(), 12);
         }},
        {"another player in a guild", UserAroundBody(other),
         [](CObj2D* o) {
             auto* u = static_cast<CUser2D*>(o);
             EXPECT_EQ(u->GetName(true), "Brann");
             EXPECT_EQ(u->GetUserId(), 0x1122334455667788ULL);
             EXPECT_EQ(u->GetUserIdx(), 4);
             EXPECT_EQ(u->GetPartyId(), 31);
             EXPECT_TRUE(u->IsGuildLeader());
             EXPECT_EQ(u->GetUserGuildMark(), 5);
             EXPECT_EQ(u->GetUserGuildName(), "Night Owls");
             EXPECT_EQ(u->GetGuildMantleColor(), 2);
             EXPECT_EQ(u->GetSiegeType(), 1);
             EXPECT_FALSE(u->IsCombatMode()) << "bit 0 is read and dropped";
             EXPECT_TRUE(u->IsPVPMode());
             EXPECT_EQ(u->GetFullSetItemEffect(), -2);
             EXPECT_EQ(u->GetBattleMatchAttrBase(), 70000);
             EXPECT_EQ(u->GetBattleFieldTeam(), 2);
             EXPECT_EQ(u->GetPersona(), 6);
             EXPECT_EQ(u->GetPartyInviteState(), 1);
             EXPECT_EQ(u->GetAttr()->GetHP(), 900);
             EXPECT_EQ(u->GetClass(), 1);
             EXPECT_EQ(u->GetLevel(), 45);
             EXPECT_EQ(u->GetSex(), 1);
             // This is the size of the equipment pack, 25 places, and not the number of items
             // worn; the record lists a single one.
             EXPECT_EQ(u->GetEquipment()->GetPackSize(), 25);
             EXPECT_EQ(u->GetSummonPet(), 12);
             EXPECT_NE(u->GetBuff()->Find(CUser2D::kPetBuff, 0), nullptr) << "a positive pet time adds the pet buff";
             EXPECT_EQ(u->GetTierLevel().GetGroup(), 2);
             EXPECT_EQ(u->GetTierLevel().GetLevel(), 3);
             EXPECT_TRUE(u->IsTierWanted());
             EXPECT_EQ(u->GetTransFormId(), 4);
         }},
        {"another player without a guild", UserAroundBody(plain),
         [](CObj2D* o) {
             auto* u = static_cast<CUser2D*>(o);
             // -1 is the value for "no mark", since 0 could be a mark of its own. The mantle
             // colour works the same way.
             EXPECT_EQ(u->GetUserGuildMark(), -1);
             EXPECT_EQ(u->GetGuildMantleColor(), -1);
             EXPECT_EQ(u->GetUserGuildName(), "");
             EXPECT_TRUE(u->IsPVPMode());
             EXPECT_FALSE(u->IsShowAvatar());
             EXPECT_FALSE(u->IsHideLegacy());
             EXPECT_EQ(u->GetBuff()->Find(CUser2D::kPetBuff, 0), nullptr);
         }},
        {"owned drop", ItemAroundBody(item),
         [](CObj2D* o) {
             auto* i = static_cast<CItemRes2D*>(o);
             EXPECT_EQ(i->GetIndex(), 5000);
             EXPECT_EQ(i->GetPosition(), CVector3(410, 0, 320));
             EXPECT_TRUE(i->IsOwnedDrop());
             EXPECT_EQ(i->GetDropItemIndex(), 5000u);
             EXPECT_EQ(i->GetOwner(), 0x99u);
             EXPECT_EQ(i->GetOwnerParty(), 31);
         }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // The class is made from the record's first byte, as the type alone decides it. The
        // pointer releases its object instead of deleting it, because the object counts its
        // references.
        std::unique_ptr<CObj2D, void (*)(CObj2D*)> obj(CFactory::CreateObj(c.bytes[0]),
                                                       [](CObj2D* o) { o->release(); });
        // This ASSERT stands in the test body and ends the whole test: without an object there is
        // nothing to read into, and the following cases are not tried.
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(ReadAsServerSent(obj.get(), c.bytes, 771)) << "the record ends exactly at its last byte";
        c.check(obj.get());
    }

    // A guild member's record carries the guild block before the guide flags; the rest reads on.
    LoginRecord member = login;
    // An id beyond 32 bits, used again below as the declarer of the war, so a shortened read fails
    // on the player and on the guild alike. The authority 9 is the same that marks the leaders in
    // the member list.
    member.guildId = 0x7700000001ULL, member.guildAuthority = 9;
    LoginRecord::Guild& guild = member.guild;
    guild.name = "Owls", guild.notice = "hoot", guild.introduction = "night", guild.warName = "Hawks";
    guild.bandKey = "band", guild.level = 3, guild.mark = 12, guild.mantle = 4, guild.bankGold = 5000;
    guild.contribution = 600, guild.rank = 2, guild.seals = 70, guild.territoryOwner = 1, guild.pushAlarm = 2;
    guild.warEnemy = 0x9002, guild.warDeclarer = 0x7700000001ULL, guild.warEnded = true, guild.warTime = 3600;
    guild.freeJoin = true, guild.rename = true, guild.mayEnterTerritoryWar = true;
    // The number 17 differs on purpose from the three members listed below: the siege count is a
    // field of its own and must not be taken from the length of that list.
    guild.siegeMembers = 17;
    guild.hallZone = 2001, guild.hallExpire = 86400, guild.hallPoints = 9, guild.prevAttendance = 4;
    // The second attendee is the player's own user id from the login record. Nothing in the record
    // says outright that the player attended today: the flag has to be worked out by finding that
    // id in this list.
    guild.attendedPrevious = true, guild.attendees = {0x51, 0xABCDEF};
    guild.territories = {{5, 1}, {6, 2}, {5, 9}};                            // 5 again: the first count stays
    guild.dungeons = {{1, 2, false, 0}, {3, 1, true, 50}, {1, 4, false, 7}}; // 1 again: the last entry
    // The sixth field is the guild authority: 9 for Aria and Cyd, 8 for Bea. Two leaders are
    // listed to settle which of them wins; Bea is the one expected among the sub-leaders.
    guild.members = {{0xABCDEF, "Aria", 48, 6, true, 9, 1, 900, 80, true, 30, 1, 2, 3, 0, 4500},
                     {0x51, "Bea", 40, 3, false, 8, 1002, 100, 10, false, 5, 0, 1, 1, 95, 3000},
                     {0x52, "Cyd", 12, 2, true, 9, 1, 1, 1, false, 0, 1, 0, 0, 0, 100}};

    // A login case also names the block at which the reader says it stopped. That name is compared
    // in addition to the true or false of the read, because a bot's reading names another block
    // than a player's.
    struct Login {
        const char* name;
        LoginRecord record;
        std::string stop;
        std::function<void(CUser2D*)> check;
    };
    // These cases are read one after another into the same singletons, without a filled state in
    // between as in the later tests. A check may therefore use only what its own record sets or
    // what the loop clears beforehand.
    const Login logins[] = {
        {"full body without a guild", login, kFirstUnreadBlock,
         [](CUser2D* u) {
             // The daily missions, the quests and the auto-hunt settings after the skills.
             const std::vector<DailyMission>& missions = *CDailyMission::GetInstance()->GetDailyMissions();
             ASSERT_EQ(missions.size(), 2u);
             EXPECT_EQ(missions[1].id, 9);
             EXPECT_EQ(missions[1].progress, 10);
             EXPECT_EQ(missions[1].state, 1);
             CQuestManager* quests = CQuestManager::GetInstance();
             // Three quests were sent but two categories: the count follows the categories that
             // are listed, and the quest of category 9 does not add one.
             EXPECT_EQ(quests->GetCategoryCount(), 2);
             EXPECT_EQ(quests->GetStatus(1, 1), 3);
             EXPECT_EQ(quests->GetStatus(1, 3), 1);
             ASSERT_NE(quests->FindQuest(1, 3), nullptr);
             EXPECT_EQ(quests->FindQuest(1, 3)->GetKillCount(), 2);
             EXPECT_EQ(quests->GetStatus(2, 5), 3);
             EXPECT_EQ(quests->FindQuest(9, 4), nullptr) << "its category is not listed";
             EXPECT_EQ(CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()->m_dwFlags, 0x11u);
             EXPECT_EQ(CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()->m_nHpPercent, 40);
             EXPECT_EQ(u->GetAuthorization(), 0);
             EXPECT_FALSE(u->IsBotMode());
             EXPECT_EQ(u->GetPosition(), CVector3(480, 0, 360));
             EXPECT_EQ(u->GetDirection(), 8);
             EXPECT_EQ(u->GetZoneIdNormal(), 1);
             EXPECT_EQ(u->GetName(true), "Aria");
             EXPECT_FALSE(u->IsCombatMode()) << "the combat byte never turns combat on";
             EXPECT_EQ(u->GetUserId(), 0xABCDEFu);
             EXPECT_EQ(u->GetFullSetItemEffect(), 3);
             EXPECT_EQ(u->GetPartyId(), 31);
             EXPECT_TRUE(CUser2D::m_guideStart.GetAt(0));
             EXPECT_TRUE(CUser2D::m_guideStart.GetAt(2));
             EXPECT_FALSE(CUser2D::m_guideStart.GetAt(1));
             EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(95));
             EXPECT_TRUE(u->IsShowAvatar());
             EXPECT_FALSE(u->IsHideLegacy());
             EXPECT_EQ(u->GetChatLimitTime(), 12.5);
             // The remaining time is measured against a running clock, so it is compared with half
             // a second of room. The value on the player, one line above, is the number as sent
             // and is compared exactly.
             EXPECT_NEAR(CChatManager::GetInstance()->GetChatLimitRemaining(), 12.5, 0.5) << "the chat ban runs";
             CShortcutManager* slots = CShortcutManager::GetInstance();
             EXPECT_EQ(*slots->GetAt(0), (CShortcut{2, 0, 0, ""}));
             EXPECT_EQ(*slots->GetAt(3), (CShortcut{1, 300, 0x01020304, ""}));
             // The riding slot is the one the record fills as number 15, and the constant must
             // stay equal to that position in the list that is sent.
             EXPECT_EQ(*slots->GetAt(CShortcutManager::kRidingSlot), (CShortcut{3, 1234, 0, ""}));
             EXPECT_EQ(*slots->GetAt(19), (CShortcut{4, 0, 0, "hello"}));
             EXPECT_EQ(*slots->GetAt(1), CShortcut{});
             // The wallet and the skill lists follow the attributes, the packs and the buffs.
             CWallet* wallet = CWallet::GetInstance();
             EXPECT_EQ(wallet->GetCash(), 1500u);
             EXPECT_EQ(wallet->GetGold(), 9000000000ULL);
             EXPECT_EQ(wallet->GetMileage(), 5u);
             ASSERT_EQ(u->GetSkill()->GetActiveLength(), 2);
             EXPECT_EQ(u->GetSkill()->GetActiveSkill(1)->GetBaseIndex(), 7010);
             EXPECT_EQ(u->GetSkill()->GetActiveSkill(1)->GetLevel(), 3);
             EXPECT_EQ(u->GetSkill()->GetPassiveLength(), 1);
             // One size per pack, in the order in which the container numbers its seven bags. The
             // packs stand between the attributes and the wallet, so the loop also shows that the
             // reader got through all of them.
             const int sizes[] = {25, 144, 72, 60, 60, 14, 20};
             for (int pack = 0; pack < 7; ++pack)
                 EXPECT_EQ(u->GetContainer()->GetBag(pack)->GetPackSize(), sizes[pack]);
             // The friends block, field by field; a name is kept to 63 bytes.
             const std::vector<CFriends::Friend>& friends = CFriends::GetInstance()->GetFriendList();
             ASSERT_EQ(friends.size(), 2u);
             EXPECT_EQ(friends[0].nId, 0x51u);
             EXPECT_EQ(friends[0].strName, "Bea");
             EXPECT_EQ(friends[0].nLevel, 40);
             EXPECT_EQ(friends[0].nPortraitFlag, 1);
             EXPECT_EQ(friends[0].nClass, 3);
             EXPECT_EQ(friends[0].nZoneId, 1002u);
             EXPECT_TRUE(friends[0].bOnline);
             EXPECT_FALSE(friends[0].bEnemy);
             EXPECT_EQ(friends[0].nBattleValue, 9000);
             EXPECT_EQ(friends[0].tLastConnect, 1700000000);
             // Sent with 70 letters. The reader has to step over all 70 in the bytes but keep 63
             // of them; the alias after the name comes out right only if it does both.
             EXPECT_EQ(friends[1].strName, std::string(63, 'n'));
             EXPECT_EQ(friends[1].strAlias, "Foe");
             EXPECT_TRUE(friends[1].bMercenary && friends[1].bMercenaryOnly && friends[1].bEnemy &&
                         friends[1].bReserved);
             EXPECT_FALSE(friends[1].bOnline);
             EXPECT_EQ(friends[1].nBattleValue, -1);
             EXPECT_EQ(friends[1].tLastConnect, -2);
             const auto& requests = CFriends::GetInstance()->GetRequireList();
             ASSERT_EQ(requests.size(), 1u);
             EXPECT_EQ(requests[0].strName, "Cal");
             EXPECT_EQ(requests[0].nId, 0x61u);
             EXPECT_EQ(requests[0].nLevel, 300);
             EXPECT_EQ(requests[0].nClass, 7);
             EXPECT_EQ(requests[0].nPortraitFlag, 1);
             EXPECT_EQ(requests[0].nExtra64, 5);
             EXPECT_EQ(requests[0].nBattlePower, 1234);
             // Battle match, battlefield, territory war and the returning flag.
             EXPECT_EQ(u->GetBattleMatchAttrBase(), 77);
             EXPECT_EQ(g_BattleMatchMgr.GetWindowValue(), 5);
             EXPECT_TRUE(g_BattleFieldManager.IsApply());
             EXPECT_EQ(g_BattleFieldManager.GetReEnter(), 4000000000u);
             CAgitWarManager* agit = CAgitWarManager::GetInstance();
             EXPECT_EQ(agit->GetStatus(), 3);
             const std::vector<CAgitWinGuild> holders = agit->GetAgitWinGuilds();
             // The check looks at the second entry, because its fields can only be right if the
             // first one, with a name of variable length, was read to its end.
             ASSERT_EQ(holders.size(), 2u);
             EXPECT_EQ(holders[1].nValueA, 3);
             EXPECT_EQ(holders[1].idGuild, 0x9002u);
             EXPECT_EQ(holders[1].nValueB, 4);
             EXPECT_EQ(holders[1].strName, "Hawks");
             EXPECT_TRUE(u->IsReturnUser());
             // The player's own attributes: class, and so race, level, sex, promotion, hit points.
             EXPECT_EQ(u->GetClass(), 6);
             EXPECT_EQ(u->GetLevel(), 48);
             EXPECT_EQ(u->GetSex(), 1);
             EXPECT_EQ(u->GetPromotion(), 2);
             EXPECT_EQ(u->GetAttr()->GetHP(), 410);
             // Attribute 8 is read by number and differs from the 410 of the hit points, which
             // tells the two entries of the list apart.
             EXPECT_EQ(u->GetAttr()->GetValue(8), 420);
         }},
        {"full body of a guild member", member, kFirstUnreadBlock,
         [](CUser2D* u) {
             EXPECT_EQ(u->GetGuildId(), 0x7700000001ULL);
             EXPECT_EQ(u->GetUserGuildName(), "Owls");
             EXPECT_EQ(u->GetUserGuildMark(), 12);
             EXPECT_EQ(u->GetGuildMantleColor(), 4);
             // What follows the block: guide flags, options, shortcuts, packs, wallet, skills.
             EXPECT_TRUE(CUser2D::m_guideStart.GetAt(0));
             EXPECT_EQ(u->GetChatLimitTime(), 12.5);
             CShortcutManager* slots = CShortcutManager::GetInstance();
             EXPECT_EQ(*slots->GetAt(3), (CShortcut{1, 300, 0x01020304, ""}));
             EXPECT_EQ(*slots->GetAt(19), (CShortcut{4, 0, 0, "hello"}));
             const int sizes[] = {25, 144, 72, 60, 60, 14, 20};
             for (int pack = 0; pack < 7; ++pack)
                 EXPECT_EQ(u->GetContainer()->GetBag(pack)->GetPackSize(), sizes[pack]);
             EXPECT_EQ(CWallet::GetInstance()->GetGold(), 9000000000ULL);
             EXPECT_EQ(u->GetSkill()->GetActiveLength(), 2);
             EXPECT_EQ(u->GetLevel(), 48);
             // The guild's record, field by field.
             const CGuild* g = CGuild::GetInstance();
             // The guild block fills the guild singleton, while the player keeps a copy of the id,
             // name, mark and mantle colour that were checked above. Both have to agree with the
             // same record.
             EXPECT_EQ(g->m_nGuildId, 0x7700000001ULL);
             EXPECT_EQ(g->m_strName, "Owls");
             EXPECT_EQ(g->m_strNotice, "hoot");
             EXPECT_EQ(g->m_strIntroduction, "night");
             EXPECT_EQ(g->m_nLevel, 3);
             EXPECT_EQ(g->m_nBankGold, 5000u);
             EXPECT_EQ(g->m_nContribution, 600u);
             EXPECT_EQ(g->m_nGuildRank, 2);
             EXPECT_EQ(g->m_nSeal, 70u);
             EXPECT_TRUE(g->IsTarritoryOwn());
             EXPECT_TRUE(g->IsWarGuild(0x9002));
             EXPECT_EQ(g->m_idWarDeclarer, 0x7700000001ULL);
             EXPECT_EQ(g->m_strWarGuildName, "Hawks");
             EXPECT_TRUE(g->m_bWarEnd);
             EXPECT_EQ(g->m_nWarTime, 3600);
             EXPECT_EQ(g->m_nPushAlarm, 2);
             EXPECT_EQ(g->m_strBandKey, "band");
             EXPECT_TRUE(g->m_bFreeJoin);
             EXPECT_TRUE(g->m_bNameChange);
             EXPECT_EQ(g->m_nHallZone, 2001u);
             EXPECT_EQ(g->m_nHallExpire, 86400);
             EXPECT_EQ(g->m_nHallPoint, 9u);
             EXPECT_EQ(g->m_nPrevAttendCount, 4);
             EXPECT_TRUE(g->m_bPrevAttend);
             EXPECT_TRUE(g->m_bTodayAttend) << "the player is among today's attendees";
             EXPECT_EQ(g->m_vecTodayAttend, (std::vector<uint64_t>{0x51, 0xABCDEF}));
             // Three entries make two: for territory 5 the sent pairs are (5, 1) and later (5, 9),
             // and the count 1 stays. The dungeon list below goes the other way, where the later
             // entry for number 1 replaces the earlier one.
             EXPECT_EQ(g->m_mapAgitWarWin, (std::map<int, int>{{5, 1}, {6, 2}}));
             EXPECT_TRUE(g->m_bPossibleEnterAgitWar);
             // The guild block hands some of its values on to other managers. The territory war
             // and the siege read their own copies, so a change to the guild's reader has to keep
             // passing them along.
             EXPECT_TRUE(CAgitWarManager::GetInstance()->IsPossibleEnterAgitWarFlag()) << "the territory war hears it";
             EXPECT_EQ(g->m_nSiegeMemberCount, 17);
             EXPECT_EQ(g_SiegeManager.m_nGuildMemberCount, 17) << "and the siege state";
             ASSERT_EQ(g->m_mapBossDungeon.size(), 2u);
             EXPECT_EQ(g->m_mapBossDungeon.at(1).nSummonCount, 4);
             EXPECT_EQ(g->m_mapBossDungeon.at(1).tExpire, 7);
             EXPECT_TRUE(g->m_mapBossDungeon.at(3).bKilled);
             ASSERT_EQ(g->GetMembers().size(), 3u);
             EXPECT_EQ(g->m_nMemberCount, 3);
             // Bea is the member looked up, because her row has a value other than zero in nearly
             // every field, among them the offline minutes, and because a member stands before and
             // after her.
             const CGuildMember* bea = g->FindGuildMember(0x51);
             ASSERT_NE(bea, nullptr);
             EXPECT_EQ(bea->m_strName, "Bea");
             EXPECT_EQ(bea->m_nLevel, 40);
             EXPECT_EQ(bea->m_nClass, 3);
             EXPECT_FALSE(bea->m_bOnline);
             EXPECT_EQ(bea->m_nZone, 1002);
             EXPECT_EQ(bea->m_nContributionTotal, 100u);
             EXPECT_EQ(bea->m_nContributionNow, 10u);
             EXPECT_EQ(bea->m_nContributionPeriod, 5u);
             EXPECT_EQ(bea->m_nTierGroup, 1);
             EXPECT_EQ(bea->m_nOfflineMinutes, 95u);
             EXPECT_EQ(bea->m_nAttackPower, 3000);
             ASSERT_NE(g->GetLeader(), nullptr);
             EXPECT_EQ(g->GetLeader()->m_strName, "Cyd") << "of two leaders the later";
             ASSERT_EQ(g->GetSubLeaders().size(), 1u);
             // Compares the pointers and not the names: the list of sub-leaders refers to the same
             // member objects that the lookup finds, not to copies of them.
             EXPECT_EQ(g->GetSubLeaders()[0], bea);
             // An id that is not in the guild gives nullptr, so callers have to test the result
             // before they use it.
             EXPECT_EQ(g->FindGuildMember(0x99), nullptr);
         }},
        {"bot body", bot, "wallet",
         [](CUser2D* u) {
             // The bot's record was read to its last byte, yet the stop named for it is the
             // wallet, a block that the bot body does not go through.
             ASSERT_NE(CQuestManager::GetInstance()->FindQuest(4, 2), nullptr);
             EXPECT_EQ(CQuestManager::GetInstance()->FindQuest(4, 2)->GetKillCount(), 5);
             EXPECT_TRUE(u->IsBotMode());
             EXPECT_EQ(u->GetAttr()->GetHP(), 321);
             EXPECT_EQ(u->GetAttr()->GetValue(8), 500);
             EXPECT_EQ(u->GetClass(), 2);
             EXPECT_EQ(u->GetLevel(), 33);
             EXPECT_EQ(u->GetAttr()->GetExperience(), 123456789012LL);
             EXPECT_EQ(u->GetSex(), 1);
             EXPECT_EQ(u->GetPromotion(), 2);
             EXPECT_EQ(u->GetAttr()->GetAlignment(), -5);
             EXPECT_EQ(u->GetAttr()->GetClosingValue(), 9);
             EXPECT_FALSE(CUser2D::m_guideStart.GetAt(0)) << "no guide flags in the bot body";
         }},
    };
    for (const Login& c : logins) {
        SCOPED_TRACE(c.name);
        CChatManager::GetInstance()->SetChatLimitTimer(0); // the chat log exists: the record sets its ban
        // The guide flags are static and so shared by all players. Cleared before each login, they
        // can show only what this record set; the bot case depends on that, as its body must leave
        // them empty.
        CUser2D::m_guideStart.Clear();
        CUser2D::m_guideFinish.Clear();
        const Bytes bytes = LoginBody(c.record);
        std::unique_ptr<CUser2D, void (*)(CUser2D*)> user(new CUser2D, [](CUser2D* u) { u->release(); });
        EXPECT_TRUE(ReadAsServerSent(user.get(), bytes, 770));
        EXPECT_EQ(CUser2D::GetLoginStop(), c.stop) << "it stops at the first block not read yet";
        c.check(user.get());
    }

    // Counts that cannot fit the bytes left are refused before anything is stored.
    LoginRecord friendsFlood = login;
    // Sets the announced number alone. The list itself still holds two friends, so the bytes that
    // follow the count are far too few for it.
    friendsFlood.friendCount = 60000;
    LoginRecord guildsFlood = login;
    guildsFlood.winGuildCount = 250;
    // The two sizes are what must be left after the refusal. Friends come before the holding
    // guilds in the record: a refused friend count leaves neither, while a refused guild count
    // leaves the two friends that were already read.
    const struct {
        const char* name{};
        LoginRecord record;
        size_t friends{};
        size_t holders{};
    } floods[] = {
        {"60,000 friends", friendsFlood, 0, 0},
        {"250 holding guilds", guildsFlood, 2, 0},
    };
    for (const auto& c : floods) {
        SCOPED_TRACE(c.name);
        // The earlier logins left two friends and two holding guilds in these managers. They are
        // emptied first, so a size of 0 speaks for this record and not for an old one.
        CFriends::GetInstance()->Clear();
        CAgitWarManager::DestroyInstance();
        const Bytes bytes = LoginBody(c.record);
        std::unique_ptr<CUser2D, void (*)(CUser2D*)> user(new CUser2D, [](CUser2D* u) { u->release(); });
        EXPECT_FALSE(ReadAsServerSent(user.get(), bytes, 770)) << "a short read";
        EXPECT_EQ(CFriends::GetInstance()->GetFriendList().size(), c.friends);
        EXPECT_EQ(CAgitWarManager::GetInstance()->GetAgitWinGuilds().size(), c.holders);
        // Both records send class 6, and a new player starts at 0. A 0 here proves that the reader
        // did not go on past the refused count to the attributes.
        EXPECT_EQ(user->GetClass(), 0) << "nothing after the refused count is read";
    }

    // A guild block whose member count cannot fit stops the record at the guild: no member and
    // nothing after the block is read.
    LoginRecord membersFlood = member;
    membersFlood.guild.memberCount = 60000;
    std::unique_ptr<CUser2D, void (*)(CUser2D*)> flooded(new CUser2D, [](CUser2D* u) { u->release(); });
    ReadAsServerSent(flooded.get(), LoginBody(membersFlood), 770);
    // The result of the read is not asked for here; what counts is the block named as the place of
    // the stop, and that neither members nor later values were stored.
    EXPECT_EQ(CUser2D::GetLoginStop(), "guild");
    EXPECT_TRUE(CGuild::GetInstance()->GetMembers().empty());
    EXPECT_EQ(flooded->GetClass(), 0) << "nothing after the guild block is read";
}

// What follows the auto-hunt settings, written by hand: the attendance state with its reward table,
// the cleared dungeons, the hit and damage rage and the achievement block.
// The attribute block of an around record: every value stored over the record's defaults, the HP
// reduction shown by its buff, a value that is not a number read as 0, and the points' listener told
// once for the defaults and once for the block (not once per value).
TEST_F(MoverTest, AnAroundRecordsAttributesAreStoredWholeAndToldOncePerBlock) {
    // The listener is a lambda without captures, which may still use a static variable. Being
    // static, the counter keeps its value from one case to the next and is set back before each
    // read.
    static int told;
    CAttrMover::SetPointsListener([] { ++told; });
    // The hit points sent and the ones expected are separate fields, because one case sends a
    // value that must not be stored as it is.
    struct Case {
        const char* name;
        float hp, hpReduction;
        double hpRead;
        bool reductionBuff;
    };
    // The middle case shows that the reduction leaves the hit points at 40 and only adds a buff;
    // the last shows that a quiet NaN becomes 0 in the attribute, while its neighbours in the
    // block are still read normally.
    const Case cases[] = {
        {"plain", 40, 0, 40, false},
        {"hit points reduced", 40, 25, 40, true},
        {"hit points not a number", std::numeric_limits<float>::quiet_NaN(), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoverAroundRecord r;
        r.index = kSlime, r.name = "Slime";
        r.attr.hp = c.hp, r.attr.maxHp = 80, r.attr.mp = 7, r.attr.maxMp = 9, r.attr.speed = 90, r.attr.range = 55;
        r.attr.hpReduction = c.hpReduction;
        const Bytes bytes = MoverAroundBody(r);
        std::unique_ptr<CObj2D, void (*)(CObj2D*)> obj(CFactory::CreateObj(bytes[0]), [](CObj2D* o) { o->release(); });
        auto* mover = dynamic_cast<CMover2D*>(obj.get());
        ASSERT_NE(mover, nullptr);
        // Set back after the object is made, so that nothing told during its construction is
        // counted together with the record.
        told = 0;
        ASSERT_TRUE(ReadAsServerSent(mover, bytes, 771));
        const CAttr* attr = mover->GetAttr();
        EXPECT_EQ(attr->GetValue(ATTR_HP), c.hpRead);
        EXPECT_EQ(attr->GetValue(ATTR_MAX_HP), 80);
        EXPECT_EQ(attr->GetValue(ATTR_MP), 7);
        EXPECT_EQ(attr->GetValue(ATTR_MAX_MP), 9);
        EXPECT_EQ(attr->GetValue(ATTR_SPEED), 90) << "the block's speed over the record's";
        EXPECT_EQ(attr->GetValue(ATTR_ATTACK_RANGE), 55);
        EXPECT_EQ(attr->GetValue(ATTR_HP_REDUCTION), c.hpReduction);
        // Buff 6200 stands for the reduction and must be there exactly when the value is not 0: 25
        // gives the buff, 0 gives none.
        EXPECT_EQ(mover->GetBuff()->Find(6200, 0) != nullptr, c.reductionBuff);
        // The block sets many attributes, yet the count goes up by two in all. A reader that used
        // the ordinary setter for each value would tell the listener once per value and fail here.
        EXPECT_EQ(told, 2);
    }
    // The listener belongs to the class and not to one mover, so it would go on counting in the
    // tests that follow if it were not taken away.
    CAttrMover::SetPointsListener(nullptr);
}

TEST_F(MoverTest, TheLoginRecordReadsOnThroughTheAttendanceToTheAchievements) {
    // The smallest record the attendance test starts from; the variants below change the tail
    // alone. The attribute list must keep its 97 entries, or everything behind it would be read
    // from the wrong place.
    LoginRecord base;
    base.index = kPlayerIndex, base.name = "Aria", base.attrs = std::vector<float>(97, 0.0f), base.cls = 6;

    LoginRecord smallest = base; // every block at its smallest: the achievement level word 0 alone
    smallest.achievementBlock = {0x00, 0x00};

    LoginRecord full = base;
    full.attendanceFlag = 1, full.attendanceMonth = 112, full.attendanceCount = 3, full.serialDay = 4;
    // Bits 0 and 2 are set, so the serial rewards 0 and 2 are flagged and number 1 is not; the
    // check asks for all three.
    full.serialFlags = 0x5;
    // One calendar day (key 7: race-1 item 800 x 2, race-2 item 801 x 3, cash 10, gold 500), no serial row.
    full.attendanceTable = {0x01, 0x07, 0x00, 0x20, 0x03, 0x00, 0x00, 0x02, 0x00, 0x21, 0x03,
                            0x00, 0x00, 0x03, 0x00, 0x0A, 0x00, 0xF4, 0x01, 0x00, 0x00, 0x00};
    // The second id is negative, which shows that the ids are read with their sign and can be
    // looked up that way.
    full.clearedDungeons = {1001, -2};
    full.hitRage = 7, full.damageRage = 9;
    // Numbers stand with their lowest byte first: 0x32 is the 50 of experience and 0xC8 the 200
    // needed. The bonus of the first rank is an eight-byte double whose last bytes 0x04, 0x40 make
    // it 2.5. Changing the width of a field means moving all the bytes after it.
    full.achievementBlock = {
        0x02, 0x00, 0x32, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x01, 0x00, // level 2, 50 of 200, from 1
        0x05, 0x00, 0x01, 0x03, 0x00, 0x01, 0,    0,    0,    0,    0,    0,    0x04, 0x40, // rank 5: attribute 3 +2.5
        0x00, 0x00, 0x00, 0x00,                                                             // two rows without a rank
        0x03, 0x00,                                                                         // three achievements
        0x01, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00,                                     // 1: 10, complete
        0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,                                     // 2: 4
        0x07, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01,                                     // 7: past the list, dropped
    };

    LoginRecord flood = base; // 60,000 achievements announced in the few bytes left
    // The last two bytes are the count, lowest byte first: 0x60, 0xEA is 0xEA60, which is 60000.
    // The record goes on with a few bytes of tail, far too few for that many entries.
    flood.achievementBlock = {0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0x60, 0xEA};
    LoginRecord cut = full; // level 4 with 42 experience, the record ending inside the experience needed
    cut.achievementBlock = {0x04, 0x00, 0x2A, 0x00, 0x00, 0x00, 0xC8, 0x00};
    // The tail is set to nothing so that the record really ends at the cut. With bytes behind it
    // the missing half of the number would be filled from them and the read would go on.
    cut.afterAchievements = Bytes{};

    const LoginTailCase cases[] = {
        {"smallest", smallest, true,
         [](CUser2D*) {
             EXPECT_EQ(CAttendanceMgr::GetInstance()->GetMonth(), 0);
             // The state before this case had the reward flag, a month and three achievements, all
             // from the full record. The zeros here mean that the reader writes over old values
             // even when the new ones are empty.
             EXPECT_FALSE(CAttendanceMgr::GetInstance()->IsRewardFlag());
             EXPECT_EQ(CAchievementMgr::GetInstance()->GetLevel(), 0);
             EXPECT_EQ(CAchievementMgr::GetInstance()->GetAchievementCount(), 0);
         }},
        {"full", full, true,
         [](CUser2D*) {
             CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
             EXPECT_TRUE(attendance->IsRewardFlag());
             EXPECT_EQ(attendance->GetMonth(), 12) << "the month value is kept modulo 100";
             EXPECT_EQ(attendance->GetRewardCnt(), 3);
             EXPECT_EQ(attendance->GetSerialDay(), 4);
             EXPECT_TRUE(attendance->GetSerialRewardFlag(0));
             EXPECT_FALSE(attendance->GetSerialRewardFlag(1));
             EXPECT_TRUE(attendance->GetSerialRewardFlag(2));
             EXPECT_EQ(CPropAttendanceEvent::GetInstance()->GetRecordCount(), 1);
             EXPECT_NE(CPropAttendanceEvent::GetInstance()->GetPropAttendanceEvent(0, 7), nullptr);
             EXPECT_TRUE(CUserAddInfo::GetInstance()->IsDungeonClear(1001));
             EXPECT_TRUE(CUserAddInfo::GetInstance()->IsDungeonClear(-2));
             EXPECT_EQ(CHitCombo::GetInstance()->GetExp(), 7);
             EXPECT_EQ(CDamageCombo::GetInstance()->GetExp(), 9);
             CAchievementMgr* achievements = CAchievementMgr::GetInstance();
             EXPECT_EQ(achievements->GetLevel(), 2);
             EXPECT_EQ(achievements->GetExp(), 50u);
             EXPECT_EQ(achievements->GetMaxExp(), 200u);
             EXPECT_EQ(achievements->GetStartLevel(), 1);
             EXPECT_EQ(achievements->GetLevelImage(0), 5);
             EXPECT_EQ(*achievements->GetLevelBonus(0, 0), (ItemAttrModif{3, 1, 2.5}));
             EXPECT_EQ(achievements->GetLevelImage(1), 0);
             // The count is 3, the number of achievements announced, although the one with id 7
             // was dropped: an entry whose id lies outside the list takes no place in it but does
             // not lower the count.
             ASSERT_EQ(achievements->GetAchievementCount(), 3);
             EXPECT_EQ(achievements->GetProgress(1), 10u);
             EXPECT_TRUE(achievements->GetAchievementInfo(1)->m_bComplete);
             EXPECT_EQ(achievements->GetProgress(2), 4u);
             EXPECT_EQ(achievements->GetAchievementInfo(7), nullptr);
         }},
        {"60,000 achievements", flood, false,
         [](CUser2D*) {
             // Three achievements were there from the record read before. The refused count leaves
             // none of them, so the old list is emptied before the new count is turned down.
             EXPECT_EQ(CAchievementMgr::GetInstance()->GetAchievementCount(), 0) << "refused before storing";
         }},
        {"cut inside the achievements", cut, false,
         [](CUser2D*) {
             CAchievementMgr* achievements = CAchievementMgr::GetInstance();
             EXPECT_EQ(achievements->GetLevel(), 4) << "what came before the cut stays";
             EXPECT_EQ(achievements->GetExp(), 42u);
             // The level and the experience already belong to the new record, while the three old
             // achievements are gone: a cut leaves the part that was read and an empty list, not a
             // mixture with the earlier one.
             EXPECT_EQ(achievements->GetAchievementCount(), 0);
         }},
    };
    ReadLoginTailCases(full, cases);
}

// What follows the achievements, written by hand: the coin items, the guild settings and missions,
// the infinite-tower count and the package cash items.
TEST_F(MoverTest, TheLoginRecordReadsOnThroughTheCoinItemsToThePackageCashItems) {
    LoginRecord base;
    base.index = kPlayerIndex, base.name = "Aria", base.attrs = std::vector<float>(97, 0.0f), base.cls = 6;
    // The settings without an invitation take 44 bytes: 20 for the five words, 8 for the inviting
    // guild, 1 for the length of its name and 15 for the rest. With the name "Hawks" in the full
    // record they grow by five.
    const Bytes smallestSettings = {0,    0,    0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0,   0, 0, 0, 0, 0, // five words
                                    0,    0,    0, 0, 0, 0, 0, 0, 0x00, // no invitation
                                    0x00, 0x00, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0x00};
    // Puts the blocks of a tail one behind the other. The order of the arguments is the order in
    // the record, so a block left out or swapped shifts all that follow it.
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };

    // No own rankings, no buy or time limits, no relics and the smallest tail: what the record holds
    // after the packages.
    const Bytes smallestLater =
        join({{0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, LoginTailBytes()});

    LoginRecord smallest = base;
    // The six zeros between the settings and the later blocks are one byte for the number of
    // missions, one for the tower count and four for the number of packages.
    smallest.afterAchievements =
        join({{0x00, 0x00}, smallestSettings, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, smallestLater});

    LoginRecord full = base;
    // A coin item takes 14 bytes: two for the id, four for the value and eight for the end time as
    // a double. 0x44, 0x01 is 0x0144 = 324. A mission takes five: id and progress in two bytes
    // each, then the state, where 1 and 2 come back as in progress and reward waiting.
    full.afterAchievements = join({
        {0x02, 0x00,                                                                          // two coin items
         0x08, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 8: 5 until 1.0
         0x44, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}, // 324: 12 until 2.0
        {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // reward bits 5
         0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                                   // 3 item, 2 gold donations
         0x01, 0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 'H',  'a',  'w',  'k', 's', // invited by Hawks
         0x01, 0x00, 0x10, 0x0E, 0x00, 0x00,                                               // attended; time dropped
         0x02, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00},                            // 2 dungeons, 24 hours
        {0x02, 0x07, 0x00, 0x03, 0x00, 0x01, 0x09, 0x00, 0x0A, 0x00, 0x02},                // missions 7 and 9
        {0x05},                                                                            // infinite tower
        {0x01, 0x00, 0x00, 0x00, 0x58, 0x46, 0x00, 0x00,                                   // one package: 18008
         0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00},
        smallestLater,
    });

    LoginRecord coinFlood = base; // 60,000 coin items announced at the record's end
    coinFlood.afterAchievements = Bytes{0x60, 0xEA};
    LoginRecord settingsCut = base; // no coin items, then the settings end inside the third word
    // The first two bytes say that there are no coin items. The words 1 and 7 are then complete,
    // and of the third only two bytes are left, so the 7 must be stored and nothing after it.
    settingsCut.afterAchievements = Bytes{0x00, 0x00, 0x01, 0, 0, 0, 0x07, 0, 0, 0, 0x00, 0x00};
    LoginRecord missionFlood = base; // 250 missions in the six bytes left
    // 0xFA is 250. The bytes behind it could hold one mission of five bytes with one byte left
    // over, so the count has to be compared with the bytes left before the list is built.
    missionFlood.afterAchievements = join({{0x00, 0x00}, smallestSettings, {0xFA, 0x01, 0x00, 0x02, 0x00, 0x01, 0x04}});
    LoginRecord packageFlood = base; // 60,000 packages in the 18 bytes of one
    // A package takes 18 bytes, as in the full record. The tower count 3 stands before the refused
    // number and is therefore still expected to arrive.
    packageFlood.afterAchievements =
        join({{0x00, 0x00}, smallestSettings, {0x00, 0x03, 0x60, 0xEA, 0x00, 0x00}, Bytes(18, 0x00)});

    const LoginTailCase cases[] = {
        {"smallest", smallest, true,
         [](CUser2D* u) {
             EXPECT_TRUE(CCoinItemManager::GetInstance()->GetCoinItems().empty());
             CGuildManager* guild = CGuildManager::GetInstance();
             EXPECT_EQ(guild->GetUseDonateItemCnt(), 0);
             EXPECT_FALSE(guild->IsInviete());
             EXPECT_TRUE(guild->GetVecMission().empty());
             EXPECT_EQ(u->GetInfiniteTowerRemainCount(), 0);
             EXPECT_TRUE(CPackageCashItemMgr::GetInstance()->GetPackages().empty());
         }},
        {"full", full, true,
         [](CUser2D* u) {
             CCoinItemManager* coins = CCoinItemManager::GetInstance();
             ASSERT_EQ(coins->GetCoinItems().size(), 2u);
             EXPECT_EQ(coins->FindCoinItem(8)->nValue, 5);
             EXPECT_DOUBLE_EQ(coins->FindCoinItem(324)->dEndTime, 2.0);
             CGuildManager* guild = CGuildManager::GetInstance();
             EXPECT_EQ(guild->m_nLevelUpReward, 5u);
             EXPECT_EQ(guild->GetUseDonateItemCnt(), 3);
             EXPECT_EQ(guild->m_nDonateGoldUsed, 2);
             EXPECT_EQ(guild->m_idInvitingGuild, 0x9001u);
             EXPECT_EQ(guild->m_strInvitingGuild, "Hawks");
             EXPECT_TRUE(guild->m_bAttendToday);
             EXPECT_FALSE(guild->m_bAttendRewardTaken);
             EXPECT_EQ(guild->m_nSiegeDungeonEnterCount, 2);
             EXPECT_EQ(guild->m_nLeavePenaltyHours, 24);
             EXPECT_EQ(guild->GetVecMission(),
                       (std::vector<GuildMissionInfo>{{7, 3, GuildMissionInfo::kInProgress},
                                                      {9, 10, GuildMissionInfo::kRewardWaiting}}));
             EXPECT_EQ(u->GetInfiniteTowerRemainCount(), 5);
             CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance();
             ASSERT_EQ(packages->GetPackages().size(), 1u);
             EXPECT_EQ(packages->GetPackages()[0].nExpire, 0x1000);
             EXPECT_TRUE(packages->GetPackages()[0].bFlag1);
             EXPECT_FALSE(packages->GetPackages()[0].bFlag2);
             EXPECT_EQ(packages->GetBankPackCount(), 72);
         }},
        {"60,000 coin items", coinFlood, false,
         [](CUser2D* u) {
             // The coin list is emptied although its new count is refused. The guild, its missions
             // and the packages stay as the full record left them, because their blocks come later
             // and were never reached.
             EXPECT_TRUE(CCoinItemManager::GetInstance()->GetCoinItems().empty());
             EXPECT_EQ(CGuildManager::GetInstance()->GetUseDonateItemCnt(), 3) << "nothing after the cut is read";
             EXPECT_EQ(CGuildManager::GetInstance()->GetVecMission().size(), 2u);
             // This 0 is no contradiction to the values kept above: the tower count belongs to the
             // player, and the player is new for this read, while the others live in managers that
             // remember the record before.
             EXPECT_EQ(u->GetInfiniteTowerRemainCount(), 0);
             EXPECT_EQ(CPackageCashItemMgr::GetInstance()->GetPackages().size(), 1u);
         }},
        {"cut inside the guild settings", settingsCut, false,
         [](CUser2D*) {
             EXPECT_TRUE(CCoinItemManager::GetInstance()->GetCoinItems().empty());
             EXPECT_EQ(CGuildManager::GetInstance()->m_nLevelUpReward, 7u) << "what came before the cut stays";
             // Two missions are still those of the full record: the cut lies in the settings, so
             // the mission block that would have replaced them was not reached.
             EXPECT_EQ(CGuildManager::GetInstance()->GetVecMission().size(), 2u);
         }},
        {"250 guild missions", missionFlood, false,
         [](CUser2D* u) {
             // The settings of this record are complete and all zero, so the 3 of the record
             // before is gone. The reading fails one block later, at the missions.
             EXPECT_EQ(CGuildManager::GetInstance()->GetUseDonateItemCnt(), 0);
             EXPECT_TRUE(CGuildManager::GetInstance()->GetVecMission().empty()) << "refused before storing";
             EXPECT_EQ(u->GetInfiniteTowerRemainCount(), 0);
             EXPECT_EQ(CPackageCashItemMgr::GetInstance()->GetPackages().size(), 1u);
         }},
        {"60,000 packages", packageFlood, false,
         [](CUser2D* u) {
             EXPECT_EQ(u->GetInfiniteTowerRemainCount(), 3);
             EXPECT_TRUE(CPackageCashItemMgr::GetInstance()->GetPackages().empty()) << "refused before storing";
         }},
    };
    ReadLoginTailCases(full, cases);
    // The next test starts without the invitation and the packages.
    std::unique_ptr<CUser2D, void (*)(CUser2D*)> reset(new CUser2D, [](CUser2D* u) { u->release(); });
    // The managers outlive this test. Reading a record without packages and invitation through the
    // ordinary reader empties them and at the same time shows that such a record is read to its
    // end.
    EXPECT_TRUE(ReadAsServerSent(reset.get(), LoginBody(base), 770));
}

// After the packages, written by hand: the own rankings, the cash shop's buy and time limits and the
// relics, then the smallest tail; the record stops at the first block nobody reads yet.
TEST_F(MoverTest, TheLoginRecordReadsOnThroughTheOwnRankingsTheBuyLimitsAndTheRelics) {
    LoginRecord base;
    base.index = kPlayerIndex, base.name = "Aria", base.attrs = std::vector<float>(97, 0.0f), base.cls = 6;
    // The same empty blocks that the test of the coin items writes piece by piece, here as 52
    // bytes: 2 for the coin count, 44 for the settings, 1 for the missions, 1 for the tower and 4
    // for the package count.
    const Bytes beforeRankings = {
        0x00, 0x00,                                                                            // no coin items
        0,    0,    0,    0,    0,    0,    0, 0, 0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, // guild settings
        0,    0,    0,    0,    0,    0,    0, 0, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0,    0,    0,    0x00, 0x00, 0x00, // no missions, tower
        0x00, 0x00, 0x00, 0x00};            // no packages
    // The first two words are the key of the row: scope 2 and 0x1F = 31, which is why the check
    // asks for the ranking (2, 31). The two names have variable length, so the value 0x2710 =
    // 10000 after them is right only if both were read fully.
    const Bytes rankingRow = {
        0x02, 0,    0,   0,   0x1F, 0,    0,   0,   0x07, 0,   0, 0, 0x09, 0, 0, 0, // vampires, tier, 7th
        0x01, 0x70, 0,   0,   0,    0,    0,   0,                                   // user 0x7001
        0x03, 0,    0,   0,   0x02, 0,    0,   0,   0x06, 0,   0, 0, 0x37, 0, 0, 0, // tier 3-2, class 6, 55
        0x04, 'A',  'r', 'i', 'a',  0x04, 'O', 'w', 'l',  's',                      // names
        0x10, 0x27, 0,   0,   0,    0,    0,   0};                                  // value 10,000
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    // The buy limits have a count of two bytes and the time limits a count of one. The number
    // 0x05F5E100 of the time limit is 100000000, stored in eight bytes.
    const Bytes limits = {0x01, 0x00, 0x03, 'g', 'e', 'm',  0x02, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, // gem: 4 bought
                          0x01, 0x03, 'c',  'a', 'p', 0x00, 0xE1, 0xF5, 0x05, 0, 0, 0, 0};            // cap until 1e8
    // Sixteen bytes of heading, that is the three altar numbers and the count, are followed by 24
    // bytes per relic: eight for the id, four each for slot and index, and eight more.
    const Bytes relic = {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x01, 0, 0, 0, // altar 1, 2, 3; one relic
                         0x55, 0, 0, 0, 0,    0, 0, 0, 0x02, 0, 0, 0, 0x0B, 0, 0, 0, // id 0x55 in slot 2, index 11
                         0x01, 0, 0, 0, 0x00, 0, 0, 0};

    LoginRecord full = base;
    full.afterAchievements = join({beforeRankings, {0x01}, rankingRow, limits, relic, LoginTailBytes()});
    LoginRecord rankingFlood = base; // 200 rows in the bytes of one
    rankingFlood.afterAchievements = join({beforeRankings, {0xC8}, rankingRow});
    LoginRecord limitsCut = base; // one buy limit announced, its record cut inside the count
    // Behind the name and one more byte the record ends after the first byte of the number bought.
    // The announced rankings are none, so the reader gets as far as this limit.
    limitsCut.afterAchievements = join({beforeRankings, {0x00}, {0x01, 0x00, 0x03, 'g', 'e', 'm', 0x02, 0x04}});
    LoginRecord relicFlood = base; // 1,000 relics in the bytes of one
    // The four zeros are the empty blocks before the relics: one byte for the rankings, two for
    // the buy limits and one for the time limits. 0xE8, 0x03 is 0x03E8 = 1000, with the room of a
    // single relic behind it.
    relicFlood.afterAchievements = join({beforeRankings,
                                         {0x00, 0x00, 0x00, 0x00},
                                         {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0xE8, 0x03, 0, 0},
                                         Bytes(24, 0x00)});

    const struct {
        const char* name;
        LoginRecord record;
        bool whole; // read to the first block nobody reads yet; else refused where the bytes fail
        std::function<void(CUser2D*)> check;
    } cases[] = {
        {"full", full, true,
         [](CUser2D* u) {
             const CRankingInfo* row = CMyRankingMgr::GetInstance()->GetMyRanking(2, 31);
             ASSERT_NE(row, nullptr);
             EXPECT_EQ(row->m_nRank, 7);
             EXPECT_EQ(row->m_nExtra, 9);
             EXPECT_EQ(row->m_nUserId, 0x7001u);
             EXPECT_EQ(row->m_nTierGroup, 3);
             EXPECT_EQ(row->m_nTierLevel, 2);
             EXPECT_EQ(row->m_nClass, 6);
             EXPECT_EQ(row->m_nLevel, 55);
             EXPECT_EQ(row->m_strName, "Aria");
             EXPECT_EQ(row->m_strGuildName, "Owls");
             EXPECT_EQ(row->m_nValue, 10000u);
             // The row is found by both parts of its key. The same ranking under scope 0 was not
             // sent and must not be answered with the row of scope 2.
             EXPECT_EQ(CMyRankingMgr::GetInstance()->GetMyRanking(0, 31), nullptr) << "another race scope";
             EXPECT_EQ(CCashShopSpecial::GetInstance()->GetLimitBuyCnt("gem"), 4);
             EXPECT_EQ(CCashShopSpecial::GetInstance()->GetTimeLimitInfo("cap"), 100000000);
             const CRelicsMgr& relics = u->GetRelicsMgr();
             EXPECT_EQ(relics.GetSelectRelicsAltar(), 1);
             EXPECT_EQ(relics.GetRelicsRateCnt(), 3);
             ASSERT_NE(relics.GetEquipRelics(2), nullptr);
             EXPECT_EQ(relics.GetEquipRelics(2)->m_nIndex, 11);
         }},
        {"200 own ranking rows", rankingFlood, false,
         [](CUser2D*) {
             // The first case left one row. It is gone after the refused count, as the rows are
             // emptied before the new ones are taken in.
             EXPECT_TRUE(CMyRankingMgr::GetInstance()->GetRows().empty()) << "refused before a row is kept";
             EXPECT_EQ(CCashShopSpecial::GetInstance()->GetLimitBuyCnt("gem"), 4) << "nothing after it is read";
         }},
        {"a buy limit cut short", limitsCut, false,
         [](CUser2D*) { EXPECT_TRUE(CMyRankingMgr::GetInstance()->GetRows().empty()); }},
        {"1,000 relics", relicFlood, false, [](CUser2D* u) { EXPECT_TRUE(u->GetRelicsMgr().GetRelicsList().empty()); }},
    };
    // Unlike the other tail tests this loop does not read the full record before each case: the
    // first case fills the managers and the others build on it, so the full record has to stay
    // first in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CUser2D, void (*)(CUser2D*)> user(new CUser2D, [](CUser2D* u) { u->release(); });
        // Comes before the read, since the block looks for the active player while it is being
        // read; set afterwards, the relics would have had nowhere to go.
        user->ApplyActiveObj(); // the relics block fills the active player's relics
        EXPECT_EQ(ReadAsServerSent(user.get(), LoginBody(c.record), 770), c.whole);
        if (c.whole) { EXPECT_EQ(CUser2D::GetLoginStop(), kFirstUnreadBlock); }
        c.check(user.get());
        // Done while the player still exists: the pointer at the end of the loop body releases it,
        // and the active object must not go on naming it into the next case.
        CObj2D::ClearActiveObj();
    }
}

TEST_F(MoverTest, TheZonePacketCreatesEachObjectAndKeepsItsRecordsAligned) {
    LoginRecord me;
    me.index = kPlayerIndex, me.x = 480, me.z = 360, me.name = "Aria";
    MoverAroundRecord slime;
    slime.index = kSlime, slime.x = 300, slime.z = 200, slime.name = "Slime";
    MoverAroundRecord elder;
    elder.index = kElder, elder.contentType = 2, elder.x = 420, elder.z = 300, elder.name = "Elder";
    UserAroundRecord other;
    other.index = kPlayerIndex, other.x = 500, other.z = 400, other.name = "Brann";
    ItemAroundRecord item;
    item.index = 5000, item.x = 410, item.z = 320;
    // Twenty bytes end somewhere inside the fields of a monster's record, which is meant to stand
    // for a record that arrives incomplete.
    Bytes cut = MoverAroundBody(slime);
    cut.resize(20);
    MoverAroundRecord hostile = slime;
    // Ten quest entries give the record real bytes behind its count. The claim of 60,000 is thus
    // refused for being too large, not because nothing at all follows.
    hostile.quests.assign(10, {1, 1});
    Bytes hostileBytes = MoverAroundBody(hostile);
    // The quest count claims 60,000 entries: it is the first byte the two records differ in.
    const Bytes plainBytes = MoverAroundBody(slime);
    // Finds the place of the count without knowing the layout: the two records are built from the
    // same fields, one with no quests and one with ten, so they agree up to the low byte of the
    // count. It keeps working if fields are added in front.
    size_t questCount = 0;
    while (plainBytes[questCount] == hostileBytes[questCount]) ++questCount;
    // Both bytes are replaced, lowest first: 0x60, 0xEA is 60000.
    hostileBytes[questCount] = 0x60, hostileBytes[questCount + 1] = 0xEA;

    // Good and bad records are mixed, with two good ones at the end. Ids 9 and 10 can appear only
    // if each faulty record is left at its announced length, whatever its own reader made of it.
    ZonePacket(ZonePacketBody({
        {770, true, 0, LoginBody(me)},
        {771, false, 7, MoverAroundBody(slime)},
        {771, false, 8, MoverAroundBody(elder), 6}, // longer than its fields: the padding is skipped
        {771, false, 12, cut},                      // short: logged, nothing made
        {771, false, 13, hostileBytes},             // a count the bytes cannot hold
        {771, false, 14, Bytes{99, 1, 2, 3}},       // no class for type 99
        {771, false, 9, UserAroundBody(other)},
        {771, false, 10, ItemAroundBody(item)},
    }));
    // The player had no id of its own in the record: the first record's id, 0.
    CUser2D* player = CUser2D::GetActiveUser();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetName(true), "Aria");
    EXPECT_EQ(player->GetZone(), &m_zone);
    for (unsigned id : {7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(id);
        ASSERT_NE(Obj(id), nullptr);
        EXPECT_EQ(Obj(id)->GetZone(), &m_zone);
    }
    for (unsigned id : {12u, 13u, 14u}) EXPECT_EQ(Obj(id), nullptr) << id;
    EXPECT_EQ(Obj(8)->GetName(true), "Elder");
    EXPECT_EQ(Obj(9)->GetName(true), "Brann");
    EXPECT_EQ(Obj(7)->GetPosition(), CVector3(300, 0, 200));
    // The player and the ids 7, 8, 9 and 10; the three faulty records added nothing to the zone.
    EXPECT_EQ(m_zone.GetObjCount(), 5);

    // A record for a live object creates nothing; a removal longer than its body fades the object out
    // over 0.25 s and the player-flagged record after it reaches the player.
    ZonePacket(ZonePacketBody({{771, false, 7, MoverAroundBody(slime)}}));
    // The repeated record for id 7 left the count alone, so a second announcement of an object
    // does not put another copy into the zone.
    EXPECT_EQ(m_zone.GetObjCount(), 5);
    Body combat;
    combat.u16(310).u16(210).u8(7).u8(0).u8(0);
    player->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100); // a dead mover replays nothing
    // The counter is read before the packet and compared with one more afterwards, so the check
    // does not depend on stops that the login itself may have caused.
    const int stops = player->GetCommand()->GetStopCount();
    ZonePacket(ZonePacketBody({{772, false, 7, {}, 4}, {530, true, 0, combat}}));
    // The id and the object end at different times: the id is free as soon as the packet is
    // handled, while the object stays in the zone for its fade. A lookup by id can therefore fail
    // for something that is still counted.
    EXPECT_EQ(Obj(7), nullptr) << "the removal takes the id at once";
    EXPECT_EQ(player->GetCommand()->GetStopCount(), stops + 1) << "the stop after the padded record reached the player";
    EXPECT_EQ(m_zone.GetObjCount(), 5) << "still fading";
    // Two steps of 0.05 s, less than the fade of 0.25 s, so the object must still be there. The
    // next call brings the total to 0.35 s and past the end.
    Frames(0.1f);
    EXPECT_EQ(m_zone.GetObjCount(), 5);
    Frames(0.25f);
    EXPECT_EQ(m_zone.GetObjCount(), 4) << "gone once the fade ended";
}

TEST_F(MoverTest, DestroyingTheMoversOfAClassTakesOnlyThoseWhoseRecordCarriesIt) {
    LoginRecord me;
    me.index = kPlayerIndex, me.x = 480, me.z = 360, me.name = "Aria";
    // The class is the byte the surrounding record carries before the level.
    auto slime = [](int16_t x, uint8_t cls) {
        // Makes slimes that differ in place and class alone, so that the class is the one thing
        // that can decide which of them goes.
        MoverAroundRecord r;
        r.index = kSlime, r.x = x, r.z = 200, r.name = "Slime";
        r.attr.cls = cls;
        return MoverAroundBody(r);
    };
    ZonePacket(ZonePacketBody({{770, true, 0, LoginBody(me)},
                               {771, false, 7, slime(300, 3)},
                               {771, false, 8, slime(320, 4)},
                               {771, false, 9, slime(340, 3)}}));
    ASSERT_NE(Obj(9), nullptr);
    // The zone holds them until its next deletion, whatever the marks.
    const std::vector<CObj2D*> slimes = {Obj(7), Obj(8), Obj(9)};
    // The serial number identifies the object itself. It is compared at the end, because an id
    // that is found again could also belong to a new object under the old number.
    const uint64_t kept = slimes[1]->serial();
    // Reads the marks through plain pointers taken before the destruction, so it may be called
    // only until UpdateDeletion has run; after that two of the pointers no longer name a live
    // object.
    auto destroyed = [&] {
        std::vector<bool> marks;
        for (CObj2D* slime : slimes) marks.push_back(slime->IsDestroy());
        return marks;
    };
    // A precondition of the test: if the player's own class were 3 or 5, the player would be
    // marked as well and the expectations below would mean something else.
    const int players = CUser2D::GetActiveUser()->GetAttr()->GetClass();
    ASSERT_NE(players, 3);
    ASSERT_NE(players, 5);
    // The return value is the length of the list that was searched, three slimes and the player,
    // not the number of hits: it is 4 here with none marked and 4 again below with two.
    EXPECT_EQ(m_zone.DestroyObj(5, 5), 4) << "the list's count, the player's included";
    EXPECT_EQ(destroyed(), (std::vector<bool>{false, false, false})) << "no mover of class 5";
    EXPECT_EQ(m_zone.DestroyObj(5, 3), 4);
    // The call only marks. The objects with class 3 are flagged, the one with class 4 is not, and
    // all of them stay in the zone until the deletion that follows.
    EXPECT_EQ(destroyed(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(CUser2D::GetActiveUser()->IsDestroy());
    EXPECT_EQ(m_zone.DestroyObj(6, 3), 0) << "no such list";
    m_zone.UpdateDeletion();
    // Four objects less the two marked ones leave the player and the slime with id 8.
    EXPECT_EQ(m_zone.GetObjCount(), 2);
    ASSERT_NE(Obj(8), nullptr);
    EXPECT_EQ(Obj(8)->serial(), kept);
}

TEST(MoverRules, AttributeSetsAnswerAsTheirSlotsSay) {
    CAttrCtrl object(nullptr, 4);
    // Written under number 11 and read back under number 10: both fall into the same slot, so
    // writing one changes the other.
    object.SetCurValue(11, 7);
    EXPECT_EQ(object.GetValue(10), 7) << "every number but 8 and 25 is the HP slot";
    CAttrStructure structure(nullptr);
    // Number 25 belongs to slot 2, and two slots are numbered 0 and 1. The write is dropped and
    // the read gives 0, so neither touches memory outside the set.
    structure.SetCurValue(25, 3);
    EXPECT_EQ(structure.GetValue(25), 0) << "slot 2 lies outside a 2-slot set";
    EXPECT_EQ(object.GetValueWithRatio(10, 100), 700);
    // Number 8 has a slot of its own, so the 7 in the hit points is untouched; the ratio
    // nevertheless becomes 0, which shows that number 8 takes part in it and that a zero there has
    // a defined result.
    object.SetCurValue(8, 0);
    EXPECT_EQ(object.GetValueWithRatio(10, 100), 0);
    EXPECT_EQ(object.GetValue(-1), 0);

    // Authorization 0 limits the speed to 300 and 128 to 3000. Below zero and not a number both
    // give 0, and infinity gives the upper limit of the respective authorization.
    struct Speed {
        double speed;
        int authorization;
        double expected;
    };
    // An admin walks past 300, up to 3000: a speed of 1e16 would step a frame outside an int position.
    const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    for (const Speed& c :
         {Speed{450, 0, 300}, Speed{450, 128, 450}, Speed{-5, 0, 0}, Speed{120, 0, 120}, Speed{1.4e16, 128, 3000},
          Speed{kInf, 128, 3000}, Speed{kInf, 0, 300}, Speed{kNaN, 0, 0}, Speed{kNaN, 128, 0}}) {
        CMover2D mover;
        // Has to be set in every case, also for 0, because a plain mover starts with 128 and would
        // otherwise fall under the higher limit.
        mover.SetAuthorization(c.authorization);
        mover.GetAttr()->SetCurValue(16, c.speed);
        EXPECT_EQ(mover.GetAttr()->GetVelocity(), c.expected) << c.speed << " " << c.authorization;
    }
    CAttrMover attr;
    // A delay of 2000 gives its thousandth, 2.0. A delay of 300 gives 0.45 and not 0.3, so short
    // delays do not simply pass through.
    for (auto [delay, speed] : {std::pair{300.0, 0.45}, std::pair{2000.0, 2.0}}) {
        attr.SetCurValue(12, delay);
        EXPECT_DOUBLE_EQ(attr.GetAttackSpeed(), speed);
    }
    // The first two abilities are 0 and -5 and both come back as 10; the positive values 7 and 12
    // are kept. An ability that is not positive is thus replaced by 10.
    attr.InitAbility(0, -5, 7, 12);
    EXPECT_EQ(attr.GetValue(1), 10);
    EXPECT_EQ(attr.GetValue(2), 10);
    EXPECT_EQ(attr.GetValue(3), 7);
    EXPECT_EQ(attr.GetValue(4), 12);
    EXPECT_EQ(attr.GetLength(), 97);
}

TEST(MoverRules, DirectionsAndAngles) {
    struct Angle {
        float x, z, degrees;
    };
    // Angles run from north, which is negative z, through east at 90. The null vector gives 180.
    // The odd decimals are part of the expectation: the tolerance of 0.00005 is small enough to
    // reject an exact 90 or 360.
    for (const Angle& c : {Angle{0, 0, 180}, Angle{0, -1, 359.99985f}, Angle{1, 0, 89.99994f}, Angle{0, 1, 180},
                           Angle{-1, 0, 270.00006f}}) {
        EXPECT_NEAR(GetAngleXZ(c.x, c.z), c.degrees, 0.00005f) << c.x << "," << c.z;
    }
    // The zone's direction of a vector takes the same angle: on a sector's edge it falls where the
    // angle helper puts it ((-449, 159) is 250.5 degrees in it, west; a double-precision angle gives
    // 250.4999, south-west).
    const struct {
        CVector3 v;
        int dir8{}, dir16{};
    } directions[] = {{{-449, 0, 159}, WEST, 11}, {{0, 0, -10}, NORTH, 0},      {{10, 0, 0}, EAST, 4},
                      {{0, 0, 10}, SOUTH, 8},     {{10, 0, 10}, SOUTH_EAST, 6}, {{-10, 0, -10}, NORTH_WEST, 14}};
    for (const auto& c : directions) {
        // The eight-way and the sixteen-way result are checked on the same vector. In the
        // sixteen-way numbering 0 is north, 4 east and 8 south, so one step is 22.5 degrees.
        EXPECT_EQ(CZone2D::VecToDir(c.v), c.dir8) << c.v.x << "," << c.v.z;
        EXPECT_EQ(CZone2D::VecToDir16(c.v), c.dir16) << c.v.x << "," << c.v.z;
    }
    EXPECT_EQ(DirToAngle(4), 90.0f);
    // Direction 16 is one full turn and comes back as 0 degrees, not 360.
    EXPECT_EQ(DirToAngle(16), 0.0f);
    CMover2D mover;
    mover.OnUpdateSeqRotation(-10);
    EXPECT_EQ(mover.GetDirection(), 0);
    // 350 / 22.5 is about 15.6 and gives 15: the angle is cut down to its step and not rounded,
    // which would have led round to 0. The negative angle before it ends at 0.
    mover.OnUpdateSeqRotation(350);
    EXPECT_EQ(mover.GetDirection(), 15);
    mover.SetDirection(3);
    EXPECT_EQ(mover.GetDirection(), 15) << "without a sprite pack the direction stays";
    const CVector3 v = AngleToVector(90);
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
    // Arrival is judged per axis and without the height. A distance of exactly 100 in x is too
    // far, while 99.5 in x and in z arrives, although the straight distance is about 141 and the
    // heights differ by 500.
    EXPECT_FALSE(CheckArrive(CVector3(), CVector3(100, 5, 0)));
    EXPECT_TRUE(CheckArrive(CVector3(), CVector3(99.5f, 500, -99.5f)));
    CVector3 unit(1, 0, 0);
    unit.Normalize(5);
    EXPECT_EQ(unit, CVector3(1, 0, 0)) << "a squared length of exactly 1 stays";
}

TEST(MoverRules, PlayersPartiesGuildsPetsAndDrops) {
    CUser2D a, b;
    // Party 0 means no party. A player without one must not count as being in the same party as
    // everybody else who has none.
    EXPECT_FALSE(a.IsSameParty(0));
    EXPECT_FALSE(a.IsAdmin()) << "a player starts at authority 0";
    CMover2D monster;
    EXPECT_TRUE(monster.IsAdmin()) << "other movers start at 128";
    a.SetPartyId(5), b.SetPartyId(5);
    EXPECT_TRUE(a.IsSamePartyWithUser(&b));
    // The buff follows the pet time and not the pet: with the same pet 3, a time of 0 adds
    // nothing, 20 adds the buff and 0 again takes it away.
    a.SetPetInfo(3, 0);
    EXPECT_EQ(a.GetBuff()->Getlength(), 0);
    a.SetPetInfo(3, 20);
    EXPECT_NE(a.GetBuff()->Find(CUser2D::kPetBuff, 0), nullptr);
    a.SetPetInfo(3, 0);
    EXPECT_EQ(a.GetBuff()->Find(CUser2D::kPetBuff, 0), nullptr);

    // A drop without an owner mark is free to all, except when only owned drops are asked for. A
    // marked one may be taken if its owner is 0, if the owner is the player, or if its party is
    // the player's.
    struct Pick {
        bool owned;
        uint64_t owner;
        uint32_t party;
        bool ownedOnly;
        bool expected;
    };
    // Makes the last case the player's own drop. The party 5 set further up is still in force
    // here, and the second case, with the strange owner 41, needs it.
    a.SetUserId(40);
    for (const Pick& c :
         {Pick{true, 0, 0, true, true}, Pick{true, 41, 5, false, true}, Pick{true, 41, 0, false, false},
          Pick{false, 0, 0, true, false}, Pick{false, 0, 0, false, true}, Pick{true, 40, 0, true, true}}) {
        ItemAroundRecord record;
        record.owned = c.owned, record.owner = c.owner, record.ownerParty = c.party, record.x = 10, record.z = 10;
        const Bytes bytes = ItemAroundBody(record);
        CItemRes2D item;
        // Starts one byte later and is one byte shorter: the type byte is for the factory, and
        // here the item is made directly. The name part is not read either, as picking up does not
        // ask for it.
        CAr ar(const_cast<uint8_t*>(bytes.data()) + 1, static_cast<unsigned>(bytes.size() - 1), 1);
        item.SerializeAround(ar);
        EXPECT_EQ(item.IsPickUp(&a, c.ownedOnly), c.expected) << c.owned << " " << c.owner << " " << c.party;
    }
    a.SetPartyId(0);
    plat::core::Color3B colour;
    // Grade 0 has no colour, and the function says so by its result; the colour is looked at only
    // after grade 5 has answered true.
    EXPECT_FALSE(CItemRes2D::GradeColor(0, colour));
    EXPECT_TRUE(CItemRes2D::GradeColor(5, colour));
    EXPECT_EQ(colour.r, 184);
}

// The local player's turn runs through the directions between the old and the new one, the longer the
// wider; small turns, and every other mover's turns, are immediate.
class MoverTurnTest : public HostSceneTest {};

// Takes the host scene because a turn is a node below the player that needs running frames; a
// mover outside a scene would keep its first direction.
TEST_F(MoverTurnTest, TheLocalPlayerTurnsThroughTheDirectionsBetween) {
    struct Case {
        int from, to;
        float seconds; // 0: at once
    };
    // South to north, east to north, north to east, north to south-east, and a step of one direction.
    const Case cases[] = {{8, 0, 0.1f}, {4, 0, 0.04f}, {0, 4, 0.04f}, {0, 6, 0}, {2, 1, 0}, {0, 10, 0.066f}};
    // The width of the turn alone does not decide. From 0 to 10 is six steps backwards through 15
    // and takes 0.066 s, while 0 to 6, six steps forwards, happens at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto* player = new CUser2D();
        scene->addChild(player);
        // The scene holds its own reference after addChild, so the one from `new` is given up
        // here. From then on the scene keeps the player alive, and removeFromParent at the end of
        // the case lets it go.
        player->release();
        // Sets the starting direction directly, before the player becomes the active object, so
        // that the later SetSeqRotation is the one turn being tested.
        player->OnUpdateSeqRotation(DirToAngle(c.from));
        player->ApplyActiveObj();
        player->SetSeqRotation(c.to);
        // A running turn can be recognised by a child node with this name: it is there while the
        // player turns and missing when the turn was made at once.
        plat::scene::Node* turn = player->getChildByName(CMover2D::kSeqRotationNode);
        if (c.seconds == 0) {
            EXPECT_EQ(turn, nullptr) << "turned at once (shown once the mover has its sheet)";
        } else {
            ASSERT_NE(turn, nullptr);
            EXPECT_EQ(player->GetDirection(), c.from) << "the turn starts where the player faces";
            // A frame of no length starts the turn without moving it on, so that the following
            // half is measured from its true beginning.
            host.frame(0);
            host.frame(c.seconds / 2);
            const int half = player->GetDirection();
            EXPECT_NE(half, c.from) << "half-way";
            EXPECT_NE(half, c.to) << "half-way";
            host.frame(c.seconds / 2);
            // One more empty frame after the time is up, for the turn to end and its node to be
            // taken away before the checks.
            host.frame(0);
            EXPECT_EQ(player->GetDirection(), c.to);
            EXPECT_EQ(player->getChildByName(CMover2D::kSeqRotationNode), nullptr) << "the turn's node went";
        }
        // Before the player leaves the scene, as leaving drops the scene's reference and the
        // active object would otherwise still name it.
        CObj2D::ClearActiveObj();
        player->removeFromParent();
    }

    // A new turn replaces the one running; a mover that is not the local player turns at once.
    auto* player = new CUser2D();
    scene->addChild(player);
    player->release();
    player->ApplyActiveObj();
    player->SetSeqRotation(8);
    host.frame(0);
    player->SetSeqRotation(4);
    int turns = 0;
    // Adds the result of the comparison as 0 or 1 and so counts the turn nodes. Looking one up by
    // name could not show a second node left over from the first turn.
    for (plat::scene::Node* child : player->getChildren()) turns += child->getName() == CMover2D::kSeqRotationNode;
    EXPECT_EQ(turns, 1);
    // Five frames of 0.05 s are 0.25 s, longer than the longest turn in the table above, so the
    // second turn has surely ended. Arriving at 4 shows that the turn to 8 no longer has a say.
    host.frames(5, 0.05f);
    EXPECT_EQ(player->GetDirection(), 4);
    CObj2D::ClearActiveObj();
    // Without an active object this same player is no longer the local one, and its turn leaves no
    // node behind.
    player->SetSeqRotation(12);
    EXPECT_EQ(player->getChildByName(CMover2D::kSeqRotationNode), nullptr);
    player->removeFromParent();
}
