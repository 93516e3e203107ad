#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/sprite_frame.h"
#include "platform/scene/node.h"

// The items a menu holds. A menu finds the item under a touch, selects it while the finger is on it
// and activates it when the finger lifts there; activation calls the item's callback with the item.
// Items carry a second callback, run when a touch begins on the item (before any activation).
namespace plat::scene {

class Label;

using MenuCallback = std::function<void(core::Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);
    bool init() override;
    bool initWithCallback(const MenuCallback& callback);

    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    // The menu calls this when a touch begins on the item; it runs the touch-began callback.
    virtual void touchBegan();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    void setCallback(const MenuCallback& callback) { m_callback = callback; }
    void setTouchBeganCallback(const MenuCallback& callback) { m_touchBegan = callback; }
    bool hasCallback() const { return static_cast<bool>(m_callback); }
    bool hasTouchBeganCallback() const { return static_cast<bool>(m_touchBegan); }

    // The item's box in its parent's space.
    Rect rect() const;

    std::string describe() const override;

    MenuItem();

protected:
    std::string stateText() const;

private:
    MenuCallback m_callback;
    MenuCallback m_touchBegan;
    bool m_enabled = true;
    bool m_selected = false;
};

// An item shown by up to three nodes: normal, selected (while pressed) and disabled. Each image is a
// child placed at the item's lower-left corner; the item takes the normal image's size. A state without
// its own image shows the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    std::string describe() const override;

protected:
    void updateImagesVisibility();

private:
    void replace(Node*& slot, Node* image, int tag);

    Node* m_normal = nullptr; // children of the item, not held twice
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// The same from image files (or sprite frames); an empty name leaves that state without an image.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    // An item of these images (any may be null: that state has none), made at once.
    static MenuItemImage* createWithImages(Node* normal, Node* selected, Node* disabled);
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 const MenuCallback& callback);
    bool init() override;
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const MenuCallback& callback);
    void setNormalSpriteFrame(gfx::SpriteFrame* frame);
    void setSelectedSpriteFrame(gfx::SpriteFrame* frame);
    void setDisabledSpriteFrame(gfx::SpriteFrame* frame);
};

// An item shown by a label: selected, it grows to 1.2 times its scale; disabled, it takes the disabled
// colour.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const MenuCallback& callback);
    bool initWithLabel(Node* label, const MenuCallback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    // Sets the text when the label is a Label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    std::string describe() const override;

private:
    Node* m_label = nullptr; // a child
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup;
    float m_originalScale = 1;
};

// An item that cycles through its sub-items: each activation shows the next one (from the last back to
// the first) and then calls the callback. The toggle holds every sub-item; the one shown is its child.
// A toggle made with a maker of its sub-items makes each when it is first shown or asked for (the
// first at once): most toggles of a list's rows never show another.
class MenuItemToggle : public MenuItem {
public:
    using ItemMaker = std::function<MenuItem*(unsigned index)>;
    static MenuItemToggle* create();
    // `count` sub-items, sub-item n made by `make(n)`; a sub-item made later takes the toggle's
    // enabled state. Null when the first cannot be made.
    static MenuItemToggle* createWithMaker(const MenuCallback& callback, unsigned count, ItemMaker make);
    static MenuItemToggle* create(MenuItem* item);
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, MenuItem* item, ...); // null-terminated
    bool initWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    // Every sub-item, each made now if it was not yet.
    const std::vector<MenuItem*>& getSubItems() const;
    // Calls `visit` on the sub-items made so far.
    void forEachMadeItem(const std::function<void(MenuItem*)>& visit) const;
    // Out-of-range indexes are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return m_index; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    std::string describe() const override;

    ~MenuItemToggle() override;

private:
    // Sub-item `index`, made now if it was not yet; null when it cannot be made.
    MenuItem* madeItem(unsigned index) const;

    // Each held once; null for a sub-item not made yet (never null without a maker).
    mutable std::vector<MenuItem*> m_items;
    ItemMaker m_make;
    unsigned m_index = 0;
    MenuItem* m_shown = nullptr;
};

} // namespace plat::scene
