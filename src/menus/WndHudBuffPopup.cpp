/*
 * Keeps a popup list in step with the active player's buffs: a scheduled update walks the buff
 * vector, adds a row for an item index not yet listed, refreshes the others and removes rows whose
 * buff has gone. A row fills itself once from the item record and afterwards renews only its time
 * and delete button. Deleting goes from that button through a question box to the registered bible
 * war interface; the row stays until its buff leaves the vector.
 */
#include "menus/WndHudBuffPopup.h"

#include <algorithm>
#include <set>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "controls/TextBox.h"
#include "core/PrefixPath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropBibleWar.h"
#include "features/PropPet.h"
#include "features/PropTransform.h"
#include "platform/scene/sprite.h"
#include "ui/Event.h"
#include "ui/ScrollViewEx.h"
#include "ui/TextureManager.h"
#include "ui/WndAlert.h"
#include "world/Buff.h"
#include "world/BuffElem.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndHudBuffPopupList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndHudBuffPopup, CFrameLayer)

namespace {

constexpr const char* kUpdateKey = "CWndHudBuffPopup::OnUpdate";
constexpr const char* kDeleteKey = "OnButton_BuffDeletePop";
constexpr int kPetBuff = 21614, kTransformBuff = 31000;

// Null until registered; meanwhile bible rows show the name with nothing under it, and a Yes sends
// nothing.
IBuffPopupBibleWar* g_pBibleWar = nullptr;

// The name of the pet the owner has out, from its pet record; empty without one.
std::string PetName(const CMover2D* owner) {
    const auto* user = dynamic_cast<const CUser2D*>(owner);
    CPropPet* pets = CPropPet::GetInstance();
    const PropPet* pet = user && pets ? pets->GetPetData(user->GetSummonPet()) : nullptr;
    return pet ? pet->name : std::string();
}

std::string TransformName(const CMover2D* owner) {
    CPropTransform* table = CPropTransform::GetInstance();
    const PropTransform* card = owner && table ? table->GetAt(owner->GetTransFormId()) : nullptr;
    return card ? card->name : std::string();
}

} // namespace

// The pointer is stored, not owned: whoever registers an object must replace it here, with null or
// the returned one, before destroying it.
IBuffPopupBibleWar* SetBuffPopupBibleWar(IBuffPopupBibleWar* war) {
    IBuffPopupBibleWar* before = g_pBibleWar;
    g_pBibleWar = war;
    return before;
}

// ---- a row --------------------------------------------------------------------------------------------

CWndHudBuffPopupList* CWndHudBuffPopupList::create() {
    auto* row = new (std::nothrow) CWndHudBuffPopupList;
    if (row) m_pInstance = row;
    return row;
}

CWndHudBuffPopupList::~CWndHudBuffPopupList() {
    // The question of a row that goes goes with it.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && m_nBuffIndex != 0 && box->IsSameKey(kDeleteKey))
        box->Delete();
    // An older row that goes must leave the pointer to a newer one alone.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndHudBuffPopupList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndHudBuffPopupList> kTaps[] = {{kDelete, &CWndHudBuffPopupList::OnButton_BuffDelete}};
    DispatchTap(this, event, kTaps);
    return true;
}

// Index 0 means the row is not filled yet. It is ruled out explicitly, since a table value of 0
// would otherwise match it and show the button.
void CWndHudBuffPopupList::ApplyDeleteButton() {
    plat::scene::Node* remove = Control<plat::scene::Node>(kDelete);
    if (!remove) return;
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    const unsigned index = static_cast<unsigned>(m_nBuffIndex);
    remove->setVisible(
        table && index != 0 &&
        (index == table->GetSummary().Get(PropBibleWarSummary::kMarkedBuff) || index == table->GetBalanceBuffId()));
}

void CWndHudBuffPopupList::OnButton_BuffDelete() {
    CPropItem* items = CPropItem::GetInstance();
    PropItem* prop = items ? items->GetPropItem(m_nBuffIndex) : nullptr;
    if (!prop) return;
    const int index = m_nBuffIndex;
    // The callback holds the index by value and calls a static method, so it still works if the
    // row is gone by the time the answer comes.
    CWndAlert* box = CWndAlert::OpenWindow(LocalText("%s을 삭제하시겠습니까?", items->GetName(prop).c_str()), 3,
                                           [index](CEvent* answer) { OnButton_BuffDeletePop(answer, index); });
    if (box) box->SetKey(kDeleteKey);
    // Answering the box must not close the popup.
    if (CWndHudBuffPopup* popup = CWndHudBuffPopup::GetInstance()) popup->CancelPopupMenu();
}

void CWndHudBuffPopupList::OnButton_BuffDeletePop(CEvent* answer, int buffIndex) {
    if (answer && answer->GetControlId() == CWndAlert::ALERT_YES && g_pBibleWar) g_pBibleWar->SendBuffDelete(buffIndex);
    if (CWndHudBuffPopup* popup = CWndHudBuffPopup::GetInstance()) popup->ApplyPopupMenu(0);
}

bool CWndHudBuffPopupList::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    if (auto* text = Control<CTextBox>(kText)) text->SetTouchEnabled(false);
    m_pTime = Control<CLabelControl>(kTime);
    ShowControl(kDelete, false);
    return true;
}

// Division drops the remainder, so the largest fitting unit is shown rounded down: 7199 seconds
// give 1 hour, 3599 give 59 minutes, 59.9 give 59 seconds. Exactly 0 still reads 0 seconds; only a
// negative time or kind 2 gives the dash.
std::string CWndHudBuffPopupList::TimeText(double remaining, int timeKind) {
    if (remaining < 0 || timeKind == 2) return "-";
    const int secs = static_cast<int>(remaining);
    if (secs >= 3600) return LocalText("%d\n시간", secs / 3600);
    if (secs < 60) return LocalText("%d\n초", secs);
    return LocalText("%d\n분", secs / 60);
}

void CWndHudBuffPopupList::UpdateInfo(CBuffElem* elem, CMover2D* owner) {
    if (!elem) return;
    // The filling call returns before a time is written, so a new row has an empty time until the
    // next update.
    if (!m_bFilled) {
        CPropItem* items = CPropItem::GetInstance();
        PropItem* prop = items ? items->GetPropItem(elem->GetPropIndex()) : nullptr;
        if (!prop) return; // tried again next frame
        // Icon number 57 with object type 2 gives the gui prefix plus /icon/skill/57.png. A
        // texture that fails to load is not tried again, because the row still counts as filled.
        const std::string folder = elem->GetobjType() == 2 ? "/icon/skill/" : "/icon/item/";
        if (auto* icon = Control<plat::scene::Sprite>(kIcon))
            if (plat::gfx::Texture2D* texture =
                    CreateGameTexture2D(PrefixPath::gui + folder + std::to_string(prop->GetIconNumber()) + ".png", 0))
                icon->setTexture(texture);
        std::string text;
        const bool player = owner && owner->IsPlayer();
        if (elem->IsBible())
            text = items->GetName(prop) + "\n" +
                   (g_pBibleWar ? g_pBibleWar->GetBuffText(elem->GetPropIndex()) : std::string());
        else if (elem->GetPropIndex() == kPetBuff)
            text = player ? LocalText("펫 : ") + PetName(owner) : std::string();
        else if (elem->GetPropIndex() == kTransformBuff)
            text = player ? LocalText("변신 : ") + TransformName(owner) : std::string();
        else
            text = items->GetDesc(prop);
        if (auto* box = Control<CTextBox>(kText)) box->SetString(text);
        m_strTime.clear();
        if (m_pTime) m_pTime->SetString(m_strTime);
        m_bFilled = true;
        m_nBuffIndex = elem->GetPropIndex();
        ApplyDeleteButton();
        return;
    }
    // The record's time kind: 2 shows no time.
    const PropItem* prop = elem->GetProp();
    m_strTime = TimeText(elem->GetRemainingTime(), prop ? prop->buffType : 0);
    if (m_pTime) m_pTime->SetString(m_strTime);
    // The marked and balance buffs are read from the table anew on each refresh, so the button
    // follows when they change.
    ApplyDeleteButton();
}

// ---- the popup ----------------------------------------------------------------------------------------

CWndHudBuffPopup::~CWndHudBuffPopup() {
    // The scheduled lambda holds this, so it is taken off under the same key before the popup is
    // gone.
    unschedule(kUpdateKey);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndHudBuffPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    m_pList = Control<CListControl>(kList);
    if (m_pList) {
        m_pList->ClearList();
        m_pList->MakeScroll();
    }
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    CUser2D* player = CUser2D::GetActiveUser();
    // Read once: opened without an active player, the popup stays empty, because OnUpdate returns
    // on a null m_pBuff.
    m_pBuff = player ? player->GetBuff() : nullptr;
    ApplyPopupMenu(0);
    return true;
}

bool CWndHudBuffPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndHudBuffPopup> kTaps[] = {{kClose, &CWndHudBuffPopup::Delete}};
    DispatchTap(this, event, kTaps);
    return true;
}

CWndHudBuffPopupList* CWndHudBuffPopup::FindRow(int itemIndex) const {
    if (!m_pList) return nullptr;
    auto* panel = dynamic_cast<CPanelControl*>(m_pList->FindItemAt(itemIndex));
    return panel ? dynamic_cast<CWndHudBuffPopupList*>(panel->GetFrameLayer()) : nullptr;
}

void CWndHudBuffPopup::OnUpdate(float) {
    if (!m_pBuff || !m_pList) return;
    CScrollControl* scroll = m_pList->GetScroll();
    // The starting value for an empty list lies far below the usual offsets; three new rows make
    // it -10210, and the clamp below lifts it to the lower limit.
    plat::core::Vec2 offset(0, -10000);
    if (scroll && m_pList->GetListItemCount() > 0) offset = scroll->GetContentOffset();
    bool changed = false;
    std::set<int> shown;
    CMover2D* owner = dynamic_cast<CMover2D*>(CUser2D::GetActiveUser());
    for (CBuffElem& elem : m_pBuff->GetBuffVector()) {
        const int index = elem.GetPropIndex();
        shown.insert(index);
        // Two buffs with the same index share one row, since the second finds the row the first
        // made; the later one's time is what shows.
        if (CWndHudBuffPopupList* row = FindRow(index)) {
            row->UpdateInfo(&elem, owner);
            continue;
        }
        CWndHudBuffPopupList* row = CWndHudBuffPopupList::create();
        if (!row || !m_pList->AddPanelFrameEx(row, index, false)) continue;
        if (CWndHudBuffPopupList* made = FindRow(index)) made->UpdateInfo(&elem, owner);
        // The content grows by a row's height, so the offset goes down as much to keep the same
        // rows in view: from -140 to -210 for one added row. A removal does the reverse.
        offset.y -= kRowHeight;
        changed = true;
    }
    // j moves on only when nothing was removed, because the next item takes the freed place.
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
    if (!changed) return;
    m_pList->UpdateList();
    if (!scroll) return;
    // The first rows start from far below: held within the content, they show from the top rather than
    // outside the view.
    if (CScrollViewEx* view = scroll->GetScrollView()) {
        const plat::core::Vec2 low = view->minContainerOffset(), high = view->maxContainerOffset();
        // The limits are sorted first because std::clamp is undefined when its lower bound exceeds
        // the upper, as can happen when the content is shorter than the view.
        offset.x = std::clamp(offset.x, std::min(low.x, high.x), std::max(low.x, high.x));
        offset.y = std::clamp(offset.y, std::min(low.y, high.y), std::max(low.y, high.y));
    }
    scroll->SetContentOffset(offset);
}

// ---- Installed by the floor list.
void InstallWndHudBuffPopup() {
    INSTALL_FRAME_WINDOW(CWndHudBuffPopupList, CWndHudBuffPopupList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndHudBuffPopup, CWndHudBuffPopup::kFrameId);
}
