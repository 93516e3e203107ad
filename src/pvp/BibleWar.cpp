/*
 * Holds the client's view of the bible war (who keeps and carries each bible, the towers, race
 * buffs, rankings and the player's own statistics) and carries changes over to buffs and zone
 * objects. The login record sets the starting state, the before-game and game infos replace larger
 * parts of it, and smaller updates change one slot, tower or count. Group 0 is the one group kept
 * here, in m_aGameInfo[0]; storing a game info makes it the current group, which the lookups and
 * updates of the running war need. The two infos and the rankings are read into locals and stored
 * only once the read proves complete. The install function at the end connects the buff popup, the
 * selected player's icons and the login record.
 */
#include "pvp/BibleWar.h"

#include <algorithm>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "data/Script.h"
#include "features/PropBibleWar.h"
#include "menus/TargetBuffDisplay.h"
#include "menus/WndHudBuffPopup.h"
#include "pvp/BibleWarObjects.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/WndBibleWar.h"
#include "world/Buff.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The bytes ReadBible takes: 4 + 1 + 8 + 4 + 4 + 1 + 1 + 8 + 4 + 4 = 39. The two must change
// together, since the count checks rest on this size.
constexpr unsigned kBibleRecordBytes = 39;
// A 32-bit bible id and a race byte, as ReadKeepList reads them.
constexpr unsigned kKeepEntryBytes = 5;
constexpr unsigned kTowerBytes = 5;
// The group byte and the state byte that open each group of the login record.
constexpr unsigned kStateBytes = 2;
// The least size of a row in ReadRankRow: user id 8, name at least 1, race 1, first statistic 1,
// five integers 20, class 1 and level 2, so 34.
constexpr unsigned kRankRowBytes = 8 + 1 + 1 + 1 + 5 * 4 + 1 + 2;
constexpr unsigned kNeutralBytes = 4 + 2 + 2;
constexpr int kBalanceBuff = 25002;

CZone2D* CurrentZone() {
    CWorld* world = CWorld::GetInstance();
    return world ? world->GetActZone() : nullptr;
}

// Every present, shown object of the zone's lists, in order, while the visitor says go on.
template <class Visit> void ForEachShownObject(CZone2D* zone, Visit visit) {
    for (int list = 0; list < 6; ++list) {
        const CObjArray& objs = zone->GetObjList(list);
        for (int i = 0; i < objs.GetCount(); ++i) {
            CObj2D* obj = objs.GetAt(i);
            if (!obj || !obj->isVisible() || obj->IsDestroying()) continue;
            // A visitor's false ends the whole walk, not just the current list.
            if (!visit(obj)) return;
        }
    }
}

} // namespace

// The bible slots and the boss flag are not among the fields reset; they keep their values until a
// later record overwrites them.
void BibleWarGameInfo::clear() {
    m_bBeforeInfo = false;
    m_vecRankInfo.clear();
    m_vecRaceInfo.clear();
    m_nState = 0;
    for (int& value : m_anMyInfo) value = 0;
    m_dWarEnd = m_dBossEnd = 0;
}

CBibleWar* CBibleWar::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CBibleWar)

void CBibleWar::Init() {
    // SerializeClient runs this before it reads the login record. The current group and the bible
    // buff switch are left as they are.
    m_vecNeutralBible.clear();
    m_anEnterCount[0] = m_anEnterCount[1] = 0;
    m_aGameInfo[0].clear();
    m_vecRegenTower.clear();
    m_mapUserPos.clear();
}

void CBibleWar::SendBibleWarBeforeGameInfo() {
    // The flag marks the stored info as usable: while it is set, the open windows are redrawn from
    // memory and nothing is sent. A state change or a clear lowers it, so the next call asks the
    // server.
    if (!m_aGameInfo[0].m_bBeforeInfo) return CNetMsgBibleWar::GetInstance()->SendBibleWarBeforeGameInfo(0);
    if (CWndBibleWarInfo* info = CWndBibleWarInfo::GetInstance()) info->UpdateInfo();
    if (CWndBibleWarRanking* ranking = CWndBibleWarRanking::GetInstance()) ranking->UpdateInfo();
}

void CBibleWar::SendBibleWarGameInfo() {
    // A group of -1 names no war, so there is nothing to ask for.
    if (m_nCurrentGroup == -1) return;
    CNetMsgBibleWar::GetInstance()->SendBibleWarGameInfo(m_nCurrentGroup);
}

// The six values go to a local array first, so a short message leaves the old statistics whole.
// Elsewhere, element 0 is held against the balance buff's minimum and element 4 selects the rating
// in GetBuffText.
void CBibleWar::SetBibleWarMyInfo(int group, CAr& ar) {
    if (group != 0) return;
    int values[6];
    for (int& value : values) value = ar.GetInt();
    if (ar.IsShortRead())
        return CLogText::LogMobile(plat::core::kInfo, "bible war: the player's statistics are cut short");
    std::copy(std::begin(values), std::end(values), m_aGameInfo[0].m_anMyInfo);
}

// The order is that of the wire, and kRankRowBytes has to match it. The callers ignore the result
// for a single row and test the archive once after their loop.
bool CBibleWar::ReadRankRow(CAr& ar, BibleWarRankInfo& row) {
    row.m_idUser = ar.GetUInt64();
    row.m_strName = ar.GetString();
    row.m_nRace = ar.GetByte();
    row.m_nStat1 = ar.GetByte();
    row.m_nStat2 = ar.GetInt();
    row.m_nStat3 = ar.GetInt();
    row.m_nStat4 = ar.GetInt();
    row.m_nStat5 = ar.GetInt();
    row.m_nStat6 = ar.GetInt();
    row.m_nClass = ar.GetByte();
    row.m_nLevel = ar.GetWord();
    return !ar.IsShortRead();
}

bool CBibleWar::ReadRankList(int group, CAr& ar) {
    BibleWarGameInfo* game = GetbeforeGameInfo(group);
    const unsigned count = ar.GetByte();
    // The count is held against the bytes that remain before the vector is sized by it: 255 rows,
    // the most a byte can announce, need at least 8670 bytes.
    if (!game || !ar.CountFits(count, kRankRowBytes, "bible war", "rank rows")) return false;
    std::vector<BibleWarRankInfo> rows(count);
    for (BibleWarRankInfo& row : rows) ReadRankRow(ar, row);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "bible war: a ranking is cut short");
        return false;
    }
    game->m_vecRankInfo = std::move(rows);
    return true;
}

bool CBibleWar::OnBibleWarBeforeGameInfo(CAr& ar) {
    const int group = ar.GetByte();
    if (group != 0) {
        CLogText::LogMobile(plat::core::kInfo, "bible war: before-game info of group %d, which does not exist", group);
        return false;
    }
    // Read whole before anything is kept: a record cut short changes nothing.
    const bool present = ar.GetBool();
    // Without the present flag the message holds neither list, and the two entry counts follow at
    // once.
    std::vector<BibleWarBibleInfo> bibles;
    std::vector<BibleWarRankInfo> rows;
    if (present) {
        const unsigned count = ar.GetByte();
        if (!ar.CountFits(count, kBibleRecordBytes, "bible war", "bibles")) return false;
        bibles.resize(count);
        for (BibleWarBibleInfo& bible : bibles) ReadBible(ar, bible);
        const unsigned ranked = ar.GetByte();
        if (!ar.CountFits(ranked, kRankRowBytes, "bible war", "rank rows")) return false;
        rows.resize(ranked);
        for (BibleWarRankInfo& row : rows) ReadRankRow(ar, row);
    }
    const int first = ar.GetInt();
    const int second = ar.GetInt();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "bible war: a before-game info is cut short");
        return false;
    }
    BibleWarGameInfo& game = m_aGameInfo[0];
    // A message without an info lowers the flag, so the next request goes to the server again; the
    // bibles and ranking stored earlier stay.
    game.m_bBeforeInfo = present;
    // When fewer than twelve bibles come, the slots after them keep what they held.
    if (present) {
        // More than twelve: dropped.
        for (size_t n = 0; n < bibles.size() && n < game.m_aBible.size(); ++n) game.m_aBible[n] = bibles[n];
        game.m_vecRankInfo = std::move(rows);
    }
    m_anEnterCount[0] = first;
    m_anEnterCount[1] = second;
    return true;
}

bool CBibleWar::AddNeutralBibleInfoArray(CAr& ar) {
    // This byte is not kept, but it must be read to reach the count behind it.
    ar.GetByte();
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kNeutralBytes, "bible war", "neutral bibles")) return false;
    std::vector<BibleWarNeutralBibleInfo> bibles(count);
    for (BibleWarNeutralBibleInfo& bible : bibles) {
        bible.m_nBibleId = ar.GetInt();
        bible.m_nPosX = ar.GetWord();
        bible.m_nPosY = ar.GetWord();
    }
    if (ar.IsShortRead()) return false;
    // The new list replaces the old one whole, so a count of 0 empties it.
    m_vecNeutralBible = std::move(bibles);
    return true;
}

// Each user has at most one position: a new one overwrites the last, and removing an unknown id
// does nothing.
void CBibleWar::SetUserPos(uint64_t userId, float x, float y, bool removed) {
    if (removed)
        m_mapUserPos.erase(userId);
    else
        m_mapUserPos[userId] = {x, y};
}

int CBibleWar::GetBalanceBuffCount() const {
    const CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    if (!player || m_nCurrentGroup != 0 || race < 1 || race > 2) return 0;
    const BibleWarGameInfo& game = m_aGameInfo[0];
    // The list is indexed by race number, so race 2 needs three entries. It is empty after a
    // clear, and the game info handler fills only entries 1 and 2.
    if (game.m_vecRaceInfo.size() <= static_cast<size_t>(race) || !game.m_vecRaceInfo[static_cast<size_t>(race)])
        return 0;
    return game.m_vecRaceInfo[static_cast<size_t>(race)]->m_nBalanceBuff;
}

bool CBibleWar::CanUserGetBalanceBuff() const {
    if (m_nCurrentGroup != 0) return false;
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    // Without the table the minimum is 0, so the lack of it alone does not refuse the buff.
    const unsigned minimum = table ? table->GetSummary().Get(PropBibleWarSummary::kBalanceKills) : 0;
    // Both sides are compared as 64-bit signed numbers. Compared directly with the unsigned
    // minimum, a negative statistic would turn into a huge positive one and pass.
    if (m_aGameInfo[0].m_anMyInfo[0] < static_cast<long long>(minimum)) return false;
    if (GetBalanceBuffCount() <= 0) return false;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    // For a dead player the answer comes before the buff list is searched, so a balance buff
    // already held matters only to a living one.
    if (!player->IsLive()) return true;
    return player->GetBuff()->Find(kBalanceBuff, 0) == nullptr;
}

bool CBibleWar::SerializeClient(CAr& ar) {
    Init();
    return SerializeInfo(ar);
}

bool CBibleWar::SerializeInfo(CAr& ar) {
    // Unlike the game info handlers, this method stores values as it reads them; the result tells
    // the caller whether the record was complete.
    for (int& value : m_aGameInfo[0].m_anMyInfo) value = ar.GetInt();
    const unsigned groups = ar.GetByte();
    // The least size of a group is three bytes: its number, its state and the count of a keep list
    // that may be empty.
    if (!ar.CountFits(groups, kStateBytes + 1, "bible war", "war groups")) return false;
    for (unsigned n = 0; n < groups; ++n) {
        // The group is read in a statement of its own because C++ does not fix the order in which
        // a call's arguments are evaluated; two reads in one call could swap group and state.
        const int group = ar.GetByte();
        // The state has to be stored before SetBibleInfo runs, which derives the buff switch from
        // it.
        SetBibleWarState(group, ar.GetByte());
        if (!SetBibleInfo(group, ar)) return false;
    }
    return !ar.IsShortRead();
}

void CBibleWar::SetBibleWarState(int group, int state) {
    if (group != 0) return;
    BibleWarGameInfo& game = m_aGameInfo[0];
    game.m_nState = state;
    // State 0 also wipes the player's own statistics; the other states keep them.
    if (state == 0)
        for (int& value : game.m_anMyInfo) value = 0;
    // Any state change makes the stored before-game info stale, so the windows ask for it again.
    game.m_bBeforeInfo = false;
}

bool CBibleWar::ReadKeepList(int group, CAr& ar) {
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kKeepEntryBytes, "bible war", "kept bibles")) return false;
    for (unsigned n = 0; n < count; ++n) {
        const int id = ar.GetInt();
        const int race = ar.GetByte();
        // Past the twelve slots an entry is read and dropped.
        BibleWarBibleInfo* slot = GetBibleInfo(group, static_cast<int>(n));
        // An empty slot (id 0) takes any bible, but a slot that holds another id is left alone:
        // with id 70 in slot 3, a fourth entry of id 71 is skipped. Its bytes are already read by
        // then, so the next entry starts at the right place.
        if (!slot || (slot->m_nBibleId != 0 && slot->m_nBibleId != id)) continue;
        slot->m_nBibleId = id;
        slot->m_nKeepRace = race;
    }
    return true;
}

bool CBibleWar::SetBibleInfo(int group, CAr& ar) {
    if (!ReadKeepList(group, ar)) return false;
    const int state = m_aGameInfo[0].m_nState;
    // The bible buffs are off in states 1 and 3 and on in every other state. The keep list is read
    // before this, so the buffs are built from the new keepers.
    m_bBibleBuff = state != 1 && state != 3;
    UpdateBibleBuff(m_bBibleBuff);
    return true;
}

// The flag passed in reaches only the active player. A selected player's buffs follow the stored
// m_bBibleBuff through the hook installed at the end, so a caller has to store the switch before
// calling this.
void CBibleWar::UpdateBibleBuff(bool on) {
    // The selected player's icons are made again, with or without its race's bible buffs.
    if (CWndTargetBuffDisplay* target = CWndTargetBuffDisplay::GetInstance()) target->Refresh();
    ApplyBibleBuffs(CUser2D::GetActiveUser(), on);
}

// Switching on adds one buff for each slot kept by the user's race and does not first remove those
// added earlier; switching off removes the bible buffs in one call.
void CBibleWar::ApplyBibleBuffs(CUser2D* user, bool on) {
    if (!user) return;
    CBuff* buffs = user->GetBuff();
    if (!on) return buffs->DeleteBibleBuff();
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    for (const BibleWarBibleInfo& bible : m_aGameInfo[0].m_aBible) {
        if (bible.m_nKeepRace != user->GetRace() || bible.m_nBibleId == 0) continue;
        const PropBibleSetting* setting =
            table ? table->GetPropBibleSetting(static_cast<unsigned>(bible.m_nBibleId)) : nullptr;
        if (setting) buffs->Add(static_cast<int>(setting->bibleId), 0, 0, 0, false, true);
    }
}

std::string CBibleWar::GetBuffText(int bibleId) {
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    const PropBibleSetting* setting = table ? table->GetPropBibleSetting(static_cast<unsigned>(bibleId)) : nullptr;
    BibleWarGameInfo* info = setting ? GetbeforeGameInfo(static_cast<int>(setting->group)) : nullptr;
    CUser2D* player = CUser2D::GetActiveUser();
    // Each lookup depends on the one before: the bible's setting names the group, the group's info
    // holds the player's statistic, and that statistic with the race selects the rating. A null
    // anywhere ends in an empty text.
    const PropBibleRating* rating =
        info && player ? table->GetPropBibleRating(player->GetRace(), static_cast<unsigned>(info->m_anMyInfo[4]))
                       : nullptr;
    if (!rating || rating->grade < 1 || rating->grade > 7) return {};
    // The values are stored in reverse order of grade: grade 1 reads entry 6 and grade 7 reads
    // entry 0. The range test above keeps the index within 0 to 6.
    const float value = static_cast<float>(setting->optionValues[7 - rating->grade]);
    return CScript::GetAddOptionString(static_cast<int>(setting->optionKind), static_cast<int>(setting->optionParam),
                                       value, "", "", 0);
}

namespace {
// The buff popup's text of a bible buff and its removal request.
struct CBuffPopupBibleWarLink final : IBuffPopupBibleWar {
    // The popup's buff index serves as the bible id, since ApplyBibleBuffs adds each buff under
    // its setting's bibleId.
    std::string GetBuffText(int buffIndex) override {
        CBibleWar* war = CBibleWar::GetInstance();
        return war ? war->GetBuffText(buffIndex) : std::string();
    }
    void SendBuffDelete(int buffIndex) override {
        CBibleWar* war = CBibleWar::GetInstance();
        if (war) CNetMsgBibleWar::GetInstance()->SendBibleBuffDelete(war->GetCurrentGroup(), buffIndex);
    }
};

} // namespace

bool CBibleWar::ReadBible(CAr& ar, BibleWarBibleInfo& info) {
    info.m_nBibleId = ar.GetInt();
    info.m_nKeepRace = ar.GetByte();
    info.m_idCarrier = ar.GetUInt64();
    info.m_nPosX = ar.GetInt();
    info.m_nPosY = ar.GetInt();
    info.m_bDrop = ar.GetBool() ? 1 : 0;
    info.m_nCarrierRace = ar.GetByte();
    // The wire holds eight bytes here but only the low 32 bits are kept: 0x100000005 becomes 5.
    // Reading just four would shift every field after it.
    info.m_nExtra1 = static_cast<int>(static_cast<uint32_t>(ar.GetUInt64()));
    info.m_nExtra2 = ar.GetInt();
    info.m_nExtra3 = ar.GetInt();
    return !ar.IsShortRead();
}

bool CBibleWar::OnBibleWarGameInfo(CAr& ar) {
    const int group = ar.GetByte();
    if (group != 0) {
        CLogText::LogMobile(plat::core::kInfo, "bible war: game info of group %d, which does not exist", group);
        return false;
    }
    // Read whole before anything is kept: a record cut short changes nothing.
    const int state = ar.GetByte();
    // Both times arrive as seconds still to run and become end times on the client's clock once
    // the record proves complete.
    const int warSeconds = ar.GetInt();
    const int bossSeconds = ar.GetInt();
    const bool bossLive = ar.GetBool();
    const unsigned bibles = ar.GetByte();
    if (!ar.CountFits(bibles, kBibleRecordBytes, "bible war", "bibles")) return false;
    std::vector<BibleWarBibleInfo> read(bibles);
    for (BibleWarBibleInfo& bible : read) ReadBible(ar, bible);
    const unsigned towers = ar.GetByte();
    if (!ar.CountFits(towers, kTowerBytes, "bible war", "regen towers")) return false;
    std::vector<RegenTowerInfo> regen(towers);
    for (RegenTowerInfo& tower : regen) {
        tower.m_nTowerId = ar.GetInt();
        tower.m_nOwnerRace = ar.GetByte();
    }
    // Entry 0 stays unused so that a race number, 1 or 2, indexes the array directly.
    BibleWarRaceInfo races[3];
    int entries[2] = {};
    // The wire does not group the values by race: the totals of race 1 and race 2 come first, then
    // both entry counts, then the command and balance bytes of each race.
    for (int race = 1; race <= 2; ++race)
        for (int& total : races[race].m_anTotal) total = ar.GetInt();
    for (int& entry : entries) entry = ar.GetInt();
    for (int race = 1; race <= 2; ++race) {
        races[race].m_nCommandBuff = ar.GetByte();
        races[race].m_nBalanceBuff = ar.GetByte();
    }
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "bible war: a game info is cut short");
        return false;
    }
    // From here on the lookups for the current war find their data; with any other group they
    // return null or -1.
    m_nCurrentGroup = group;
    BibleWarGameInfo& game = m_aGameInfo[0];
    game.m_nState = state;
    // The clock is read once for both ends. At a clock of 1000, 600 seconds left puts the war's
    // end at 1600.
    const double now = client_t();
    game.m_dWarEnd = now + warSeconds;
    game.m_dBossEnd = now + bossSeconds;
    game.m_bBossLive = bossLive;
    // Past the twelve slots a bible is read and dropped.
    for (size_t n = 0; n < read.size() && n < game.m_aBible.size(); ++n) game.m_aBible[n] = read[n];
    m_vecRegenTower = std::move(regen);
    if (game.m_vecRaceInfo.size() < 3) game.m_vecRaceInfo.resize(3);
    // A race's info object is made once and then overwritten in place. The entry counts are stored
    // from 0, so race 1 goes to element 0.
    for (int race = 1; race <= 2; ++race) {
        if (!game.m_vecRaceInfo[static_cast<size_t>(race)])
            game.m_vecRaceInfo[static_cast<size_t>(race)] = std::make_unique<BibleWarRaceInfo>();
        *game.m_vecRaceInfo[static_cast<size_t>(race)] = races[race];
        m_anEnterCount[race - 1] = entries[race - 1];
    }
    return true;
}

// The slot is found by bible id, not by a position in the message. The result is its index, or -1
// when group 0 is not current or no slot holds that id, and then nothing changes.
int CBibleWar::ChangeBibleInfo(const BibleWarBibleInfo& info) {
    if (m_nCurrentGroup != 0) return -1;
    const int index = GetIndex(info);
    BibleWarBibleInfo* slot = GetCurrentBibleInfo(index);
    if (!slot) return -1;
    // The old carrier has to be taken before the slot is overwritten; afterwards nothing tells
    // whose mark must go.
    const uint64_t oldCarrier = slot->m_idCarrier;
    *slot = info;
    CZone2D* zone = CurrentZone();
    // The new info is kept even when no zone is there to redraw.
    if (!zone) return index;
    // The bible towers redraw; the old carrier's mark goes when another carries it now.
    const bool carrierChanged = oldCarrier != 0 && oldCarrier != info.m_idCarrier;
    // The slot already holds the new info at this point, so the towers redraw after the change.
    // The visitor always returns true because towers and the old carrier may lie anywhere in the
    // lists.
    ForEachShownObject(zone, [&](CObj2D* obj) {
        if (obj->GetClassType() == CBibleTower::kClassType) static_cast<CBibleTower*>(obj)->UpdateEffVisible();
        if (!carrierChanged || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER))
            return true;
        auto* mover = static_cast<CMover2D*>(obj);
        if (mover->GetUserId() == oldCarrier) mover->RemoveBibleEff();
        return true;
    });
    return index;
}

void CBibleWar::OnBibleWarBuffInfo(bool command, int race, int count) {
    BibleWarGameInfo* game = GetCurrnetGameInfo();
    // A race's info exists only once a game info has been stored, so an update that comes earlier
    // is dropped.
    if (!game || race < 1 || race > 2 || game->m_vecRaceInfo.size() <= static_cast<size_t>(race)) return;
    BibleWarRaceInfo* info = game->m_vecRaceInfo[static_cast<size_t>(race)].get();
    if (!info) return;
    (command ? info->m_nCommandBuff : info->m_nBalanceBuff) = count;
    CZone2D* zone = CurrentZone();
    if (!zone) return;
    const int classType = command ? CBibleCommand::kClassType : CBibleBalance::kClassType;
    int redrawn = 0;
    ForEachShownObject(zone, [&](CObj2D* obj) {
        // This test must come before the cast: only objects of the two statue class types may be
        // treated as CBibleStatue.
        if (obj->GetClassType() != classType) return true;
        auto* statue = static_cast<CBibleStatue*>(obj);
        if (statue->m_nRace != race) return true;
        statue->UpdateEffVisible();
        return ++redrawn < 2; // a race has two statues of a kind
    });
}

// Tower numbers start at 1, so tower 1 is entry 0. A number beyond the list from the last game
// info changes nothing, and a race outside 0 to 2 is stored as 0.
void CBibleWar::SetRegenTowerInfo(int towerNumber, int race) {
    if (towerNumber < 1 || towerNumber > static_cast<int>(m_vecRegenTower.size())) return;
    m_vecRegenTower[static_cast<size_t>(towerNumber - 1)].m_nOwnerRace = race >= 0 && race <= 2 ? race : 0;
}

// The pointer leads into the manager's own array, so writing through it changes the stored state,
// as ReadKeepList and ChangeBibleInfo do.
BibleWarBibleInfo* CBibleWar::GetBibleInfo(int group, int slot) {
    if (group != 0 || slot < 0 || slot >= BibleWarGameInfo::kBibles) return nullptr;
    return &m_aGameInfo[0].m_aBible[static_cast<size_t>(slot)];
}

BibleWarBibleInfo* CBibleWar::GetCurrentBibleInfo(int slot) {
    return GetBibleInfo(m_nCurrentGroup, slot);
}

// The first slot with the id is returned; an id of 0 matches a slot that holds no bible.
BibleWarBibleInfo* CBibleWar::GetCurrentBibleInfoByItemIndex(int bibleId) {
    BibleWarGameInfo* game = GetCurrnetGameInfo();
    if (!game) return nullptr;
    for (BibleWarBibleInfo& bible : game->m_aBible)
        if (bible.m_nBibleId == bibleId) return &bible;
    return nullptr;
}

// User id 0 is refused because it stands for no carrier and would match uncarried bibles. A bible
// marked as dropped, or with either coordinate 0, does not count as carried even if its carrier id
// matches.
BibleWarBibleInfo* CBibleWar::GetCurrentBibleInfoByUserId(uint64_t userId) {
    BibleWarGameInfo* game = GetCurrnetGameInfo();
    if (!game || userId == 0) return nullptr;
    for (BibleWarBibleInfo& bible : game->m_aBible)
        if (bible.m_nPosX != 0 && bible.m_nPosY != 0 && bible.m_idCarrier == userId && !bible.m_bDrop) return &bible;
    return nullptr;
}

// Only the bible id is compared. A result of -1 is safe to pass to GetCurrentBibleInfo, which
// answers it with null.
int CBibleWar::GetIndex(const BibleWarBibleInfo& info) const {
    if (m_nCurrentGroup != 0) return -1;
    for (int n = 0; n < BibleWarGameInfo::kBibles; ++n)
        if (m_aGameInfo[0].m_aBible[static_cast<size_t>(n)].m_nBibleId == info.m_nBibleId) return n;
    return -1;
}

// ---- Installed by the floor list.
void InstallBibleWar() {
    {
        // The popup is given this object's address, so the object is static and outlives the call.
        static CBuffPopupBibleWarLink link;
        SetBuffPopupBibleWar(&link);
    }
    // A selected player shows the bible buffs its race kept in the last game while they are on.
    SetTargetBibleBuffs([](CUser2D* selected) {
        // The stored switch decides whether the selected player's bible buffs are added or
        // removed.
        if (CBibleWar* war = CBibleWar::GetInstance()) war->ApplyBibleBuffs(selected, war->IsBibleBuffOn());
    });
    SetLoginBlockReader(ELoginBlock::kBibleWar, [](CAr& ar) {
        CBibleWar* war = CBibleWar::GetInstance();
        return war && war->SerializeClient(ar);
    });
}
