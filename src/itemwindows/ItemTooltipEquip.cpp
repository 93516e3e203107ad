/*
 * Fills the tooltip body for a piece of equipment and answers its buttons. SetTooltip lets the
 * base class do the shared part, then writes the item's added options and gem sockets into
 * controls that InitInfo gathered from the layout. SetBasicOption writes combat power and base
 * values, with one path for seals and another for other equipment. Taps arrive in
 * OnControlEventHandler and go through a table to handlers that act on m_pItem: some open the
 * enhancement window on a given tab, others equip or unequip through the item executer or a
 * network message. The open kind decides whether option change and sockets are offered.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemBlock.h"
#include "data/PropMisc.h"
#include "data/Script.h"
#include "features/PropGem.h"
#include "hud/HudWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "itemwindows/SetItemWindow.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "shell/SystemNotice.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/Mover2D.h"
#include "world/UserAddInfo.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndItemTooltipWindowEquip, CWndItemTooltipWindowBase)

namespace {

// Negative values are shown as 0, because the cast to unsigned would otherwise turn -1 into a huge
// number.
std::string Comma(long long value) {
    return NumToCommaString(static_cast<unsigned long long>(value < 0 ? 0 : value));
}

// Builds the bonus part of a value, so 1200 gives " (+1,200)". It adds the suffix even for 0, so
// callers decide whether a bonus is worth showing.
std::string PlusSuffix(long long value) {
    return " (+" + Comma(value) + ")";
}

// Returns null when there is no root layer or the window did not open; callers select a tab only
// on a non-null result.
CFrameLayer* OpenEnhance(int kind) {
    CRootLayer* root = CRootLayer::PeekInstance();
    return root ? root->OpenUIFrame("CWndEnhance", kind, false, true) : nullptr;
}

// The handlers run this whether or not the window opened. It touches no member of the body, so it
// can still run after CloseShell.
void AfterEnhance() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteAllMainSummaryPages("CWndEnhance");
}

// The blocked-item table refuses the item for that use (and shows its own alert).
bool Blocked(CItem* item, bool strengthen, bool socket, bool option) {
    // Without a table, an item or an item record nothing counts as blocked. Each caller sets just
    // one of the three use flags.
    CPropItemBlock* blocks = CPropItemBlock::GetInstance();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return blocks && prop && blocks->IsBlock(item->GetIndex(), prop->itemKind2, strengthen, socket, option, true);
}

} // namespace

// Checked twice: UpdateContentBtnVisible hides the two buttons by it, and their handlers test it
// again before acting.
bool CanUseContent(int openKind) {
    return openKind != 5 && openKind != 12 && openKind != 17 && openKind != 24 && openKind != 25;
}

// A result of 0 can mean an empty bag or no bag, so OnButton_Unequip checks for the bag itself
// before it compares the count.
int GetCountSlotInItem() {
    CMover2D* player = CMover2D::GetActMover();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    if (!bag) return 0;
    int occupied = 0;
    // Both bounds are needed: the pack count limits the walk to the open slots, the pack size to
    // the slots that exist.
    for (int slot = 0; slot < bag->GetPackCount() && slot < bag->GetPackSize(); ++slot)
        if (bag->GetItemAt(slot)) ++occupied;
    return occupied;
}

// The shared instance pointer is cleared only if it still names this body; a newer body that has
// taken it over keeps it.
CWndItemTooltipWindowEquip::~CWndItemTooltipWindowEquip() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndItemTooltipWindowEquip::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Runs after the layout is built, since it collects the line lists from the layout's controls.
    InitInfo();
    return built;
}

Node* CWndItemTooltipWindowEquip::MakeCustomControl(CPropWndCtrl* record) {
    // The set anchor is only a position, so it is stored and no node is made for it. Layout
    // records measure from the top and the scene from the bottom: with a content height of 400, a
    // top of 50 and a height of 30, y becomes 400 - 50 - 30 = 320, the lower edge of the
    // rectangle.
    if (record && record->m_nId == kSetAnchor)
        m_vSetAnchor = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                         static_cast<float>(record->m_rect.top) -
                                                                         static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndItemTooltipWindowEquip::OnControlEventHandler(CEvent* event) {
    using Body = CWndItemTooltipWindowEquip;
    // A tap on the touch layer closes the tooltip just as the close button does. A new button
    // needs a row here, or its tap reaches no handler of this body.
    static const TapRow<Body> kTaps[] = {
        {kBank, &Body::OnButton_Bank},        {kToggle, &Body::OnButton_Button1},
        {kOption, &Body::OnButton_Option},    {kSocket, &Body::OnButton_Socket},
        {kEnhance, &Body::OnButton_Enhance},  {kDisassemble, &Body::OnButton_Disassemble},
        {kLock, &Body::OnCheck_Check1},       {kClose, &Body::OnButton_Close},
        {kTouchLayer, &Body::OnButton_Close}, {kAuction, &Body::OnButton_Auction},
        {kSet, &Body::OnButton_Set},          {kAuctionSell, &Body::OnButton_AuctionSell},
        {kEquip, &Body::OnButton_Equip},      {kToBag, &Body::OnButton_MoveToBag},
        {kUnequip, &Body::OnButton_Unequip},
    };
    DispatchTap(this, event, kTaps);
    // Reports the event as handled even when no row matched.
    return true;
}

void CWndItemTooltipWindowEquip::SetTooltip(CItem* item, CFrameLayer* parent, CUser2D* owner) {
    CWndItemTooltipWindowBase::SetTooltip(item, parent, owner);
    // SetAddOption and SetSlot read the item's record without checking it, so this test has to
    // stay ahead of them.
    if (!item || !item->GetProp()) return;
    SetAddOption(item);
    SetOption(item);
    SetSlot(item);
}

void CWndItemTooltipWindowEquip::SetBasicOption(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop || m_vecBasic.size() < 5) return;
    const int level = item->GetEnhanceLevel();
    const int power = CItemWindowHooks::ItemPower(item);
    if (item->IsSeal()) {
        CPropMisc* misc = CPropMisc::GetInstance();
        float bonus = 0;
        if (level > 0 && misc) {
            // The bonus is the power of the attributes at this level minus that at level 0. The
            // running sum is cut to a whole number after each attribute, so 10.6 and 5.6 give 10,
            // then 15, not 16. Rounding once at the end would change the shown figure.
            if (EnhanceSeal* now = misc->GetEnhanceSeal(item->GetIndex(), level))
                for (const ItemAttrModif& m : now->sealAttrs)
                    bonus = std::trunc(bonus + CItemWindowHooks::Option(m.nAttribute, m.dValue));
            if (EnhanceSeal* base = misc->GetEnhanceSeal(item->GetIndex(), 0))
                for (const ItemAttrModif& m : base->sealAttrs)
                    bonus = std::trunc(bonus - CItemWindowHooks::Option(m.nAttribute, m.dValue));
        }
        if (power > 0) m_vecBasic[0]->SetCombatPowerLine(power, static_cast<int>(bonus), 0);
        EnhanceSeal* now = misc ? misc->GetEnhanceSeal(item->GetIndex(), level) : nullptr;
        // Without data for this level the attribute lines stay as they are; only the combat power
        // may have been written.
        if (!now) return;
        EnhanceSeal* base = misc->GetEnhanceSeal(item->GetIndex(), 0);
        for (int i = 0; i < 4; ++i) {
            ToolTipOptionLine* line = m_vecBasic[static_cast<size_t>(i) + 1];
            const bool has = i < static_cast<int>(now->sealAttrs.size());
            const ItemAttrModif* m = has ? &now->sealAttrs[static_cast<size_t>(i)] : nullptr;
            // An attribute or value of 0 marks an unused entry, and its line is hidden.
            if (!m || m->nAttribute == 0 || m->dValue == 0) {
                line->SetVisible(false);
                continue;
            }
            std::string text =
                CScript::GetOptionNumberString(m->nAttribute, m->nValueType, static_cast<float>(m->dValue), false);
            if (level > 0) {
                const bool baseHas = base && i < static_cast<int>(base->sealAttrs.size());
                // The value already includes the increase, so 120 now against 100 at level 0 reads
                // "120 (+20)". Entries are paired by position, which relies on both levels listing
                // their attributes in the same order. With no matching base entry the whole value
                // counts as the increase.
                const double increase =
                    baseHas ? m->dValue - base->sealAttrs[static_cast<size_t>(i)].dValue : m->dValue;
                text += PlusSuffix(static_cast<long long>(increase));
            }
            line->SetOptionLine(m->nAttribute, m->nValueType, text, 0);
            line->SetVisible(true);
        }
        return;
    }
    const int base1 = prop->GetValue(14), base2 = prop->GetValue(15);
    int bonus1 = 0, bonus2 = 0, enhancePower = 0;
    if (level > 0) {
        bonus1 = CScript::GetEnhanceCalc(base1, level, prop->itemKind);
        bonus2 = CScript::GetEnhanceCalc(base2, level, prop->itemKind);
        // The power gained by enhancement: the item's base power less the power computed from its
        // two unenhanced values.
        enhancePower = static_cast<int>(
            std::trunc(static_cast<float>(CItemWindowHooks::ItemBase(item)) -
                       CItemWindowHooks::Base(prop->itemKind, prop->itemKind2, static_cast<float>(base1),
                                              static_cast<float>(base2), 0)));
    }
    if (power > 0) m_vecBasic[0]->SetCombatPowerLine(power, enhancePower, 0);
    // The main figure is the total: a base of 100 with a bonus of 25 reads "125 (+25)".
    std::string text1 = Comma(base1 + bonus1), text2 = Comma(base2 + bonus2);
    // One positive bonus gives both texts a suffix, so the other may read " (+0)".
    if (bonus1 > 0 || bonus2 > 0) {
        text1 += PlusSuffix(bonus1);
        text2 += PlusSuffix(bonus2);
    }
    int attr1 = 0, attr2 = 0;
    CScript::GetItemKindAttrType(prop->itemKind, prop->itemKind2, attr1, attr2);
    // Only a positive base value is written to its line; unlike the option lines below, these are
    // not hidden otherwise.
    if (base1 > 0) m_vecBasic[1]->SetOptionLine(attr1, 4, text1, 0);
    if (base2 > 0) m_vecBasic[2]->SetOptionLine(attr2, 4, text2, 0);
    for (int i = 0; i < 2; ++i) {
        const ItemAttrModif& option = prop->attrModif[i];
        ToolTipOptionLine* line = m_vecBasic[3 + static_cast<size_t>(i)];
        if (option.nAttribute != 0 && option.dValue != 0) {
            line->SetOptionLine(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), 0);
            line->SetVisible(true);
        } else {
            line->SetVisible(false);
        }
    }
}

// Shows the options stored on this particular item, not those of its record. The loop stops at the
// shorter of the line list and the option array. The option's byFlag is passed as its grade, to be
// compared with the item's grade for the colour.
void CWndItemTooltipWindowEquip::SetAddOption(CItem* item) {
    const PropItem* prop = item->GetProp();
    for (int i = 0; i < static_cast<int>(m_vecAdd.size()) && i < CItem::kOptionAttributes; ++i) {
        const ItemAttrModif& option = item->m_aAttrModifEx[i];
        ToolTipOptionLine* line = m_vecAdd[static_cast<size_t>(i)];
        if (option.nAttribute != 0 && option.dValue != 0) {
            line->SetOptionLine(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), 0);
            line->SetVisible(true);
            line->SetOptionLineGradeColor(prop->itemKind2, option.nAttribute, option.byFlag, prop->grade);
        } else {
            line->SetVisible(false);
        }
    }
}

void CWndItemTooltipWindowEquip::SetSlot(CItem* item) {
    const PropItem* prop = item->GetProp();
    // Everything is hidden first, so sockets beyond the item's slot count stay out of sight.
    for (CLabelControl* label : m_vecSocketLabel)
        if (label) label->setVisible(false);
    for (Node* icon : m_vecSocketIcon)
        if (icon) icon->setVisible(false);
    CPropGem* gems = CPropGem::GetInstance();
    // The table's count is capped at kSockets, the number of socket controls the layout provides
    // for; without a gem table no socket is shown. The loop indexes both socket lists directly, so
    // they must hold at least this many entries.
    const int slots = std::min(gems ? gems->GetMaxSlotNum(prop->itemKind, prop->grade) : 0, kSockets);
    for (int j = 0; j < slots; ++j) {
        // The item holds its gems as a container, by socket number. A socket is in one of three
        // states: filled, open but empty, or locked.
        CItem* gem = item->GetItemAt(j);
        const PropItem* gemProp = gem ? gem->GetProp() : nullptr;
        std::string text;
        Color3B colour(255, 255, 255);
        std::string image;
        if (gemProp) {
            const ItemAttrModif& option = gemProp->attrModif[0];
            text = CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue),
                                               "", "", false);
            colour = CColorDefs::defineSocketColor(gem);
            const int index = CColorDefs::defineSocketImageIndex(gem);
            // Index 3 gives "socket/soket_cr03.png". An index below 1 leaves the image name empty,
            // so the gem's text appears without an icon.
            if (index >= 1) {
                char name[40];
                std::snprintf(name, sizeof name, "socket/soket_cr%02d.png", index);
                image = name;
            }
        } else if (item->IsSocketSlotOpen(j)) {
            text = LocalText("빈 보석 슬롯");
            image = "socket/soket.png";
        } else {
            text = LocalText("잠긴 보석 슬롯");
            image = "socket/soket_lock.png";
        }
        if (CLabelControl* label = m_vecSocketLabel[static_cast<size_t>(j)]) {
            label->SetString(text);
            label->SetColor(colour);
            label->setVisible(true);
        }
        auto* icon = dynamic_cast<plat::scene::Sprite*>(m_vecSocketIcon[static_cast<size_t>(j)]);
        // The new sprite only lends its texture and rectangle; the layout's icon keeps its own
        // position. If the sprite can't be made, the icon stays hidden.
        if (icon && !image.empty())
            if (plat::scene::Sprite* made =
                    CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, image), Vec2(0, 0), Vec2(0, 0))) {
                icon->setTexture(made->getTexture());
                icon->setTextureRect(made->getTextureRect());
                icon->setVisible(true);
            }
    }
}

void CWndItemTooltipWindowEquip::UpdateContentBtnVisible() {
    // Only ever hides the buttons; for a permitted open kind they keep whatever state they had.
    if (CanUseContent(m_nOpenKind)) return;
    ShowControl(kOption, false);
    ShowControl(kSocket, false);
}

void CWndItemTooltipWindowEquip::OnButton_Set(CEvent*) {
    auto* button = Control<CBaseControl>(kSet);
    // Ignores taps while EnableSetItemBtn holds the button disabled. A layout without the button
    // does not stop the window from opening.
    if (button && !button->IsEnabled()) return;
    CWndItemTooltipAcquistion::OpenWindow(m_pItem, this, m_vSetAnchor);
}

void CWndItemTooltipWindowEquip::EnableSetItemBtn() {
    auto* button = Control<CBaseControl>(kSet);
    if (!button) return;
    button->SetEnabled(false);
    // The delay runs as an action on the same button that the callback enables again.
    button->runAction(
        plat::scene::Sequence::create(plat::scene::DelayTime::create(0.1f),
                                      plat::scene::CallFunc::create([button] { button->SetEnabled(true); }), nullptr));
}

void CWndItemTooltipWindowEquip::OnButton_Enhance(CEvent*) {
    if (!m_pItem || Blocked(m_pItem, true, false, false)) return;
    if (OpenEnhance(2)) {
        // A locked item is not handed over, so the tab opens with no item chosen. The item is read
        // before CloseShell, which may end this body.
        CItemWindowHooks::EnhanceTab(1213, m_pItem->IsLock() ? nullptr : m_pItem, false);
        CloseShell();
    }
    AfterEnhance();
}

void CWndItemTooltipWindowEquip::OnButton_Option(CEvent*) {
    if (!m_pItem || !CanUseContent(m_nOpenKind) || Blocked(m_pItem, false, false, true)) return;
    // Unlike OnButton_Enhance, this leaves the tooltip open behind the enhancement window.
    if (OpenEnhance(0)) CItemWindowHooks::EnhanceTab(1691, m_pItem->IsLock() ? nullptr : m_pItem, true);
    AfterEnhance();
}

void CWndItemTooltipWindowEquip::OnButton_Socket(CEvent*) {
    if (!m_pItem || !CanUseContent(m_nOpenKind) || Blocked(m_pItem, false, true, false)) return;
    if (OpenEnhance(0)) CItemWindowHooks::EnhanceTab(1686, m_pItem->IsLock() ? nullptr : m_pItem, true);
    AfterEnhance();
}

void CWndItemTooltipWindowEquip::OnButton_Disassemble(CEvent*) {
    // Opens the tab with no item, so it needs neither m_pItem nor the blocked-item check.
    if (OpenEnhance(0)) CItemWindowHooks::EnhanceTab(1116, nullptr, true);
    AfterEnhance();
}

// Picks the target slot from the worn item in the comparison window, so the new item goes where
// the compared one sits. Without that window the target stays -1.
void CWndItemTooltipWindowEquip::OnButton_Equip(CEvent*) {
    if (!m_pItem) return;
    CMover2D* player = CMover2D::GetActMover();
    if (!player) return;
    int target = -1;
    CBag* equipment = player->GetEquipment();
    CWndTooltipEquip* compare = CWndTooltipEquip::GetInstance();
    if (CItem* worn = compare ? compare->GetItem() : nullptr; worn && worn->GetProp() && equipment) {
        const int part = worn->GetProp()->equipPart;
        // If the slot named by the record's part is free, it is the target. Otherwise the slots
        // are searched for the worn item itself: if part 3 is filled and the compared item sits in
        // slot 4, the target is 4.
        if (part >= 0 && !equipment->GetItemAt(part)) {
            target = part;
        } else {
            for (int slot = 0; slot < equipment->GetPackSize(); ++slot)
                if (equipment->GetItemAt(slot) == worn) {
                    target = slot;
                    break;
                }
        }
    }
    // The item again by its id: it may have gone meanwhile.
    CItem* item = player->GetContainer()->GetItem(m_pItem->GetId());
    if (!item) return;
    CItemExecuter::GetInstance()->UseItem(item, true, false, target);
    CloseShell();
}

void CWndItemTooltipWindowEquip::OnButton_Unequip(CEvent*) {
    CMover2D* player = CMover2D::GetActMover();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    if (!bag || !m_pItem) return;
    // Needs a free open slot: with 30 open and 30 occupied, the notice is shown and nothing is
    // sent.
    if (GetCountSlotInItem() >= bag->GetPackCount()) {
        ShowSystemNotice(LocalText("가방공간이 부족하여 아이템을 해제할 수 없습니다."), Color3B(255, 255, 128), 6,
                         Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    // The item's id is recorded before the move request is sent, so it is already in place when
    // the result arrives.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetUnEquipItemId(m_pItem->GetId());
    CNetMsgItem::GetInstance()->SendMoveItem(m_pItem, -1, CContainer::kEquipment, CContainer::kInventory, -1);
    CloseShell();
}

// ---- Installed by the floor list.
void InstallItemTooltipEquip() {
    INSTALL_FRAME_WINDOW(CWndItemTooltipWindowEquip, CWndItemTooltipWindowEquip::kFrameId);
}
