// The game server's field as FieldPlay plays it (commands, blows, items, the bag and the bank), the
// player's options it keeps, and making, skills, traits and collection coins.
#include "support/LocalServers.h"

#include <algorithm>

#include "support/LocalServerReplies.h"

namespace umbtest {

// Answers game packets about the field, items, options, making, skills, traits and coins, and
// gives tests calls to read or change the same state. Most packet handlers take the lock and pass
// the packet to m_field, which builds the replies; the rest read the little-endian body here and
// keep the result in members such as m_quests, m_skillLevels and m_huntSettings. Shared state is
// touched only under m_stateMutex, since packets and test calls may come from different threads.
// Handlers return their replies, while StrikePlayer, SetPlayerHp and ResendPacks have no request
// to answer and push theirs through m_game after releasing the lock.
LocalServers::Replies LocalServers::OnCommand(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnCommand(packet);
}

LocalServers::Replies LocalServers::OnUseItemIndex(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnUseItemIndex(packet);
}

LocalServers::Replies LocalServers::OnUseItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnUseItem(packet);
}

LocalServers::Replies LocalServers::OnMoveItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnMoveItem(packet);
}

LocalServers::Replies LocalServers::OnEnhanceItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const std::vector<uint16_t>& codes = m_scenario.enhanceCodes;
    // The scenario's codes are used in order and the last one repeats: with two codes, the third
    // request and later ones get the second again. The empty check must come first, because size()
    // - 1 would wrap around on an empty list and the index would run past its end.
    const uint16_t code = codes.empty() ? 0 : codes[std::min(m_enhanceAnswered, codes.size() - 1)];
    ++m_enhanceAnswered;
    return m_field.OnEnhanceItem(packet, code);
}

LocalServers::Replies LocalServers::OnDecompose(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnDecompose(packet);
}

LocalServers::Replies LocalServers::OnSocketRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnSocketRequest(packet);
}

LocalServers::Replies LocalServers::OnOptionChange(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnOptionChange(packet);
}

// 953 in: u32 option bits | u16 HP % | u16 MP % | u16 pet MP % | 10 x u16 spare | u32 damage crystal
// (34 bytes). No answer: the server keeps it for the next login record.
LocalServers::Replies LocalServers::OnHuntSettings(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const Bytes& b = packet.body;
    // The exact length is what lets the unchecked reads below stay in range: the last one,
    // dword(30), takes bytes 30 to 33. A wrong length is recorded as an error and leaves the kept
    // settings as they were.
    if (b.size() != 34) {
        m_errors.push_back("auto-hunt settings of " + std::to_string(b.size()) + " bytes, not 34");
        return {};
    }
    const auto word = [&b](size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
    const auto dword = [&b](size_t at) {
        // The top byte is widened to unsigned before its shift, because a value of 0x80 or more
        // shifted by 24 would not fit in an int.
        return static_cast<uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<uint32_t>(b[at + 3]) << 24));
    };
    // Offsets 10 to 29, the ten spare words, are skipped, so they are neither kept nor checked.
    m_huntSettings = {dword(0), word(4), word(6), word(8), dword(30)};
    return {};
}

// 345 in: u64 the client option word. No answer.
LocalServers::Replies LocalServers::OnOptionWord(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (packet.body.size() != 8) {
        m_errors.push_back("option word of " + std::to_string(packet.body.size()) + " bytes, not 8");
        return {};
    }
    uint64_t word = 0;
    // Lowest byte first. Each byte is cast before the shift, since a plain int cannot be shifted
    // by 32 or more.
    for (size_t i = 0; i < 8; ++i) word |= static_cast<uint64_t>(packet.body[i]) << (8 * i);
    m_optionWord = word;
    return {};
}

// 2786 in: no body. Out: u8 granted | u32 seconds until the next escape.
LocalServers::Replies LocalServers::OnZoneEscape(const NetPacket& packet) {
    // A body is noted as an error but does not stop the answer, so the client still gets its
    // grant. The lock is needed only for m_errors; the reply uses no shared state.
    if (!packet.body.empty()) {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_errors.push_back("zone escape with a body of " + std::to_string(packet.body.size()) + " bytes");
    }
    return {{2786, Body().u8(1).u32(3600)}};
}

LocalServers::HuntSettings LocalServers::KeptHuntSettings() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_huntSettings;
}

uint64_t LocalServers::KeptOptionWord() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_optionWord;
}

LocalServers::Replies LocalServers::OnLockItem(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnLockItem(packet);
}

// One entry point for several bag codes, told apart by packet.code. A code without a case gets no
// reply, so a new request needs its own line here.
LocalServers::Replies LocalServers::OnBagRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    switch (packet.code) {
    case 346: return m_field.OnArrange(packet);
    case 534: return m_field.OnMoveItemAll(packet);
    case 591: return m_field.OnUseItemAll(packet);
    case 2313: return m_field.OnRestoreList(packet);
    case 2314: return m_field.OnRestore(packet);
    case 3133:
    case 3134: return m_field.OnSlotOpen(packet);
    case 3150: return m_field.OnSelectBoxItem(packet);
    default: return {};
    }
}

LocalServers::Replies LocalServers::OnMarketPrice(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.OnMarketPrice(packet);
}

int LocalServers::BankOpen() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.BankOpen();
}

bool LocalServers::IsItemLocked(uint32_t id) const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.IsLocked(id);
}

LocalServers::Replies LocalServers::OnHit(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The kill count is read before and after the blow under one lock, so a difference can only
    // come from this packet.
    const int before = m_field.Kills();
    Replies replies = m_field.OnHit(packet);
    // A body to remove later: the body timer looks again.
    if (m_field.Kills() > before) m_timerChanged.notify_all();
    // A kill counts in the first target slot of every quest in progress (829 each).
    if (m_field.Kills() > before)
        for (Scenario::Quest& quest : m_quests)
            if (quest.status == 1) {
                ++quest.kills[0];
                // A quest whose goal the scenario names is met once its kills reach it.
                const auto goal = m_scenario.questGoals.find({quest.category, quest.index});
                // With a goal of 3 kills, the third kill sets status 2 and the 829 below already
                // carries it. Later kills skip the quest, because only status 1 is counted. A
                // quest without a goal entry stays in progress however many kills it gets.
                if (goal != m_scenario.questGoals.end() && quest.kills[0] >= goal->second.kills) quest.status = 2;
                replies.push_back(ToPlayer(829, QuestStatus(quest)));
            }
    return replies;
}

// The packets are built under the lock and pushed after it is released, so the state is not held
// during the push. When the field returns no packets, nothing is pushed.
void LocalServers::StrikePlayer(uint32_t monsterId, int damage) {
    Replies packets;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packets = m_field.StrikePlayer(monsterId, damage);
    }
    if (!packets.empty()) m_game->push(packets);
}

void LocalServers::SetPlayerHp(int hp) {
    Replies packets;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packets = m_field.SetPlayerHp(hp);
    }
    m_game->push(packets);
}

int LocalServers::PlayerHp() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.PlayerHp();
}

void LocalServers::ResendPacks() {
    Replies packs;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        packs = m_field.BagMessage();
    }
    m_game->push(packs);
}

int LocalServers::FieldRefused() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.Refused();
}

int LocalServers::MonsterHp(uint32_t id) const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.MonsterHp(id);
}

std::vector<FieldSetup::Stack> LocalServers::Bag() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.Bag();
}

std::vector<Scenario::Quest> LocalServers::HeldQuests() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_quests;
}

std::vector<double> LocalServers::AttackTimes() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_field.AttackTimes();
}

LocalServers::Replies LocalServers::OnMakeItem(const NetPacket& packet) {
    // Seven bytes are required: a u32 key, a u16 count and one last byte that is not read. Any
    // other length gets no answer.
    if (packet.body.size() != 7) return {};
    const uint32_t key =
        packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) | (static_cast<uint32_t>(packet.body[3]) << 24);
    const int count = packet.body[4] | (packet.body[5] << 8);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    Replies replies;
    // The results are the player's own (the client reads them only for its player).
    if (m_scenario.madeItem == 0) return {ToPlayer(2433, Body().u8(0))};
    for (int n = 0; n < count; ++n) {
        Body made;
        made.u8(1).b(false);
        // The id advances for each item, so several items made in one request stay distinct in the
        // bag.
        ItemBody(made, m_madeItemId++, m_scenario.madeItem);
        replies.push_back(ToPlayer(2433, made));
    }
    // The total is kept per key across requests: making 2 and then 3 sends 2437 with 2, then with
    // 5. A count of 0 still sends 2437 with the unchanged total.
    m_madeCounts[key] += count;
    replies.push_back({2437, Body().u32(key).u16(static_cast<unsigned>(m_madeCounts[key]))});
    return replies;
}

LocalServers::Replies LocalServers::OnSkillLevelUp(const NetPacket& packet) {
    if (packet.body.size() != 1) return {};
    const int position = packet.body[0];
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The position is one byte, so code * 256 + position is unique for each pair, and 526 and 326
    // keep separate levels for the same position.
    const int slot = packet.code * 256 + position;
    if (m_skillLevels.find(slot) == m_skillLevels.end()) {
        const std::vector<Scenario::Skill>* list = packet.code == 526   ? &m_scenario.skills
                                                   : packet.code == 326 ? &m_scenario.passiveSkills
                                                                        : nullptr;
        const bool listed = list && position < static_cast<int>(list->size());
        // The first request for a slot starts from the scenario's level, or from 0 when the
        // position is past the list or the code has none. A skill listed at level 3 is therefore
        // answered with 4, then 5.
        m_skillLevels[slot] = listed ? (*list)[static_cast<size_t>(position)].level : 0;
    }
    const int level = ++m_skillLevels[slot];
    return {{packet.code, Body().u8(static_cast<unsigned>(position)).u8(static_cast<unsigned>(level))}};
}

LocalServers::Replies LocalServers::OnTraitRequest(const NetPacket& packet) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // 3104 is handled first because its body is one byte, while the other trait requests carry
    // two. It echoes that byte with zeros and changes no state.
    if (packet.code == 3104) {
        if (packet.body.size() != 1) return {};
        return {{3104, Body().u8(packet.body[0]).i32(0).u16(0)}};
    }
    if (packet.body.size() != 2) return {};
    const int page = packet.body[0], key = packet.body[1];
    m_traitPoints += 5;
    if (packet.code == 3109) {
        // A reset stores 0 under the same page and key number that the raise below uses, so the
        // next raise answers level 1. A trait not raised before also starts from 0.
        m_traitLevels[page * 256 + key] = 0;
        return {{3109, Body().u8(static_cast<unsigned>(page)).u8(static_cast<unsigned>(key)).i32(m_traitPoints)}};
    }
    const int level = ++m_traitLevels[page * 256 + key];
    return {{3110, Body()
                       .u8(static_cast<unsigned>(page))
                       .u8(static_cast<unsigned>(key))
                       .u8(static_cast<unsigned>(level))
                       .i32(m_traitPoints)}};
}

LocalServers::Replies LocalServers::OnCollectionCoin(const NetPacket& packet) {
    if (packet.body.size() != 4) return {};
    const auto coin = static_cast<int32_t>(packet.body[0] | (packet.body[1] << 8) | (packet.body[2] << 16) |
                                           (static_cast<uint32_t>(packet.body[3]) << 24));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto found = m_scenario.coinMonsters.find(coin);
    // A coin the scenario does not map to a monster gets no answer and counts nothing.
    if (found == m_scenario.coinMonsters.end()) return {};
    const int32_t monster = found->second;
    // The count belongs to the monster, not the coin, so two coins mapped to one monster add to
    // the same total.
    const int32_t count = ++m_collected[monster];
    return {{2866, Body().i32(monster).i32(0).i32(count)}};
}

} // namespace umbtest
