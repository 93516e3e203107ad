#pragma once
#include <string>

#include "ui/FrameLayer.h"

// One PvP kill line over the field (frame 1118, from its layout): the killer's and the victim's names
// and class icons over a banner of the killer's race. Every piece and then the line fade in over 2.5 s,
// out over 2.5 s, and go. Made by the quick menu for each PvP record; never opened by name. The
// instance is the newest line until any line goes.
class CWndTierPvpResultHud : public CFrameLayer {
public:
    static constexpr int kFrameId = 1118;
    static constexpr int kKillerName = 1371, kVictimName = 1382;
    static constexpr int kKillerIcon = 1529, kVictimIcon = 1540;
    static constexpr int kRaceOneBanner = 1518, kOtherBanner = 1549, kBand = 1548;
    static constexpr float kSeconds = 5.0f;

    static CWndTierPvpResultHud* create();
    static CWndTierPvpResultHud* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CWndTierPvpResultHud() override;
    int GetFrameId() const override { return kFrameId; }

    // The layout, then the fades of every piece and of the line.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void Make(const std::string& killerName, int killerClass, const std::string& victimName, int victimClass);
    // The picture of a class's tier icon (the assault's for a class without one).
    static const char* ClassIconFile(int cls);

private:
    static inline CWndTierPvpResultHud* m_pInstance = nullptr;
};
