/*
 * Keeps a strip of buff icons in step with a buff list, and shows that strip and a count for the
 * watched player. Each frame the relay at the end calls the display, which hands the player's list
 * to the strip. The strip marks its icons stale, clears the mark where the buff is still held,
 * adds icons for new buffs, drops the rest and lays out what remains. Removal and time messages
 * act on single icons between frames. A timed icon runs its own sweep, whose end hides the
 * picture, and the layout reads that hidden picture to skip the icon.
 */
#include "menus/WndBuffDisplay.h"

#include <algorithm>
#include <cmath>

#include "combat/CoolTime.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropItem.h"
#include "hud/HudInstance.h"
#include "menus/TargetBuffDisplay.h"
#include "platform/core/ref.h"
#include "platform/host/inspector.h"
#include "platform/scene/actions.h"
#include "platform/scene/layer.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/Buff.h"
#include "world/Ctrl2D.h"
#include "world/HudEvents.h"
#include "world/User2D.h"

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::ProgressTimer;
using plat::scene::Sprite;

namespace {

// A record of object type 2 is a skill; the item table carries no such field yet, so every buff reads
// as an item and shows its item picture over the faint square.
bool IsSkillRecord(const PropItem* prop) {
    return prop->GetObjType() == 2;
}
// Time kind 2: a buff without a time limit (no sweep).
bool IsTimeless(const PropItem* prop) {
    return prop->buffType == 2;
}

// Gives null when there is no item table, so callers need only one null test before they use the
// record.
PropItem* Record(int index) {
    CPropItem* items = CPropItem::GetInstance();
    return items ? items->GetPropItem(index) : nullptr;
}

// Icons are named after their record (the records carry no icon number).
Sprite* GetIconSprite(int index) {
    const PropItem* prop = Record(index);
    if (!prop) return nullptr;
    const bool skill = IsSkillRecord(prop);
    const std::string file = (skill ? "icon/skill/" : "icon/item/") + std::to_string(index) + ".png";
    Node* node = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, file), Vec2(0, 0),
                                                  plat::core::Size(0, 0), 0, 0, 1);
    // The cast gives null both for a null node and for a node that is not a sprite, and both cases
    // take the fallback below.
    auto* sprite = dynamic_cast<Sprite*>(node);
    // A missing picture still gets an empty sprite: the sweep and the strip's places stay right.
    if (!sprite) sprite = Sprite::create();
    if (!sprite) return nullptr;
    sprite->setTag(index);
    // An item's scale is about 0.333, so a picture of 84 units is drawn 28 points wide and fits
    // the strip's 31 point cell.
    sprite->setScale(skill ? 0.4f : 0.4f * 0.8333333f);
    sprite->setOpacity(204);
    return sprite;
}

// Null stands for no backing, and MakeIcon accepts it. The square takes the picture's scale there,
// so its 84 units also come out at 28 points.
Node* GetIconBackLayer(int index) {
    const PropItem* prop = Record(index);
    if (!prop || IsSkillRecord(prop)) return nullptr;
    return plat::scene::LayerColor::create(plat::core::Color4B(255, 255, 255, 40), 84, 84);
}

// The sweep's end: the sweep and the picture under it hide.
void ProcessOver(Node* node) {
    // MakeBuffIcon adds the sweep as a child of the picture, so the parent hidden here is the
    // picture that IsSpent tests. Both get hidden, which is why UpdateIcon has to show both again.
    if (!node) return;
    node->setVisible(false);
    if (Node* parent = node->getParent()) parent->setVisible(false);
}

// The callback receives the node the action runs on and captures nothing, so one function serves
// both a new sweep and a renewed one. The closing nullptr ends the variadic list of actions.
plat::scene::FiniteTimeAction* SweepAction(float seconds, float from, float to) {
    return plat::scene::Sequence::create(plat::scene::ProgressFromTo::create(seconds, from, to),
                                         plat::scene::CallFuncN::create([](Node* node) { ProcessOver(node); }),
                                         nullptr);
}

// Returns a sweep that is already running but has no parent; the caller must add it to the scene.
// The starting percentage is set directly so that it is right before the action takes its first
// step.
ProgressTimer* MakeCoolTimePanelBuff(Sprite* sprite, float seconds, float scale, const Vec2& position,
                                     const Vec2& anchor, float from, float to) {
    Sprite* dark = CCoolTime::MakeDarkCopy(sprite);
    if (!dark) return nullptr;
    ProgressTimer* sweep = ProgressTimer::create(dark);
    if (!sweep) return nullptr;
    sweep->setPosition(position);
    sweep->setAnchorPoint(anchor);
    sweep->setScale(scale);
    sweep->setPercentage(from);
    sweep->runAction(SweepAction(seconds, from, to));
    return sweep;
}

// A key of 0 on either side matches everything: 0 and 57 match, 57 and 58 do not. With several
// icons of one kind the first match in strip order therefore wins.
bool KeyMatches(uint64_t a, uint64_t b) {
    return a == b || a == 0 || b == 0;
}

} // namespace

// ---- one icon --------------------------------------------------------------------------------------------

CBuffIcon* CBuffIcon::create() {
    return plat::core::createAutoreleased<CBuffIcon>();
}

bool CBuffIcon::init() {
    return CBaseControl::init();
}

// The picture and its backing become children of the icon, and m_pIcon is only a plain pointer to
// one of them. The backing is added first because children of equal depth draw in the order they
// were added.
void CBuffIcon::MakeIcon(Sprite* sprite, Node* back) {
    m_pIcon = sprite;
    if (!sprite) return;
    sprite->setPosition(0, 0);
    if (back) {
        back->setPosition(0, 0);
        back->setAnchorPoint(Vec2(0, 0));
        back->setScale(sprite->getScale());
        addChild(back);
    }
    addChild(sprite);
}

// Looks at the picture's visibility, not the icon's own. SortSpriteGroup hides whole icons that
// find no place, and those must not count as ended. An icon without a picture is not spent.
bool CBuffIcon::IsSpent() const {
    return m_pIcon && !m_pIcon->isVisible();
}

void CBuffIcon::UpdateIcon(float seconds, int from, int to) {
    if (!m_pSweep) return;
    // The old sequence has to stop first; left running, its closing callback would hide the
    // picture at the old end time.
    m_pSweep->stopAllActions();
    // A renewed time shows the picture and its sweep again.
    m_pSweep->setVisible(true);
    if (m_pIcon) m_pIcon->setVisible(true);
    m_pSweep->setPercentage(static_cast<float>(from));
    m_pSweep->runAction(SweepAction(seconds, static_cast<float>(from), static_cast<float>(to)));
}

// ---- the strip -------------------------------------------------------------------------------------------

CPanelBuff* CPanelBuff::create() {
    return plat::core::createAutoreleased<CPanelBuff>();
}

bool CPanelBuff::init() {
    if (!CBaseControl::init()) return false;
    m_pIconLayer = plat::scene::Layer::create();
    if (!m_pIconLayer) return false;
    m_pIconLayer->setPosition(0, 0);
    m_pIconLayer->setAnchorPoint(Vec2(0, 0));
    addChild(m_pIconLayer);
    return true;
}

// With a full time of 60, 45 seconds left give 25 percent, 90 left give 0 and -5 left give 100.
// Fractions are cut off, so 40.5 left give 32. The negated comparisons also send a result that is
// not a number to 0.
int CPanelBuff::PassedPercent(float fullSeconds, float seconds) {
    if (!(fullSeconds > 0)) return 0;
    const float percent = (fullSeconds - seconds) * 100.0f / fullSeconds;
    if (!(percent > 0)) return 0;
    return percent >= 100 ? 100 : static_cast<int>(percent);
}

// Without a list nothing changes. An empty list drops all icons at once, and any other list is
// compared with the icons already there.
void CPanelBuff::OnUpdate(float) {
    if (!m_pBuff) return;
    if (m_pBuff->Getlength() == 0)
        ClearBuffIconGroup();
    else
        SetBuffIconGroup();
}

// An icon survives only if some buff in the list matches its kind and key; matching icons keep
// their running sweep untouched.
void CPanelBuff::SetBuffIconGroup() {
    for (CBuffIcon* icon : m_vecIcons) icon->m_bStale = true;
    for (const CBuffElem& buff : m_pBuff->GetBuffVector()) {
        const int kind = buff.GetPropIndex();
        bool found = false, spentInTheWay = false;
        if (auto it = m_mapByKind.find(kind); it != m_mapByKind.end()) {
            for (CBuffIcon* icon : it->second) {
                if (KeyMatches(icon->m_nKey, buff.GetKey())) {
                    icon->m_bStale = false;
                    found = true;
                    break;
                }
                // A spent icon of the kind keeps the buff from a new one until it leaves.
                if (icon->IsSpent()) spentInTheWay = true;
            }
        }
        // Suppose kind 7 with key 100 is spent and the list now holds kind 7 with key 200. No icon
        // is made in this pass, the old one stays stale and is removed below, and the next update
        // makes the icon for key 200.
        if (!found && !spentInTheWay) MakeBuffIcon(buff);
    }
    // The stale icons are collected first because Forget erases from m_vecIcons, which would break
    // a loop running over it.
    std::vector<CBuffIcon*> stale;
    for (CBuffIcon* icon : m_vecIcons)
        if (icon->m_bStale) stale.push_back(icon);
    for (CBuffIcon* icon : stale) {
        // Forget reads the icon's kind, so it must run before the removal, which may free the
        // icon.
        Forget(icon);
        m_pIconLayer->removeChild(icon, true);
    }
    // The layout runs even when no icon came or went, since a sweep may have ended since the last
    // pass and freed a place.
    SortSpriteGroup();
}

// Appends one icon for the buff. When no icon can be made, nothing is recorded, so the next update
// tries the buff again.
void CPanelBuff::MakeBuffIcon(const CBuffElem& buff) {
    const int kind = buff.GetPropIndex();
    const PropItem* prop = Record(kind);
    // A buff whose record is missing gets no icon.
    if (!prop) return;
    Sprite* sprite = GetIconSprite(kind);
    CBuffIcon* icon = sprite ? CBuffIcon::create() : nullptr;
    if (!icon) return;
    icon->MakeIcon(sprite, GetIconBackLayer(kind));
    icon->setTag(kind);
    icon->m_nKind = kind;
    icon->m_nKey = buff.GetKey();
    const float seconds = buff.GetDuration();
    const float full = static_cast<float>(prop->buffTime);
    // Kept on the icon so that UpdateBuffIcon can work out the passed percent later without the
    // record.
    icon->SetMaxSec(full);
    // A full time of 0 starts the sweep at 0 percent; only a buff without a time limit has none.
    if (!IsTimeless(prop)) {
        // The position is in the picture's own coordinates, hence half its unscaled size. As a
        // child the sweep inherits the picture's scale, so its own stays 1. With 45 of 60 seconds
        // left it runs from 25 to 100 percent in 45 seconds.
        const plat::core::Size& size = sprite->getContentSize();
        if (ProgressTimer* sweep =
                MakeCoolTimePanelBuff(sprite, seconds, 1.0f, Vec2(size.width * 0.5f, size.height * 0.5f),
                                      Vec2(0.5f, 0.5f), static_cast<float>(PassedPercent(full, seconds)), 100)) {
            sweep->setTag(kind);
            sprite->addChild(sweep);
            icon->SetSweep(sweep);
        }
    }
    icon->m_bStale = false;
    // Both containers hold plain pointers while the icon layer owns the icon, so an icon must
    // leave all three together.
    m_vecIcons.push_back(icon);
    m_mapByKind[kind].push_back(icon);
    m_pIconLayer->addChild(icon);
}

// Takes the icon out of both lists but leaves its node in the layer. The icon must be in both:
// erasing at the end position is undefined. A kind's entry goes with its last icon.
void CPanelBuff::Forget(CBuffIcon* icon) {
    m_vecIcons.erase(std::find(m_vecIcons.begin(), m_vecIcons.end(), icon));
    auto it = m_mapByKind.find(icon->m_nKind);
    if (it == m_mapByKind.end()) return;
    std::vector<CBuffIcon*>& same = it->second;
    same.erase(std::find(same.begin(), same.end(), icon));
    if (same.empty()) m_mapByKind.erase(it);
}

void CPanelBuff::DeleteBuffItem(int kind, uint64_t key) {
    auto it = m_mapByKind.find(kind);
    if (it == m_mapByKind.end()) return;
    for (CBuffIcon* icon : it->second) {
        if (!KeyMatches(icon->m_nKey, key)) continue;
        // Forget changes the vector this loop walks and may destroy it, so the method returns
        // without another step. If the buff list still holds the buff, the next update makes a new
        // icon.
        Forget(icon);
        m_pIconLayer->removeChild(icon, true);
        SortSpriteGroup();
        return;
    }
}

void CPanelBuff::UpdateBuffIcon(float seconds, int kind, uint64_t key) {
    auto it = m_mapByKind.find(kind);
    if (it == m_mapByKind.end()) return;
    for (CBuffIcon* icon : it->second) {
        // The comparison is exact here, so key 0 renews only an icon whose key is 0. With a full
        // time of 60 and 30 seconds left, the sweep restarts at 50 percent.
        if (icon->m_nKey != key) continue;
        icon->UpdateIcon(seconds, PassedPercent(icon->GetMaxSec(), seconds), 100);
        return;
    }
}

// Only icons that get a place are counted. With 8 per line and 2 lines, the tenth goes to (31,
// -31) and the seventeenth is hidden. The division relies on the setters keeping m_nPerLine at 1
// or more.
void CPanelBuff::SortSpriteGroup() {
    int shown = 0;
    for (CBuffIcon* icon : m_vecIcons) {
        const int line = shown / m_nPerLine;
        if (line >= m_nLines || icon->IsSpent()) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        icon->setAnchorPoint(Vec2(0, 0));
        icon->setPosition(static_cast<float>(shown % m_nPerLine) * kCell, static_cast<float>(line) * -kCell);
        ++shown;
    }
}

// The layer's children and both containers must be emptied together, or the lists would point at
// removed icons.
void CPanelBuff::ClearBuffIconGroup() {
    if (m_vecIcons.empty()) return;
    m_pIconLayer->removeAllChildrenWithCleanup(true);
    m_vecIcons.clear();
    m_mapByKind.clear();
}

// ---- the player's display --------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBuffDisplay, CFrameLayer)

CWndBuffDisplay* CWndBuffDisplay::create() {
    return CreateHudInstance<CWndBuffDisplay>();
}

CWndBuffDisplay::~CWndBuffDisplay() {
    // Cleared only if it still points here, so that destroying an old display does not unregister
    // a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndBuffDisplay::init() {
    if (!CFrameLayer::init()) return false;
    m_pPanel = CPanelBuff::create();
    if (!m_pPanel) return false;
    addChild(m_pPanel);
    // The row number is the icons per line and the column number is the lines, so 8 and 2 give 16
    // places.
    m_pPanel->SetShowRowNum(8);
    m_pPanel->SetShowColNum(2);
    m_pPanel->setPositionY(7);
    m_pCount = CFactoryControl::MakeLabel("", Vec2(-15, 2), 1, 16, Vec2(1, 0), false, false);
    if (m_pCount) {
        addChild(m_pCount);
        m_pCount->setVisible(false);
    }
    // The inspector lists the player's strip: one line per icon, in the strip's order.
    plat::host::Inspector::addLogSource("buff strip", [] {
        // The display is looked up at each call and not captured, so the source can outlive it;
        // without a display the list is empty.
        std::vector<std::string> lines;
        const CWndBuffDisplay* display = GetInstance();
        const CPanelBuff* panel = display ? display->GetPanel() : nullptr;
        for (const CBuffIcon* icon : panel ? panel->GetIcons() : std::vector<CBuffIcon*>{}) {
            const plat::scene::ProgressTimer* sweep = icon->GetSweep();
            lines.push_back(StringFormat("kind=%d key=%llu shown=%d percent=%d", icon->m_nKind,
                                         static_cast<unsigned long long>(icon->m_nKey), icon->isVisible() ? 1 : 0,
                                         sweep ? static_cast<int>(std::lround(sweep->getPercentage())) : 0));
        }
        return lines;
    });
    return true;
}

void CWndBuffDisplay::OnUpdate(float) {
    // Only the player is ever watched; once it is no longer the active user it is gone or elsewhere.
    if (!m_pTarget || m_pTarget != CUser2D::GetActiveUser()) return;
    if (CBuff* buff = m_pTarget->GetBuff()) UpdateUserBuff(buff);
}

void CWndBuffDisplay::UpdateUserBuff(CBuff* buff) {
    if (!m_pPanel) return;
    m_pPanel->SetBuffVector(buff);
    m_pPanel->OnUpdate(0);
    if (!m_pCount) return;
    // This counts every icon, hidden and spent ones included. At 16 the label stays hidden, and at
    // 17 it reads "17".
    const int held = m_pPanel->GetBuffCount();
    if (held > m_pPanel->GetShowMaxCount()) {
        m_pCount->setString(StringFormat("%d", held));
        m_pCount->setVisible(true);
    } else {
        m_pCount->setVisible(false);
    }
}

void CWndBuffDisplay::DeleteBuffItem(int kind, uint64_t key) {
    if (m_pPanel) m_pPanel->DeleteBuffItem(kind, key);
}

void CWndBuffDisplay::UpdateBuffItem(float seconds, int kind, uint64_t key) {
    if (m_pPanel) m_pPanel->UpdateBuffIcon(seconds, kind, key);
}

namespace {
// The field's frames, the zone entry and the buff messages reach the player's display; the buff
// messages of every other mover reach the target's (it holds only the selection's icons).
struct CBuffDisplayRelay final : IBuffDisplayListener {
    void OnFrame(float dt) override {
        if (CWndBuffDisplay* display = CWndBuffDisplay::GetInstance()) display->OnUpdate(dt);
        if (CWndTargetBuffDisplay* target = CWndTargetBuffDisplay::GetInstance()) target->OnUpdate(dt);
    }
    void OnJoinZone(CCtrl2D* player) override {
        if (CWndBuffDisplay* display = CWndBuffDisplay::GetInstance()) display->SetTargetBuffDisplay(player);
    }
    // A message for the watched object goes to the player's display. One for the active user while
    // it is not being watched is dropped, and one for any other owner goes to the target's
    // display.
    void OnBuffRemoved(CCtrl2D* owner, int kind, uint64_t key) override {
        if (!owner) return;
        CWndBuffDisplay* display = CWndBuffDisplay::GetInstance();
        if (display && owner == display->GetTarget())
            display->DeleteBuffItem(kind, key);
        else if (CWndTargetBuffDisplay* target = CWndTargetBuffDisplay::GetInstance();
                 target && owner != CUser2D::GetActiveUser())
            target->DeleteBuffItem(kind, key);
    }
    void OnBuffTime(CCtrl2D* owner, float seconds, int kind, uint64_t key) override {
        if (!owner) return;
        CWndBuffDisplay* display = CWndBuffDisplay::GetInstance();
        if (display && owner == display->GetTarget())
            display->UpdateBuffItem(seconds, kind, key);
        else if (CWndTargetBuffDisplay* target = CWndTargetBuffDisplay::GetInstance();
                 target && owner != CUser2D::GetActiveUser())
            target->UpdateBuffItem(seconds, kind, key);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallWndBuffDisplay() {
    {
        // Static because the registry keeps the relay's address after this function returns.
        static CBuffDisplayRelay relay;
        CRegistered<IBuffDisplayListener>::Set(&relay);
    }
    INSTALL_FRAME_WINDOW(CWndBuffDisplay, CWndBuffDisplay::kFrameId);
}
