#pragma once
#include "core/Rtti.h"
#include "platform/scene/layer.h"

namespace plat::scene {
class Sprite;
}

// The base of every element of the window system (controls, panels, tabs, windows and HUD layers): the
// engine's layer with a runtime class, so that each UI class can be made from its name, and a touch
// priority. A touch that reaches a UI layer is claimed wherever it lies; the first move after init is
// remembered.
//
// Made by name (CreateObject) an object is only constructed: the caller runs init and the class's own
// initialisation. Made with create, init has run.
class CBaseUI : public plat::scene::Layer, public CRTTI {
    RTTI_DECLARE(CBaseUI)
public:
    static CRTTI* CreateObject();

    CBaseUI();
    CBaseUI(const CBaseUI&) = delete;
    CBaseUI& operator=(const CBaseUI&) = delete;

    // The layer's initialisation, anchor (0, 0) and the touch-moved flag cleared.
    bool init() override;

    using plat::scene::Layer::draw;
    // The UI form of the draw call: the engine node's draw with the flags as its flag word.
    virtual void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, bool flags);
    // Run by the owner on its UI children when it updates; nothing here.
    virtual void OnUpdate(float dt) { (void)dt; }
    virtual void setTouchPriority(int priority) { m_nTouchPriority = priority; }
    virtual int getTouchPriority() const { return m_nTouchPriority; }

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;

    // A sprite of the image file (ui/TextureManager.h: a sprite frame or the file through the packs)
    // added as a child with anchor (0, 0) at the position; null, with nothing added, when the image
    // cannot be had.
    plat::scene::Sprite* AddImage(const char* file, const plat::core::Vec2& position);

    // Set by the first touch move since init.
    bool IsTouchMoved() const { return m_bTouchMoved; }

protected:
    ~CBaseUI() override;

private:
    int m_nTouchPriority = -128;
    bool m_bTouchMoved = false;
};
