#pragma once
// The plain bound of the item windows' slot benchmarks: items as plain records, each allocated on its
// own as the containers hold them and pointed at from plain slot lists, their table records in a hash
// map by index, and an item slot as engine nodes: an icon with its three state pictures and the marks
// a slot shows (the count, the grade and state borders, the required level, the enhance badge, the
// equipped and new marks). A slot is redrawn as the game redraws one, written plainly: the pictures made
// again only when the item's icon changed, every mark told what it shows now, a mark made only when it
// is missing and dropped when it is not wanted.
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"

#include "plain_text.h"

namespace benchslots {

// An item's table record: what a slot shows of it.
struct Record {
    int index = 0, iconNumber = 0, grade = 0, itemKind = 0, reqLevel = 0, reqRace = 0, useTime = 0;
    bool quest = false;
};

// The size of a game item, which each plain item takes as well.
constexpr size_t kItemBytes = sizeof(CItem);

// An item as a container holds it.
struct Item {
    int index = 0, count = 0, enhance = 0;
    unsigned id = 0;
    bool lock = false, unidentified = false, equipped = false;
    unsigned char rest[kItemBytes > 40 ? kItemBytes - 40 : 1] = {};
};

// The player's side: the records by index, and the viewer's level and race.
struct Table {
    std::unordered_map<int, Record> records;
    int level = 1, race = 1;
    // The interface folder's path, and the pictures found missing there, not looked for again.
    std::string folder = MakePathWithDir(PrefixPath::gui, "");
    mutable std::unordered_set<std::string> missing;

    const Record* Find(int index) const {
        const auto found = records.find(index);
        return found == records.end() ? nullptr : &found->second;
    }
};

// The record of each index the items name, read once from the game's table before the timing.
inline void Take(Table& table, const CItem& item) {
    const PropItem* prop = item.GetProp();
    if (!prop || table.records.count(item.GetIndex())) return;
    table.records[item.GetIndex()] = {item.GetIndex(), prop->GetIconNumber(), prop->grade,   prop->itemKind,
                                      prop->reqLevel,  prop->reqRace,         prop->useTime, prop->itemKind == 36};
}

// The plain copy of a game item.
inline std::unique_ptr<Item> Copy(const CItem& from, bool equipped) {
    auto item = std::make_unique<Item>();
    item->index = from.GetIndex(), item->count = from.GetItemNum(), item->enhance = from.GetEnhanceLevel();
    item->id = from.GetId(), item->lock = from.IsLock(), item->equipped = equipped;
    return item;
}

// One slot's nodes.
class Slot {
public:
    Slot() : m_icon(plat::scene::MenuItemSprite::create(nullptr, nullptr, nullptr)) {}
    plat::scene::MenuItemSprite* Icon() const { return m_icon; }
    // The pictures made again at the next Show, as a grid that forgot its icons makes them.
    void ForgetPictures() { m_iconNumber = -1; }

    // The slot shows `item` (null: an empty slot).
    void Show(const Item* item, const Table& table, bool newMark) {
        m_table = &table;
        const Record* record = item ? table.Find(item->index) : nullptr;
        if (!record) {
            m_icon->setVisible(false);
            return;
        }
        m_icon->setVisible(true);
        if (record->iconNumber != m_iconNumber) MakePictures(record->iconNumber);
        Count(item->count);
        for (plat::scene::Sprite* border : m_borders)
            if (border) border->setVisible(false);
        Borders(*item, *record, table);
        Badge(m_enhance, item->enhance >= 1, item->enhance, "enhancelevel/ui_item_enhance_grade_");
        Mark(m_equipped, item->equipped, "ui_item_tooltip_equip_ture.png");
        Mark(m_fresh, newMark, "base/ui_equip_new.png");
    }

private:
    // A picture of the interface folder as a sprite; a picture found missing once is not looked for
    // again.
    plat::scene::Sprite* Picture(const std::string& file) const {
        std::string path = m_table->folder;
        path += file;
        if (m_table->missing.count(path)) return nullptr;
        plat::gfx::Texture2D* texture = plat::gfx::TextureCache::getInstance()->addImage(path);
        if (!texture) m_table->missing.insert(std::move(path));
        return texture ? plat::scene::Sprite::createWithTexture(texture) : nullptr;
    }

    void MakePictures(int iconNumber) {
        m_iconNumber = iconNumber;
        char file[48];
        std::snprintf(file, sizeof file, "icon/item/%d.png", iconNumber);
        plat::scene::Sprite* normal = Picture(file);
        if (!normal) return;
        m_icon->setNormalImage(normal);
        m_icon->setSelectedImage(plat::scene::Sprite::createWithSpriteFrame(normal->getSpriteFrame()));
        m_icon->setDisabledImage(plat::scene::Sprite::createWithSpriteFrame(normal->getSpriteFrame()));
        m_icon->setContentSize(normal->getContentSize());
    }

    void Count(int count) {
        if (count <= 0) {
            if (m_count) m_count->setVisible(false);
            return;
        }
        if (!m_count) {
            m_count = plat::scene::Label::createWithTTF(" ", "font/font1.ttf", 17);
            if (!m_count) return;
            m_icon->addChild(m_count);
        }
        m_count->setPositionX(m_icon->getContentSize().width - 1.0f);
        if (count < 2) {
            m_count->setString(" ");
            m_count->setVisible(false);
            return;
        }
        // The count with a comma every three digits.
        const std::string text = benchplain::Comma(static_cast<unsigned long long>(count));
        m_count->setString(text);
        m_count->setVisible(true);
    }

    // Border picture n in place k: one that shows it already is shown as it is.
    void Border(size_t k, int n) {
        char name[24];
        std::snprintf(name, sizeof name, "grade_cap_%02d", n);
        plat::scene::Sprite*& border = m_borders[k];
        if (border && border->getName() == name) {
            border->setVisible(true);
            return;
        }
        char file[40];
        std::snprintf(file, sizeof file, "ui_item_grade_cap_%02d.png", n);
        plat::scene::Sprite* made = Picture(file);
        if (!made) return;
        if (border) {
            border->setTexture(made->getTexture());
        } else {
            border = made;
            m_icon->addChild(border);
        }
        border->setName(name);
        border->setVisible(true);
    }

    void Borders(const Item& item, const Record& record, const Table& table) {
        enum { kGrade, kUnusable, kQuest, kUnidentified, kTimeLimited };
        if (table.level < record.reqLevel) {
            Border(kUnusable, 7);
            if (!m_required) {
                m_required = plat::scene::Label::createWithTTF("", "font/font1.ttf", 18);
                if (m_required) m_icon->addChild(m_required);
            }
            if (m_required) {
                m_required->setString("Lv" + std::to_string(record.reqLevel));
                m_required->setVisible(true);
            }
        } else if (m_required) {
            m_required->setString("");
            m_required->setVisible(false);
        }
        if (record.reqRace != 0 && record.reqRace != table.race) Border(kUnusable, 7);
        if (item.unidentified) {
            Border(kUnusable, 7);
            Border(kUnidentified, 6);
            if (record.quest) Border(kQuest, 5);
            return;
        }
        if (record.useTime > 0) Border(kTimeLimited, 11);
        if (record.quest) Border(kQuest, 5);
        const int grade = record.grade;
        Border(kGrade, grade - 3 < 0 || grade - 3 == 4 ? 9 : grade - 3);
        if (grade == 6) Border(kGrade, 4);
    }

    // The enhance badge of the level, made only for a new level.
    void Badge(plat::scene::Sprite*& badge, bool wanted, int level, const char* prefix) {
        if (!wanted) {
            if (badge) badge->removeFromParent(), badge = nullptr;
            return;
        }
        char file[64];
        std::snprintf(file, sizeof file, "%s%02d.png", prefix, level);
        if (badge && badge->getName() == file) return;
        if (badge) badge->removeFromParent(), badge = nullptr;
        if ((badge = Picture(file))) {
            badge->setName(file);
            m_icon->addChild(badge);
        }
    }

    // A mark of one picture: made when wanted and missing, dropped when not wanted.
    void Mark(plat::scene::Sprite*& mark, bool wanted, const char* file) {
        if (!wanted) {
            if (mark) mark->removeFromParent(), mark = nullptr;
            return;
        }
        if (mark) return;
        if ((mark = Picture(file))) m_icon->addChild(mark);
    }

    plat::scene::MenuItemSprite* m_icon;
    const Table* m_table = nullptr;
    int m_iconNumber = -1;
    plat::scene::Label* m_count = nullptr;
    plat::scene::Label* m_required = nullptr;
    plat::scene::Sprite* m_borders[5] = {};
    plat::scene::Sprite* m_enhance = nullptr;
    plat::scene::Sprite* m_equipped = nullptr;
    plat::scene::Sprite* m_fresh = nullptr;
};

// Slots under one node.
class Slots {
public:
    explicit Slots(size_t count) : m_root(plat::scene::Node::create()), m_slots(count) {
        m_root->retain();
        for (Slot& slot : m_slots) m_root->addChild(slot.Icon());
    }
    ~Slots() { m_root->release(); }
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    size_t size() const { return m_slots.size(); }
    Slot& operator[](size_t n) { return m_slots[n]; }
    const void* data() const { return m_slots.data(); }

private:
    plat::scene::Node* m_root;
    std::vector<Slot> m_slots;
};

} // namespace benchslots
