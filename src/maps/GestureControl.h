#pragma once
#include "core/Timer.h"
#include "platform/core/geometry.h"
#include "ui/BaseControl.h"

namespace plat::scene {
class LayerColor;
}

// A panel that reacts to the swipes of a gesture control by overriding OnGesture.
class CGesturePanel : public CBaseControl {
public:
    static CGesturePanel* create();
    bool init() override;
    // 0 none, 1 left, 2 right, 3 up, 4 down.
    virtual void OnGesture(int direction) { (void)direction; }
};

// A layout control that recognises one quick swipe over its area, horizontal (type 1, the default) or
// vertical (type 2), and hands the direction to its attached panel when the finger lifts: a move of
// more than 19 units along the axis within 3 seconds of the touch. A finger that leaves the area
// abandons the swipe. Its area is the content size at the HUD's scale rate, placed at the control's
// world position at every hit test.
class CGestureControl : public CBaseControl {
public:
    enum Direction { kNone = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4 };
    enum TouchState { kBegan = 0, kMoving = 1, kEnded = 2 };
    static constexpr int kHorizontal = 1, kVertical = 2;
    static constexpr float kSwipeSeconds = 3.0f;

    static CGestureControl* create();
    bool init() override;
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    virtual void Update(float) {}

    // The invisible touch layer and the control's own touch listener.
    void SetTouchLayer();
    // Replaces the attached panel (the earlier one leaves the children).
    void AddChildGesturePanel(CGesturePanel* panel);
    void SetGestureType(int type) { m_nGestureType = type; }
    int GetTouchState() const { return m_nTouchState; }
    CGesturePanel* GetPanel() const { return m_pPanel; }
    bool IsPointInTouchArea(const plat::core::Vec2& point);
    int CalculateDirection(int type) const;

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;

private:
    void SendResult(int direction);

    int m_nTouchState = kBegan;
    int m_nGestureType = kHorizontal;
    plat::core::Rect m_rcTouchArea;
    plat::core::Vec2 m_ptStart, m_ptCurrent;
    CGesturePanel* m_pPanel = nullptr;
    plat::scene::LayerColor* m_pTouchLayer = nullptr;
    CTimer<double> m_swipeTimer;
};
