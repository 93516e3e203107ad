#pragma once
#include <string>

class CPropBase;

// The tables and load steps of the floors above that the game-data context opens. Each registers itself
// from its own .cpp when its floor is installed (tables under their file name, steps under a step name); the
// open keeps the order and asks here for what each row names.
class CProjectTables {
public:
    using Instance = CPropBase* (*)();
    using Step = void (*)();

    // The steps the open runs: the battle-match settings after the twentieth table, the world file after
    // every table has loaded.
    static constexpr const char* kBattleMatchStep = "battle match";
    static constexpr const char* kWorldConfigStep = "world config";

    // False when the name is taken already; the first registration stays.
    static bool AddTable(const std::string& file, Instance instance);
    static bool AddStep(const std::string& name, Step step);
    // Null when nothing is registered under the name.
    static Instance FindTable(const std::string& file);
    static Step FindStep(const std::string& name);
};

// Registers the table singleton `Class` under `file`; called once from the table's own install
// function.
template <class Class> void AddProjectTable(const std::string& file) {
    CProjectTables::AddTable(file, []() -> CPropBase* { return Class::GetInstance(); });
}
