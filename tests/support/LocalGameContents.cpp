// The game server's contents: pets, transform cards, the service centre, the cash shop, the dungeons,
// bosses, five-battle, events, battlefield and tiers (their answer classes), labyrinths, the arena, the
// bible war, and the territory war and siege.
#include "support/LocalServers.h"

#include <algorithm>
#include <string>

#include "support/ArenaPackets.h"
#include "support/CashShopPackets.h"
#include "support/LocalServerReplies.h"
#include "support/SampleFolder.h"

namespace umbtest {

// ---- Pets --------------------------------------------------------------------------------------------

// 2944 in: u16 pet -> 2944 u8 0, u16 pet, u32 its object 0x5100. 2945 in: u16 pet -> 2945 (empty).
// 2947 in: u32 the item handed to the pet -> 2952 (the loot failed) with the scenario's pet-loot-fail,
// else no answer. 2948 in: u16 n, n x u16 pets -> 2950 as the scenario's pet-synthesis says (none
// without it).
LocalServers::Replies LocalServers::OnPetRequest(const NetPacket& packet) {
    BodyReader in(packet.body);
    if (packet.code == 2944) {
        const uint16_t pet = in.ar.GetWord();
        if (in.ar.IsShortRead()) return {};
        return {{2944, Body().u8(0).u16(pet).u32(0x5100)}};
    }
    if (packet.code == 2945) return {{2945, {}}};
    if (packet.code == 2947) return m_scenario.petLootFails ? Replies{{2952, {}}} : Replies{};
    const uint16_t n = in.ar.GetWord();
    for (uint16_t i = 0; i < n && !in.ar.IsShortRead(); ++i) in.ar.GetWord();
    if (in.ar.IsShortRead() || m_scenario.petSynthesisResult < 0) return {};
    Body body;
    body.u8(static_cast<unsigned>(m_scenario.petSynthesisResult));
    if (m_scenario.petSynthesisResult == 0)
        body.u16(m_scenario.petSynthesisGain.id).u16(m_scenario.petSynthesisGain.count);
    return {{2950, body}};
}

// 3186 in: u16 card -> 3186 u8 0, u16 card. 3189 in: u16 n, n x u16 cards -> 3184 u8 0, u16 card, u16
// count as the scenario's transform-synthesis says (none without it). 3192 / 3193 in: u32 serial -> 3191
// kind 1 with one more redraw used / kind 2 (the record ends); nothing for a serial the server does not
// hold.
LocalServers::Replies LocalServers::OnTransformRequest(const NetPacket& packet) {
    BodyReader in(packet.body);
    if (packet.code == 3186) {
        const uint16_t card = in.ar.GetWord();
        if (in.ar.IsShortRead()) return {};
        return {{3186, Body().u8(0).u16(card)}};
    }
    if (packet.code == 3189) {
        const uint16_t n = in.ar.GetWord();
        for (uint16_t i = 0; i < n && !in.ar.IsShortRead(); ++i) in.ar.GetWord();
        const Scenario::Pet gain = m_scenario.transformSynthesisGain;
        if (in.ar.IsShortRead() || gain.id == 0) return {};
        return {{3184, Body().u8(0).u16(gain.id).u16(gain.count)}};
    }
    const uint32_t serial = in.ar.GetUnsigned();
    if (in.ar.IsShortRead()) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_transformRedraws.find(serial);
    if (found == m_transformRedraws.end()) return {};
    if (packet.code == 3192) {
        if (found->second.used < 255) ++found->second.used;
        return {TransformRedrawUpdate(1, found->second, m_transformRedrawBase)};
    }
    const auto ended = TransformRedrawUpdate(2, found->second, m_transformRedrawBase);
    m_transformRedraws.erase(found);
    return {ended};
}

// ---- Service centre ------------------------------------------------------------------------------------

// 3130 in (plain): the inquiry -> 3130 bool accepted. 3131 in: i32 page -> u8 page | u8 n | n x (i32 id,
// i64 time, str title, str second text, u8 state) | i32 total: eleven inquiries, ids 1 to 11, five a page,
// the odd ones answered. 3132 in: i32 id -> str "question ID" | str "answer ID".
LocalServers::Replies LocalServers::OnInquiry(const NetPacket& packet) {
    constexpr int kInquiries = 11, kPerPage = 5;
    if (packet.code == 3130) return {{3130, Body().b(true)}};
    if (packet.body.size() != 4) return {};
    const int value = static_cast<int>(packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) |
                                       (static_cast<unsigned>(packet.body[3]) << 24));
    if (packet.code == 3132)
        return {{3132, Body().str("question " + std::to_string(value)).str("answer " + std::to_string(value))}};
    if (value < 1 || value > (kInquiries + kPerPage - 1) / kPerPage)
        return {{3131, Body().u8(value & 0xFF).u8(0).i32(kInquiries)}};
    const int first = (value - 1) * kPerPage + 1, last = std::min(kInquiries, first + kPerPage - 1);
    Body body;
    body.u8(static_cast<unsigned>(value)).u8(static_cast<unsigned>(last - first + 1));
    for (int id = first; id <= last; ++id)
        body.i32(id).i64(1489046700 + 60LL * id).str("inquiry " + std::to_string(id)).str("").u8(id % 2 == 1 ? 1 : 0);
    body.i32(kInquiries);
    return {{3131, body}};
}

// ---- The cash shop -----------------------------------------------------------------------------------

namespace {

// The catalogue's key the shop's pages carry.
constexpr int kCatalogueKey = 9;

// 767: u64 rubies | bool (not a charge).
Bytes Wallet(uint64_t cash) {
    return Body().u64(cash).b(false);
}

CashGoods ShopRecord(const Scenario::ShopGoods& goods) {
    CashGoods record;
    record.key = goods.key, record.name = goods.name;
    record.category = goods.tab, record.priceKind = goods.currency, record.price = static_cast<float>(goods.price);
    record.icon = goods.icon, record.discount = goods.discount, record.featured = goods.featured;
    record.itemIndex[0] = goods.item, record.itemCount[0] = goods.count;
    record.showItem = goods.item, record.showCount = goods.count;
    if (goods.stock > 0) record.limitType = 1, record.limitCount = static_cast<int>(goods.stock);
    record.quantity = true;
    return record;
}

// 1944: str key | the buy limit (u8 limit type | u16 bought | i64 reset time).
Bytes BuyLimit(const Scenario::ShopGoods& goods) {
    return Body().str(goods.key).u8(1).u16(static_cast<unsigned>(goods.bought)).i64(0);
}

} // namespace

// 2048 in: i32 the catalogue's key the client holds | u8 product type.
LocalServers::Replies LocalServers::OnCashShopCatalogue(const NetPacket& packet) {
    if (packet.body.size() != 5) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Without goods the scenario leaves the catalogue to the test, which sends its own pages.
    if (m_scenario.shopGoods.empty()) return {};
    std::vector<CashGoods> records;
    for (const Scenario::ShopGoods& goods : m_scenario.shopGoods) records.push_back(ShopRecord(goods));
    Replies replies{{767, Wallet(m_scenario.cash)},
                    {2048, CataloguePage(kCatalogueKey, true, records, false)},
                    {2048, CataloguePage(kCatalogueKey, false, std::vector<CashGoods>{}, true)}};
    for (const Scenario::ShopGoods& goods : m_scenario.shopGoods)
        if (goods.stock > 0) replies.push_back({1944, BuyLimit(goods)});
    return replies;
}

// 2049 in: str key | i32 0 | str "" | u8 product type | u16 quantity. A goods not sold, beyond its stock
// or dearer than the rubies held is refused with no answer, as nothing is bought.
LocalServers::Replies LocalServers::OnCashShopPurchase(const NetPacket& packet) {
    Reader in(packet);
    const std::string key = in.ar().GetString();
    in.ar().GetInt();
    in.ar().GetString();
    in.ar().GetByte();
    const int quantity = in.ar().GetWord();
    if (in.ar().IsShortRead() || quantity < 1) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    auto goods = std::find_if(m_scenario.shopGoods.begin(), m_scenario.shopGoods.end(),
                              [&](const Scenario::ShopGoods& g) { return g.key == key; });
    if (goods == m_scenario.shopGoods.end()) return {};
    const uint64_t price = static_cast<uint64_t>(goods->price) * static_cast<uint64_t>(quantity);
    if ((goods->stock > 0 && goods->bought + quantity > goods->stock) || price > m_scenario.cash) return {};
    m_scenario.cash -= price;
    goods->bought += quantity;
    Replies replies{{767, Wallet(m_scenario.cash)}};
    if (goods->stock > 0) replies.push_back({1944, BuyLimit(*goods)});
    for (auto& reply : m_field.Give(goods->item, goods->count * quantity)) replies.push_back(reply);
    return replies;
}

// ---- Special and virtual dungeons ----------------------------------------------------------------------

// The answers of support/DungeonAnswers.h, and the zone changes a real server makes with them: a created
// or joined special dungeon and the training hall are entered, leaving either goes back to the field.
LocalServers::Replies LocalServers::OnDungeonAnswer(const NetPacket& packet) {
    Replies replies = m_dungeonAnswers.Answer(packet);
    const bool entered =
        !replies.empty() && ((packet.code == 3137 && replies[0].second == Bytes{0}) ||
                             (packet.code == 3142 && !replies[0].second.empty() && replies[0].second[0] == 0));
    uint16_t zone = 0;
    if (entered)
        zone = kSampleSpecialDungeonZone;
    else if (packet.code == 3152 && !replies.empty())
        zone = kSampleVirtualDungeonZone;
    else if (packet.code != 3140 && (packet.code != 3153 || replies.empty()))
        return replies;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_revivalEntry = true;
    const Replies move = ZoneEnvironmentOf(zone ? Scenario::ZoneStop{zone, 120, 120} : Scenario::ZoneStop{}, false);
    replies.insert(replies.end(), move.begin(), move.end());
    return replies;
}

LocalServers::Replies LocalServers::OnBossAnswer(const NetPacket& packet) {
    return m_bossAnswers.Answer(packet);
}

LocalServers::Replies LocalServers::OnFiveBattleAnswer(const NetPacket& packet) {
    return m_fiveBattleAnswers.Answer(packet);
}

void LocalServers::PushFiveBattleMatch() {
    uint16_t zone = 0;
    Replies packets{{3256, m_fiveBattleAnswers.ReadyBody(zone)}};
    Replies move;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        move = ZoneEnvironmentOf(Scenario::ZoneStop{zone, 120, 120}, false);
    }
    packets.insert(packets.end(), move.begin(), move.end());
    PushGame(packets);
}

LocalServers::Replies LocalServers::OnEventAnswer(const NetPacket& packet) {
    return m_eventAnswers.Answer(packet);
}

LocalServers::Replies LocalServers::OnBattleFieldAnswer(const NetPacket& packet) {
    return m_battleFieldAnswers.Answer(packet);
}

LocalServers::Replies LocalServers::OnTierAnswer(const NetPacket& packet) {
    return m_tierAnswers.Answer(packet);
}

// ---- Labyrinths ---------------------------------------------------------------------------------------

// After the first entry, as a real server does until the login record carries the labyrinth block: 3171
// 3 x u32 the week's seconds, then one 3173 (u32 zone, u8 race, bool war) per war record.
LocalServers::Replies LocalServers::LabyrinthStateAfterEntry() const {
    Replies replies;
    if (m_scenario.labyrinth) {
        const uint32_t* times = m_scenario.labyrinthTimes;
        replies.push_back({3171, Body().u32(times[0]).u32(times[1]).u32(times[2])});
    }
    for (const Scenario::HellgardenWar& war : m_scenario.hellgardenWars)
        replies.push_back({3173, Body().u32(war.zone).u8(war.race).b(war.war)});
    return replies;
}

// 3168 in: u16 labyrinth record id -> 3168 (empty), then the entry of the area's zone (the Menegroth
// hall's areas, the hell garden's gate). 3169 in (empty) -> 3169, back to the field. 3170 in: u8
// content type (24, 25, 28), u8 charge items -> 3171 with that area's time grown by an hour an item, up
// to the sample's weekly maximum.
// 2610 in (empty) -> 2610: i32 | the player's arena record | i32. 2611 in (empty) -> 2608: the record |
// i32 match | bool computer (false) | the opponent's record, then the move into the arena zone (324).
// 2618 in: u8 kind -> 2618: u8 race 0 | u8 rows | rows. 2612 in (empty): no answer.
LocalServers::Replies LocalServers::OnArenaRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const Scenario::Arena& arena = m_scenario.arena;
    ArenaRecord own;
    if (!m_characters.empty()) {
        const CharRecord& player = m_characters.front();
        own.user = player.id, own.cls = player.cls, own.level = player.level, own.name = player.name;
    }
    own.rank = arena.rank, own.score = arena.score, own.count = arena.count, own.used = arena.used;
    own.wins = arena.wins, own.losses = arena.losses, own.weekReward = arena.weekReward;
    switch (packet.code) {
    case 2610: {
        if (!packet.body.empty()) return {};
        Body body;
        BattleUserInfoBody(body.i32(0), own).i32(0);
        return {{2610, body}};
    }
    case 2611: {
        if (!packet.body.empty()) return {};
        ArenaRecord other;
        other.user = 0x7A01, other.cls = arena.opponentClass, other.level = arena.opponentLevel;
        other.score = arena.opponentScore, other.name = arena.opponent;
        Body body;
        BattleUserInfoBody(body, own).i32(1).b(false);
        BattleUserInfoBody(body, other);
        Replies replies{{2608, body}};
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{kSampleArenaZone, 120, 120}, false);
        replies.insert(replies.end(), move.begin(), move.end());
        return replies;
    }
    case 2618: {
        if (packet.body.size() != 1) return {};
        static const int kClasses[] = {1, 2, 3, 6, 7, 8};
        std::vector<ArenaRankRow> rows;
        for (int n = 0; n < arena.rankRows; ++n) {
            ArenaRankRow row;
            row.id = 0x7B00 + static_cast<uint64_t>(n), row.cls = kClasses[n % 6], row.rank = n + 1;
            row.level = 60 - n % 10, row.score = 6000 - 10 * n, row.name = "Rank" + std::to_string(n + 1);
            rows.push_back(row);
        }
        return {{2618, BattleRankBody(0, rows)}};
    }
    default: return {};
    }
}

LocalServers::Replies LocalServers::OnBibleWarRequest(const NetPacket& packet) {
    Replies replies = m_bibleWarAnswers.Answer(packet);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 3200 && !replies.empty()) {
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{kSampleBibleWarZone, 240, 240}, false);
        replies.insert(replies.end(), move.begin(), move.end());
    }
    // 3201 false: the player leaves the war, back to the field it came from.
    if (packet.code == 3201 && packet.body == Bytes{0x00})
        return ZoneEnvironmentOf(Scenario::ZoneStop{1, 120, 120}, false);
    // 3202: u8 group 0 | i32 tower 1-12 -> the revival there (the zone entered again beside the tower).
    if (packet.code == 3202 && packet.body.size() == 5 && packet.body[0] == 0) {
        const int tower = packet.body[1] | (packet.body[2] << 8) | (packet.body[3] << 16) | (packet.body[4] << 24);
        if (tower >= 1 && tower <= 12)
            return ZoneEnvironmentOf(Scenario::ZoneStop{kSampleBibleWarZone, static_cast<uint16_t>(40 * tower), 240},
                                     false);
    }
    return replies;
}

LocalServers::Replies LocalServers::OnLabyrinthRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.code == 3169) {
        if (!packet.body.empty()) return {};
        m_revivalEntry = true;
        Replies replies{{3169, Bytes{}}};
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{}, false);
        replies.insert(replies.end(), move.begin(), move.end());
        return replies;
    }
    if (packet.body.size() != 2) return {};
    if (packet.code == 3168) {
        const int id = packet.body[0] | (packet.body[1] << 8);
        uint16_t zone = 0;
        if (id == kSampleMenegrothHall || id == kSampleMenegrothDepths)
            zone = kSampleMenegrothZone;
        else if (id == kSampleHellgardenGate)
            zone = kSampleHellgardenZone;
        else
            return {};
        m_revivalEntry = true;
        Replies replies{{3168, Bytes{}}};
        const Replies move = ZoneEnvironmentOf(Scenario::ZoneStop{zone, 120, 120}, false);
        replies.insert(replies.end(), move.begin(), move.end());
        return replies;
    }
    const int area = packet.body[0] == 24 ? 0 : packet.body[0] == 25 ? 1 : packet.body[0] == 28 ? 2 : -1;
    if (area < 0 || packet.body[1] == 0) return {};
    uint32_t* times = m_scenario.labyrinthTimes;
    const uint64_t most = static_cast<uint64_t>(kSampleLabyrinthHours[area]) * 3600;
    times[area] = static_cast<uint32_t>(std::min<uint64_t>(most, times[area] + 3600ull * packet.body[1]));
    return {{3171, Body().u32(times[0]).u32(times[1]).u32(times[2])}};
}

void LocalServers::SetLabyrinthTimes(uint32_t menegroth, uint32_t hellgarden, uint32_t lostShelter) {
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_scenario.labyrinthTimes[0] = menegroth;
        m_scenario.labyrinthTimes[1] = hellgarden;
        m_scenario.labyrinthTimes[2] = lostShelter;
    }
    PushGame({{3171, Body().u32(menegroth).u32(hellgarden).u32(lostShelter)}});
}

void LocalServers::StartLabyrinthWeek() {
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        for (int a = 0; a < 3; ++a)
            m_scenario.labyrinthTimes[a] = static_cast<uint32_t>(kSampleLabyrinthHours[a]) * 3600;
    }
    PushGame({{3174, Bytes{}}});
}

// ---- Territory war and siege ------------------------------------------------------------------------

// 1405 in: empty. 1405 out: u32 0 | bool received (the scenario's flag).
LocalServers::Replies LocalServers::OnSiegeRewardMail(const NetPacket& packet) {
    if (!packet.body.empty()) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return {{1405, Body().u32(0).b(m_scenario.siegeRewardReceived)}};
}

// 2963 in: i32 territory | i32 value. 2963 out: i32 result | i32 0, then for an application taken
// (result 0): u64 guild id | i32 1 | str guild name | i32 the territory | i32 value | i32 0 | i32 0.
LocalServers::Replies LocalServers::OnWarApply(const NetPacket& packet) {
    BodyReader asked(packet.body);
    const int territory = asked.ar.GetInt();
    const int value = asked.ar.GetInt();
    if (asked.ar.IsShortRead() || asked.ar.GetBytesLeft() != 0) return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Body answer;
    answer.i32(m_scenario.warApplyResult).i32(0);
    if (m_scenario.warApplyResult == 0)
        answer.u64(m_scenario.guild.id).i32(1).str(m_scenario.guild.name).i32(territory).i32(value).i32(0).i32(0);
    return {{2963, answer}};
}

} // namespace umbtest
