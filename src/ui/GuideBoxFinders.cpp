#include "ui/GuideBoxFinders.h"

#include <map>

namespace {

// Filled by the registrars of the floors above when its floor is installed.
std::map<int, GuideBoxFinder>& Finders() {
    static std::map<int, GuideBoxFinder> finders;
    return finders;
}

} // namespace

void RegisterGuideBoxFinder(int targetType, GuideBoxFinder finder) {
    Finders()[targetType] = finder;
}

GuideBoxFinder FindGuideBoxFinder(int targetType) {
    const auto found = Finders().find(targetType);
    return found == Finders().end() ? nullptr : found->second;
}
