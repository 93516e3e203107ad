/*
 * Plays the burst of coins and the rising amount where gold drops in the field. SetEffect fixes
 * the drop point, scatters the coins with their stars and light sweep, and starts two things on
 * this node: a scheduled update that keeps it over the drop point, and a chain of delayed calls
 * from OnTextAnimation to OnEndAnimation, which removes the node. Each coin runs its own actions,
 * so stopping this node's actions does not stop the coins. A coin's size picks its look and
 * travels to the last flash in the coin's tag.
 */
#include "hud/DropCoin.h"

#include <cstdlib>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr const char* kUpdateKey = "CDropCoin::OnUpdate";

std::string Gui(const char* file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// A coin's look by its size: its stars and how far they spread, where its light stands, where the bar
// sweeps, and the light's picture.
struct CoinLook {
    int stars = 0;
    int starRange = 0;
    plat::core::Vec2 lightOffset;
    float barY = 0;
    const char* light = nullptr;
};
const CoinLook kLooks[3] = {
    {5, 10, {-38, -44}, 0, "event/giant/gold_light_small.png"},
    {7, 30, {-40, -33}, 0, "event/giant/gold_light_middle.png"},
    {10, 50, {-70, -81}, 60, "event/giant/gold_light_big.png"},
};

// Sizes out of range take the nearest look: -1 gives the first, 3 the last.
const CoinLook& LookOf(int size) {
    return kLooks[size < 0 ? 0 : size > 2 ? 2 : size];
}

} // namespace

CDropCoin* CDropCoin::create() {
    return plat::core::createAutoreleased<CDropCoin>();
}

// The actions and the scheduled update call back through a bare this, so both end before the
// object goes.
CDropCoin::~CDropCoin() {
    stopAllActions();
    unschedule(kUpdateKey);
}

// Gold of 999 brings one coin, 1000 to 99999 two, and 100000 or more three.
int CDropCoin::CoinCount(int amount) {
    if (amount <= 0) return 0;
    return amount < 1000 ? 1 : amount < 100000 ? 2 : 3;
}

bool CDropCoin::SetEffect(CMover2D* mover, int amount, float rate, bool) {
    // Without a mover there is no drop point, and a rate of exactly 0 also refuses the effect;
    // other rates change nothing here.
    if (!mover || rate == 0) return false;
    m_nAmount = amount;
    // The position is read once, so the effect stays where the mover stood even if it walks on.
    m_vDropPoint = mover->GetPosition();
    // Places the node at once, so it does not wait for the first scheduled update to reach the
    // drop point.
    OnUpdate(0);
    // The coins the gold brings, unless the caller gave its own; without the pack only the number shows.
    if (m_vecCoins.empty())
        for (int i = 0; i < CoinCount(amount); ++i)
            if (CAniSpritePack* coin = CFactoryControl::MakeAniSpritePack(Gui(kCoinPack), 0.1f, false, true, true))
                m_vecCoins.push_back(coin);
    // The coins scatter up to 70 either side and 70 up; the third and later share the largest look.
    for (size_t i = 0; i < m_vecCoins.size(); ++i) {
        CAniSpritePack* coin = m_vecCoins[i];
        // A caller's own list may hold more than three coins, so the index is capped at 2.
        const int size = i < 2 ? static_cast<int>(i) : 2;
        const int sign = lrand48() % 2 == 1 ? -1 : 1;
        // The sign applies to x only, giving -69 to 69, while y runs from 0 to 69 and a coin never
        // lands below the drop point.
        const int x = static_cast<int>(lrand48() % 70) * sign;
        const int y = static_cast<int>(lrand48() % 70);
        coin->setPosition(static_cast<float>(x), static_cast<float>(y));
        coin->SetEndWithStopFrame(true);
        OnBlingStarAction(coin, size);
        OnBlingBlingAction(coin, size);
        addChild(coin);
    }
    // The number comes later than the coins; OnTextAnimation then queues the end itself, so the
    // two delays add up.
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(kTextDelay),
                                            plat::scene::CallFunc::create([this] { OnTextAnimation(); }), nullptr));
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    return true;
}

// Runs again each frame because the point's place on screen changes as the view moves. Without a
// world or an active zone the node keeps its last position.
void CDropCoin::OnUpdate(float) {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) return;
    const CVector2 at = zone->FieldToClient(m_vDropPoint);
    // Client y grows downward and the scene's upward: with a zone height of 720, a client point of
    // (300, 200) becomes (300, 520).
    setPosition(at.x, static_cast<float>(RES_ZONE.height) - at.y);
}

void CDropCoin::OnTextAnimation() {
    stopAllActions();
    int width = 0;
    m_pNumber = CFactoryControl::MakeSpriteNumberMark(Gui(kDigits), Gui(kSigns), m_nAmount, width,
                                                      plat::core::Vec2(50, 0), plat::core::Vec2(0, 0));
    // An empty node replaces a number that cannot be made, so the icon, the rise and the end still
    // run.
    if (!m_pNumber) m_pNumber = plat::scene::Node::create();
    if (plat::scene::Sprite* icon =
            CFactoryControl::MakeSprite(Gui(kGoldIcon), plat::core::Vec2(-36, 0), plat::core::Vec2(0, 0)))
        m_pNumber->addChild(icon);
    m_pNumber->setPosition(50, 0);
    // The number fades in while it rises 100 units, waits 0 to 0.2 s, fades and removes itself,
    // which takes 0.8 to 1.0 s in all.
    m_pNumber->runAction(plat::scene::Sequence::create(
        plat::scene::Spawn::create(plat::scene::FadeIn::create(0.2f),
                                   plat::scene::MoveTo::create(0.6f, plat::core::Vec2(50, 100)), nullptr),
        plat::scene::DelayTime::create(static_cast<float>(lrand48() % 3) * 0.1f), plat::scene::FadeOut::create(0.2f),
        plat::scene::RemoveSelf::create(true), nullptr));
    addChild(m_pNumber, 3);
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(kEndDelay),
                                            plat::scene::CallFunc::create([this] { OnEndAnimation(); }), nullptr));
}

void CDropCoin::OnEndAnimation() {
    stopAllActions();
    // Only the pointer is cleared, since the number may already have removed itself.
    m_pNumber = nullptr;
    // Gone from its parent at the end of this frame, past the action that called it.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void CDropCoin::OnBlingStarAction(plat::scene::Node* coin, int size) {
    if (!coin) return;
    const CoinLook& look = LookOf(size);
    for (int i = 0; i < look.stars; ++i) {
        plat::scene::Sprite* star =
            CFactoryControl::MakeSprite(Gui(kStar), plat::core::Vec2(0, 0), plat::core::Vec2(0.5f, 0.5f));
        if (!star) return;
        // The range is a divisor and must not be 0. Stars of the smallest look stand at x 15 to
        // 24, those of the largest at 15 to 64.
        const int x = static_cast<int>(lrand48() % look.starRange);
        const int y = static_cast<int>(lrand48() % 50);
        star->setScale(static_cast<float>(lrand48() % 2));
        star->setOpacity(0);
        // The pauses are drawn once per star and then repeat, so each star keeps its own rhythm of
        // 0.4 to 0.9 s and the group does not blink in step.
        star->runAction(plat::scene::RepeatForever::create(plat::scene::Sequence::create(
            plat::scene::DelayTime::create(static_cast<float>(lrand48() % 4) * 0.1f), plat::scene::FadeIn::create(0.2f),
            plat::scene::DelayTime::create(static_cast<float>(lrand48() % 3) * 0.1f),
            plat::scene::FadeOut::create(0.2f), nullptr)));
        star->setPosition(static_cast<float>(x + 15), static_cast<float>(y + 20));
        coin->addChild(star, 3, kStarTag);
    }
}

void CDropCoin::OnBlingBlingAction(plat::scene::Node* coin, int size) {
    if (!coin) return;
    const CoinLook& look = LookOf(size);
    // The bar shows only through the light's shape as it sweeps across.
    plat::scene::Sprite* stencil =
        CFactoryControl::MakeSprite(Gui(look.light), plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    plat::scene::Sprite* bar =
        CFactoryControl::MakeSprite(Gui(kLightBar), plat::core::Vec2(-500, look.barY), plat::core::Vec2(0, 0));
    plat::scene::ClippingNode* clip = stencil ? plat::scene::ClippingNode::create(stencil) : nullptr;
    // If either picture is missing the sweep is left out, but the coin still gets its tag and its
    // timed flash below.
    if (clip && bar) {
        bar->setScaleX(1);
        bar->runAction(
            plat::scene::EaseIn::create(plat::scene::MoveTo::create(1.5f, plat::core::Vec2(500, look.barY)), 1.3f));
        // Parts of the light's picture with an alpha of 0.08 or less do not let the bar through.
        clip->setAlphaThreshold(0.08f);
        clip->addChild(bar);
        clip->setPosition(look.lightOffset);
        coin->addChild(clip, 1, kSweepTag);
    }
    // The callback gets only the node, so the tag carries the size to OnBlingGoldAction.
    coin->setTag(size);
    coin->runAction(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(2),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { OnBlingGoldAction(node); }), nullptr));
}

void CDropCoin::OnBlingGoldAction(plat::scene::Node* coin) {
    if (!coin) return;
    const CoinLook& look = LookOf(coin->getTag());
    if (plat::scene::Sprite* flash =
            CFactoryControl::MakeSprite(Gui(look.light), look.lightOffset, plat::core::Vec2(0, 0))) {
        flash->setOpacity(0);
        flash->runAction(plat::scene::Sequence::create(
            plat::scene::DelayTime::create(0), plat::scene::FadeIn::create(0.1f), plat::scene::DelayTime::create(0),
            plat::scene::FadeOut::create(0.1f), nullptr));
        coin->addChild(flash, 0, kFlashTag);
    }
    // The coin waits out the flash's 0.1 s rise and fades during its 0.1 s fall, so both are gone
    // after 0.2 s. The faded coin stays a child until OnEndAnimation removes the whole effect.
    coin->runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(0.1f),
                                                  plat::scene::FadeOut::create(0.1f), nullptr));
}
