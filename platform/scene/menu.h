#pragma once
#include <cstdarg>
#include <vector>

#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"

// A layer of menu items that takes touches one at a time through its layer's touch listener (scene
// graph priority, swallowing unless told otherwise). A touch that begins on an enabled, visible item
// is claimed: the item is selected and told that a touch began on it; moving off the item unselects it
// (moving back selects it again); lifting the finger on the item activates it. A disabled menu, or one
// hidden itself or through any of its parents, refuses every touch. Items are looked up among the
// menu's direct children, topmost first.
namespace plat::scene {

class Camera;

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    static Menu* create(MenuItem* item, ...); // null-terminated
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(MenuItem* first, va_list args);
    bool init() override;
    // A full-screen layer centred on the screen, holding the items, taking touches.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    State getState() const { return m_state; }
    MenuItem* getSelectedItem() const { return m_selected; }

    // The enabled, visible item under the touch (topmost first), or null. The stand-in has one camera.
    MenuItem* getItemForTouch(Touch* touch, const Camera* camera);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    std::string describe() const override;

    ~Menu() override;

private:
    void select(MenuItem* item);
    void finishTracking(bool activate);

    bool m_enabled = true;
    State m_state = State::WAITING;
    MenuItem* m_selected = nullptr; // held while tracked
};

} // namespace plat::scene
