// Writes the seed corpus of the feature-table fuzz target: make_feature_seeds <repository root>. Each
// seed is the selector byte of its table (its place in fuzz/fuzz_feature_tables.cpp) and a file of two
// sample records.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/FloorsInstall.h"
#include "support/FeatureTableWriter.h"

// The selector byte comes from one running counter, so the order of writing is the numbering: the
// 24 names in the first list get 0 to 23, the attendance body 24, the 16 names in the second list
// 25 to 40, the daily events 41 and the charge events 42. Inserting or moving a table shifts the
// byte of those behind it, so the fuzz target's list has to change in the same way.
int main(int argc, char** argv) {
    InstallFloors();
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_feature_seeds <repository root>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_feature_tables";
    std::filesystem::create_directories(dir);
    // In the order of the fuzz target's table list.
    const char* const order[] = {
        "propcoinitem",        "propleveltable",   "propguild",       "propintegrationreward", "propcharactertitle",
        "propconstellation",   "propachievement",  "proprelics",      "propinfinitytower",     "propbattlefield",
        "propbattlefieldshop", "propcashshopview", "propweekevent",   "proponeononematch",     "proptier",
        "propcollection",      "propsiege",        "propagitwar",     "prophookconnectreward", "propaccesstimeevent",
        "propfieldboss",       "propguilddungeon", "proptreasuremap", "propauction",
    };
    const auto files = umbtest::BuildFeatureTableFiles(2);
    // This stays a char so that the stream writes it as one raw byte; an int holding 10 would go
    // out as the two digits "10".
    char kind = 0;
    for (const char* name : order) {
        const auto found = files.find(std::string("configure/") + name + ".dat");
        // A listed name the builder has no file for ends the run with 1, before the counter moves
        // on; the seeds already written stay on disk.
        if (found == files.end()) return 1;
        std::ofstream(dir / name, std::ios::binary) << kind << found->second;
        ++kind;
    }
    umbtest::AttendanceDay day{703, {{{0, 0}, {11, 1}, {22, 2}}}, 5, 600};
    // The same day fills both lists of the body. The counter steps here too, so the second list
    // starts at 25.
    std::ofstream(dir / "attendance", std::ios::binary) << kind++ << umbtest::BuildAttendanceBody({day}, {day});
    const char* const later[] = {
        "propdevildungeon",    "propemoji",          "proplevelreward",    "proplevelpackage", "propcharacteristic",
        "proppunitiveforce",   "propspecialdungeon", "propvirtualdungeon", "proppet",          "propgamenotice",
        "propracemission",     "proplabyrinth",      "proptransform",      "propeventpopup",   "propbiblewar",
        "propfivebattlematch",
    };
    for (const char* name : later) {
        const auto found = files.find(std::string("configure/") + name + ".dat");
        if (found == files.end()) return 1;
        std::ofstream(dir / name, std::ios::binary) << kind << found->second;
        ++kind;
    }
    // The last two seeds are built from records set up here, not looked up by name in the map.
    umbtest::DailyEventFile daily;
    umbtest::DailyEventRecord event;
    event.event.id = 1;
    event.event.listed = 1;
    event.event.enabled = true;
    event.event.category = 6;
    event.event.window = "CWndBattleMatch";
    daily.events = {event};
    daily.icons = {{1, "b", "i"}};
    std::ofstream(dir / "propdailyevent", std::ios::binary) << kind++ << umbtest::BuildDailyEventFile(daily);
    PropChargeEvent charge;
    charge.category = 1;
    charge.startYear = charge.endYear = 2026;
    std::ofstream(dir / "chargeevents", std::ios::binary) << kind++ << umbtest::BuildChargeEventBody({charge});
    std::printf("seeds: %s\n", dir.string().c_str());
    return 0;
}
