#pragma once
#include "platform/scene/scroll_view.h"

// Set while a CScrollViewEx holds a touch: one scrolling list at a time may be dragged.
extern bool g_MultiTouchBlock_ScrollViewEx;

// The engine scroll view that the UI's scroll controls stand on, with two guards against touches that
// land on several lists at once: only one such view holds a touch at a time, and a view whose touch
// timer is on keeps every such view from taking a new touch for 0.2 s after its touch ends (a delay
// tagged 20000 run on the UI layer; without a UI layer there is no guard).
class CScrollViewEx : public plat::scene::ScrollView {
public:
    static constexpr int kTouchGuardTag = 20000;
    static constexpr float kTouchGuardSeconds = 0.2f;

    static CScrollViewEx* create();
    static CScrollViewEx* create(const plat::core::Size& viewSize, plat::scene::Node* container);
    bool init() override;

    void SetTouchTimer(bool on) { m_bTouchTimer = on; }
    bool GetTouchTimer() const { return m_bTouchTimer; }
    // Starts the touch guard when the touch timer is on.
    void TouchTimer(plat::scene::Touch* touch);
    // Whether a touch guard runs now.
    static bool IsTouchGuarded();
    void ProcessOver(plat::scene::Node*) {}

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) override;

    ~CScrollViewEx() override;

private:
    bool m_bTouchTimer = false;
};
