/*
 * Keeps two maps for the whole process, from a layout kind number to the function that makes its
 * control: one for single controls, one for grouped ones. Registering a kind again replaces its
 * maker, and looking up an unknown kind adds no entry.
 */
#include "ui/LayoutControls.h"

#include <map>

namespace {

struct LayoutMakers {
    std::map<int, LayoutControlMaker> controls;
    std::map<int, LayoutGroupMaker> groups;
};

// Filled by the registrars of the floors above when its floor is installed.
LayoutMakers& Makers() {
    static LayoutMakers makers;
    return makers;
}

} // namespace

void RegisterLayoutControl(int kind, LayoutControlMaker maker) {
    Makers().controls[kind] = maker;
}

void RegisterLayoutGroup(int kind, LayoutGroupMaker maker) {
    Makers().groups[kind] = maker;
}

LayoutControlMaker FindLayoutControl(int kind) {
    const auto found = Makers().controls.find(kind);
    return found == Makers().controls.end() ? nullptr : found->second;
}

LayoutGroupMaker FindLayoutGroup(int kind) {
    const auto found = Makers().groups.find(kind);
    return found == Makers().groups.end() ? nullptr : found->second;
}
