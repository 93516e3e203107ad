#include "ui/FrameLayerFinder.h"

#include <map>

namespace {

// Built on first use, so registrations from static objects in any file order find it.
std::map<int, std::string>& Registry() {
    static std::map<int, std::string> registry;
    return registry;
}

} // namespace

void CFrameLayerFinder::Register(int frameId, const char* className) {
    if (className) Registry().emplace(frameId, className);
}

std::string CFrameLayerFinder::FindClass(int frameId) {
    const auto& registry = Registry();
    const auto it = registry.find(frameId);
    return it == registry.end() ? std::string() : it->second;
}
