#pragma once
#include <string>

#include "platform/core/geometry.h"

class CAniSpritePack;
class CBaseControl;
class CInventoryControl;
class CItem;
class CItemControl;
class CLabel;
class CListControl;
class CScrollControl;
class CShaderSprite;
class CShaderSpriteAni;
class CTabControl;
namespace plat::scene {
class MenuItemImage;
class Node;
class Sprite;
} // namespace plat::scene

// The nodes the widget factory (ui/FactoryControl.h) makes of classes on the floors above the UI
// bases. Each floor registers its makers once, when its floor is installed; until one has, its makers make
// nothing (null, or nothing done) with a log line. The arguments are those of the factory's makers of
// the same names, less the ones the factory does not use.

// The controls' floor: tabs, the list panels' touches, scroll controls and typing labels; and a window's
// base tab checking a button.
struct IFactoryControls {
    virtual CTabControl* MakeTabControl(CBaseControl* parent, CTabControl* head, const std::string& caption,
                                        const std::string& image, const plat::core::Vec2& position, int id,
                                        const plat::core::Size& size, int font) = 0;
    // A press of the item goes to the list's OnPanelControl, a touch beginning on it to its OnCommandBegin.
    virtual void BindPanel(plat::scene::MenuItemImage* item, CListControl* list) = 0;
    virtual CScrollControl* MakeScrollControl(const plat::core::Vec2& position, const plat::core::Size& content,
                                              const plat::core::Size& view, int direction, bool bar, bool arrows,
                                              const plat::core::Color4B& colour) = 0;
    virtual void LabelTypingEffect(CLabel* label, float interval) = 0;
    virtual void CheckTab(CTabControl* tab, int id) = 0;

protected:
    ~IFactoryControls() = default;
};

// The sprites' floor: sprite-pack animations, shader sprites and their grey copies.
struct IFactorySprites {
    virtual CAniSpritePack* MakeAniSpritePack(const std::string& path, float delay, bool repeat, bool scheduled,
                                              bool rgba4444) = 0;
    virtual CAniSpritePack* MakeAniSpritePackAsset(const std::string& path, float delay, bool repeat, bool scheduled,
                                                   bool rgba4444) = 0;
    virtual CShaderSpriteAni* MakeShaderSpriteAni(const std::string& path, float delay, bool unused, bool autoUpdate,
                                                  bool rgba4444) = 0;
    // The repeating, scheduled sprite-pack animation of MakeAniSpritePack(path, 0, true, true, rgba4444)
    // as a node; one that does not play stays on its first frame.
    virtual plat::scene::Node* MakeAniSpritePackNode(const std::string& path, bool rgba4444, bool play) = 0;
    // A grey shader sprite of what the sprite shows with the shader, at (0, 0) with anchor (0, 0).
    virtual CShaderSprite* MakeSpriteGray(plat::scene::Sprite* sprite, int shader) = 0;

protected:
    ~IFactorySprites() = default;
};

// The items' floor: item slots, the inventory grid and the quick slots that show an item.
struct IFactoryItemSlots {
    virtual CItemControl* MakeItemControl(CBaseControl* parent, const plat::core::Vec2& position, int id,
                                          CScrollControl* scroll, const plat::core::Vec2& anchor,
                                          const std::string& image, int margin) = 0;
    virtual CInventoryControl* MakePanelInventory(const plat::core::Vec2& position, const plat::core::Size& content,
                                                  const plat::core::Size& view, int direction,
                                                  const plat::core::Color4B& colour) = 0;
    virtual void UpdateShortcut(plat::scene::Node* slot, CItem* item, bool border, bool levelCheck, float scale,
                                bool makeIcon, bool hideWhenEmpty, bool grey, bool crystalMark, bool newMark) = 0;

protected:
    ~IFactoryItemSlots() = default;
};

// Each floor registers once; null goes back to none.
void SetFactoryControls(IFactoryControls* makers);
IFactoryControls& GetFactoryControls();
void SetFactorySprites(IFactorySprites* makers);
IFactorySprites& GetFactorySprites();
void SetFactoryItemSlots(IFactoryItemSlots* makers);
IFactoryItemSlots& GetFactoryItemSlots();
