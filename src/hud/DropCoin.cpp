#include "hud/DropCoin.h"

#include <cstdlib>

#include "app/Resolution.h"
#include "edition/PrefixPath.h"
#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "resource/ResourcePath.h"
#include "ui/FactoryControl.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr const char* kUpdateKey = "CDropCoin::OnUpdate";

std::string Gui(const char* file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

} // namespace

CDropCoin* CDropCoin::create() {
    return plat::core::createAutoreleased<CDropCoin>();
}

CDropCoin::~CDropCoin() {
    stopAllActions();
    unschedule(kUpdateKey);
}

bool CDropCoin::SetEffect(CMover2D* mover, int amount, float rate, bool) {
    if (!mover || rate == 0) return false;
    m_nAmount = amount;
    m_vDropPoint = mover->GetPosition();
    OnUpdate(0);
    // The coins scatter up to 70 either side and 70 up; the third and later share the largest look.
    for (CAniSpritePack* coin : m_vecCoins) {
        const int sign = lrand48() % 2 == 1 ? -1 : 1;
        const int x = static_cast<int>(lrand48() % 70) * sign;
        const int y = static_cast<int>(lrand48() % 70);
        coin->setPosition(static_cast<float>(x), static_cast<float>(y));
        coin->SetEndWithStopFrame(true);
        addChild(coin);
    }
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(kTextDelay),
                                            plat::scene::CallFunc::create([this] { OnTextAnimation(); }), nullptr));
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    return true;
}

void CDropCoin::OnUpdate(float) {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) return;
    const CVector2 at = zone->FieldToClient(m_vDropPoint);
    setPosition(at.x, static_cast<float>(RES_ZONE.height) - at.y);
}

void CDropCoin::OnTextAnimation() {
    stopAllActions();
    int width = 0;
    m_pNumber = CFactoryControl::MakeSpriteNumberMark(Gui(kDigits), Gui(kSigns), m_nAmount, width,
                                                      plat::core::Vec2(50, 0), plat::core::Vec2(0, 0));
    if (!m_pNumber) m_pNumber = plat::scene::Node::create();
    if (plat::scene::Sprite* icon =
            CFactoryControl::MakeSprite(Gui(kGoldIcon), plat::core::Vec2(-36, 0), plat::core::Vec2(0, 0)))
        m_pNumber->addChild(icon);
    m_pNumber->setPosition(50, 0);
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
    m_pNumber = nullptr;
    // Gone from its parent at the end of this frame, past the action that called it.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}
