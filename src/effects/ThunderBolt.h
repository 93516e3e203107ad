#pragma once
#include <array>
#include <vector>

#include "effects/SfxMove.h"

class CSprPack;
namespace plat::scene {
class Node;
}

// One segment of a lightning chain: its direction frame (0-31), where it starts in walk coordinates,
// and the node that shows it (a sprite frame of the segment pack, or a drawn line), a child of the bolt.
struct LightningNone {
    int section = 0;
    int startX = 0;
    int startY = 0;
    plat::scene::Node* node = nullptr;
};

// One chain: 64 segments, of which the last regeneration showed `used`.
struct LightningList {
    static constexpr int kSegments = 64;
    int kind = 0; // 0 sprite frames of the segment pack, 1 drawn lines
    int used = 0;
    CSprPack* pack = nullptr; // not owned
    std::vector<LightningNone*> segments;
};

// A lightning strike on the target point: three zig-zag chains from high above down to the bolt,
// regenerated with new random bends (lrand48) on every update for 17 updates, each regeneration with
// a shock wave. The source plays its attack on the first update. A shot that never flies.
class CThunderBolt : public CShoot {
public:
    static constexpr int kChains = 3;
    static constexpr int kUpdates = 17;
    static constexpr int kSegmentModel = 57;

    CThunderBolt(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
                 const CVector3& sourcePoint);
    ~CThunderBolt() override;

    void CreateLightningNode(LightningList* chain, int kind);
    void ClearLightningNode(LightningList* chain);
    // Walks a chain down from 128 right of and the zone's design height above the bolt towards the
    // walk point (-offsetX, -offsetY), in segments of 16 (sprites) or 10 (lines), bending each by up to
    // 45 degrees either way, until the walk comes within 15 of the bolt's height or all 64 are used.
    void MakeLightningNode(LightningList* chain, int offsetX, int offsetY);
    bool OnUpdate(float dt) override;

    // The angle of (x, y) from the +x axis, 0 to 360 degrees (0 for a zero vector).
    static float GetAngleWithVec(float x, float y);
    // a modulo b brought into 0..b-1.
    static float NormalizeOverflow(int a, int b);

    LightningList* GetChain(int i) const { return m_apChains[static_cast<size_t>(i)]; }
    int GetUpdateCount() const { return m_nUpdateCount; }

private:
    std::array<LightningList*, kChains> m_apChains{};
    int m_nUpdateCount = 0;
};
