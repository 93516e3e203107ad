#pragma once
#include <cstdarg>
#include <map>
#include <vector>

#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"

// True from the moment a touch menu claims a touch until that touch ends or is cancelled, or until any
// touch menu is destroyed: while it is set every other touch menu refuses new touches (one finger on
// the interface at a time). Main thread only.
extern bool g_MultiTouchBlock_MenuEx;

// Whether the field under the interface may take touches: a touch menu turns it off while it holds a
// touch and on again when the touch ends. The zone layer sets the hook; until then nothing is told.
using FieldTouchableHook = void (*)(bool touchable);
void SetFieldTouchableHook(FieldTouchableHook hook);

// The menu every touchable part of the interface sits in (buttons, check boxes, tabs, touch layers).
// On top of the engine's menu: one touch at a time across all touch menus; no touch while sleep mode is
// on (the touch only wakes the screen); while it holds a touch the zone layer takes no new touches; and
// a pressed image item shows a copy of its pressed image that grows and fades out over 0.1 s.
class CMenuEx : public plat::scene::Menu {
public:
    // An empty menu.
    static CMenuEx* create();
    static CMenuEx* create(plat::scene::MenuItem* first, ...); // null-terminated
    static CMenuEx* createWithArray(const std::vector<plat::scene::MenuItem*>& items);
    static CMenuEx* createWithItem(plat::scene::MenuItem* item);
    static CMenuEx* createWithItems(plat::scene::MenuItem* first, va_list args);

    // Touch menus have no priorities of their own: the setter does nothing and the getter answers 0.
    void setTouchPriority(int) {}
    int getTouchPriority() const { return m_nTouchPriority; }
    // The scale the press feedback grows to; 0 chooses it from the pressed image's size (1.2, or 1.05
    // for an image whose width and height add up to more than 500).
    void SetHapticEffectScale(float scale) { m_fHapticEffectScale = scale; }
    float GetHapticEffectScale() const { return m_fHapticEffectScale; }
    // The scale the press feedback of an image of that size grows to in this menu.
    float FeedbackScale(const plat::core::Size& image) const;

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) override;

    // The engine menu's initialisation, at the parent's origin with the lower-left corner there (the
    // engine menu centres itself on the screen), so that items are placed in the owner's coordinates.
    bool initWithArray(const std::vector<plat::scene::MenuItem*>& items) override;

    ~CMenuEx() override;

private:
    // The copy of the item's pressed image that grows and fades; false when the item has none.
    bool ShowPressFeedback(plat::scene::MenuItem* item);

    int m_nTouchPriority = 0;
    float m_fHapticEffectScale = 0;
};

// An image-less menu item of the size, position, anchor, tag, colour and opacity (cut to 0..255) over a
// colour layer of the same colour and opacity (tag 100, z 0) that fills it: a touch area that can be
// seen when its opacity is raised. Its touches go to the callback.
plat::scene::MenuItem* MakeFilledTouchItem(const plat::scene::MenuCallback& callback, const plat::core::Size& size,
                                           const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                           float opacity, int tag, const plat::core::Color3B& colour);

// An image-less item of the size and tag at the menu's origin, behind the menu's other items (z -1),
// whose touches go to the callback: the larger touch area of a toggle control, grown afterwards.
plat::scene::MenuItem* AddTouchItemBehind(CMenuEx* menu, int tag, const plat::core::Size& size,
                                          const plat::scene::MenuCallback& callback);

// An image menu item that carries untyped user data by integer key (not owned).
class CMenuItemImageEx : public plat::scene::MenuItemImage {
public:
    // An item without images; null when it cannot be initialised.
    static CMenuItemImageEx* create();

    // The pointer under the key, or null.
    void* GetData(int key) const;
    // Stores the pointer unless the key is already present (with any pointer, null included).
    void SetData(int key, void* data);

private:
    std::map<int, void*> m_mapData;
};
