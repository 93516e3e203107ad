/*
 * Shows a number in digit pictures and rolls through random numbers before it settles.
 * SetTotalAttackPower drops what is left of an earlier roll and starts a new one. The real number
 * is added hidden, with a queue of flashes whose timed actions call AniComplete. That method
 * removes the front flash, reveals the next one and, once the queue is empty, the number.
 */
#include "hud/AttackPowerBaseMgr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "ui/Badge.h"
#include "ui/FactoryControl.h"

namespace {

plat::scene::Node* MakeDigits(int value) {
    return CFactoryControl::MakeSpriteNumber(MakePathWithDir(PrefixPath::gui, CAttackPowerBaseMgr::kDigits), value,
                                             true, 1, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
}

} // namespace

CAttackPowerBaseMgr* CAttackPowerBaseMgr::create() {
    return plat::core::createAutoreleased<CAttackPowerBaseMgr>();
}

CAttackPowerBaseMgr::~CAttackPowerBaseMgr() {
    // The flashes' actions hold a raw pointer to this object, so the flashes are removed before it
    // goes away.
    TotalAttackPowerDeleteAll();
}

void CAttackPowerBaseMgr::FlashRange(int characters, int& low, int& high) {
    // Past an int both ends stop growing, so the product never overflows the 64 bits either.
    constexpr long long kPastInt = 100LL * INT_MAX;
    long long from = 1, to = 10;
    // Three characters take the range from 1 and 10 to 100 and 1000. With ten, the low end is
    // 1000000000 and the high end is cut to INT_MAX; from eleven on, both ends are INT_MAX.
    for (int i = 1; i < characters; ++i) {
        from = std::min(from * 10, kPastInt);
        to = std::min(to * 10, kPastInt);
    }
    low = static_cast<int>(std::min<long long>(from, INT_MAX));
    high = static_cast<int>(std::min<long long>(to, INT_MAX));
}

void CAttackPowerBaseMgr::SetTotalAttackPower(int value, int change) {
    // The change serves only as a signal that something is new; its size and sign are not used.
    if (change == 0) return;
    InitImage();
    // Old flashes must go first, or they would sit ahead of the new ones in the queue.
    TotalAttackPowerDeleteAll();
    int width = 0;
    SetTotalAttackPowerAni(value, width);
}

void CAttackPowerBaseMgr::SetTotalAttackPowerAni(int value, int& width) {
    if (m_pNumber) {
        m_pNumber->removeFromParentAndCleanup(true);
        m_pNumber = nullptr;
    }
    // A negative value has no digit picture: it shows nothing, but still flashes.
    m_pNumber = MakeDigits(value);
    width = 0;
    if (m_pNumber) {
        width = static_cast<int>(m_pNumber->getContentSize().width);
        m_pNumber->setVisible(false);
        addChild(m_pNumber);
        // CreateBadge reads this size to place the badge.
        setContentSize(m_pNumber->getContentSize());
    }
    const int characters = static_cast<int>(std::to_string(value).size());
    // With the first animation switched off, the first value appears at once and no flashes are
    // made.
    if (m_bFirstValue && !m_bAnimateFirst) {
        if (m_pNumber) m_pNumber->setVisible(true);
        m_bFirstValue = false;
        return;
    }
    int low = 0, high = 0;
    FlashRange(characters, low, high);
    // The due times are running sums: 0, 0.03, 0.0615 and so on, because the gap itself grows
    // after each flash.
    float due = 0, gap = kFirstGap;
    for (int i = 0; i < kFlashes; ++i) {
        plat::scene::Node* flash = MakeDigits(CRandom::RandomRange(low, high));
        // An empty node stands in for a missing picture, which keeps the count and timing of the
        // flashes intact.
        if (!flash) flash = plat::scene::Node::create();
        flash->runAction(plat::scene::Sequence::create(
            plat::scene::DelayTime::create(due),
            plat::scene::CallFuncN::create([this](plat::scene::Node* node) { AniComplete(node, node); }), nullptr));
        due += gap;
        gap += kGapGrowth;
        flash->setVisible(i == 0);
        addChild(flash);
        m_listFlash.push_back(flash);
    }
}

void CAttackPowerBaseMgr::AniComplete(plat::scene::Node*, void* flash) {
    if (m_listFlash.empty()) return;
    // Only the front flash may advance the queue. Due times rise in list order, so flashes
    // normally arrive here in that order.
    if (m_listFlash.front() == flash) {
        m_listFlash.front()->removeFromParentAndCleanup(true);
        m_listFlash.pop_front();
        if (!m_listFlash.empty()) m_listFlash.front()->setVisible(true);
    }
    if (m_listFlash.empty() && m_pNumber) m_pNumber->setVisible(true);
}

void CAttackPowerBaseMgr::TotalAttackPowerDeleteAll() {
    for (plat::scene::Node* flash : m_listFlash) flash->removeFromParentAndCleanup(true);
    m_listFlash.clear();
}

void CAttackPowerBaseMgr::CreateBadge() {
    // The badge is made once and takes the content size of that moment; a later size change is not
    // passed on here.
    if (m_pBadge) return;
    m_pBadge = CBadge::create("badge/badge_num02.png", getContentSize(), plat::core::Vec2(1, 0), 1, 99);
    if (m_pBadge) addChild(m_pBadge, 1);
}
