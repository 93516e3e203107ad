/*
 * Wraps the engine scroll view's touch handlers with two gates shared by all views of this class.
 * A global flag is raised when a view claims a touch and lowered when that touch ends or is
 * cancelled; a tagged delay on the window layer then keeps the gate shut a little longer.
 * onTouchBegan tests both before the base class sees the touch.
 */
#include "ui/ScrollViewEx.h"

#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "shell/WindowLayer.h"

bool g_MultiTouchBlock_ScrollViewEx = false;

CScrollViewEx::~CScrollViewEx() {
    g_MultiTouchBlock_ScrollViewEx = false;
}

CScrollViewEx* CScrollViewEx::create() {
    return plat::scene::createWith<CScrollViewEx>([](CScrollViewEx* v) { return v->init(); });
}

CScrollViewEx* CScrollViewEx::create(const plat::core::Size& viewSize, plat::scene::Node* container) {
    return plat::scene::createWith<CScrollViewEx>(
        [&](CScrollViewEx* v) { return v->initWithViewSize(viewSize, container); });
}

bool CScrollViewEx::init() {
    return initWithViewSize(plat::core::Size(200, 200), nullptr);
}

// The delay itself is the state: while it runs it is found by its tag, and once it has finished
// the lookup gives null, so no timer has to be reset.
bool CScrollViewEx::IsTouchGuarded() {
    CWindowLayer* ui = CWindowLayer::GetInstance();
    return ui && ui->getActionByTag(kTouchGuardTag) != nullptr;
}

void CScrollViewEx::TouchTimer(plat::scene::Touch*) {
    if (!m_bTouchTimer) return;
    CWindowLayer* ui = CWindowLayer::GetInstance();
    if (!ui) return;
    plat::scene::Sequence* guard = plat::scene::Sequence::create(
        std::vector<plat::scene::FiniteTimeAction*>{plat::scene::DelayTime::create(kTouchGuardSeconds)});
    if (!guard) return;
    guard->setTag(kTouchGuardTag);
    ui->runAction(guard);
}

bool CScrollViewEx::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) {
    // The guard is looked up on the shared layer, so it also holds back views whose own touch
    // timer is off.
    if (g_MultiTouchBlock_ScrollViewEx || IsTouchGuarded()) return false;
    const bool claimed = ScrollView::onTouchBegan(touch, event);
    // Raised after the base class has claimed the touch; a refused touch gets no end event here
    // that would lower the flag again.
    if (claimed) g_MultiTouchBlock_ScrollViewEx = true;
    return claimed;
}

void CScrollViewEx::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) {
    ScrollView::onTouchMoved(touch, event);
}

void CScrollViewEx::onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) {
    g_MultiTouchBlock_ScrollViewEx = false;
    TouchTimer(touch);
    ScrollView::onTouchEnded(touch, event);
}

void CScrollViewEx::onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) {
    g_MultiTouchBlock_ScrollViewEx = false;
    TouchTimer(touch);
    ScrollView::onTouchCancelled(touch, event);
}
