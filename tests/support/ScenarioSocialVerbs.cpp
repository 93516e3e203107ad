// The social statements of a scenario: the player's guild and the listed guilds, friends and the party,
// mail, rankings, the whisper check and blocked names.
#include <string>

#include "support/ScenarioStatement.h"

namespace umbtest::scenario_text {

std::string Statement::Guild(Scenario& scenario) {
    long long id = 0;
    // The keyword must be unquoted and followed by at least one name; a line that ends at
    // "members" is refused.
    const bool members = m_words.size() > 4 && m_words[3] == "members" && !m_quoted[3];
    if ((m_words.size() != 3 && !members) || !m_quoted[2] || !Number(m_words[1], 1, 0xFFFFFFFFLL, id))
        return "guild takes an id, a name in quotes and [members \"LEADER\" \"NAME\" ...]";
    // Replaces the whole guild, so seals and skills read earlier are lost. The guild line has to
    // stand before the guild-seals and guild-skill lines that belong to it.
    scenario.guild = {static_cast<uint64_t>(id), m_words[2], {}};
    for (size_t i = 4; i < m_words.size(); ++i) {
        if (!m_quoted[i]) return "guild members are names in quotes";
        scenario.guild.members.push_back(m_words[i]);
    }
    return "";
}

// Skills add up, one entry for each line, while a later seals line replaces the count.
std::string Statement::GuildCount(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long a = 0, b = 0;
    const bool skill = verb == "guild-skill";
    // The second number is read only for a skill, as a seals line has no word 2 to index.
    if (m_words.size() != (skill ? 3u : 2u) || !Number(m_words[1], 0, 0xFFFFFFFFLL, a) ||
        (skill && !Number(m_words[2], 0, 255, b)))
        return skill ? "guild-skill takes a skill id and its level" : "guild-seals takes a count";
    if (skill)
        scenario.guild.skills.push_back({static_cast<int>(a), static_cast<int>(b)});
    else
        scenario.guild.seals = static_cast<uint32_t>(a);
    return "";
}

// A listed guild may have 0 members, but its level starts at 1. These entries are separate from
// the player's own guild, which Guild sets.
std::string Statement::GuildList(Scenario& scenario) {
    long long level = 0, members = 0;
    if (m_words.size() != 4 || !m_quoted[1] || !Number(m_words[2], 1, 999, level) ||
        !Number(m_words[3], 0, 999, members))
        return "guild-list takes a name in quotes, a level and a member count";
    scenario.guildList.push_back({m_words[1], static_cast<int>(level), static_cast<int>(members)});
    return "";
}

// Kept apart from the names that the "taken" verb collects, so a name can be taken for a guild and
// still be free in the other list.
std::string Statement::GuildTaken(Scenario& scenario) {
    if (m_words.size() != 2 || !m_quoted[1]) return "guild-taken takes a name in quotes";
    scenario.takenGuildNames.push_back(m_words[1]);
    return "";
}

// Friends and party members have the same shape, so only the target list depends on the verb.
// Anything but "friend" goes to the party.
std::string Statement::Member(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long level = 0;
    if (m_words.size() != 3 || !m_quoted[1] || !Number(m_words[2], 1, 999, level))
        return verb + " takes a name in quotes and a level";
    (verb == "friend" ? scenario.friends : scenario.partyMembers).push_back({m_words[1], static_cast<int>(level)});
    return "";
}

// Rankings are stored in file order with the rank as written; nothing here sorts them or checks
// that ranks are distinct.
std::string Statement::Ranking(Scenario& scenario) {
    long long race = 0, kind = 0, rank = 0, value = 0;
    if (m_words.size() != 6 || !m_quoted[4] || !Number(m_words[1], 0, 2, race) || !Number(m_words[2], 0, 255, kind) ||
        !Number(m_words[3], 0, 2147483647LL, rank) || !Number(m_words[5], 0, 9000000000000000000LL, value))
        return "ranking takes a race 0-2, a kind, a rank, a name in quotes and a value";
    scenario.rankings.push_back({static_cast<uint8_t>(race), static_cast<uint8_t>(kind), static_cast<int32_t>(rank),
                                 m_words[4], static_cast<uint64_t>(value)});
    return "";
}

std::string Statement::FriendRequest(Scenario& scenario) {
    if (m_words.size() != 2 || !m_quoted[1]) return "friend-request takes a name in quotes";
    scenario.friendRequests.push_back(m_words[1]);
    return "";
}

std::string Statement::WhisperKnown(Scenario& scenario) {
    if (m_words.size() != 2 || !m_quoted[1]) return "whisper-known takes a quoted name";
    scenario.whisperKnown.push_back(m_words[1]);
    return "";
}

// Stored by name, so a second line for the same name replaces its id. An id of 0 is refused.
std::string Statement::BlockId(Scenario& scenario) {
    long long id = 0;
    if (m_words.size() != 3 || !m_quoted[1] || !Number(m_words[2], 1, 0x7FFFFFFFFFFFFFFFLL, id))
        return "block-id takes a quoted name and a user id above 0";
    scenario.blockIds[m_words[1]] = static_cast<uint64_t>(id);
    return "";
}

// mail BOX "T1" "T2" [gold N] [cash N] [item I] [expires S]
std::string Statement::MailLine(Scenario& scenario) {
    const std::string usage = "mail takes a box 1-3, two texts in quotes and [gold N] [cash N] [item I] [expires S]";
    long long box = 0;
    if (m_words.size() < 4 || !m_quoted[2] || !m_quoted[3] || !Number(m_words[1], 1, 3, box)) return usage;
    Scenario::Mail mail;
    mail.box = static_cast<uint8_t>(box);
    // The id follows from the number of mails already held, so it is distinct as long as the list
    // only grows: with two mails in the list the next one gets 5 + 2 = 7. It must be worked out
    // before the push_back.
    mail.id = 5 + static_cast<int64_t>(scenario.mail.size());
    mail.first = m_words[2];
    mail.second = m_words[3];
    // Pairs may come in any order, and one left out keeps the default of Scenario::Mail. A key
    // must be bare, so a third quoted text is refused here and not taken for a key.
    for (size_t i = 4; i < m_words.size(); i += 2) {
        long long n = 0;
        if (i + 1 >= m_words.size() || m_quoted[i] || !Number(m_words[i + 1], 0, 9000000000000000000LL, n))
            return usage;
        const std::string& key = m_words[i];
        // Only gold and expires use the full range. A cash or item value too large for its field
        // matches no branch and ends in the usage message instead of being cut down by the cast.
        if (key == "gold")
            mail.gold = n;
        else if (key == "cash" && n <= 2147483647LL)
            mail.cash = static_cast<int32_t>(n);
        else if (key == "item" && n <= 65535)
            mail.item = static_cast<uint16_t>(n);
        else if (key == "expires")
            mail.expires = n;
        else
            return usage;
    }
    scenario.mail.push_back(mail);
    return "";
}

} // namespace umbtest::scenario_text
