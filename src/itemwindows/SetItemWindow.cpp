/*
 * Fills and shows the set information opened beside an equipment tooltip. OpenWindow creates the
 * window under its parent, and SetInfo then does all the work in one pass: it finds the item's
 * set, compares its members with the active player's equipment, and derives the worn and total
 * counts. Those counts feed the title and decide which bonus steps are lit, so the member loop has
 * to finish before either is written. Nothing here refreshes the window when equipment changes
 * later.
 */
#include "itemwindows/SetItemWindow.h"

#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropSetItem.h"
#include "data/Script.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "world/Mover2D.h"

using plat::core::Color3B;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndItemTooltipAcquistion, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndItemTooltipAcquistionList, CFrameLayer)

namespace {
const Color3B kReached(0, 255, 17);
const Color3B kNotReached(169, 169, 169);
} // namespace

CWndItemTooltipAcquistion::~CWndItemTooltipAcquistion() {
    // The set button of the body it came from comes back a moment later.
    if (auto* body = dynamic_cast<CWndItemTooltipWindowEquip*>(m_pParent);
        body && body == CWndItemTooltipWindowEquip::GetInstance())
        body->EnableSetItemBtn();
    // A newer window may have taken the instance pointer by now, so it is cleared only while it
    // still points here.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The content is filled in before the window is placed. With the anchor at (0, 0), the position
// names the window's lower-left corner. The parent is kept as well, since the destructor uses it
// to find the tooltip body.
CWndItemTooltipAcquistion* CWndItemTooltipAcquistion::OpenWindow(CItem* item, CFrameLayer* parent,
                                                                 const plat::core::Vec2& position) {
    auto* window = dynamic_cast<CWndItemTooltipAcquistion*>(
        CFrameLayer::CreateSubFrame("CWndItemTooltipAcquistion", parent, true));
    if (!window) return nullptr;
    window->SetInfo(item, parent);
    window->setLocalZOrder(898);
    window->setAnchorPoint(plat::core::Vec2(0, 0));
    window->setPosition(position);
    return window;
}

bool CWndItemTooltipAcquistion::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ApplyPopupMenu(0);
    return built;
}

void CWndItemTooltipAcquistion::SetInfo(CItem* item, CFrameLayer* parent) {
    m_pParent = parent;
    m_pItem = item;
    // Reset before the early return below, so an item without a set leaves both counts at 0.
    m_nWorn = m_nPieces = 0;
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CPropSetItem* sets = CPropSetItem::GetInstance();
    PropSetItem* set = prop && sets ? sets->GetPropSetItem(prop->setItemId) : nullptr;
    if (!set) return;
    auto label = [this](int id) { return Control<CLabelControl>(id); };
    // A set can have fewer than five steps or bonuses, and the labels it doesn't reach are not
    // written again below, so all are blanked first.
    for (int i = 0; i < 5; ++i) {
        if (CLabelControl* header = label(kHeaders[i])) header->SetString("");
        if (CLabelControl* line = label(kBonusLines[i])) line->SetString("");
    }
    // The member rows fill the list, which scrolls when they outgrow it.
    auto* list = Control<CListControl>(kList);
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    CPropItem* items = CPropItem::GetInstance();
    CMover2D* player = CMover2D::GetActMover();
    CBag* equipment = player ? player->GetEquipment() : nullptr;
    bool weaponCounted = false;
    for (int k = 0; k < PropSetItem::kPieces; ++k) {
        const int member = set->pieces[k];
        PropItem* memberProp = member > 0 && items ? items->GetPropItem(member) : nullptr;
        if (!memberProp) continue;
        CPanelControl* panel = list ? list->AddPanelFrame(CWndItemTooltipAcquistionList::create(), k) : nullptr;
        auto* row = panel ? dynamic_cast<CWndItemTooltipAcquistionList*>(panel->GetFrameLayer()) : nullptr;
        CItem* worn = equipment ? equipment->GetItemAt(memberProp->equipPart) : nullptr;
        const PropItem* wornProp = worn ? worn->GetProp() : nullptr;
        // Counts only when the very member sits in its own equip slot and the player's level meets
        // the worn item's calculated requirement: at level 48, a piece that needs 50 stays unlit.
        // The player needs no null check here, because a worn item can only have come from the
        // player's equipment.
        const bool isWorn = wornProp && wornProp->setItemId == set->setId && worn->GetIndex() == member &&
                            player->GetLevel() >= worn->GetCalcTotalReqLevel();
        if (isWorn) ++m_nWorn;
        if (row) row->UpdateInfo(memberProp->GetNameString(), isWorn);
        // A temporary item carrying just the member's index, made to ask whether that member is a
        // weapon.
        CItem probe;
        probe.SetIndex(member);
        if (probe.IsWeapon()) {
            // All weapons of a set count as one piece together, though each gets its own row.
            // Three weapons and four other members make a total of 5, not 7.
            if (!weaponCounted) ++m_nPieces;
            weaponCounted = true;
        } else {
            ++m_nPieces;
        }
    }
    if (list) list->UpdateList();
    if (CLabelControl* title = label(kTitle))
        title->SetString(LocalText("%s (%d/%d)", set->setName, m_nWorn, m_nPieces));
    // The steps: a run of equal needed counts is one step.
    int steps[5] = {};
    int stepCount = 0, kept = 0;
    // Counts beginning 2, 2, 4, 0 give the steps 2 and 4: the repeated 2 adds nothing, and a 0
    // ends a run without making a step. Effects that share a count therefore have to stand next to
    // each other in the set's data.
    for (int e = 0; e < PropSetItem::kEffects; ++e)
        if (set->effectPieces[e] != kept) {
            kept = set->effectPieces[e];
            if (kept > 0 && stepCount < 5) steps[stepCount++] = kept;
        }
    int nextLine = 0;
    for (int s = 0; s < stepCount; ++s) {
        // With 3 pieces worn, the step for 2 is green and the step for 4 is grey; its bonus lines
        // take the same colour.
        const Color3B colour = m_nWorn >= steps[s] ? kReached : kNotReached;
        if (CLabelControl* header = label(kHeaders[s])) {
            header->SetString(LocalText("[%d", steps[s]) + LocalText("세트]"));
            header->SetColor(colour);
        }
        for (int e = 0; e < PropSetItem::kEffects && nextLine < 5; ++e) {
            if (set->effectPieces[e] != steps[s]) continue;
            if (CLabelControl* line = label(kBonusLines[nextLine])) {
                line->SetString(CScript::GetAddOptionString(set->effectAttr[e], set->effectValueType[e],
                                                            set->effectValue[e], "", "", false));
                line->SetColor(colour);
            }
            ++nextLine;
        }
    }
}

CWndItemTooltipAcquistionList* CWndItemTooltipAcquistionList::create() {
    // Built from its layout by the list, which takes over this reference when the row is added.
    return new (std::nothrow) CWndItemTooltipAcquistionList;
}

void CWndItemTooltipAcquistionList::UpdateInfo(const std::string& name, bool worn) {
    auto* label = Control<CLabelControl>(kName);
    if (!label) return;
    label->SetString(name);
    // An unworn member keeps the label's existing colour. That works because each fill creates new
    // rows; a reused row would stay white.
    if (worn) label->SetColor(Color3B(255, 255, 255));
}

// ---- Installed by the floor list.
void InstallSetItemWindow() {
    INSTALL_FRAME_WINDOW(CWndItemTooltipAcquistion, CWndItemTooltipAcquistion::kFrameId);
    INSTALL_FRAME_WINDOW(CWndItemTooltipAcquistionList, CWndItemTooltipAcquistionList::kFrameId);
}
