// Marks around a mover's body: a pet's heal-wind effect, the dead-stay aura's removal, the bible mark
// over a bible carrier, the coin burst of a monster's gold, and the placement at a formation point (up
// to 32 units off it on each ground axis, slid out of any wall).
#include <cstdio>

#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/ResourcePath.h"
#include "features/PropBibleWar.h"
#include "platform/scene/actions.h"
#include "render/AniSpritePack.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "ui/FactoryControl.h"
#include "world/Collision.h"
#include "world/Mover2D.h"
#include "world/PlayerStanding.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// Adds short-lived or removable sprites to a mover as its child nodes, and moves a mover to a spot
// near a formation point. The bible mark is the one node remembered in a field, m_pBibleEffect,
// and UpdateBibleEff and RemoveBibleEff keep that field and the HUD's bible map in step. AniGold
// builds a chain of timed actions per coin from the helpers after UpdateBibleEff, and the chain's
// last action removes the coin again.
constexpr int kHealWindZ = 81;
// Must equal the tag RenderItemAura in MoverParts.cpp gives the dead-stay child, or RemoveDeadEff
// finds nothing to remove.
constexpr int kDeadStayTag = 19;
constexpr int kFormationStep = 32;
constexpr int kCoinSound = 147;
constexpr float kBibleMarkY = 15.0f;
constexpr int kBibleMarkZ = 1;
constexpr const char* kCoinImage = "icon_coin_drop.png";
constexpr const char* kCoinName = "GoldCoin";

// The side a coin flies to, by where it starts: -3 (far left) to 3 (far right).
int CoinSide(int x) {
    // On both sides the outermost band is tested first, because x = -80 would also pass the test
    // for -15. The bands tile the range without gaps: -15 to 14 gives 0, 15 to 44 gives 1, 75 and
    // up gives 3.
    if (x < -75) return -3;
    if (x < -45) return -2;
    if (x < -15) return -1;
    if (x > 74) return 3;
    if (x > 44) return 2;
    if (x > 14) return 1;
    return 0;
}

} // namespace

void CMover2D::AddPetSkillUseEffect(int style) {
    CClientOption* options = CClientOption::GetInstance();
    if (options && options->IsPlayerEffectHide(nullptr, this)) return;
    CAniSpritePack* effect = CFactoryControl::MakeAniSpritePack(
        MakePathWithDir(PrefixPath::sprite, "s_sk_heal_wind.bin", true), 0.0f, false, true, true);
    if (!effect) return;
    // Styles other than 2 (red) and 8 (blue) keep the effect's own colours.
    if (style == 2) effect->setColor(plat::core::Color3B(255, 0, 0));
    if (style == 8) effect->setColor(plat::core::Color3B(0, 0, 255));
    addChild(effect, kHealWindZ);
}

void CMover2D::RemoveDeadEff() {
    if (!m_pPartsMap || !m_pPartsMap->m_pAuraNode) return;
    if (m_pPartsMap->m_pAuraNode->getChildByTag(kDeadStayTag))
        m_pPartsMap->m_pAuraNode->removeChildByTag(kDeadStayTag, true);
}

void CMover2D::SetFormationPoint(const CVector3& point) {
    CVector3 target = point;
    // The draw is shifted by one and scaled, so 0, 1 or 2 becomes -32, 0 or 32. The two axes are
    // drawn separately, which makes nine possible spots, the point itself among them.
    target.x += static_cast<float>((CRandom::Random(3) - 1) * kFormationStep);
    target.z += static_cast<float>((CRandom::Random(3) - 1) * kFormationStep);
    CCollision* collision = m_pZone ? m_pZone->GetCollision() : nullptr;
    if (collision) {
        const CRectI area = GetAdjustArea() + target;
        if (collision->IsCollisionWithRect(area, 1, true, true)) {
            // The slide settles x and z alone; the height stays that of the requested point.
            const CPoint3 free = collision->SlideCollision(CPoint3(target), GetAdjustArea(), 1, 128, nullptr);
            SetPosition(CVector3(static_cast<float>(free.x), target.y, static_cast<float>(free.z)));
            return;
        }
    }
    SetPosition(target);
    m_command.DoStop(true);
}

// A carrier shows its bible's mark; where the bible is to be brought the HUD's bible maps show.
void CMover2D::UpdateBibleEff(BibleWarBibleInfo* info) {
    if (GetHP() <= 0) return RemoveBibleEff();
    if (!info) RemoveBibleEff();
    int bibleId = 0;
    if (!PlayerStanding().GetBibleId(info, GetUserId(), bibleId)) return RemoveBibleEff();
    // With a mark already up, neither the setting nor the sprite is looked up again, so repeated
    // calls stay cheap.
    if (m_pBibleEffect) return;
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    const PropBibleSetting* setting = table ? table->GetPropBibleSetting(static_cast<unsigned>(bibleId)) : nullptr;
    if (!setting) return;
    // No mark exists at this point, so for the active player this just resets the HUD's bible map
    // before it is set for the new bible below.
    RemoveBibleEff();
    char name[48];
    // The setting's id is padded to two digits: id 3 gives s_bw_nomal_lokel_mark_03.bin.
    std::snprintf(name, sizeof name, "s_bw_nomal_lokel_mark_%02d.bin", setting->id);
    CAniSpritePack* mark =
        CAniSpritePack::CreateWithFileName(MakePathWithDir(PrefixPath::sprite, name, true), 0.0f, true, true, true);
    // If the sprite can't be made, the field stays null and the next update tries again; the HUD's
    // map below is set either way.
    if (mark) {
        mark->setPositionY(kBibleMarkY);
        addChild(mark, kBibleMarkZ);
        m_pBibleEffect = mark;
    }
    // The player's own bible: the HUD's bible map marks where it is to be brought.
    if (IsActiveObj()) PlayerStanding().UpdateBibleTower(bibleId, false);
}

void CMover2D::RemoveBibleEff() {
    // The HUD's map is reset before the null test, so it is cleared even when no mark was up.
    if (IsActiveObj()) PlayerStanding().UpdateBibleTower(-1, true);
    if (!m_pBibleEffect) return;
    m_pBibleEffect->removeFromParent();
    m_pBibleEffect = nullptr;
}

// The divisor shrinks as the gold grows: 299 gives 299 / 70 + 1 = 5 coins, 300 gives 11, 400 gives
// 21, and from 500 on the count is fixed at 50.
int CMover2D::GetGoldCoinCount(int gold) {
    if (gold >= 500) return 50;
    if (gold >= 400) return gold / 20 + 1;
    if (gold >= 300) return gold / 30 + 1;
    return gold / 70 + 1;
}

// Works out the height a coin reaches in one of its four steps; y and yPrev carry over between
// calls, so the steps must run in order from 0. With y starting at 100, a rise of 60 gives 160,
// then a drop of 40 gives 160 - 100 - 40 = 20, near the mover's origin. Steps 2 and 3 are a
// smaller bounce and leave scale as the caller set it.
void CMover2D::GetGoldRandomScaleAndMoveY(int step, int& scale, int& y, int& yPrev) {
    switch (step) {
    case 0:
        scale = CRandom::RandomRange(800, 1500);
        yPrev = y;
        y += CRandom::RandomRange(40, 110);
        break;
    case 1:
        scale = CRandom::RandomRange(800, 1200);
        y = y - yPrev - CRandom::RandomRange(20, 65);
        yPrev = y;
        break;
    case 2: y += CRandom::RandomRange(30, 60); break;
    case 3: y -= CRandom::RandomRange(20, 80); break;
    default: break;
    }
}

void CMover2D::AniGold() {
    if (m_nGold <= 0) return;
    CWorld* world = CWorld::GetInstance();
    const CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (zone && zone->IsGiantDungeonInstance()) return;
    using namespace plat::scene;
    const int coins = GetGoldCoinCount(m_nGold);
    for (int i = 0; i < coins; ++i) {
        const int nameHeight = GetNameHeight();
        Sprite* coin = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, kCoinImage, true),
                                                   plat::core::Vec2(0, static_cast<float>(nameHeight)),
                                                   plat::core::Vec2(0.5f, 0.5f));
        if (!coin) continue;
        int y = nameHeight;
        int yPrev = 0;
        // Later steps are quicker: at most 0.15 comes off after a step, so the fourth still lasts
        // about 0.15 seconds or more.
        float seconds = 0.6f;
        int x = CRandom::RandomRange(0, 180) - 90;
        const int side = CoinSide(x);
        std::vector<FiniteTimeAction*> steps;
        for (int step = 0; step < 4; ++step) {
            int scale = 1000;
            GetGoldRandomScaleAndMoveY(step, scale, y, yPrev);
            FiniteTimeAction* grow = ScaleTo::create(seconds, static_cast<float>(scale) / 1000.0f);
            const int turn = step == 0 ? CRandom::RandomRange(360, 2500) + 520 : 0;
            FiniteTimeAction* spin = RotateBy::create(seconds, Vec3{0, static_cast<float>(turn), 0});
            x += CRandom::RandomRange(2, side * 5);
            ActionInterval* move =
                MoveTo::create(seconds, plat::core::Vec2(static_cast<float>(x), static_cast<float>(y)));
            // Even steps rise and slow towards the top; odd steps fall and gather speed.
            FiniteTimeAction* eased = step % 2 == 0 ? static_cast<FiniteTimeAction*>(EaseSineOut::create(move))
                                                    : static_cast<FiniteTimeAction*>(EaseSineIn::create(move));
            steps.push_back(Spawn::create(grow, spin, eased, nullptr));
            seconds -= static_cast<float>(CRandom::RandomRange(100, 1500)) / 10000.0f;
        }
        coin->setName(kCoinName);
        // The coin stays invisible until its delay of 0.02 seconds per index has passed, when the
        // zero-length fade shows it. Coin 49 thus starts 0.98 seconds after the first.
        coin->setOpacity(0);
        coin->stopAllActions();
        coin->runAction(
            Sequence::create({DelayTime::create(0.02f * static_cast<float>(i)), FadeTo::create(0, 255), steps[0],
                              steps[1], CallFunc::create([this] { AniGoldSound(); }), steps[2], steps[3],
                              CreteaEndSequence(), CallFunc::create([this, coin] { AniComplete(coin, coin); })}));
        addChild(coin);
    }
}

plat::scene::FiniteTimeAction* CMover2D::CreteaEndSequence() {
    using namespace plat::scene;
    const float turn = static_cast<float>(CRandom::RandomRange(360, 1500));
    return Spawn::create(FadeOut::create(0.5f), RotateBy::create(0.4f, Vec3{0, turn, 0}), nullptr);
}

void CMover2D::AniGoldSound() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kCoinSound, 1, false);
}

void CMover2D::AniComplete(plat::scene::Node*, plat::scene::Node* coin) {
    // The parent test keeps a coin that has already left this mover from being removed a second
    // time.
    if (coin && coin->getParent() == this) removeChild(coin, true);
}
