#pragma once
#include <string>

class CItem;
struct PropItem;

namespace plat::scene {
class Node;
class Sprite;
} // namespace plat::scene

// The decoration of item icons: static operations that make and refresh the child nodes of an icon
// button from an item. Every decoration is a child of the button under a fixed tag (its z order the
// same unless said); each operation first removes or hides the children it owns, so a button shown
// again for another item keeps nothing stale. Icons are 84 x 84 units, origin bottom-left.
class CItemIcon {
public:
    enum Tag {
        kTagCount = 24,
        kTagGradeBorder = 100, // z -1
        kTagUnusable = 101,
        kTagQuest = 102,
        kTagUnidentified = 103,
        kTagTimeLimited = 104,
        kTagCompare = 105,
        kTagBorderLast = 106,
        kTagPurpleCap = 124,
        kTagOrangeCap = 125,
        kTagOrangeSweep = 126,
        kTagTarget = 211,
        kTagEnhance = 212,
        kTagLevelBadge = 213,
        kTagLevelDigit = 214, // and 215, 216
        kTagEquipped = 218,
        kTagRequiredLevel = 300,
        kTagCrystal = 303,
        kTagNew = 304,
    };
    // The border a grade shows; an item of icon number 839 shows border 0 whatever its grade.
    static int GradeBorder(int iconNumber, int grade);
    // The pause between two sweeps of the orange cap.
    static constexpr float kSweepPause = 4.0f;
    static constexpr float kIconSize = 84.0f;

    // The button's three images (normal, selected, disabled) from the item's picture (IconPath), scaled,
    // in grey-scale when asked; the button takes the scaled image's size. Without the picture the button
    // has no image and takes the icon's own size (84 x 84 scaled), so that its decorations and touches
    // keep their place.
    static void MakeIcon(plat::scene::Node* button, const CItem* item, float scale, bool grey);
    // The picture of an item: "icon/item/<index>.png" under the UI folder where the resources hold it,
    // else "icon/item/<icon number>.png". The item records carry no icon number (every item reads 0),
    // so an item without a picture of its own shows "icon/item/0.png".
    static std::string IconPath(const PropItem& prop);
    // The count label: hidden for a count below 2 (none is made for 0 or less), else the count with
    // thousands commas at the icon's bottom-right.
    static void ItemNumLabel(plat::scene::Node* button, const CItem* item);
    // The enhance-level badge in the top-right corner; removed below level 1.
    static void AddLevelEnhance(plat::scene::Node* button, const CItem* item);
    static void AttachLevelEnhance(plat::scene::Node* button, int level);
    // The level badge of a weapon, armour, accessory or assistant item ("itemlevel/", kinds 8, 9, 39, 54
    // and 68) or of a draft (kind 51, "draftlevel/"): "level.png" tinted by the grade and the record's
    // level drawn in digit images; other kinds get none.
    static void AddLevelDraft(plat::scene::Node* button, const CItem* item);
    // The mark of the damage crystal the hunt uses, at 0.9 of its size (removed first).
    static void AddDamageCrystalLabel(plat::scene::Node* button, const CItem* item);
    // Socket marks: none.
    static void SocketImageAdd(plat::scene::Node*, const CItem*) {}
    // The new-item mark in the top-left corner (removed first; none without an item).
    static void AddNewItem(plat::scene::Node* button, const CItem* item);
    // The equipped mark when the item sits in the player's equipment; else removed.
    static void AddEquipItem(plat::scene::Node* button, const CItem* item);
    // A new border sprite "ui_item_grade_cap_%02d.png", or null when the image is missing.
    static plat::scene::Sprite* GetBorderSprite(int n);
    // A new option-rank sprite "optionrank/ui_optionrank%02d.png" at (0, 0), anchor (0, 0), or null.
    static plat::scene::Sprite* GetRankSprite(int n);
    // The better (border 12) or worse (border 13) arrow against what the player wears at the item's
    // part (the weaker of its two parts when it has a second); none for an item the player cannot
    // wear, one worn already, of equal power, or without a player.
    static void GetBorderCompareBattleAttrSprite(plat::scene::Node* button, const CItem* item);
    // While one lives, the battle powers of the worn items those arrows compare against are worked out
    // once each: a grid's redraw compares every item with the same few worn ones, and nothing changes
    // an item while it redraws. One lives at a time on the main thread (an inner one uses the outer's).
    class CWornPowers {
    public:
        CWornPowers();
        ~CWornPowers();
        CWornPowers(const CWornPowers&) = delete;
        CWornPowers& operator=(const CWornPowers&) = delete;

    private:
        friend class CItemIcon;
        struct Kept {
            const CItem* item;
            int power;
        };
        Kept m_kept[24] = {};
        int m_nKept = 0;
        bool m_bOwner = false;
    };
    // The target effect (child 211) stops and hides.
    static void TargetEffectOff(plat::scene::Node* button);
    // The grade, quest, time-limited, unidentified and unusable borders, the required-level label, the
    // better or worse arrow and the animated caps of grades 5 and 6 (they play the icon effects'
    // animations; a cap already playing its effect plays on).
    static void GetBorderSprite(plat::scene::Node* button, const CItem* item, bool levelCheck);
    // The change of required level the player's attributes give for the item's kind: attribute 93 for
    // weapons, 94 armour, 95 accessories, 96 assistant items; 0 for other items, or without an item, its
    // prop or a player.
    static int GetBuffReqLevelDown(const CItem* item);
    // A slot's redraw of one icon in the order of the slot refresh: the count label, the borders when
    // asked, the enhance badge, the equipped mark, the crystal mark when asked and the new mark (or its
    // removal), as the operations above make them, from one walk of the button's children.
    static void Redraw(plat::scene::Node* button, const CItem* item, bool border, bool levelCheck, bool newMark,
                       bool crystalMark = false);

private:
    // The decorations a button holds, found in one walk of its children and kept in step as they come
    // and go.
    struct Parts;
    static void ItemNumLabel(plat::scene::Node* button, const CItem* item, Parts& parts);
    static void AttachLevelEnhance(plat::scene::Node* button, int level, Parts& parts);
    static void AddNewItem(plat::scene::Node* button, const CItem* item, Parts& parts);
    static void AddEquipItem(plat::scene::Node* button, const CItem* item, Parts& parts);
    static void GetBorderSprite(plat::scene::Node* button, const CItem* item, bool levelCheck, Parts& parts);
    // Border n as child `tag`: an existing child takes the new texture, else the sprite is added; shown.
    static void PlaceBorder(plat::scene::Node* button, int n, int tag, int z, Parts& parts);
    static void GetBorderCompareBattleAttrSprite(plat::scene::Node* button, const CItem* item, Parts& parts);
    // The caps of grades 5 and 6 from the icon effects.
    static void PlaceGradeCaps(plat::scene::Node* button, int grade);
};
