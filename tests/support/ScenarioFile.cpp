// The scenario files of the local servers (Scenario.h): a line's words, the table of a statement's
// verbs (their readers are in the Scenario*Verbs.cpp files by family), the file read line by line and
// the scenario a player script names.
#include "support/LocalServers.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "support/Golden.h"
#include "support/ScenarioStatement.h"

namespace umbtest {

namespace scenario_text {

// Splits a line into words and quoted texts; a "#" outside quotes ends it. False on an open quote.
bool Words(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    // Each push to `words` is matched by one to `quoted`, so an index means the same word in both.
    // The vectors are appended to, not cleared; callers here pass empty ones.
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        // Counting '\r' as a blank lets files with Windows line ends read the same, which matters
        // because Scenario::Load opens them in binary mode.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            // Reached only when '#' stands where a word would begin. Inside a bare word it is an
            // ordinary character, so a#b stays one word.
            break;
        } else if (c == '"') {
            // The text runs to the next quote and there is no escape for a quote inside it. In npc
            // "A B" the quotes are at 4 and 8, so substr(5, 3) yields A B. Two quotes in a row
            // yield an empty word marked as quoted.
            const size_t end = line.find('"', at + 1);
            if (end == std::string::npos) return false;
            words.push_back(line.substr(at + 1, end - at - 1));
            quoted.push_back(true);
            at = end + 1;
        } else {
            // A bare word ends only at a blank, so a quote in the middle of it is kept as part of
            // the word.
            size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.push_back(line.substr(at, end - at));
            quoted.push_back(false);
            at = end;
        }
    }
    return true;
}

bool Number(const std::string& word, long long low, long long high, long long& value) {
    // Without this test an empty quoted text would pass as 0, because strtoll then stops at the
    // terminator straight away.
    if (word.empty()) return false;
    char* end = nullptr;
    const long long n = std::strtoll(word.c_str(), &end, 10);
    // The whole word must be digits with an optional sign: for "12x" `end` points at the x and the
    // word is refused. `value` is written only on success, so a caller's starting 0 survives a
    // failure. Both limits are inclusive.
    if (*end != '\0' || n < low || n > high) return false;
    value = n;
    return true;
}

// "at SECONDS" of a push at a time: 0 to 3600 seconds after the join request.
bool AtSeconds(const std::string& at, const std::string& word, double& seconds) {
    char* end = nullptr;
    // Fractions such as 1.5 are accepted. `seconds` is overwritten even when the result is false,
    // so it counts only after true. The two comparisons also turn away "nan" and "inf", which
    // strtod can read.
    seconds = std::strtod(word.c_str(), &end);
    return at == "at" && !word.empty() && *end == '\0' && seconds >= 0 && seconds <= 3600;
}

// Built once, on the first call, and shared by all statements afterwards. Several verbs may point
// to one reader, which then tells them apart by word 0; a verb added to such a reader must be
// handled there as well, or it lands in the reader's fallback case.
const std::map<std::string, Statement::Verb>& Statement::Verbs() {
    static const std::map<std::string, Verb> verbs = {
        // The account and its characters (ScenarioLoginVerbs.cpp).
        {"group", &Statement::Group},
        {"server", &Statement::Server},
        {"character", &Statement::Character},
        {"slots", &Statement::Counts},
        {"open-race", &Statement::Counts},
        {"queue", &Statement::Counts},
        {"login", &Statement::Login},
        {"guide", &Statement::Guide},
        {"select", &Statement::Select},
        {"guide-file", &Statement::GuideFile},
        {"guide-begun", &Statement::LoginNumber},
        {"authorization", &Statement::LoginNumber},
        {"taken", &Statement::TakenName},
        // The entry, the moves and what stands around the player (ScenarioZoneVerbs.cpp).
        {"mapinfo", &Statement::MapInfo},
        {"map-npc", &Statement::MapPlace},
        {"map-portal", &Statement::MapPlace},
        {"map-monster", &Statement::MapPlace},
        {"weather", &Statement::Weather},
        {"buff", &Statement::Buff},
        {"unbuff", &Statement::Buff},
        {"player", &Statement::Player},
        {"enter", &Statement::Stop},
        {"move", &Statement::Stop},
        {"phasing-status", &Statement::PhasingStatus},
        // The field (ScenarioFieldVerbs.cpp).
        {"enhance", &Statement::Enhance},
        {"coin", &Statement::Coin},
        {"made", &Statement::Made},
        {"monster", &Statement::Monster},
        {"npc", &Statement::Npc},
        {"object", &Statement::Object},
        {"drop", &Statement::GroundItem},
        {"player-hp", &Statement::PlayerHp},
        {"revive-gold", &Statement::ReviveGold},
        {"hits", &Statement::FieldNumber},
        {"attack-delay", &Statement::FieldNumber},
        {"carry", &Statement::Carry},
        {"bank", &Statement::Bank},
        {"restore", &Statement::Restore},
        {"wear", &Statement::Wear},
        // The player's records (ScenarioCharacterVerbs.cpp).
        {"goods", &Statement::Goods},
        {"cash", &Statement::Cash},
        {"experience", &Statement::Experience},
        {"gold", &Statement::Gold},
        {"shortcut", &Statement::Shortcut},
        {"skill", &Statement::Skill},
        {"passive-skill", &Statement::Skill},
        {"quest", &Statement::Quest},
        {"quest-goal", &Statement::QuestGoal},
        {"done", &Statement::Done},
        {"talk", &Statement::Talk},
        {"mission", &Statement::Mission},
        {"pet", &Statement::Pet},
        {"transform", &Statement::Transform},
        {"pet-loot-fail", &Statement::PetLootFail},
        {"transform-redraw", &Statement::TransformRedraw},
        {"transform-synthesis", &Statement::TransformSynthesis},
        {"pet-synthesis", &Statement::PetSynthesis},
        {"daily", &Statement::Daily},
        {"local", &Statement::Local},
        {"race", &Statement::Race},
        {"achievement", &Statement::Achievement},
        // Guilds, friends, the party, mail and rankings (ScenarioSocialVerbs.cpp).
        {"guild", &Statement::Guild},
        {"guild-seals", &Statement::GuildCount},
        {"guild-skill", &Statement::GuildCount},
        {"guild-list", &Statement::GuildList},
        {"guild-taken", &Statement::GuildTaken},
        {"friend", &Statement::Member},
        {"party", &Statement::Member},
        {"mail", &Statement::MailLine},
        {"ranking", &Statement::Ranking},
        {"friend-request", &Statement::FriendRequest},
        {"whisper-known", &Statement::WhisperKnown},
        {"block-id", &Statement::BlockId},
        // Events, pushes and contents (ScenarioEventVerbs.cpp).
        {"labyrinth", &Statement::Labyrinth},
        {"hellgarden", &Statement::Hellgarden},
        {"siege-reward", &Statement::WarResult},
        {"war-apply", &Statement::WarResult},
        {"attendance", &Statement::Attendance},
        {"special-invite", &Statement::SpecialDungeon},
        {"special-room", &Statement::SpecialDungeon},
        {"training", &Statement::SpecialDungeon},
        {"bosses-alive", &Statement::BossesAlive},
        {"event", &Statement::Event},
        {"campaign", &Statement::Campaign},
        {"exchange-event", &Statement::EventPage},
        {"exchange", &Statement::EventPage},
        {"special-attend", &Statement::EventPage},
        {"event-dungeon", &Statement::EventPage},
        {"push", &Statement::Push},
        {"chat", &Statement::Chat},
        {"dice", &Statement::Dice},
    };
    return verbs;
}

// Needs at least one word, which Parse guarantees by skipping empty lines. The returned text is
// empty on success and otherwise says what is wrong, without the line number that Parse puts in
// front.
std::string Statement::Apply(Scenario& scenario, bool& listed) {
    const std::string& verb = m_words[0];
    // Refuses a quoted first word even if its text equals a verb.
    if (m_quoted[0]) return "a statement begins with a word, not a text";
    const auto found = Verbs().find(verb);
    if (found == Verbs().end()) return "\"" + verb + "\" is not a statement";
    // Must be set before the reader runs, because Group and Server pass it on to Restart. It
    // points to the caller's flag, since each line has a Statement of its own and the flag has to
    // outlast them.
    m_listed = &listed;
    return (this->*found->second)(scenario);
}

} // namespace scenario_text

using scenario_text::Statement;
using scenario_text::Words;

// Gives code outside scenario_text the same splitting rules as the scenario files, so quotes and
// comments behave alike in both.
bool StatementWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    return Words(line, words, quoted);
}

bool Scenario::Parse(const std::string& text, Scenario& scenario, std::string& error) {
    // The lines are applied on top of the sample, so what a file does not mention keeps the
    // sample's value. Characters are the exception: a file without character lines has none. Work
    // goes on in a copy, and the caller's scenario stays unchanged if a line fails.
    Scenario read = LocalServers::SampleScenario();
    read.characters.clear();
    // Load puts the file's name into the scenario before it calls Parse; without this line the
    // sample's own name would take its place.
    read.name = scenario.name;
    // One flag for the whole text: it remembers across lines whether the sample's server list has
    // already been cleared.
    bool listed = false;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error is the one an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words;
        std::vector<bool> quoted;
        if (!Words(line, words, quoted)) {
            error = "line " + std::to_string(number) + ": a quoted text is not closed";
            return false;
        }
        // Also keeps Apply from reading word 0 of an empty list.
        if (words.empty()) continue;
        const std::string wrong = Statement(std::move(words), std::move(quoted)).Apply(read, listed);
        if (!wrong.empty()) {
            error = "line " + std::to_string(number) + ": " + wrong;
            return false;
        }
    }
    scenario = std::move(read);
    return true;
}

// Accepts the word "sample", the bare name of a scenario in the source tree, or a path. On failure
// `scenario` is left as it was and `error` begins with the path.
bool Scenario::Load(const std::string& nameOrPath, Scenario& scenario, std::string& error) {
    if (nameOrPath == "sample") {
        scenario = LocalServers::SampleScenario();
        return true;
    }
    // A slash or a dot makes it a path: "forest" becomes tests/support/scenarios/forest.scenario
    // in the source tree, while "forest.scenario" is opened as written.
    const bool bare = nameOrPath.find('/') == std::string::npos && nameOrPath.find('.') == std::string::npos;
    const std::string path = bare ? SourceTreePath("tests/support/scenarios/" + nameOrPath + ".scenario") : nameOrPath;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": the scenario cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Scenario read;
    const size_t slash = path.rfind('/');
    read.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // The ending has 9 characters, so "forest.scenario" becomes "forest". The size test keeps
    // compare's start from wrapping below zero and leaves a file called just ".scenario" with its
    // full name.
    if (read.name.size() > 9 && read.name.compare(read.name.size() - 9, 9, ".scenario") == 0)
        read.name.resize(read.name.size() - 9);
    // Parse takes only the name from `read` and replaces the rest. Its message already holds the
    // line number, so the result reads path, line, reason.
    if (!Parse(text.str(), read, error)) {
        error = path + ": " + error;
        return false;
    }
    scenario = std::move(read);
    return true;
}

namespace {

// The one word of a script's first line that starts with the mark ("# scenario:"); empty without it.
std::string ScriptHeaderWord(const std::string& scriptPath, const std::string& mark) {
    // A script that cannot be opened gives no lines and therefore the same empty result as one
    // without the mark.
    std::ifstream file(scriptPath);
    for (std::string line; std::getline(file, line);) {
        // The mark must stand at the very start of the line. A line shorter than the mark compares
        // unequal and is skipped.
        if (line.compare(0, mark.size(), mark) != 0) continue;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        Words(line.substr(mark.size()), words, quoted);
        // The first marked line decides, even when it yields nothing: with no word or with two the
        // result is empty and later lines are not tried. A trailing comment is fine, since Words
        // drops it: "# scenario: forest # night" gives forest.
        return words.size() == 1 ? words[0] : std::string();
    }
    return std::string();
}

} // namespace

// Returns the word as written; whether such a scenario exists shows only when it is loaded.
std::string Scenario::NamedInScript(const std::string& scriptPath) {
    return ScriptHeaderWord(scriptPath, "# scenario:");
}

// Read in a pass of its own, so this mark and the scenario mark may stand in either order in the
// script.
std::string Scenario::AfterInScript(const std::string& scriptPath) {
    return ScriptHeaderWord(scriptPath, "# after:");
}

} // namespace umbtest
