#pragma once
// The plain bound of the item windows' slot benchmarks: an item slot as bare engine nodes (an icon
// sprite with a count label, a lock mark and a new mark), set straight from an item.
#include <string>
#include <vector>
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "item/Item.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"

class PlainSlots {
public:
    explicit PlainSlots(int count) : m_root(plat::scene::Node::create()) {
        m_root->retain();
        for (int n = 0; n < count; ++n) {
            Slot slot{plat::scene::Sprite::create(), plat::scene::Label::create(), plat::scene::Sprite::create(),
                      plat::scene::Sprite::create()};
            m_root->addChild(slot.icon);
            slot.icon->addChild(slot.count);
            slot.icon->addChild(slot.lock);
            slot.icon->addChild(slot.fresh);
            m_slots.push_back(slot);
        }
    }
    ~PlainSlots() { m_root->release(); }
    PlainSlots(const PlainSlots&) = delete;
    PlainSlots& operator=(const PlainSlots&) = delete;

    size_t size() const { return m_slots.size(); }
    // Slot n shows the item (null: an empty slot).
    void Set(size_t n, const CItem* item) {
        Slot& slot = m_slots[n];
        slot.icon->setTexture(m_cache->addImage(m_path));
        slot.count->setString(item && item->GetItemNum() > 1 ? std::to_string(item->GetItemNum()) : std::string());
        slot.lock->setVisible(item && item->IsLock());
        slot.fresh->setVisible(item && item->GetId() == 0);
    }
    const void* data() const { return m_slots.data(); }

private:
    struct Slot {
        plat::scene::Sprite* icon;
        plat::scene::Label* count;
        plat::scene::Sprite* lock;
        plat::scene::Sprite* fresh;
    };
    plat::scene::Node* m_root;
    std::vector<Slot> m_slots;
    const std::string m_path = MakePathWithDir(PrefixPath::gui, "icon/item/0.png");
    plat::gfx::TextureCache* m_cache = plat::gfx::TextureCache::getInstance();
};
