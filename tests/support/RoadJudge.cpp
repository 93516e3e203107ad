/*
 * Reads a road's expectations from text and checks a request log against them. The file loader
 * hands its text to the parser, and the judge takes the resulting list, walking the log forward
 * with a single index, so no line is used twice. A failed load or parse leaves the caller's list
 * as it was and explains itself in the error text.
 */
#include "support/RoadJudge.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/LocalServers.h"

namespace umbtest {
namespace {

// Takes plain digits, so a sign fails. The limit of six digits keeps the value at 999999 or less,
// which fits an int. The value is already written when the range test fails, so callers must go by
// the result.
bool Count(const std::string& word, int lowest, int highest, int& value) {
    if (word.empty() || word.size() > 6) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    value = std::atoi(word.c_str());
    return value >= lowest && value <= highest;
}

std::string Describe(const RoadExpectation& e) {
    std::string text = e.server + " " + std::to_string(e.code);
    for (const std::string& t : e.texts) text += " \"" + t + "\"";
    if (e.times > 1) text += ", " + std::to_string(e.times) + " times";
    return text;
}

bool Meets(const std::string& line, const RoadExpectation& e) {
    // The closing space keeps code 53 from matching a line of code 530.
    const std::string head = e.server + " " + std::to_string(e.code) + " ";
    if (line.compare(0, head.size(), head) != 0) return false;
    // The search starts behind the head, so a text "530" is not met by the code itself. The texts
    // may stand in any order.
    for (const std::string& text : e.texts)
        if (line.find(text, head.size()) == std::string::npos) return false;
    return true;
}

} // namespace

bool ParseRoadExpectations(const std::string& text, std::vector<RoadExpectation>& expectations, std::string& error) {
    std::vector<RoadExpectation> read;
    std::istringstream lines(text);
    std::string line;
    // Blank lines are counted too, so the number in an error is the line's place in the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> w;
        std::vector<bool> q;
        const auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!StatementWords(line, w, q)) return bad("a quoted text is not closed");
        if (w.empty()) continue;
        if (q[0] || w[0] != "expect")
            return bad("\"" + w[0] + "\" is not an expectation (expect \"LABEL\" SERVER CODE [\"TEXT\"]... [times N])");
        RoadExpectation e;
        e.line = number;
        // The size is tested first because this and the next checks read words 1 to 3.
        if (w.size() < 4 || !q[1] || w[1].empty()) return bad("expect takes a quoted label, a server and a code");
        e.label = w[1];
        if (q[2] || (w[2] != "account" && w[2] != "game" && w[2] != "chatting"))
            return bad("the server is account, game or chatting");
        e.server = w[2];
        if (q[3] || !Count(w[3], 0, 65535, e.code)) return bad("\"" + w[3] + "\" is not a message code");
        size_t i = 4;
        for (; i < w.size() && q[i]; ++i) e.texts.push_back(w[i]);
        if (i < w.size()) {
            // With expect "hits" game 530 "attack" times 3, i stops at 5 and 5 + 2 equals the 7
            // words, so times becomes 3. The size test must precede the reading of q[i + 1].
            if (w[i] != "times" || i + 2 != w.size() || q[i + 1] || !Count(w[i + 1], 1, 1000, e.times))
                return bad("after the texts only \"times N\" (1 to 1000) may follow");
        }
        read.push_back(e);
    }
    // JudgeRoad would call an empty list done at once, so it is refused here.
    if (read.empty()) {
        error = "no expectation: a road is judged on at least one request";
        return false;
    }
    expectations = std::move(read);
    return true;
}

bool LoadRoadExpectations(const std::string& path, std::vector<RoadExpectation>& expectations, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParseRoadExpectations(text.str(), expectations, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

RoadVerdict JudgeRoad(const std::vector<std::string>& log, const std::vector<RoadExpectation>& expectations) {
    static const std::string prefix = "request: ";
    std::vector<std::string> requests;
    for (const std::string& line : log)
        requests.push_back(line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line);
    RoadVerdict verdict;
    size_t at = 0;
    for (const RoadExpectation& e : expectations) {
        int found = 0;
        // A line once read is passed for good, whether it met the expectation or not.
        while (found < e.times && at < requests.size())
            if (Meets(requests[at++], e)) ++found;
        if (found < e.times) {
            verdict.missing = "the " + e.server + " server never received " + e.label + " (" + Describe(e) + ")";
            if (found > 0) verdict.missing += ": " + std::to_string(found) + " of " + std::to_string(e.times);
            if (!verdict.met.empty()) verdict.missing += ", after " + verdict.met.back();
            return verdict;
        }
        verdict.met.push_back(e.label);
        // The index already stands one past the matching line, so it serves as a count: a match on
        // the third line gives 3. A later expectation that fails leaves this count alone.
        verdict.judged = at;
    }
    verdict.done = true;
    return verdict;
}

} // namespace umbtest
