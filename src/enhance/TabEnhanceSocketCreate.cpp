/*
 * Runs the socket tab: two sub-tabs, one for setting gems and one for combining them, share a
 * single list of the player's gems. A touch on a gem row goes to whichever sub-tab m_nCurrentTab
 * names. Rows keep item ids and look the live item up again, while the count they show can run
 * ahead of the packs as gems are laid in. A row whose count reaches 0 leaves the list but is held
 * in m_mapDelete, so that it can return to its place; rebuilding the list drops those held rows.
 */
#include "enhance/TabEnhanceSocketCreate.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/TabSocketEquip.h"
#include "enhance/TabSocketSynthesis.h"
#include "features/PropGem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/sprite.h"
#include "shell/SystemNotice.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabEnhanceSocketCreate, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabEnhanceSocketListPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabEnhanceSocketEquipPanel, CFrameLayer)

namespace {

// The one attribute for which UpdateGemList puts the smaller value first.
constexpr int kLevelDownAttr = 86;

// A gem's first option: what the list sorts and shows by.
struct GemOption {
    int attr = 0, kind = 0;
    double value = 0;
};
// Reads option 0 alone; a gem without a table row gives zeros and so sorts by attribute 0.
GemOption FirstOption(const CItem* gem) {
    const PropItem* prop = gem->GetProp();
    if (!prop) return {};
    return {prop->attrModif[0].nAttribute, prop->attrModif[0].nValueType, prop->attrModif[0].dValue};
}

void NameInGradeColour(CFrameLayer* row, CItem* item) {
    auto* label = row->Control<CLabelControl>(1371);
    if (!label || !item) return;
    label->SetString(item->GetNameWithBelonging());
    label->SetColor(CColorDefs::GetTextColor(item->GetProp() ? item->GetProp()->grade : 0));
}

} // namespace

// ---- the tab ------------------------------------------------------------------------------------------

CTabEnhanceSocketCreate::~CTabEnhanceSocketCreate() {
    // The held rows carry an extra reference taken in DeleteGemList, which has to be given back
    // before the map goes.
    RemoveDelMap();
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::scene::Node* CTabEnhanceSocketCreate::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kSubTabPlace)
        m_vSubTabOrigin = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                           getContentSize().height - static_cast<float>(record->m_rect.top) -
                                               static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CTabEnhanceSocketCreate::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* equip = Control<CTabControl>(kTabEquip))
        equip->SetClassName("CTabSocketEquip", this, m_vSubTabOrigin, true, nullptr);
    if (auto* synthesis = Control<CTabControl>(kTabSynthesis))
        synthesis->SetClassName("CTabSocketSynthesis", this, m_vSubTabOrigin, true, nullptr);
    // Both sub-tabs get their class before one is selected, and the frame is read after the
    // selection. The gem list is filled last, with m_nCurrentTab already set.
    if (auto* equip = Control<CTabControl>(kTabEquip)) {
        equip->CheckBtnState(kTabEquip);
        m_pCurrentFrame = equip->GetFrameLayer();
    }
    m_nCurrentTab = kTabEquip;
    UpdateGemList();
    return built;
}

CListControl* CTabEnhanceSocketCreate::GemList() {
    return Control<CListControl>(kGemList);
}

CFrameLayer* CTabEnhanceSocketCreate::SetCurrentTapLayer(int tabId) {
    auto* tab = Control<CTabControl>(tabId);
    // A press from outside the tab button (a guide step, a test) selects it as a touch would; the group
    // is held by its first button.
    if (auto* leader = Control<CTabControl>(kTabEquip); leader && tab && !tab->IsSelected())
        leader->CheckBtnState(tabId);
    // A tab without a frame leaves the previous frame in m_pCurrentFrame, although m_nCurrentTab
    // still changes. The caller gets back the frame that touches are passed on to.
    if (tab && tab->GetFrameLayer()) m_pCurrentFrame = tab->GetFrameLayer();
    m_nCurrentTab = tabId;
    return m_pCurrentFrame;
}

void CTabEnhanceSocketCreate::BeginTab() {
    if (auto* equip = Control<CTabControl>(kTabEquip)) equip->CheckBtnState(kTabEquip);
    RefreshBaseAni();
    OnTab1();
}

void CTabEnhanceSocketCreate::OnTab1() {
    SetCurrentTapLayer(kTabEquip);
    if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance()) equip->SelFirstItem();
    UpdateGemList();
    RefreshBaseAni();
}

void CTabEnhanceSocketCreate::OnTab2() {
    SetCurrentTapLayer(kTabSynthesis);
    if (CTabSocketSynthesis* synthesis = CTabSocketSynthesis::GetInstance()) synthesis->RefreshInfo();
    RefreshBaseAni();
}

void CTabEnhanceSocketCreate::RefreshBaseAni() {
    if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance()) equip->RefreshBaseAni();
    if (CTabSocketSynthesis* synthesis = CTabSocketSynthesis::GetInstance()) synthesis->RefreshBaseAni();
}

void CTabEnhanceSocketCreate::UpdateGemList() {
    // The held rows go first, because the rebuild makes new rows from the packs and the old ones
    // would return with outdated indices.
    RemoveDelMap();
    CListControl* list = GemList();
    CContainer* container = enhance_player::Container();
    if (!list) return;
    // Read before ClearList, as the scroll is rebuilt below, and set again after UpdateList so
    // that the player stays at the same place in the list.
    const plat::core::Vec2 offset = list->GetScroll() ? list->GetScroll()->GetContentOffset() : plat::core::Vec2(0, 0);
    list->SetHeightInterval(5.0f);
    list->ClearList();
    list->MakeScroll();
    std::vector<CItem*> gems;
    if (CBag* bag = container ? container->GetInventory() : nullptr)
        for (int slot = 0; slot < bag->GetPackCount() && slot < bag->GetPackSize(); ++slot)
            if (CItem* item = bag->GetItemAt(slot); item && item->GetProp() && item->GetProp()->itemKind == 38)
                gems.push_back(item);
    // Orders by attribute, higher number first, then by value, larger first: 8 before 5, but 5
    // before 8 for kLevelDownAttr. The sort is stable, so equal gems stay in bag order.
    std::stable_sort(gems.begin(), gems.end(), [](const CItem* a, const CItem* b) {
        const GemOption x = FirstOption(a), y = FirstOption(b);
        if (x.attr != y.attr) return x.attr > y.attr;
        return x.attr == kLevelDownAttr ? x.value < y.value : x.value > y.value;
    });
    int number = 0;
    // Walking the grades from 7 down over the sorted gems makes grade the leading key and keeps
    // the sorted order inside a grade. A gem with a grade outside 1 to 7 gets no row.
    for (int grade = 7; grade >= 1; --grade)
        for (CItem* gem : gems) {
            if (gem->GetProp()->grade != grade) continue;
            CTabEnhanceSocketListPanel* row = CTabEnhanceSocketListPanel::create();
            CPanelControl* panel = row ? list->AddPanelFrameEx(row, number, false) : nullptr;
            if (!panel) continue;
            // The number advances only for a row that was placed, so indices run without gaps.
            // AddDeleteGemPanel depends on them to find a row's old place.
            row->Make(number++, gem, panel);
        }
    list->UpdateList();
    if (list->GetScroll() && (offset.x != 0 || offset.y != 0)) list->GetScroll()->SetContentOffset(offset);
}

// Searches the rows now in the list; one held in m_mapDelete is not found and gives null.
CTabEnhanceSocketListPanel* CTabEnhanceSocketCreate::GetGemPanel(CItem* gem) {
    CListControl* list = GemList();
    if (!list || !gem) return nullptr;
    for (plat::scene::Node* node : list->GetListItems()) {
        auto* panel = dynamic_cast<CPanelControl*>(node);
        auto* row = panel ? dynamic_cast<CTabEnhanceSocketListPanel*>(panel->GetFrameLayer()) : nullptr;
        if (row && row->GetItemId() == gem->GetId()) return row;
    }
    return nullptr;
}

void CTabEnhanceSocketCreate::DeleteGemList(CTabEnhanceSocketListPanel* row) {
    CListControl* list = GemList();
    if (!row || !list || !row->GetPanelControl()) return;
    const plat::core::Vec2 offset = list->GetScroll() ? list->GetScroll()->GetContentOffset() : plat::core::Vec2(0, 0);
    // The reference is taken before the list lets go, since the panel and its row must outlive the
    // removal. It belongs to m_mapDelete from here on and is released by AddDeleteGemPanel or
    // RemoveDelMap.
    row->GetPanelControl()->retain();
    list->Delete(row->GetPanelControl());
    list->UpdateList();
    if (list->GetScroll()) list->GetScroll()->SetContentOffset(offset);
    // If a row is already held under this id, its reference is released before the entry is
    // overwritten; otherwise nothing would be left to release it.
    if (auto kept = m_mapDelete.find(row->GetItemId()); kept != m_mapDelete.end())
        kept->second->GetPanelControl()->release();
    m_mapDelete[row->GetItemId()] = row;
}

// Puts the held row of a gem back with a count of 1. Returns false when no row is held for it, in
// which case the list is unchanged.
bool CTabEnhanceSocketCreate::AddDeleteGemPanel(CItem* gem) {
    CListControl* list = GemList();
    auto kept = gem ? m_mapDelete.find(gem->GetId()) : m_mapDelete.end();
    if (!list || kept == m_mapDelete.end()) return false;
    CTabEnhanceSocketListPanel* row = kept->second;
    plat::core::Vec2 offset = list->GetScroll() ? list->GetScroll()->GetContentOffset() : plat::core::Vec2(0, 0);
    offset.y -= 95.0f;
    int place = 0;
    for (plat::scene::Node* node : list->GetListItems()) {
        auto* panel = dynamic_cast<CPanelControl*>(node);
        auto* other = panel ? dynamic_cast<CTabEnhanceSocketListPanel*>(panel->GetFrameLayer()) : nullptr;
        // Counts the rows that belong before the returning one. With indices 0, 1, 3 and 4 in the
        // list and 2 coming back, the loop stops at 3 and place is 2.
        if (!other || other->GetIndex() > row->GetIndex()) break;
        ++place;
    }
    plat::scene::Node* node = row->GetPanelControl();
    // The row is appended and then moved to its place. The held reference is released further
    // down, after the list has the node again; released earlier, the node could be freed while
    // still in use.
    list->Push_Back(node);
    list->SwapPosition(place, node, true);
    // The row left with a shown count of 0, so this makes it 1 and does not send it back to
    // DeleteGemList.
    row->UpdateItemCount(1);
    m_mapDelete.erase(kept);
    node->release();
    list->UpdateList();
    if (list->GetScroll()) list->GetScroll()->SetContentOffset(offset);
    list->ClearSelectPanel();
    return true;
}

void CTabEnhanceSocketCreate::RemoveDelMap() {
    for (auto& [id, row] : m_mapDelete)
        if (row && row->GetPanelControl()) row->GetPanelControl()->release();
    m_mapDelete.clear();
}

void CTabEnhanceSocketCreate::OnList_Listctrl1(CEvent* event) {
    auto* panel = dynamic_cast<CPanelControl*>(event->GetSender());
    auto* row = panel ? dynamic_cast<CTabEnhanceSocketListPanel*>(panel->GetFrameLayer()) : nullptr;
    // Looks the gem up by id at the moment of the touch; if it has left the packs, the touch is
    // ignored.
    CItem* gem = row ? row->GetItem() : nullptr;
    if (!gem) return;
    if (m_nCurrentTab == kTabEquip) {
        if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance()) equip->InputGem(gem);
    } else if (CTabSocketSynthesis* synthesis = CTabSocketSynthesis::GetInstance();
               synthesis && synthesis->SetItem(gem)) {
        row->UpdateItemCount(-1);
    }
}

void CTabEnhanceSocketCreate::UpdateItemChangeCheck(bool changed) {
    if (!changed) return;
    if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance()) equip->UpdateEquipItemPanel();
    if (CTabSocketSynthesis* synthesis = CTabSocketSynthesis::GetInstance()) synthesis->RefreshInfo();
    // Replaces the rows with the packs' present contents, which also undoes counts lowered for
    // gems laid in but not yet used.
    UpdateGemList();
    ShowSystemNotice(LocalText("아이템 정보가 변경되었습니다. 다시 시도해주세요."), plat::core::Color3B(255, 255, 128),
                     6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

bool CTabEnhanceSocketCreate::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabEnhanceSocketCreate> kTaps[] = {
        {kTabEquip, &CTabEnhanceSocketCreate::OnTab1},
        {kTabSynthesis, &CTabEnhanceSocketCreate::OnTab2},
        {kGemList, &CTabEnhanceSocketCreate::OnList_Listctrl1},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CTabEnhanceSocketCreate::OnShortcutClick(plat::core::Ref* sender, int position, int other) {
    // Touches on items go to the frame chosen by SetCurrentTapLayer; with none chosen they are
    // dropped.
    if (m_pCurrentFrame) m_pCurrentFrame->OnShortcutClick(sender, position, other);
}

// ---- gem row ------------------------------------------------------------------------------------------

CTabEnhanceSocketListPanel* CTabEnhanceSocketListPanel::create() {
    return new (std::nothrow) CTabEnhanceSocketListPanel;
}

CTabEnhanceSocketListPanel::~CTabEnhanceSocketListPanel() {
    // Many rows live at once but share one instance pointer, so a row clears it only when it
    // points to that row.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CItem* CTabEnhanceSocketListPanel::GetItem() const {
    return enhance_player::Item(m_nItemId);
}

// The panel is stored because DeleteGemList and AddDeleteGemPanel move the row through it. Without
// a gem the id is 0 and the labels are left untouched.
void CTabEnhanceSocketListPanel::Make(int index, CItem* gem, plat::scene::Node* panel) {
    m_nIndex = index;
    m_nItemId = gem ? gem->GetId() : 0;
    m_pPanel = panel;
    m_pItemControl = Control<CItemControl>(1320);
    if (!gem) return;
    if (m_pItemControl) m_pItemControl->SetItem(gem, true, true, false, false, false);
    NameInGradeColour(this, gem);
    const GemOption option = FirstOption(gem);
    if (auto* label = Control<CLabelControl>(1382))
        label->SetString(
            CScript::GetAttribute(option.attr) + " " +
            CScript::GetOptionNumberString(option.attr, option.kind, static_cast<float>(option.value), false));
}

int CTabEnhanceSocketListPanel::GetShownCount() {
    return m_pItemControl ? m_pItemControl->GetItem()->GetItemNum() : 0;
}

void CTabEnhanceSocketListPanel::UpdateItemCount(int delta) {
    if (!m_pItemControl) return;
    // Starts from the count in the item control, not from the live item, so repeated touches add
    // up: 3 becomes 2, then 1, then 0.
    const int count = m_pItemControl->GetItem()->GetItemNum() + delta;
    m_pItemControl->SetItemNum(std::max(0, count));
    // At 0 the row takes itself out of the list. This stays the last step, as the row is then no
    // longer in the list and is kept alive by the map.
    if (count > 0) return;
    if (CTabEnhanceSocketCreate* tab = CTabEnhanceSocketCreate::GetInstance()) tab->DeleteGemList(this);
}

// ---- equipment row ------------------------------------------------------------------------------------

CTabEnhanceSocketEquipPanel* CTabEnhanceSocketEquipPanel::create() {
    return new (std::nothrow) CTabEnhanceSocketEquipPanel;
}

CTabEnhanceSocketEquipPanel::~CTabEnhanceSocketEquipPanel() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CItem* CTabEnhanceSocketEquipPanel::GetItem() const {
    return enhance_player::Item(m_nItemId);
}

void CTabEnhanceSocketEquipPanel::Make(int index, CItem* item) {
    m_nIndex = index;
    m_nItemId = item ? item->GetId() : 0;
    NameInGradeColour(this, item);
    // Both image updates look the item up through m_nItemId, so the id has to be set before them.
    UpdateSocketImg();
    UpdateEquipItemImg();
}

void CTabEnhanceSocketEquipPanel::UpdateSocketImg() {
    CItem* item = GetItem();
    auto* slot = Control<CItemControl>(1320);
    if (slot) slot->SetItem(item, true, true, false, false, false);
    // Everything is hidden first, so that a repeated call, or an item with fewer sockets, leaves
    // no marks from before.
    for (int s = 0; s < 4; ++s) {
        ShowControl(kSocketImages[s], false);
        ShowControl(kOpenMarks[s], false);
    }
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CPropGem* gems = CPropGem::GetInstance();
    if (!prop || !gems) return;
    // The item's kind and grade decide how many sockets are drawn, capped at the four places the
    // row has; 0 leaves them hidden.
    const int sockets = std::min(4, gems->GetMaxSlotNum(prop->itemKind, prop->grade));
    for (int s = 0; s < sockets; ++s) {
        plat::scene::Node* image = Control<plat::scene::Node>(kSocketImages[s]);
        // A socket that is not open shows its image without the open mark. An open one shows the
        // mark, and its image appears only when it holds a gem with a colour index of 1 or more.
        if (!item->IsSocketSlotOpen(s)) {
            if (image) image->setVisible(true);
            continue;
        }
        ShowControl(kOpenMarks[s], true);
        CItem* gem = item->GetSocketItem(s);
        const int colour = gem ? CColorDefs::defineSocketImageIndex(gem) : 0;
        auto* sprite = dynamic_cast<plat::scene::Sprite*>(image);
        if (colour < 1 || !sprite) continue;
        char file[48];
        // Two digits with a leading zero: colour 3 gives soket_cr03.png. The spelling is part of
        // the file name.
        std::snprintf(file, sizeof file, "socket/soket_cr%02d.png", colour);
        if (plat::scene::Sprite* made = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file),
                                                                    plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
            // The loaded sprite serves as a source: its texture and rectangle are copied to the
            // row's own sprite, which keeps its place in the frame. If loading fails, the sprite
            // is shown with the picture it had.
            sprite->setTexture(made->getTexture());
            sprite->setTextureRect(made->getTextureRect());
        }
        sprite->setVisible(true);
    }
}

void CTabEnhanceSocketEquipPanel::UpdateEquipItemImg() {
    auto* slot = Control<CItemControl>(1320);
    if (!slot) return;
    // The old mark is removed before the checks, so an item that is no longer worn loses it and
    // repeated calls do not stack marks.
    slot->removeChildByTag(kWornMarkTag, true);
    CItem* item = GetItem();
    CContainer* container = enhance_player::Container();
    if (!item || !container || !container->IsEquipItem(item)) return;
    plat::scene::Sprite* mark =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "ui_item_tooltip_equip_ture.png"),
                                    plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (!mark) return;
    // Puts the mark's top edge 4 below a height of 84: a mark 20 high gets y = 84 - 20 - 4 = 60.
    // The tag given on the next line is the one the removal above searches for.
    mark->setPosition(plat::core::Vec2(0, 84.0f - mark->getContentSize().height - 4.0f));
    slot->addChild(mark, kWornMarkTag, kWornMarkTag);
}

// ---- Installed by the floor list.
void InstallTabEnhanceSocketCreate() {
    // The tab is registered by class alone, while the two row types are registered together with
    // their frame ids.
    INSTALL_RTTI_CLASS(CTabEnhanceSocketCreate);
    INSTALL_FRAME_WINDOW(CTabEnhanceSocketListPanel, CTabEnhanceSocketListPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CTabEnhanceSocketEquipPanel, CTabEnhanceSocketEquipPanel::kFrameId);
}
