/*
 * Draws a lightning strike as chains of short segments running from above down to the effect's
 * origin, which is placed at the target point. The constructor builds the segment nodes hidden,
 * and each update lays the chains out again with new random bends, so the bolt flickers without
 * creating nodes. Nothing flies: the source's attack is applied on the first update and the effect
 * ends after a fixed number of them. The segment records are owned here, while their nodes are
 * children of the effect.
 */
#include "effects/ThunderBolt.h"

#include <cmath>
#include <cstdlib>

#include "platform/scene/blend.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "ui/DrawShape.h"
#include "world/Ctrl2D.h"
#include "world/Mover2D.h"

namespace {

constexpr double kDegrees = 3.14159 / 180.0;
constexpr int kStartX = 128;

int DesignHeight() {
    return RES_ZONE.height > 0 ? RES_ZONE.height : 720;
}

} // namespace

CThunderBolt::CThunderBolt(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
                           const CVector3& sourcePoint)
    : CShoot(effectId, 5, target, source, targetPoint, sourcePoint, true, false, 0.4f, 0) {
    InitPosition(targetPoint);
    if (CShaderSpriteColor* sprite = GetNodeSprite()) sprite->setVisible(false);
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* pack = models ? models->LoadSprPackByThread(3, kSegmentModel, -1, -1, -1) : nullptr;
    for (int i = 0; i < kChains; ++i) {
        auto* chain = new LightningList();
        // The first two chains draw frames of the pack (kind 0), the others plain lines (kind 1).
        // A null pack is tolerated: no frame is set then.
        if (i < 2) chain->pack = pack;
        m_apChains[static_cast<size_t>(i)] = chain;
        CreateLightningNode(chain, i < 2 ? 0 : 1);
    }
}

CThunderBolt::~CThunderBolt() {
    for (LightningList* chain : m_apChains) {
        if (!chain) continue;
        for (LightningNone* segment : chain->segments) delete segment;
        delete chain;
    }
}

void CThunderBolt::CreateLightningNode(LightningList* chain, int kind) {
    chain->kind = kind;
    chain->segments.reserve(LightningList::kSegments);
    for (int i = 0; i < LightningList::kSegments; ++i) {
        auto* segment = new LightningNone();
        if (kind == 1)
            segment->node = CDrawLine::create();
        else
            segment->node = plat::scene::Sprite::create();
        if (segment->node) {
            addChild(segment->node);
            segment->node->setVisible(false);
        }
        chain->segments.push_back(segment);
    }
    chain->used = 0;
}

void CThunderBolt::ClearLightningNode(LightningList* chain) {
    for (LightningNone* segment : chain->segments)
        if (segment->node) segment->node->setVisible(false);
    chain->used = 0;
}

// acos covers only 0 to 180 degrees, so a negative y is mirrored: (0, -1) gives 90 and then 270.
float CThunderBolt::GetAngleWithVec(float x, float y) {
    if (x == 0 && y == 0) return 0;
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    double c = x / length;
    // Rounding could push the ratio just past 1, where acos returns NaN.
    c = c > 1 ? 1 : c < -1 ? -1 : c;
    const double angle = std::acos(c) * 180.0 / 3.14159;
    return static_cast<float>(y < 0 ? 360.0 - angle : angle);
}

// In C++ % keeps the sign of `a`, so -30 with 360 leaves -30 and becomes 330.
float CThunderBolt::NormalizeOverflow(int a, int b) {
    if (b == 0) return 0;
    const int r = a % b;
    return static_cast<float>(r < 0 ? (b + r) % b : r);
}

void CThunderBolt::MakeLightningNode(LightningList* chain, int offsetX, int offsetY) {
    const int height = DesignHeight();
    ClearLightningNode(chain);
    const int step = chain->kind == 1 ? 10 : 16;
    plat::scene::BlendFunc additive;
    if (CShaderSpriteColor* own = GetNodeSprite()) additive = own->getBlendFunc();
    additive.src = plat::scene::kBlendOne;
    additive.dst = plat::scene::kBlendOne;
    int x = 0, y = 0;
    for (LightningNone* segment : chain->segments) {
        segment->startX = x;
        segment->startY = y;
        // Each step aims anew at the point where offset plus position is zero, then bends by -45
        // to 44 degrees, so the chain wanders but closes in. Offsets 128 and -720 give a first aim
        // of 100 degrees.
        int a =
            static_cast<int>(GetAngleWithVec(static_cast<float>(-(offsetX + x)), static_cast<float>(-(offsetY + y))));
        a = a + static_cast<int>(lrand48() % 90) - 45;
        a = static_cast<int>(NormalizeOverflow(a, 360));
        // A turn is 256 units in 32 sections of 8, and adding 4 rounds to the nearest. 100 degrees
        // gives 71, then 75, section 9; 357 gives 253, then 257, which wraps to 1, section 0.
        segment->section = static_cast<int>(NormalizeOverflow(a * 256 / 360 + 4, 256)) / 8;
        x = static_cast<int>(x + std::cos(a * kDegrees) * step);
        y = static_cast<int>(y + std::sin(a * kDegrees) * step);
        const plat::core::Vec2 from(static_cast<float>(kStartX + segment->startX),
                                    static_cast<float>(height - segment->startY));
        if (chain->kind == 1) {
            if (auto* line = static_cast<CDrawLine*>(segment->node))
                line->SetLine(from, plat::core::Vec2(static_cast<float>(kStartX + x), static_cast<float>(height - y)),
                              plat::core::Color4F(1, 1, 1, 1), 1.0f);
        } else if (auto* sprite = static_cast<plat::scene::Sprite*>(segment->node)) {
            if (chain->pack) chain->pack->UpdateFrameSprite(segment->section, &sprite);
            sprite->setPosition(from);
            sprite->setOpacity(255);
            sprite->setBlendFunc(additive);
        }
        if (segment->node) segment->node->setVisible(true);
        ++chain->used;
        // This band spans 31 values and the longest step is 16, so a chain cannot jump over it.
        if (offsetY + y >= -15 && offsetY + y <= 15) break;
    }
    StartShockWave();
}

bool CThunderBolt::OnUpdate(float) {
    ResetTarget(true);
    ResetSource();
    if (m_vPos.z < 0) {
        m_vPos.z = 0;
        NoteSortKey();
    }
    if (m_nUpdateCount == 0) ApplySourceAttack();
    const int height = DesignHeight();
    for (LightningList* chain : m_apChains) MakeLightningNode(chain, kStartX, -height);
    // The count before the increment is compared, so update number kUpdates ends the effect.
    if (m_nUpdateCount++ > kUpdates - 2) SetDestroy();
    return true;
}
