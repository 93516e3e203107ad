/*
 * Holds two separate maps from name to function, one for tables and one for load steps. Only the
 * function pointers are stored, so registering a table does not call its instance function.
 */
#include "data/ProjectTables.h"

#include <map>

namespace {

// Built on the first call, so the map exists however early a registration comes.
std::map<std::string, CProjectTables::Instance>& Tables() {
    static std::map<std::string, CProjectTables::Instance> tables;
    return tables;
}

std::map<std::string, CProjectTables::Step>& Steps() {
    static std::map<std::string, CProjectTables::Step> steps;
    return steps;
}

// Null is refused here, so a null from FindIn can only mean an unregistered name.
template <class Map, class Value> bool AddOnce(Map& map, const std::string& name, Value value) {
    if (!value) return false;
    return map.emplace(name, value).second;
}

template <class Map> typename Map::mapped_type FindIn(const Map& map, const std::string& name) {
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

} // namespace

bool CProjectTables::AddTable(const std::string& file, Instance instance) {
    return AddOnce(Tables(), file, instance);
}

bool CProjectTables::AddStep(const std::string& name, Step step) {
    return AddOnce(Steps(), name, step);
}

CProjectTables::Instance CProjectTables::FindTable(const std::string& file) {
    return FindIn(Tables(), file);
}

CProjectTables::Step CProjectTables::FindStep(const std::string& name) {
    return FindIn(Steps(), name);
}
