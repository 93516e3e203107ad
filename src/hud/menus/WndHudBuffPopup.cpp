/*
 * Lists the active player's buffs in a popup, one row for each property index, and keeps the rows
 * in step every frame. Initialize takes the player's buff object and schedules OnUpdate, which
 * refreshes the rows, adds missing ones, deletes those whose buff is gone and then puts the scroll
 * position back. A row fills its icon and text once and afterwards rewrites its time alone. The
 * property index is the key throughout: FindRow looks rows up by it, and the deletion pass
 * compares it with the item's tag.
 */
#include "hud/menus/WndHudBuffPopup.h"

#include <set>

#include "core/PrefixPath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "platform/scene/sprite.h"
#include "ui/Event.h"
#include "ui/TextureManager.h"
#include "ui/controls/LabelControl.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/PanelControl.h"
#include "ui/controls/ScrollControl.h"
#include "ui/controls/TextBox.h"
#include "world/Buff.h"
#include "world/BuffElem.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndHudBuffPopupList, CFrameLayer)
static const CFrameLayerFinder s_buffRowFinder(CWndHudBuffPopupList::kFrameId, "CWndHudBuffPopupList");
FRAME_INSTANCE_IMPLEMENT(CWndHudBuffPopup, CFrameLayer)
static const CFrameLayerFinder s_buffPopupFinder(CWndHudBuffPopup::kFrameId, "CWndHudBuffPopup");

namespace {

constexpr const char* kUpdateKey = "CWndHudBuffPopup::OnUpdate";
constexpr int kPetBuff = 21614, kTransformBuff = 31000;

} // namespace

// ---- a row --------------------------------------------------------------------------------------------

CWndHudBuffPopupList* CWndHudBuffPopupList::create() {
    auto* row = new (std::nothrow) CWndHudBuffPopupList;
    if (row) m_pInstance = row;
    return row;
}

CWndHudBuffPopupList::~CWndHudBuffPopupList() {
    // The pointer follows the row made last, so deleting an older row must not clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndHudBuffPopupList::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    if (auto* text = dynamic_cast<CTextBox*>(GetNodeAt(kText))) text->SetTouchEnabled(false);
    m_pTime = dynamic_cast<CLabelControl*>(GetNodeAt(kTime));
    // Only the bible war's own buffs may be given up, and their table is not read here.
    if (plat::scene::Node* remove = GetNodeAt(kDelete)) remove->setVisible(false);
    return true;
}

std::string CWndHudBuffPopupList::TimeText(double remaining, int timeKind) {
    if (remaining < 0 || timeKind == 2) return "-";
    // The cast and the divisions round down: 7199 seconds show as 1 hour, 3599 as 59 minutes and
    // 59.9 as 59 seconds.
    const int secs = static_cast<int>(remaining);
    if (secs >= 3600) return LocalText("%d\n시간", secs / 3600);
    if (secs < 60) return LocalText("%d\n초", secs);
    return LocalText("%d\n분", secs / 60);
}

void CWndHudBuffPopupList::UpdateInfo(CBuffElem* elem, CMover2D* owner) {
    if (!elem) return;
    // The first call that finds the item record fills the icon and text and leaves the time blank;
    // the time appears from the next call on.
    if (!m_bFilled) {
        CPropItem* items = CPropItem::GetInstance();
        PropItem* prop = items ? items->GetPropItem(elem->GetPropIndex()) : nullptr;
        if (!prop) return; // tried again next frame
        const std::string folder = elem->GetobjType() == 2 ? "/icon/skill/" : "/icon/item/";
        if (auto* icon = dynamic_cast<plat::scene::Sprite*>(GetNodeAt(kIcon)))
            if (plat::gfx::Texture2D* texture =
                    CreateGameTexture2D(PrefixPath::gui + folder + std::to_string(prop->GetIconNumber()) + ".png", 0))
                icon->setTexture(texture);
        std::string text;
        // A null owner counts as no player, which leaves the text of the pet and transform rows
        // empty.
        const bool player = owner && owner->IsPlayer();
        if (elem->IsBible())
            text = items->GetName(prop) + "\n";
        else if (elem->GetPropIndex() == kPetBuff)
            text = player ? LocalText("펫 : ") : std::string();
        else if (elem->GetPropIndex() == kTransformBuff)
            text = player ? LocalText("변신 : ") : std::string();
        else
            text = items->GetDesc(prop);
        if (auto* box = dynamic_cast<CTextBox*>(GetNodeAt(kText))) box->SetString(text);
        m_strTime.clear();
        if (m_pTime) m_pTime->SetString(m_strTime);
        m_bFilled = true;
        return;
    }
    // The record's time kind: 2 shows no time.
    const PropItem* prop = elem->GetProp();
    // Without a record the kind counts as 0, so the time still shows.
    m_strTime = TimeText(elem->GetRemainingTime(), prop ? prop->buffType : 0);
    if (m_pTime) m_pTime->SetString(m_strTime);
}

// ---- the popup ----------------------------------------------------------------------------------------

CWndHudBuffPopup::~CWndHudBuffPopup() {
    // The scheduled function holds a plain pointer to this popup, so it has to be cancelled before
    // the popup goes.
    unschedule(kUpdateKey);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndHudBuffPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // If the layout has no such list, the popup still opens and OnUpdate returns at once.
    m_pList = dynamic_cast<CListControl*>(GetNodeAt(kList));
    if (m_pList) {
        m_pList->ClearList();
        m_pList->MakeScroll();
    }
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    CUser2D* player = CUser2D::GetActiveUser();
    // Looked up once and not owned: OnUpdate reads this object every frame, so it must stay alive
    // as long as the popup runs. Without a player it is null and the list stays empty.
    m_pBuff = player ? player->GetBuff() : nullptr;
    ApplyPopupMenu(0);
    return true;
}

bool CWndHudBuffPopup::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kClose) Delete();
    return true;
}

CWndHudBuffPopupList* CWndHudBuffPopup::FindRow(int itemIndex) const {
    if (!m_pList) return nullptr;
    // dynamic_cast passes null through, so an index without an item also ends as null.
    auto* panel = dynamic_cast<CPanelControl*>(m_pList->FindItemAt(itemIndex));
    return panel ? dynamic_cast<CWndHudBuffPopupList*>(panel->GetFrameLayer()) : nullptr;
}

void CWndHudBuffPopup::OnUpdate(float) {
    if (!m_pBuff || !m_pList) return;
    CScrollControl* scroll = m_pList->GetScroll();
    plat::core::Vec2 offset(0, -10000);
    // Read before rows change, because the loops below adjust this copy; an empty list starts from
    // the fixed value instead.
    if (scroll && m_pList->GetListItemCount() > 0) offset = scroll->GetContentOffset();
    bool changed = false;
    std::set<int> shown;
    CMover2D* owner = dynamic_cast<CMover2D*>(CUser2D::GetActiveUser());
    for (CBuffElem& elem : m_pBuff->GetBuffVector()) {
        const int index = elem.GetPropIndex();
        // Two buffs with the same index share one row, which then shows the time of the later one.
        shown.insert(index);
        if (CWndHudBuffPopupList* row = FindRow(index)) {
            row->UpdateInfo(&elem, owner);
            continue;
        }
        CWndHudBuffPopupList* row = CWndHudBuffPopupList::create();
        if (!row || !m_pList->AddPanelFrameEx(row, index, false)) continue;
        if (CWndHudBuffPopupList* made = FindRow(index)) made->UpdateInfo(&elem, owner);
        // Each added row lowers the offset by one row height and each deleted row raises it: two
        // added and one deleted leave it one height lower.
        offset.y -= kRowHeight;
        changed = true;
    }
    // The index moves on only past an item that stays, since a deletion brings the next item to
    // the same place.
    for (int j = 0; j < m_pList->GetListItemCount();) {
        plat::scene::Node* item = m_pList->GetItemAt(j);
        if (item && shown.count(item->getTag()) == 0) {
            m_pList->Delete(j);
            offset.y += kRowHeight;
            changed = true;
        } else {
            ++j;
        }
    }
    // When no row came or went, the offset is not written, so the player's own scrolling is left
    // alone.
    if (!changed) return;
    m_pList->UpdateList();
    // Set after UpdateList, so that the offset applies to the list with its new rows.
    if (scroll) scroll->SetContentOffset(offset);
}
