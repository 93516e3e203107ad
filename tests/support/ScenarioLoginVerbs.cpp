// The account's statements of a scenario: the server list, the characters, the answers to the login,
// the server chosen and the guide's start, and the names taken.
#include <string>

#include "support/ScenarioStatement.h"

namespace umbtest::scenario_text {

// Three verbs share this reader, with the limit picked by verb: "queue 7" passes while "slots 7"
// is refused, since the other two stop at 6. "open-race" is the fallback of the choice below, so a
// new verb needs a case before it.
std::string Statement::Counts(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, verb == "queue" ? 100000 : 6, n))
        return verb + " takes one number";
    (verb == "slots" ? scenario.openSlots : verb == "queue" ? scenario.queue : scenario.openRace) = static_cast<int>(n);
    return "";
}

std::string Statement::Guide(Scenario& scenario) {
    if (m_words.size() != 2 || (m_words[1] != "accept" && m_words[1] != "refused"))
        return "guide takes accept or refused";
    // Written for both words, so a later "accept" undoes an earlier "refused".
    scenario.refuseGuide = m_words[1] == "refused";
    return "";
}

std::string Statement::Select(Scenario& scenario) {
    if (m_words.size() != 2 || (m_words[1] != "accept" && m_words[1] != "refused"))
        return "select takes accept or refused";
    scenario.refuseSelect = m_words[1] == "refused";
    return "";
}

// The word itself is stored, so the rest of the program sees one of these three spellings when the
// value comes from a scenario line. Another choice has to be added to both the test and the usage
// text.
std::string Statement::GuideFile(Scenario& scenario) {
    if (m_words.size() != 2 || (m_words[1] != "road" && m_words[1] != "tracker" && m_words[1] != "tour"))
        return "guide-file takes road, tracker or tour";
    scenario.guideFile = m_words[1];
    return "";
}

// The two verbs store differently: "authorization" keeps the last value given, while each
// "guide-begun" line adds one more entry.
std::string Statement::LoginNumber(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long value = 0;
    // Used for the check and for the message, so the two cannot drift apart.
    const long long most = verb == "authorization" ? 255 : 95;
    if (m_words.size() != 2 || !Number(m_words[1], 0, most, value))
        return verb + " takes a number from 0 to " + std::to_string(most);
    if (verb == "authorization")
        scenario.authorization = static_cast<int>(value);
    else
        scenario.guidesBegun.push_back(static_cast<int>(value));
    return "";
}

std::string Statement::TakenName(Scenario& scenario) {
    if (m_words.size() != 2 || !m_quoted[1]) return "taken takes a quoted name";
    scenario.takenNames.push_back(m_words[1]);
    return "";
}

std::string Statement::Group(Scenario& scenario) {
    long long id = 0, order = 0;
    if (m_words.size() != 4 || !Number(m_words[1], 0, 65535, id) || !m_quoted[2] ||
        !Number(m_words[3], 0, 65535, order))
        return "group takes an id, a quoted name and an order";
    // Comes after the checks and before the push_back; the other way round the first group would
    // be wiped along with the sample's list.
    Restart(scenario, *m_listed);
    scenario.serverList.groups.push_back({static_cast<uint16_t>(id), m_words[2], static_cast<uint16_t>(order)});
    return "";
}

// The group number is not looked up, so a server line may stand before the line of its group.
std::string Statement::Server(Scenario& scenario) {
    long long index = 0, group = 0, load = 0;
    if (m_words.size() < 5 || !Number(m_words[1], 0, 65535, index) || !m_quoted[2] ||
        !Number(m_words[3], 0, 65535, group) || !Number(m_words[4], 0, 255, load))
        return "server takes an index, a quoted name, a group and a load";
    ServerListServer server;
    server.index = static_cast<uint16_t>(index);
    server.name = m_words[2];
    server.groupId = static_cast<uint16_t>(group);
    server.load = static_cast<uint8_t>(load);
    // The marks differ in length, so the loop moves one word at a time and "limit" skips its
    // number itself. For server 3 "North" 1 40 last limit 2, word 5 sets lastConnected, word 6
    // takes the 2 from word 7, and the loop ends at 8.
    for (size_t i = 5; i < m_words.size(); ++i) {
        long long limit = 0;
        if (m_words[i] == "recommended") {
            server.recommended = true;
        } else if (m_words[i] == "last") {
            // A "limit" with no number, or one outside 0 to 2, fails this whole test and is
            // reported as an unknown mark.
            server.lastConnected = true;
        } else if (m_words[i] == "limit" && i + 1 < m_words.size() && Number(m_words[i + 1], 0, 2, limit)) {
            server.raceLimit = static_cast<int8_t>(limit);
            ++i;
        } else {
            return "\"" + m_words[i] + "\" is not a server's mark (recommended, last, limit N)";
        }
    }
    Restart(scenario, *m_listed);
    scenario.serverList.servers.push_back(server);
    return "";
}

// The default id comes from how many characters are already listed: the first gets (5 << 12) | 7 =
// 20487, the second (6 << 12) | 7 = 24583. It therefore depends on the order of the lines, and an
// "id" pair replaces it.
std::string Statement::Character(Scenario& scenario) {
    long long slot = 0, cls = 0, level = 0;
    if (m_words.size() < 5 || !Number(m_words[1], 0, 255, slot) || !m_quoted[2] || !Number(m_words[3], 0, 255, cls) ||
        !Number(m_words[4], 1, 65535, level))
        return "character takes a slot, a quoted name, a class and a level";
    CharRecord record;
    record.slot = static_cast<int>(slot);
    record.name = m_words[2];
    record.cls = static_cast<int>(cls);
    record.level = static_cast<int>(level);
    // Distinct ids, all of server 7 (the id's low 12 bits).
    record.id = ((0x5ull + scenario.characters.size()) << 12) | 7;
    for (size_t i = 5; i < m_words.size(); i += 2) {
        long long value = 0;
        const std::string& key = m_words[i];
        if (i + 1 >= m_words.size() || !Number(m_words[i + 1], 0, 1LL << 40, value))
            return "\"" + key + "\" takes a number";
        if (key == "deleting") {
            // One key sets two fields, so "deleting 0" still marks the deletion as pending, with
            // no time remaining.
            record.deletePending = 1;
            record.deleteRemain = static_cast<double>(value);
        } else if (key == "rename") {
            record.nameState = static_cast<int>(value);
        } else if (key == "merge") {
            record.merge = static_cast<int>(value);
        } else if (key == "played") {
            record.lastPlay = static_cast<unsigned>(value);
        } else if (key == "id") {
            record.id = static_cast<unsigned long long>(value);
        } else {
            return "\"" + key + "\" is not a character's field (deleting, rename, merge, played, id)";
        }
    }
    scenario.characters.push_back(record);
    return "";
}

// Each form is matched by its word count and first word together, so "accept" with an extra word
// is refused. The reason and the alert id are written only by their own forms; a later login line
// of another kind leaves them in place, and `login` tells which one applies.
std::string Statement::Login(Scenario& scenario) {
    const std::string what = m_words.size() > 1 ? m_words[1] : "";
    long long id = 0;
    if (m_words.size() == 2 && what == "accept") {
        scenario.login = Scenario::Login::Accept;
    } else if (m_words.size() == 2 && what == "wrong-password") {
        scenario.login = Scenario::Login::WrongPassword;
    } else if (m_words.size() == 3 && what == "blocked" && m_quoted[2]) {
        scenario.login = Scenario::Login::Blocked;
        scenario.blockedReason = m_words[2];
    } else if (m_words.size() == 3 && what == "alert" && Number(m_words[2], 1, 0x7FFFFFFF, id)) {
        scenario.login = Scenario::Login::Alert;
        scenario.alertId = static_cast<int>(id);
    } else {
        return "login takes accept, wrong-password, blocked \"REASON\" or alert ID";
    }
    return "";
}

// The first group or server line replaces the sample's list.
void Statement::Restart(Scenario& scenario, bool& listed) {
    // Group and Server both call this before adding their entry, and whichever comes first clears
    // both lists. A file that lists only groups thus ends up with no servers. From then on the
    // flag makes it do nothing, so later lines add up.
    if (listed) return;
    scenario.serverList.groups.clear();
    scenario.serverList.servers.clear();
    listed = true;
}

} // namespace umbtest::scenario_text
