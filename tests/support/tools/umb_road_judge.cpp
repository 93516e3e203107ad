// Judges a played road on what its servers received (scripts/run): reads the expectations (see
// tests/support/RoadJudge.h; several files are one road, in turn) and the servers program's output, prints each
// expectation met, how many of the requests that took and, when one is missing, a line naming it. Exit 0: the road is
// done; 1: a request is missing; 2: a file does not read.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/FloorsInstall.h"
#include "support/RoadJudge.h"

int main(int argc, char** argv) {
    InstallFloors();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s EXPECTATIONS... SERVERS_LOG\n", argv[0]);
        return 2;
    }
    std::vector<umbtest::RoadExpectation> expectations;
    for (int i = 1; i + 1 < argc; ++i) {
        std::vector<umbtest::RoadExpectation> more;
        std::string error;
        if (!umbtest::LoadRoadExpectations(argv[i], more, error)) {
            std::fprintf(stderr, "judge: %s\n", error.c_str());
            return 2;
        }
        expectations.insert(expectations.end(), more.begin(), more.end());
    }
    const char* servers = argv[argc - 1];
    std::ifstream file(servers);
    if (!file) {
        std::fprintf(stderr, "judge: cannot read %s\n", servers);
        return 2;
    }
    // Only the requests: the servers' other lines (ports, errors) are not what the client sent.
    std::vector<std::string> log;
    for (std::string line; std::getline(file, line);)
        if (line.rfind("request: ", 0) == 0) log.push_back(line);
    const umbtest::RoadVerdict verdict = umbtest::JudgeRoad(log, expectations);
    for (const std::string& label : verdict.met) std::printf("judge: received %s\n", label.c_str());
    // For the run's account: the requests up to the last step met are the road's, the rest came after.
    std::printf("judge: judged %zu of %zu requests\n", verdict.judged, log.size());
    if (!verdict.done) {
        std::printf("judge: %s\n", verdict.missing.c_str());
        return 1;
    }
    return 0;
}
