#pragma once
// One statement of a scenario file (Scenario.h) and the words it is read from: the verb's table is in
// ScenarioFile.cpp, each verb's reader in the Scenario*Verbs.cpp file of its family.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/LocalServers.h"

namespace umbtest::scenario_text {

// Splits a line into words and quoted texts; a "#" outside quotes ends it. False on an open quote.
bool Words(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted);
bool Number(const std::string& word, long long low, long long high, long long& value);
// "at SECONDS" of a push at a time: 0 to 3600 seconds after the join request.
bool AtSeconds(const std::string& at, const std::string& word, double& seconds);

// One statement of a scenario; an empty string when it reads, else what is wrong with it.
class Statement {
public:
    Statement(std::vector<std::string> words, std::vector<bool> quoted)
        : m_words(std::move(words)), m_quoted(std::move(quoted)) {}

    std::string Apply(Scenario& scenario, bool& listed);

private:
    // A verb's reader, by the statement's first word (the verbs of one family share a reader).
    using Verb = std::string (Statement::*)(Scenario& scenario);
    static const std::map<std::string, Verb>& Verbs();

    // The account and its characters (ScenarioLoginVerbs.cpp).
    std::string Counts(Scenario& scenario); // slots, open-race and queue
    std::string Guide(Scenario& scenario);
    std::string Select(Scenario& scenario);
    std::string GuideFile(Scenario& scenario);
    std::string LoginNumber(Scenario& scenario); // guide-begun and authorization
    std::string TakenName(Scenario& scenario);
    std::string Group(Scenario& scenario);
    std::string Server(Scenario& scenario);
    std::string Character(Scenario& scenario);
    std::string Login(Scenario& scenario);
    static void Restart(Scenario& scenario, bool& listed);

    // The entry, the moves and what stands around the player (ScenarioZoneVerbs.cpp).
    std::string MapInfo(Scenario& scenario);
    std::string MapPlace(Scenario& scenario); // map-npc, map-portal and map-monster
    std::string Weather(Scenario& scenario);
    std::string Buff(Scenario& scenario); // buff and unbuff
    std::string Player(Scenario& scenario);
    std::string Stop(Scenario& scenario); // enter and move
    std::string PhasingStatus(Scenario& scenario);

    // The field (ScenarioFieldVerbs.cpp).
    std::string Enhance(Scenario& scenario);
    std::string Coin(Scenario& scenario);
    std::string Made(Scenario& scenario);
    std::string PlayerHp(Scenario& scenario);
    std::string ReviveGold(Scenario& scenario);
    std::string FieldNumber(Scenario& scenario); // hits and attack-delay
    std::string Bank(Scenario& scenario);
    std::string Restore(Scenario& scenario);
    std::string Monster(Scenario& scenario);
    std::string GroundItem(Scenario& scenario); // drop
    std::string Npc(Scenario& scenario);
    std::string Object(Scenario& scenario);
    static bool Hex(const std::string& hex, Bytes& out);
    std::string Carry(Scenario& scenario);
    std::string Wear(Scenario& scenario);
    static bool Taken(const Scenario& scenario, uint32_t id);

    // The player's records (ScenarioCharacterVerbs.cpp).
    std::string Goods(Scenario& scenario);
    std::string Cash(Scenario& scenario);
    std::string Experience(Scenario& scenario);
    std::string Gold(Scenario& scenario);
    std::string Shortcut(Scenario& scenario);
    std::string Skill(Scenario& scenario); // skill and passive-skill
    std::string Quest(Scenario& scenario);
    std::string QuestGoal(Scenario& scenario);
    std::string Done(Scenario& scenario);
    std::string Talk(Scenario& scenario);
    std::string Mission(Scenario& scenario);
    std::string Pet(Scenario& scenario);
    std::string Transform(Scenario& scenario);
    std::string PetLootFail(Scenario& scenario);
    std::string TransformRedraw(Scenario& scenario);
    std::string TransformSynthesis(Scenario& scenario);
    std::string PetSynthesis(Scenario& scenario);
    std::string Daily(Scenario& scenario);
    std::string Local(Scenario& scenario);
    std::string Race(Scenario& scenario);
    std::string Achievement(Scenario& scenario);

    // Guilds, friends, the party, mail and rankings (ScenarioSocialVerbs.cpp).
    std::string Guild(Scenario& scenario);
    std::string GuildCount(Scenario& scenario); // guild-seals and guild-skill
    std::string GuildList(Scenario& scenario);
    std::string GuildTaken(Scenario& scenario);
    std::string Member(Scenario& scenario); // friend and party
    std::string Ranking(Scenario& scenario);
    std::string FriendRequest(Scenario& scenario);
    std::string WhisperKnown(Scenario& scenario);
    std::string BlockId(Scenario& scenario);
    std::string MailLine(Scenario& scenario); // mail

    // Events, pushes and contents (ScenarioEventVerbs.cpp).
    std::string Labyrinth(Scenario& scenario);
    std::string Hellgarden(Scenario& scenario);
    std::string WarResult(Scenario& scenario); // siege-reward and war-apply
    std::string Attendance(Scenario& scenario);
    std::string SpecialDungeon(Scenario& scenario); // special-invite, special-room and training
    std::string BossesAlive(Scenario& scenario);
    std::string Chat(Scenario& scenario);
    std::string Dice(Scenario& scenario);
    std::string Event(Scenario& scenario);
    std::string Campaign(Scenario& scenario);
    std::string EventPage(Scenario& scenario); // exchange-event, exchange, special-attend and event-dungeon
    std::string Push(Scenario& scenario);

    std::vector<std::string> m_words;
    std::vector<bool> m_quoted;
    bool* m_listed = nullptr; // during Apply: whether a group or server line replaced the sample's list
};

} // namespace umbtest::scenario_text
