/*
 * Puts an item's picture on a menu button and lays marks over it as child nodes, each found again
 * by its tag. MakeIcon comes first, because it sets the pictures and the content size from which
 * the count label takes its place. Redraw then walks the button's children once into a Parts and
 * hands that to the functions for the single marks, which keep, change, hide or remove what they
 * find. The public forms of those functions build a Parts of their own for a lone call. A mark
 * that already shows the right picture is mostly recognised by its node name and left alone.
 * Borders, equip marks and power comparison depend on the active player, and a living CWornPowers
 * shares the worn items' powers between icons.
 */
#include "itemuse/ItemIcon.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "combat/AIAutoHunt.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/ItemIconEffect.h"
#include "itemuse/NetMsgItem.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/scene/actions.h"
#include "platform/scene/animation.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/AttrMover.h"
#include "world/User2D.h"

namespace {

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Sprite;

// Position and anchor are the lower left corner unless the caller moves the sprite. The result can
// be null, so test it before placing or adding it.
Sprite* Image(const std::string& file, const Vec2& position = Vec2(0, 0)) {
    return CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file), position, Vec2(0, 0));
}

// prefix + n + suffix as "%s%02d%s" writes it, without printf's cost: every slot of a redraw names its
// marks this way.
void TwoDigitName(char* out, size_t size, const char* prefix, int n, const char* suffix) {
    // Sixteen characters hold any 32-bit int with its sign, so the conversion has no failure to
    // handle.
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
    const size_t head = std::strlen(prefix), tail = std::strlen(suffix);
    // One zero is put before 0 to 9 alone: 7 gives "07", 12 stays "12", 100 keeps three digits and
    // -5 stays "-5", just as %02d does.
    const size_t width = static_cast<size_t>(end - digits), pad = (n >= 0 && n < 10) ? 1 : 0;
    // The 1 is for the terminator. A name that does not fit becomes an empty string rather than a
    // cut one, which could name another picture.
    if (head + pad + width + tail + 1 > size) {
        if (size > 0) out[0] = '\0';
        return;
    }
    std::memcpy(out, prefix, head);
    if (pad) out[head] = '0';
    std::memcpy(out + head + pad, digits, width);
    // The extra byte copies the suffix's own terminator, which ends the whole name.
    std::memcpy(out + head + pad + width, suffix, tail + 1);
}

} // namespace

// The button's marked children, gathered in one walk instead of one lookup per mark. The pointers
// are borrowed from the button, so a Parts is good for one redraw, and code that adds or removes a
// tracked child must update its slot too.
struct CItemIcon::Parts {
    Node* count = nullptr;
    Node* required = nullptr;
    Node* enhance = nullptr;
    Node* equipped = nullptr;
    Node* fresh = nullptr;
    // Indexed by tag minus kTagGradeBorder; the 1 is there because both end tags have a slot.
    Node* borders[kTagBorderLast - kTagGradeBorder + 1] = {};

    explicit Parts(Node* button) {
        for (Node* child : button->getChildren()) {
            const int tag = child->getTag();
            Node** slot = Find(tag);
            if (slot && !*slot) *slot = child; // the first of a tag, as a lookup by tag finds it
        }
    }
    // Returns the slot and not the child, so callers can also fill or clear it. Null means the tag
    // is not tracked here, which is different from a slot that holds null.
    Node** Find(int tag) {
        switch (tag) {
        case kTagCount: return &count;
        case kTagRequiredLevel: return &required;
        case kTagEnhance: return &enhance;
        case kTagEquipped: return &equipped;
        case kTagNew: return &fresh;
        default: return tag >= kTagGradeBorder && tag <= kTagBorderLast ? &borders[tag - kTagGradeBorder] : nullptr;
        }
    }
    // Takes the child of the tag off the button.
    void Remove(Node* button, int tag) {
        Node** slot = Find(tag);
        if (!slot || !*slot) return;
        button->removeChild(*slot, true);
        *slot = nullptr;
        // Another child of the tag, added beside the first by hand, takes its place.
        for (Node* child : button->getChildren())
            if (child->getTag() == tag) {
                *slot = child;
                break;
            }
    }
};

std::string CItemIcon::IconPath(const PropItem& prop) {
    // The item's own picture, "icon/item/<index>.png", where the resources hold one: the record keeps
    // no icon field (every item's icon number is 0), so its index alone tells its picture apart.
    char file[48];
    std::snprintf(file, sizeof file, "icon/item/%d.png", prop.index);
    std::string path = prj.MakeReplacePathWithDir(PrefixPath::gui, file, "icon");
    if (plat::files::FileUtils::getInstance()->isFileExist(path)) return path;
    // The fallback path is returned without a test for the file, so it may lead to no picture;
    // MakeIcon handles a sprite that could not be made.
    std::snprintf(file, sizeof file, "icon/item/%d.png", prop.GetIconNumber());
    return prj.MakeReplacePathWithDir(PrefixPath::gui, file, "icon");
}

// Does nothing when the button is not a MenuItemSprite or the item has no record; whatever the
// button showed before then stays.
void CItemIcon::MakeIcon(Node* button, const CItem* item, float scale, bool grey) {
    auto* icon = dynamic_cast<plat::scene::MenuItemSprite*>(button);
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!icon || !prop) return;
    const std::string path = IconPath(*prop);
    Sprite* images[3] = {};
    plat::gfx::SpriteFrame* frame = nullptr;
    for (Sprite*& image : images) {
        // The three states show one picture: it is looked up once, the others are made from its frame.
        if (!frame) {
            image = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0));
            // Taken before the grey step replaces the sprite, so the next two states start from
            // the plain picture and are each shaded once. Without a frame the next state goes back
            // to the path.
            frame = image ? image->getSpriteFrame() : nullptr;
        } else if ((image = Sprite::createWithSpriteFrame(frame))) {
            image->setPosition(Vec2(0, 0));
            image->setAnchorPoint(Vec2(0, 0));
        }
        if (!image) {
            // No picture: the icon keeps its place for its decorations and touches.
            icon->setNormalImage(nullptr);
            icon->setSelectedImage(nullptr);
            icon->setDisabledImage(nullptr);
            icon->setContentSize(plat::core::Size(kIconSize * scale, kIconSize * scale));
            return;
        }
        if (grey) {
            Sprite* shaded =
                CShaderSpriteCreator<CShaderSpriteGrayScale>::createSpriteWithFrame(image->getSpriteFrame(), 7);
            // When the shaded copy cannot be made, the plain picture stays in use instead of
            // leaving the state empty.
            if (shaded) {
                shaded->setPosition(Vec2(0, 0));
                shaded->setAnchorPoint(Vec2(0, 0));
                image = shaded;
            }
        }
        image->setScale(scale);
    }
    icon->setNormalImage(images[0]);
    icon->setSelectedImage(images[1]);
    icon->setDisabledImage(images[2]);
    // Sprites are scaled but report their unscaled size, so the button's size is multiplied by
    // hand: a picture of 80 by 80 at scale 0.5 makes a button of 40 by 40.
    const auto size = images[2]->getContentSize();
    icon->setContentSize(plat::core::Size(size.width * scale, size.height * scale));
}

void CItemIcon::ItemNumLabel(Node* button, const CItem* item) {
    if (!button || !item) return;
    Parts parts(button);
    ItemNumLabel(button, item, parts);
}

// A sum of zero or less hides the label and never creates one. A sum of 1 creates it if needed but
// keeps it blank and hidden; from 2 on the number shows.
void CItemIcon::ItemNumLabel(Node* button, const CItem* item, Parts& parts) {
    const int count = item->GetItemSum();
    auto* label = static_cast<CLabel*>(parts.count);
    if (count <= 0) {
        if (label) label->setVisible(false);
        return;
    }
    if (!label) {
        label = CFactoryControl::MakeLabel(" ", Vec2(81, 0), 1, 17, Vec2(1, 0), true, true);
        if (!label) return;
        label->setAnchorPoint(Vec2(1, 0));
        button->addChild(label, kTagCount, kTagCount);
        parts.count = label;
    }
    // Set on each call because the button's size follows the icon's scale. With the anchor at the
    // right edge, longer numbers grow to the left and stay inside the icon.
    label->setPositionX(button->getContentSize().width - 1.0f);
    if (count < 2) {
        label->setString(" ");
        label->setVisible(false);
    } else {
        label->setString(NumToCommaString(static_cast<unsigned long long>(count)));
        label->setVisible(true);
    }
}

void CItemIcon::AddLevelEnhance(Node* button, const CItem* item) {
    if (!button || !item) return;
    AttachLevelEnhance(button, item->GetEnhanceLevel());
}

void CItemIcon::AttachLevelEnhance(Node* button, int level) {
    if (!button) return;
    Parts parts(button);
    AttachLevelEnhance(button, level, parts);
}

void CItemIcon::AttachLevelEnhance(Node* button, int level, Parts& parts) {
    // A level below 1 means no badge, so one left from the button's earlier item is taken off.
    if (level < 1) return parts.Remove(button, kTagEnhance);
    char file[64];
    TwoDigitName(file, sizeof file, "enhancelevel/ui_item_enhance_grade_", level, ".png");
    // The badge of this level stays as it is: a redraw of an unchanged item makes no sprite.
    if (Node* shown = parts.enhance; shown && shown->getName() == file) return;
    parts.Remove(button, kTagEnhance);
    Sprite* badge = Image(file);
    if (!badge) return;
    const auto size = badge->getContentSize();
    // Upper right corner, measured from kIconSize and not from the button's content size, so the
    // icon's scale does not move the badge.
    badge->setPosition(Vec2(kIconSize - size.width, kIconSize - size.height));
    // The next call compares this name with the file it wants; without it the badge would be
    // rebuilt on every redraw.
    badge->setName(file);
    button->addChild(badge, kTagEnhance, kTagEnhance);
    parts.enhance = badge;
}

void CItemIcon::AddNewItem(Node* button, const CItem* item) {
    if (!button) return;
    Parts parts(button);
    AddNewItem(button, item, parts);
}

// The item serves only as a yes or no: nothing is read from it, and null takes the mark off.
// Whether an item counts as new is the caller's decision.
void CItemIcon::AddNewItem(Node* button, const CItem* item, Parts& parts) {
    if (item && parts.fresh) return; // the mark is one picture: the one shown stays
    parts.Remove(button, kTagNew);
    if (!item) return;
    Sprite* mark = Image("base/ui_equip_new.png");
    if (!mark) return;
    mark->setPosition(Vec2(0, kIconSize - mark->getContentSize().height));
    button->addChild(mark, kTagNew, kTagNew);
    parts.fresh = mark;
}

void CItemIcon::AddEquipItem(Node* button, const CItem* item) {
    if (!button) return;
    Parts parts(button);
    AddEquipItem(button, item, parts);
}

// Worn or not is asked afresh on each call, so the mark goes as soon as the item is taken off, and
// also when there is no active player.
void CItemIcon::AddEquipItem(Node* button, const CItem* item, Parts& parts) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !item || !player->GetContainer()->IsEquipItem(const_cast<CItem*>(item)))
        return parts.Remove(button, kTagEquipped);
    if (parts.equipped) return; // the mark is one picture: the one shown stays
    Sprite* mark = Image("ui_item_tooltip_equip_ture.png");
    if (!mark) return;
    // Left edge like the new mark, but with its top four units lower.
    mark->setPosition(Vec2(0, kIconSize - mark->getContentSize().height - 4.0f));
    button->addChild(mark, kTagEquipped, kTagEquipped);
    parts.equipped = mark;
}

Sprite* CItemIcon::GetBorderSprite(int n) {
    char file[48];
    std::snprintf(file, sizeof file, "ui_item_grade_cap_%02d.png", n);
    Sprite* border = Image(file);
    if (border) border->setScale(1.0f);
    return border;
}

// Shows border picture n on the one child that holds the tag, creating it if needed. The node name
// records which picture it carries, so a changed number swaps the picture and an equal one costs a
// comparison.
void CItemIcon::PlaceBorder(Node* button, int n, int tag, int z, Parts& parts) {
    // A border that shows this picture already is shown again as it is, without looking it up: the
    // redraw of an unchanged grid makes no sprite.
    static const char* const kNames[] = {"grade_cap_00", "grade_cap_01", "grade_cap_02", "grade_cap_03",
                                         "grade_cap_04", "grade_cap_05", "grade_cap_06", "grade_cap_07",
                                         "grade_cap_08", "grade_cap_09", "grade_cap_10", "grade_cap_11"};
    char other[24];
    // Numbers outside the table, such as the comparison marks 12 and 13, get their name built in
    // the local buffer.
    if (n < 0 || n > 11) TwoDigitName(other, sizeof other, "grade_cap_", n, "");
    const char* name = (n < 0 || n > 11) ? other : kNames[n];
    Node** slot = parts.Find(tag);
    // Tags that Parts does not track are looked up on the button directly.
    auto* existing = static_cast<Sprite*>(slot ? *slot : button->getChildByTag(tag));
    if (existing && existing->getName() == name) {
        existing->setVisible(true);
        return;
    }
    Sprite* border = GetBorderSprite(n);
    // Without the new picture the existing child is left as it was: hidden, unless an earlier step
    // of the same redraw showed it.
    if (!border) return;
    if (existing) {
        // Only the texture is exchanged. The node keeps the position, z order and tag it was first
        // added with, so a different z passed here has no effect on it.
        existing->setTexture(border->getTexture());
    } else {
        border->setPosition(Vec2(0, 0));
        button->addChild(border, z, tag);
        existing = border;
        if (slot) *slot = border;
    }
    existing->setName(name);
    existing->setVisible(true);
}

// Hides the old borders before drawing, since the drawing step only shows what applies now and
// would leave an earlier item's border visible. Hidden children stay on the button so that
// PlaceBorder can reuse them.
void CItemIcon::GetBorderSprite(Node* button, const CItem* item, bool levelCheck) {
    if (!button) return;
    for (Node* child : button->getChildren())
        if (child->getTag() >= kTagGradeBorder && child->getTag() <= kTagBorderLast) child->setVisible(false);
    Parts parts(button);
    GetBorderSprite(button, item, levelCheck, parts);
}

// Expects the old borders to be hidden already. Several rules may ask for the unusable border 7;
// they share one tag, so the later requests just find it in place.
void CItemIcon::GetBorderSprite(Node* button, const CItem* item, bool levelCheck, Parts& parts) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return;
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        const int required = item->GetCalcTotalReqLevel();
        auto* label = static_cast<CLabel*>(parts.required);
        // With an item that needs level 35, a player of level 30 gets border 7 and the label, a
        // player of level 35 neither. Without levelCheck both are left out.
        if (levelCheck && player->GetLevel() < required) {
            PlaceBorder(button, 7, kTagUnusable, kTagUnusable, parts);
            if (!label) {
                label = CFactoryControl::MakeLabel("", Vec2(2, 18), 1, 18, Vec2(0, 0), true, true);
                if (label) {
                    label->SetColor(plat::core::Color3B(230, 0, 18));
                    button->addChild(label, kTagRequiredLevel, kTagRequiredLevel);
                    parts.required = label;
                }
            }
            if (label) {
                label->setString(LocalText("Lv%d", required));
                label->setVisible(true);
            }
        } else if (label) {
            // Redraw's hiding pass covers the border slots alone, so the level label has to be put
            // away here.
            label->setString("");
            label->setVisible(false);
        }
        // Expiry is tested only for items with an id; an id of 0 never counts as expired here.
        const bool expired = item->GetId() != 0 && const_cast<CItem*>(item)->IsExpireTimeOver();
        const bool wrongRace = prop->reqRace != 0 && prop->reqRace != player->GetRace();
        if (levelCheck && (expired || !prop->IsReqClass(player->GetClass()) || wrongRace))
            PlaceBorder(button, 7, kTagUnusable, kTagUnusable, parts);
    }
    GetBorderCompareBattleAttrSprite(button, item, parts);
    const bool quest = item->IsQuestItem() || prop->itemKind == 36;
    // Returns before the time limit, grade border and caps, so the grade of an unidentified item
    // is not given away. The comparison mark was placed above and still applies. Without
    // levelCheck the item is drawn like any other.
    if (levelCheck && item->IsUnidentified()) {
        PlaceBorder(button, 7, kTagUnusable, kTagUnusable, parts);
        PlaceBorder(button, 6, kTagUnidentified, kTagUnidentified, parts);
        if (quest) PlaceBorder(button, 5, kTagQuest, kTagQuest, parts);
        return;
    }
    if (prop->useTime > 0) PlaceBorder(button, 11, kTagTimeLimited, kTagTimeLimited, parts);
    if (quest) PlaceBorder(button, 5, kTagQuest, kTagQuest, parts);
    const int grade = prop->grade;
    PlaceBorder(button, GradeBorder(prop->GetIconNumber(), grade), kTagGradeBorder, -1, parts);
    // Shares the tag of the call before, so for grade 6 the child first gets picture 3 and is then
    // turned into picture 4, keeping the z order it was added with.
    if (grade == 6) PlaceBorder(button, 4, kTagGradeBorder, kTagGradeBorder, parts);
    PlaceGradeCaps(button, grade);
}

int CItemIcon::GradeBorder(int iconNumber, int grade) {
    if (iconNumber == 839) return 0;
    // Grades 3 to 6 give 0 to 3. Anything below 3, and grade 7 (7 - 3 = 4), gives 9; grade 8 gives
    // 5.
    return grade - 3 < 0 || grade - 3 == 4 ? 9 : grade - 3;
}

// Runs the animated caps: one for grade 5, two for grade 6, none for others. Each cap has its own
// tag, so both effects of grade 6 play side by side.
void CItemIcon::PlaceGradeCaps(Node* button, int grade) {
    namespace act = plat::scene;
    struct Cap {
        int tag;
        CItemIconEffect::EEffect effect;
        bool wanted, pauses;
    };
    const Cap caps[] = {
        {kTagPurpleCap, CItemIconEffect::PURPLE_OUTLINE, grade == 5, false},
        {kTagOrangeCap, CItemIconEffect::ORANGE_OUTLINE, grade == 6, false},
        {kTagOrangeSweep, CItemIconEffect::ORANGE_SWEEP, grade == 6, true},
    };
    const CItemIconEffect* effects = CItemIconEffect::GetInstance();
    for (const Cap& cap : caps) {
        auto* shown = static_cast<Sprite*>(button->getChildByTag(cap.tag));
        // Missing effects or a missing animation count as an unwanted cap, which is stopped and
        // hidden but kept for a later item.
        const CItemGuideEffect* effect = effects ? effects->GetEffect(cap.effect) : nullptr;
        act::Animation* animation = effect ? effect->GetAnimation() : nullptr;
        if (!cap.wanted || !animation) {
            if (shown) {
                shown->stopAllActions();
                shown->setVisible(false);
            }
            continue;
        }
        // A cap that plays its effect already plays on: a redraw of an unchanged icon starts nothing.
        const char* name = CItemIconEffect::kFiles[cap.effect];
        // The name alone is not enough: a cap hidden earlier keeps its name but has no running
        // action, and has to be started again.
        if (shown && shown->getName() == name && shown->getNumberOfRunningActions() > 0) {
            shown->setVisible(true);
            continue;
        }
        if (!shown) {
            // Just a node for the animation to play on; its frames replace this picture.
            shown = Image("ui_item_grade_cap_00.png");
            if (!shown) continue;
            button->addChild(shown, cap.tag, cap.tag);
        }
        shown->setVisible(true);
        // An effect left running would go on repeating beside the new one on the same sprite.
        shown->stopAllActions();
        CSprPack* pack = effect->GetSprPack();
        // The animation carries no blend mode, so it is taken from the pack's first frame; without
        // one the sprite keeps the mode it has.
        if (const CSprite* first = pack && pack->GetFrameCount() > 0 ? pack->GetAt(0) : nullptr)
            shown->setBlendFunc(first->GetBlendFunc());
        act::ActionInterval* play = act::Animate::create(animation);
        // The pause is inside the repeated sequence, so it follows every sweep and not just the
        // first.
        if (play && cap.pauses) play = act::Sequence::create(play, act::DelayTime::create(kSweepPause), nullptr);
        if (act::RepeatForever* repeat = play ? act::RepeatForever::create(play) : nullptr) {
            repeat->setTag(cap.tag);
            shown->runAction(repeat);
        }
        shown->setName(name);
    }
}

void CItemIcon::GetBorderCompareBattleAttrSprite(Node* button, const CItem* item) {
    if (!button || !item) return;
    Parts parts(button);
    GetBorderCompareBattleAttrSprite(button, item, parts);
}

namespace {

CItemIcon::CWornPowers* g_pWornPowers = nullptr; // the one alive, if any

} // namespace

// The first one alive registers itself and does the keeping. One made while it lives stays idle,
// and its end does not clear the owner's registration, so nested redraws may each hold one.
CItemIcon::CWornPowers::CWornPowers() : m_bOwner(!g_pWornPowers) {
    if (m_bOwner) g_pWornPowers = this;
}

CItemIcon::CWornPowers::~CWornPowers() {
    if (m_bOwner) g_pWornPowers = nullptr;
}

// Marks whether the item is stronger or weaker than what the player wears in its place. Items the
// player could not wear by class or race get no mark, nor does an item that is itself worn.
void CItemIcon::GetBorderCompareBattleAttrSprite(Node* button, const CItem* item, Parts& parts) {
    CUser2D* player = CUser2D::GetActiveUser();
    const PropItem* prop = item->GetProp();
    if (!player || !prop || prop->equipPart == -1 || !prop->IsReqClass(player->GetClass())) return;
    if (prop->reqRace != 0 && prop->reqRace != player->GetRace()) return;
    auto same = [item](const CItem* worn) {
        // Ids are compared only when not 0, otherwise two different items without an id would pass
        // for the same one.
        return worn == item || (item->GetId() != 0 && worn->GetId() == item->GetId());
    };
    CBag* equipment = player->GetEquipment();
    CItem* first = equipment->GetItemAt(prop->equipPart);
    if (!first || first->GetIndex() == 0 || same(first)) return;
    auto power = CNetMsgItem::GetHooks().pfnItemPower;
    auto powerOf = [power](const CItem* of) { return power ? power(const_cast<CItem*>(of)) : 0; };
    // A worn item's power: kept while a redraw's CWornPowers lives.
    auto wornPower = [&powerOf](const CItem* worn) {
        CWornPowers* kept = g_pWornPowers;
        if (!kept) return powerOf(worn);
        // Kept powers are found by the item's address, so a CWornPowers must not outlive a change
        // to the equipment.
        for (int i = 0; i < kept->m_nKept; ++i)
            if (kept->m_kept[i].item == worn) return kept->m_kept[i].power;
        const int power = powerOf(worn);
        // Once the table is full, further powers are worked out on each request instead of kept.
        if (kept->m_nKept < static_cast<int>(std::size(kept->m_kept))) kept->m_kept[kept->m_nKept++] = {worn, power};
        return power;
    };
    const CItem* against = first;
    if (prop->equipPart2 >= 0) {
        CItem* second = equipment->GetItemAt(prop->equipPart2);
        if (second && second->GetIndex() != 0) {
            if (same(second)) return;
            // With two places the weaker worn item is the one to beat: worn powers of 100 and 80
            // and an item of 90 compare against 80, which gives the better mark. On equal powers
            // the first place is used.
            if (wornPower(second) < wornPower(first)) against = second;
        } else {
            // The second place is free, so the item counts as better without comparing powers.
            against = nullptr;
        }
    }
    bool better = true;
    if (against) {
        const int mine = powerOf(item), theirs = wornPower(against);
        // Equal powers get no mark. This is also the outcome when no power hook is set, since both
        // sides are then 0.
        if (mine == theirs) return;
        better = mine > theirs;
    }
    PlaceBorder(button, better ? 12 : 13, kTagCompare, kTagCompare, parts);
}

Sprite* CItemIcon::GetRankSprite(int n) {
    char file[48];
    TwoDigitName(file, sizeof file, "optionrank/ui_optionrank", n, ".png");
    return Image(file);
}

// Stops and hides the effect but leaves the node on the button.
void CItemIcon::TargetEffectOff(Node* button) {
    Node* effect = button ? button->getChildByTag(kTagTarget) : nullptr;
    if (!effect) return;
    effect->stopAllActions();
    effect->setVisible(false);
}

// Removes the mark and makes it anew each time, because the selection in auto-hunting can change
// while the item stays the same. The match is by item index, so every stack of the chosen kind is
// marked; a selection of 0 means none.
void CItemIcon::AddDamageCrystalLabel(Node* button, const CItem* item) {
    if (!button) return;
    if (Node* mark = button->getChildByTag(kTagCrystal)) button->removeChild(mark, true);
    const CAIAutoHunt* hunt = CAIAutoHunt::m_pInstance;
    if (!item || !hunt || hunt->GetSelectDamageCrystalIndex() == 0 ||
        static_cast<unsigned>(item->GetIndex()) != hunt->GetSelectDamageCrystalIndex())
        return;
    Sprite* mark = Image("crystal/ui_crystal_shortcut.png");
    if (!mark) return;
    mark->setTag(kTagCrystal);
    mark->setScale(0.9f);
    button->addChild(mark, kTagCrystal, kTagCrystal);
}

void CItemIcon::AddLevelDraft(Node* button, const CItem* item) {
    if (!button) return;
    // Removes the badge and all three possible digits, since a new level may have fewer: going
    // from 100 to 99 would otherwise leave a third digit behind. The tags between both ends belong
    // to this function.
    for (int tag = kTagLevelBadge; tag <= kTagLevelDigit + 2; ++tag)
        if (Node* old = button->getChildByTag(tag)) button->removeChild(old, true);
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return;
    const int kind = prop->itemKind;
    const bool draft = kind == 51;
    if (!draft && kind != 8 && kind != 9 && kind != 39 && kind != 54 && kind != 68) return;
    const std::string folder = draft ? "draftlevel/" : "itemlevel/";
    if (Sprite* badge = Image(folder + "level.png", Vec2(-5, draft ? 5.0f : 31.0f))) {
        static const plat::core::Color3B kGradeTints[] = {{255, 0, 0}, {255, 100, 0}, {255, 255, 0}, {0, 255, 0},
                                                          {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
        // Grades 1 to 7 pick tints 0 to 6; the range test keeps other grades from reading outside
        // the table, and they leave the badge untinted.
        if (prop->grade >= 1 && prop->grade <= 7) badge->setColor(kGradeTints[prop->grade - 1]);
        button->addChild(badge, kTagLevelBadge, kTagLevelBadge);
    }
    const Vec2 base = draft ? Vec2(-2, 0) : Vec2(2, 2);
    const int level = prop->level;
    auto digit = [&](int value, float dx, int tag) {
        if (Sprite* image = Image(folder + std::to_string(value) + ".png", Vec2(base.x + dx, base.y + 32)))
            button->addChild(image, tag, tag);
    };
    // Digits stand 5 units apart and start further left the more there are: 105 puts 1, 0 and 5 at
    // -4, 1 and 6, 42 puts 4 and 2 at -2 and 3, and 7 stands at 1.
    if (level > 99) {
        digit(level / 100 % 10, -4, kTagLevelDigit);
        digit(level / 10 % 10, 1, kTagLevelDigit + 1);
        digit(level % 10, 6, kTagLevelDigit + 2);
    } else if (level >= 10) {
        digit(level / 10, -2, kTagLevelDigit);
        digit(level % 10, 3, kTagLevelDigit + 1);
    } else {
        digit(level % 10, 1, kTagLevelDigit);
    }
}

// Refreshes the marks with one shared Parts. The flags differ when false: newMark removes its
// mark, while border and crystalMark leave theirs as they are. A null item changes nothing, so a
// slot that became empty must be cleared by the caller. AddLevelDraft is not part of this and is
// called separately.
void CItemIcon::Redraw(Node* button, const CItem* item, bool border, bool levelCheck, bool newMark, bool crystalMark) {
    if (!button || !item) return;
    Parts parts(button);
    ItemNumLabel(button, item, parts);
    if (border) {
        for (Node* shown : parts.borders)
            if (shown) shown->setVisible(false);
        GetBorderSprite(button, item, levelCheck, parts);
    }
    AttachLevelEnhance(button, item->GetEnhanceLevel(), parts);
    AddEquipItem(button, item, parts);
    if (crystalMark) AddDamageCrystalLabel(button, item);
    if (newMark)
        AddNewItem(button, item, parts);
    else
        parts.Remove(button, kTagNew);
}

// Reads the player attribute that belongs to the item's kind. The result is 0 without a player or
// a record and for kinds outside the list.
int CItemIcon::GetBuffReqLevelDown(const CItem* item) {
    CUser2D* player = CUser2D::GetActiveUser();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop || !player) return 0;
    // Weapons, armour, accessories (seals among them) and assistant items each have their attribute.
    int attribute = 0;
    switch (prop->itemKind) {
    case 8: attribute = 93; break;
    case 9: attribute = 94; break;
    case 39:
    case 54: attribute = 95; break;
    case 68: attribute = 96; break;
    default: return 0;
    }
    return static_cast<int>(player->GetAttr()->GetValue(attribute));
}
