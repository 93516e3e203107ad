#pragma once
#include <string>
#include <vector>

namespace umbtest {

// What the servers of a played road must have received, in order, for the road to be done: a file of
// expectations (scripts/NAME.expect), one a line, "#" starts a comment, texts in double quotes:
//
//   expect "LABEL" SERVER CODE ["TEXT"]... [times N]
//
// A request log line ("game 530 12 attack from 300 300 object 0x7001 order 1", LocalServers) meets an
// expectation when it is of that server and code and holds every TEXT. Each expectation is looked for
// after the line that met the one before (other requests may come between); "times N" wants N such
// lines in turn. The judge reads what the servers logged, never what the client says of itself.
struct RoadExpectation {
    int line = 0;
    std::string label;  // what the road did, as a person reads it ("the hits on the slime")
    std::string server; // account, game or chatting
    int code = 0;
    std::vector<std::string> texts;
    int times = 1;
};

// False, with "line N: ..." in `error`, for a text that does not read (or holds no expectation).
bool ParseRoadExpectations(const std::string& text, std::vector<RoadExpectation>& expectations, std::string& error);
bool LoadRoadExpectations(const std::string& path, std::vector<RoadExpectation>& expectations, std::string& error);

struct RoadVerdict {
    bool done = false;
    std::vector<std::string> met; // the labels met, in order
    // How many requests of the log, from its first, the judge read to meet them: the request that met
    // the last one met is this one; those after it came after the road's last judged step.
    size_t judged = 0;
    // Why the road is not done: the first expectation the log lacks, named ("the game server never
    // received the loot request (game 530 "use"), after the hits on the slime").
    std::string missing;
};

// Judges a request log (lines as LocalServers::RequestLog gives them, or the servers program's
// "request: " lines with that prefix) against the expectations.
RoadVerdict JudgeRoad(const std::vector<std::string>& log, const std::vector<RoadExpectation>& expectations);

} // namespace umbtest
