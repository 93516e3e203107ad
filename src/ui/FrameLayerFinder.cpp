#include "ui/FrameLayerFinder.h"

#include <unordered_map>

namespace {

using FrameMap = std::unordered_map<int, std::string>;

// The ids whose layout serves more than one window class, with the class each answers. The map starts
// with them, so the other classes' registrations (edition intros, the guide dialog, the auction's
// registration unit, the guild notice editor) never take the id, whichever file is initialised first.
const struct {
    int frameId;
    const char* className;
} kSharedFrames[] = {
    {37, "CWndIntro"},
    {1023, "CWndCharacterDialog"},
    {1344, "CWndAuctionInven"},
    {1402, "CWndGuildInfoChange"},
};

// The registry is reached through a holder whose only field is a pointer: it is zero before any static
// object is built, so registrations work in any file order. It lives until the process ends: a
// registrar that goes away earlier (a test's, a plugin's) leaves every other registration in place.
struct FrameRegistry {
    FrameMap* m_pMap;
    ~FrameRegistry() {
        delete m_pMap;
        m_pMap = nullptr;
    }
    FrameMap& Get() {
        if (!m_pMap) {
            m_pMap = new FrameMap(10);
            for (const auto& shared : kSharedFrames) m_pMap->emplace(shared.frameId, shared.className);
        }
        return *m_pMap;
    }
};

FrameRegistry g_frameRegistry;

} // namespace

CFrameLayerFinder::CFrameLayerFinder(int frameId, const std::string& className) {
    Add(frameId, className);
}

void CFrameLayerFinder::Add(int frameId, const std::string& className) {
    g_frameRegistry.Get().emplace(frameId, className);
}

CFrameLayerFinder::~CFrameLayerFinder() = default;

std::string CFrameLayerFinder::FindClass(int frameId) {
    if (!g_frameRegistry.m_pMap) return {};
    const auto found = g_frameRegistry.m_pMap->find(frameId);
    return found == g_frameRegistry.m_pMap->end() ? std::string() : found->second;
}
