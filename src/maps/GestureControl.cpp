/*
 * Turns a touch into a direction through three states: a press inside the area stores the start
 * point and restarts the timer, moves update the current point, and lifting the finger compares
 * the two. InitWithProp has to run with a record first, since it sizes the area and has the
 * listener registered. The attached panel gets the result, including 0 for a touch that moved but
 * went too short a way or took too long.
 */
#include "maps/GestureControl.h"

#include <cmath>

#include "platform/scene/create.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/layer.h"
#include "platform/scene/touch.h"
#include "shell/Resolution.h"
#include "ui/PropWnd.h"

CGesturePanel* CGesturePanel::create() {
    return plat::scene::createWith<CGesturePanel>([](CGesturePanel* panel) { return panel->init(); });
}

bool CGesturePanel::init() {
    return CBaseControl::init();
}

CGestureControl* CGestureControl::create() {
    return plat::scene::createWith<CGestureControl>([](CGestureControl* control) { return control->init(); });
}

bool CGestureControl::init() {
    return CBaseControl::init();
}

void CGestureControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    CBaseControl::InitWithProp(record, parent);
    if (!record) return;
    const float width = static_cast<float>(record->m_rect.Width()),
                height = static_cast<float>(record->m_rect.Height());
    setContentSize(plat::core::Size(width, height));
    setTag(record->m_nId);
    const float scale = static_cast<float>(g_hudResolution.GetScaleRate());
    // The hit area is kept in scaled units, while the content size above stays in layout units: a
    // record 200 wide at scale 1.5 gives an area 300 wide.
    m_rcTouchArea = plat::core::Rect(0, 0, width * scale, height * scale);
    SetTouchLayer();
}

void CGestureControl::SetTouchLayer() {
    const float scale = static_cast<float>(g_hudResolution.GetScaleRate());
    // The layer takes its size in layout units, so the scale is divided out again; the 1 avoids a
    // division by zero when there is no scale.
    const float divisor = scale != 0 ? scale : 1.0f;
    // Guards the listener as well as the layer: without it a second call would register another
    // listener and handle each touch twice.
    if (!m_pTouchLayer) {
        m_pTouchLayer =
            plat::scene::LayerColor::create(plat::core::Color4B(255, 255, 0, 0), m_rcTouchArea.size.width / divisor,
                                            m_rcTouchArea.size.height / divisor);
        if (!m_pTouchLayer) return;
        m_pTouchLayer->setPosition(0, 0);
        addChild(m_pTouchLayer);
        auto* listener = plat::scene::EventListenerTouchOneByOne::create();
        if (!listener) return;
        listener->onTouchBegan = [this](plat::scene::Touch* touch, plat::scene::Event* event) {
            return onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [this](plat::scene::Touch* touch, plat::scene::Event* event) {
            onTouchMoved(touch, event);
        };
        listener->onTouchEnded = [this](plat::scene::Touch* touch, plat::scene::Event* event) {
            onTouchEnded(touch, event);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
}

void CGestureControl::AddChildGesturePanel(CGesturePanel* panel) {
    if (m_pPanel) m_pPanel->removeFromParentAndCleanup(true);
    m_pPanel = panel;
    if (panel) addChild(panel);
}

bool CGestureControl::IsPointInTouchArea(const plat::core::Vec2& point) {
    // Only the origin is refreshed, so the test follows a control that has moved; the size stays
    // as InitWithProp left it.
    const plat::core::Vec2 origin = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    m_rcTouchArea.origin = origin;
    return m_rcTouchArea.containsPoint(point);
}

bool CGestureControl::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch && IsPointInTouchArea(touch->getLocation())) {
        m_nTouchState = kBegan;
        m_ptStart = touch->getLocation();
        m_ptCurrent = m_ptStart;
        m_swipeTimer.Set(kSwipeSeconds, false);
    }
    // Claimed in every case, so that the moves and the end of the touch come here.
    return true;
}

void CGestureControl::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch && IsPointInTouchArea(touch->getLocation()) && m_nTouchState != kEnded) {
        m_nTouchState = kMoving;
        m_ptCurrent = touch->getLocation();
    } else {
        // kEnded holds until the next press inside the area, so sliding back in does not resume
        // the swipe.
        m_nTouchState = kEnded;
    }
}

void CGestureControl::onTouchEnded(plat::scene::Touch*, plat::scene::Event*) {
    // A tap without a move is still kBegan here and sends nothing.
    if (m_nTouchState == kMoving) SendResult(CalculateDirection(m_nGestureType));
    m_nTouchState = kEnded;
}

int CGestureControl::CalculateDirection(int type) const {
    if (m_swipeTimer.IsTimeOut()) return kNone;
    if (type == kHorizontal) {
        // The cast drops the fraction before the test: from x 100 to 80.5 gives 19 and no
        // direction, to 80 gives 20 and kLeft.
        const int d = static_cast<int>(m_ptStart.x - m_ptCurrent.x);
        return d > 19 ? kLeft : d < -19 ? kRight : kNone;
    }
    if (type == kVertical) {
        // y grows upwards, so a positive difference means the finger went down.
        const int d = static_cast<int>(m_ptStart.y - m_ptCurrent.y);
        return d > 19 ? kDown : d < -19 ? kUp : kNone;
    }
    return kNone;
}

void CGestureControl::SendResult(int direction) {
    if (m_pPanel) m_pPanel->OnGesture(direction);
}
