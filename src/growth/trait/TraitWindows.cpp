/*
 * Shows the character's traits as rows of slots grouped by the character level that opens them,
 * with a popup that activates or raises one trait and a reset for a whole page. Choosing a page
 * sends a request, and the list is built when the hook set in InstallTraitWindows reports the page
 * as built. Slots and popup keep a trait's key and read its level from the CCharacteristic model
 * when they are filled. A touched slot goes through its row to the window, which opens or refills
 * the one popup. Taps check costs and send messages but do not change the model here.
 */
#include "growth/trait/TraitWindows.h"

#include <algorithm>
#include <map>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "controls/TextBox.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropCashItem.h"
#include "features/PropCharacteristic.h"
#include "growth/Characteristic.h"
#include "growth/NetMsgCharacteristic.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/CharacterWindow.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/GameNoticeMng.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "shell/ClientOption.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndCharacteristicSlotPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCharacteristicPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCharacteristicInfo, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCharacteristicPopup, CFrameLayer)

namespace {

// Moves a sub-window placed in its window's space so that the whole of it stands on the screen: the
// place the layout gives it beside a window that stands far right would run past the screen's edge.
// The window's resting origin is taken (its holder's space, not its own): the window's scale may be in
// the middle of an effect as the sub-window opens.
void KeepOnScreen(Node* popup) {
    const Node* window = popup->getParent();
    if (!window) return;
    const Node* holder = window->getParent();
    const Vec2 origin = holder ? holder->convertToWorldSpace(window->getPosition()) : window->getPosition();
    const plat::core::Size own = popup->getContentSize();
    const Vec2 at = origin + popup->getPosition();
    // The lower bound of 0 keeps the clamp range valid when the popup is larger than the screen;
    // it then stands at the left or bottom edge. With a screen 1280 wide and a popup 400 wide,
    // right is 880.
    const float right = std::max(0.0f, static_cast<float>(RES_UI.width) - own.width);
    const float top = std::max(0.0f, static_cast<float>(RES_UI.height) - own.height);
    // Clamped in screen space, then moved back into the window's space by taking the origin off.
    // With an origin of 700, a popup at 300 and right at 880, the sum 1000 becomes 880 and the new
    // position is 180.
    popup->setPosition(Vec2(std::clamp(at.x, 0.0f, right), std::clamp(at.y, 0.0f, top)) - origin);
}

// Null stands for a missing table as well as a missing level. Callers lean on this: asking for the
// current level plus one and getting null is how they know that a trait is at its top level.
const PropCharacteristic* Record(int key, int level) {
    CPropCharacteristic* table = CPropCharacteristic::GetInstance();
    return table ? table->GetPropCharacteristic(key, level) : nullptr;
}

// The icon sprite takes the texture of "icon/characteristic/N.png".
void SetIcon(CFrameLayer* window, int id, int icon) {
    auto* sprite = window->Control<plat::scene::Sprite>(id);
    if (!sprite) return;
    const std::string path = MakePathWithDir(PrefixPath::gui, StringFormat("icon/characteristic/%d.png", icon), true);
    // The made sprite only supplies its texture. The layout's own sprite stays in the window, and
    // a picture that cannot be made leaves the former texture on it.
    if (plat::scene::Sprite* made = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0)))
        sprite->setTexture(made->getTexture());
}

// Windows look traits up here by key at each use, so a level raised or a page loaded in between
// shows at the next fill.
CCharacteristic* Traits() {
    return CCharacteristic::GetInstance();
}

void Alert(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}

} // namespace

// ---- slot ---------------------------------------------------------------------------------------------

CWndCharacteristicSlotPanel* CWndCharacteristicSlotPanel::create() {
    return new (std::nothrow) CWndCharacteristicSlotPanel;
}

CWndCharacteristicSlotPanel::~CWndCharacteristicSlotPanel() {
    // Many slots exist at once but the class has one instance pointer. Clearing it only when it
    // points here keeps the end of one slot from wiping the pointer to another.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The model gives a record only for a trait the player has activated, and that record carries the
// present level. For others the level-1 record supplies name and icon, since those must show
// before activation too.
void CWndCharacteristicSlotPanel::Make(int key) {
    m_nKey = key;
    if (const PropCharacteristic* record = Traits()->GetElementProp(key)) {
        SetControlText<CLabelControl>(kName, record->name);
        SetIcon(this, kIcon, record->icon);
        SetControlText<CLabelControl>(kLevel, LocalText("Lv.%d", record->level));
        if (auto* label = Control<CLabelControl>(kLevel)) label->SetColor(Color3B(255, 194, 0));
        return;
    }
    if (const PropCharacteristic* first = Record(key, 1)) {
        SetControlText<CLabelControl>(kName, first->name);
        SetIcon(this, kIcon, first->icon);
    }
    SetControlText<CLabelControl>(kLevel, LocalText("비활성화"));
}

// ---- row ----------------------------------------------------------------------------------------------

CWndCharacteristicPanel* CWndCharacteristicPanel::create() {
    return new (std::nothrow) CWndCharacteristicPanel;
}

CWndCharacteristicPanel::~CWndCharacteristicPanel() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CListControl* CWndCharacteristicPanel::GetListControl() {
    return Control<CListControl>(kList);
}

// Fills the row from the level-1 records of one open level. The slot pointers are dropped before
// the list is cleared, so the vector holds none from the former filling.
void CWndCharacteristicPanel::Make(const std::vector<const PropCharacteristic*>& records) {
    CListControl* list = GetListControl();
    m_vecSlotPanel.clear();
    m_vecKey.clear();
    if (list) {
        list->ClearList();
        list->SetListType(0);
        list->MakeScroll();
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        m_vecKey.push_back(records[i]->id);
        CWndCharacteristicSlotPanel* slot = CWndCharacteristicSlotPanel::create();
        // The index passed is the record's place in the group, and a null record leaves a gap
        // instead of shifting the later ones. SelListLastPanel uses the same numbering for both
        // the list and the records.
        if (!slot || !list || !list->AddPanelFrameEx(slot, static_cast<int>(i), false)) continue;
        slot->Make(records[i]->id);
        m_vecSlotPanel.push_back(slot);
    }
    if (list) list->UpdateList();
    // All records of a group share one required level, as MakeList groups by it, so the first one
    // speaks for the row.
    if (!records.empty() && records[0]) {
        SetControlText<CLabelControl>(kLevel, LocalText("Lv.%d", records[0]->requiredLevel));
        m_nOpenLevel = records[0]->requiredLevel;
    }
    // Must come after m_nOpenLevel is set: the restored selection passes that level to the window
    // so that this row is spared when the others are cleared.
    SelListLastPanel(records);
}

// The key holds the option prefix and no row or level, so all rows share one saved index. Without
// client options the key is just "_LastSelStat".
std::string CWndCharacteristicPanel::GetStringLastSelStat() {
    std::string prefix;
    CClientOption* options = CClientOption::GetInstance();
    if (options) options->TransFormPrefix(prefix);
    return prefix + "_LastSelStat";
}

void CWndCharacteristicPanel::SaveListLastPanel() {
    if (CClientOption* options = CClientOption::GetInstance())
        options->SetForKey(GetStringLastSelStat().c_str(), m_nSelectIndex);
}

// Restores the saved choice as if the slot had been touched. Each row does this while it is being
// made, so when the index fits several rows, the last of them decides which trait the popup shows.
void CWndCharacteristicPanel::SelListLastPanel(const std::vector<const PropCharacteristic*>& records) {
    CClientOption* options = CClientOption::GetInstance();
    const int index = options ? options->GetForKey(GetStringLastSelStat().c_str(), 0) : 0;
    m_nSelectIndex = index;
    if (CListControl* list = GetListControl()) list->SelectPanel(index);
    // The index may come from a longer row. A saved 2 in a row of two records stops here, so the
    // popup is left as it was, while m_nSelectIndex still holds 2.
    if (index < 0 || index >= static_cast<int>(records.size()) || !records[static_cast<size_t>(index)]) return;
    CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance();
    if (!window) return;
    window->ClearPanelRadioBtn(m_nOpenLevel);
    window->OpenCharacteristicPopup(records[static_cast<size_t>(index)]);
    window->NextGuideControl(nullptr, false);
}

void CWndCharacteristicPanel::UpdateStatus() {
    for (CWndCharacteristicSlotPanel* slot : m_vecSlotPanel) slot->UpdateStatus();
}

void CWndCharacteristicPanel::ClearRadioBtn() {
    if (CListControl* list = GetListControl()) list->ClearSelectPanel();
}

// The slot's key leads to its level-1 record, whose required level names the row to spare when the
// other rows lose their selection. The choice is only remembered here; it is written to the
// options at the window's next UpdateStatus.
void CWndCharacteristicPanel::OnList_List(CEvent* event) {
    auto* panel = dynamic_cast<CPanelControl*>(event->GetSender());
    if (!panel) return;
    auto* slot = dynamic_cast<CWndCharacteristicSlotPanel*>(panel->GetFrameLayer());
    const PropCharacteristic* record = slot ? Record(slot->GetKey(), 1) : nullptr;
    if (record)
        if (CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance()) {
            window->ClearPanelRadioBtn(record->requiredLevel);
            window->OpenCharacteristicPopup(record);
            window->NextGuideControl(nullptr, false);
        }
    m_nSelectIndex = panel->getTag();
}

bool CWndCharacteristicPanel::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCharacteristicPanel> kTaps[] = {{kList, &CWndCharacteristicPanel::OnList_List}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- window -------------------------------------------------------------------------------------------

CWndCharacteristicInfo::~CWndCharacteristicInfo() {
    // The window may close while a page request is still unanswered, so the wait layer put up by
    // SetPage is taken down here.
    CScript::DeleteWaitLayer(CNetMsgCharacteristic::kWaitLayer);
    // The reset question is this window's: it goes with it.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey("CWndCharacteristicInfo::OnPageClear"))
        box->Delete();
    // The traits seen: their badge goes out until it is checked again.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(CCharacteristic::kNoticeType, GAME_NOTICE_CHECKED);
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndCharacteristicInfo::MakeCustomControl(CPropWndCtrl* record) {
    // Only notes where the popup belongs; no control is made. The layout counts from the top edge
    // and node positions from the bottom, hence the subtraction: in a window 720 high, a rectangle
    // with top 100 and height 500 gives y = 120.
    if (record && record->m_nId == kPopupPlace)
        m_vPopupPos = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                        static_cast<float>(record->m_rect.top) -
                                                                        static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndCharacteristicInfo::Initialize(Node* parent, unsigned long value) {
    // The base class comes first because the tab control is looked up among the controls it
    // builds. The list stays empty at this point; SetPage only asks for the page.
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pPageTab = Control<CTabControl>(kPageTabs[0]);
    if (m_pPageTab) m_pPageTab->CheckBtnState(kPageTabs[0]);
    m_nCurTabId = kPageTabs[0];
    SetPage(m_nSelectPage);
    return built;
}

// Sends the request for a page behind a dimming wait layer. Nothing is filled here: the rows are
// made by MakeList once the page is reported as built.
void CWndCharacteristicInfo::SetPage(int page) {
    CScript::MakeWaitLayer(this, CNetMsgCharacteristic::kWaitLayer, plat::core::Color4B(0, 0, 0, 100));
    CNetMsgCharacteristic::GetInstance()->SendCharacteristicInfo(page);
}

void CWndCharacteristicInfo::SetDesc() {
    for (int id : {1518, 1407, 1703}) (void)GetNodeAt(static_cast<unsigned>(id));
}

// Rebuilds all rows from the property table; the page's own state comes in as the slots look up
// their traits. The row pointers are dropped before the list is cleared, so none of them outlives
// its row in m_vecPanel.
void CWndCharacteristicInfo::MakeList() {
    auto* list = Control<CListControl>(kList);
    m_vecPanel.clear();
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    // Level-1 records grouped by their open level, each group in ascending key order.
    std::map<int, std::vector<const PropCharacteristic*>> groups;
    if (CPropCharacteristic* table = CPropCharacteristic::GetInstance())
        for (const auto& [key, levels] : table->GetMapKey())
            if (const PropCharacteristic* first = Record(key, 1)) groups[first->requiredLevel].push_back(first);
    // The map is ordered by open level, so rows run from the lowest level to the highest. Traits
    // opening at 10, 20 and 10 give two rows: two slots for 10, then one for 20.
    for (const auto& [level, records] : groups) {
        CWndCharacteristicPanel* row = CWndCharacteristicPanel::create();
        if (!row || !list->AddPanelFrameEx(row, 0, false)) continue;
        // The row is filled before it joins m_vecPanel. While it restores its selection,
        // ClearPanelRadioBtn therefore reaches only the earlier rows and removes the selections
        // they restored.
        row->Make(records);
        m_vecPanel.push_back(row);
    }
    list->UpdateList();
    UpdateLabelInfo();
    UpdatePageBtn();
    CheckClearBtn();
}

// Refreshes the rows in place after a change within the loaded page, without rebuilding the list.
// The popup reads its trait again too, so its costs and next effect match the new level.
void CWndCharacteristicInfo::UpdateStatus() {
    UpdateLabelInfo();
    UpdatePageBtn();
    // Rows are saved in list order: the last row's choice is the one kept.
    for (CWndCharacteristicPanel* row : m_vecPanel) {
        row->UpdateStatus();
        row->SaveListLastPanel();
    }
    if (CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance()) popup->UpdateStatus();
    CheckClearBtn();
}

void CWndCharacteristicInfo::UpdateLabelInfo() {
    SetControlText<CLabelControl>(kPoints, std::to_string(Traits()->GetNotUseLevelUpPoint()));
}

void CWndCharacteristicInfo::UpdatePageBtn() {
    // Earlier grey copies go first, so repeated calls do not stack them and a page that has since
    // been loaded loses its cover.
    for (int id : {kPageTabs[1], kPageTabs[2]})
        if (Node* tab = Control<Node>(id)) tab->removeChildByTag(kGreyTag);
    // The tabs past the loaded page carry a grey copy of their normal image (the loaded page's number,
    // not the opened count), laid over the image itself.
    const int page = Traits()->GetOpenPage();
    for (int p = 2; p <= 3; ++p) {
        // With page 1 loaded, tabs 2 and 3 are covered; with page 2 only tab 3, since 2 > 1 skips
        // tab 2; with page 3 neither.
        if (page > p - 1) continue;
        auto* tab = Control<CTabControl>(kPageTabs[p - 1]);
        plat::scene::MenuItemToggle* toggle = tab ? tab->GetToggle() : nullptr;
        auto* item = toggle && !toggle->getSubItems().empty()
                         ? dynamic_cast<plat::scene::MenuItemSprite*>(toggle->getSubItems()[0])
                         : nullptr;
        auto* normal = item ? dynamic_cast<plat::scene::Sprite*>(item->getNormalImage()) : nullptr;
        Node* grey = normal ? CFactoryControl::MakeSpriteGray(normal) : nullptr;
        if (!grey) continue;
        grey->setAnchorPoint(Vec2(0, 0));
        // The image sits deeper in the tab's node tree, so its lower left corner is taken through
        // world space into the tab's space. The anchor at (0, 0) makes the copy cover it exactly.
        grey->setPosition(tab->convertToNodeSpace(normal->convertToWorldSpace(Vec2(0, 0))));
        grey->setTag(kGreyTag);
        tab->addChild(grey, 0);
    }
}

void CWndCharacteristicInfo::CheckClearBtn() {
    if (auto* button = Control<CButtonControl>(kReset)) button->SetEnabled(!Traits()->IsApplyEmpty());
}

// Each row is a list with its own selection, so the window has to keep the choice single across
// rows. A touch in the level 20 row clears the rows for 10 and 30; -1 clears every row.
void CWndCharacteristicInfo::ClearPanelRadioBtn(int level) {
    for (CWndCharacteristicPanel* row : m_vecPanel)
        if (level == -1 || row->GetOpenLevel() != level) row->ClearRadioBtn();
}

// An open popup is reused and just filled with the new trait; position and drawing order are set
// only when it is created. A null record still opens it but fills nothing.
void CWndCharacteristicInfo::OpenCharacteristicPopup(const PropCharacteristic* record) {
    CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance();
    if (!popup) {
        popup = dynamic_cast<CWndCharacteristicPopup*>(CreateSubFrame("CWndCharacteristicPopup", this, false));
        if (popup) {
            popup->setPosition(m_vPopupPos);
            // Reads the position set just before, so the two calls must stay in this order.
            KeepOnScreen(popup);
            // Drawn over the character's equipment slot window beside it.
            if (const CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance())
                popup->setLocalZOrder(slots->getLocalZOrder() + 1);
        }
    }
    if (popup && record) popup->Make(record->id);
}

void CWndCharacteristicInfo::OnShortcutClick(plat::core::Ref*, int id, int) {
    // Slot touches count only while the equipment slot window is open.
    if (CWndCharacterEquipSlot::GetInstance()) CWndCharacterWindow::OpenWornItemTooltip(this, id);
}

// Takes the page number from 1 to 3, which is one more than its place in kPageTabs. A touch on the
// current tab sends no request.
void CWndCharacteristicInfo::OnTab(int tab) {
    const int id = kPageTabs[tab - 1];
    if (id == m_nCurTabId) return;
    // With one page opened, tab 2 is refused since 1 < 2. The touch has already moved the mark on
    // the tab control, so it is put back to the current tab.
    if (Traits()->GetOpenPageNum() < tab) {
        Alert(LocalText("아직 활성화 되지 않은 페이지입니다."));
        if (m_pPageTab) m_pPageTab->CheckBtnState(m_nCurTabId);
        return;
    }
    SetPage(tab);
    m_nSelectPage = tab;
    m_nCurTabId = id;
    CheckClearBtn();
}

// Only words the question; nothing is spent here. Without a player or container the ticket count
// is 0 and the ruby wording is used. The number shown comes from the page reset price, not from
// how many tickets are held.
std::string CWndCharacteristicInfo::ResetQuestion() {
    constexpr int kResetTicket = 18026;
    CUser2D* player = CUser2D::GetActiveUser();
    CContainer* container = player ? player->GetContainer() : nullptr;
    const int tickets = container ? container->SumInventoryItemNum(kResetTicket) : 0;
    const int price = CPropCharacteristic::GetInstance() ? CPropCharacteristic::GetInstance()->GetPageResetCoin() : 0;
    CPropCashItem* cash = CPropCashItem::GetInstance();
    // Tickets first; without one the reset costs rubies.
    if (tickets > 0)
        return LocalText("스탯 초기화 티켓 %d개를 소모하여 스탯을 초기화 하시겠습니까?",
                         cash ? cash->GetCashItemPrice(price, false) : 0);
    return LocalText("루비 %d개를 소비하여 스탯을 초기화 하시겠습니까?",
                     cash ? cash->GetCashItemPrice(price, true) : 0);
}

void CWndCharacteristicInfo::ResetStats() {
    // The reset ticket's hook calls this without going through the button, so the empty page is
    // tested here as well as in CheckClearBtn.
    if (Traits()->IsApplyEmpty()) return;
    CWndAlert* box = CWndAlert::OpenWindow(
        ResetQuestion(), 3,
        [](CEvent* answer) {
            // The answer comes later, so the window is looked up again instead of being captured;
            // if it has closed, nothing is sent.
            CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance();
            if (!window || !answer || answer->GetEventValue() != CWndAlert::ANSWER_YES) return;
            // Disabled until the next CheckClearBtn, so a second tap does not ask for the same
            // reset while the first is under way.
            if (auto* button = window->Control<CButtonControl>(kReset)) button->SetEnabled(false);
            CNetMsgCharacteristic::GetInstance()->SendCharacteristicPageClear(window->GetSelectPage());
        },
        300, 144, false, true, false, 0);
    // The destructor finds the question by this key and closes it with the window, so the two
    // strings must stay the same.
    if (box) box->SetKey("CWndCharacteristicInfo::OnPageClear");
}

bool CWndCharacteristicInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCharacteristicInfo> kTaps[] = {{kReset, &CWndCharacteristicInfo::ResetStats}};
    if (!event) return true;
    // The page tabs, by the page.
    const int id = event->GetControlId();
    // Tabs are handled apart from the tap table because OnTab needs the page number, which the
    // loop supplies.
    for (int tab = 1; tab <= 3; ++tab)
        if (id == kPageTabs[tab - 1]) {
            OnTab(tab);
            return true;
        }
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- popup --------------------------------------------------------------------------------------------

CWndCharacteristicPopup::~CWndCharacteristicPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndCharacteristicPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {kEffectA, kEffectB})
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            // The effects must stay silent until a level is raised, and without automatic removal
            // they remain in the popup for OnLevelUp to start each time.
            effect->Stop();
            effect->SetAutoRemove(false);
        }
    return built;
}

// Builds one text from the description and a line per effect; a null record empties the control. A
// description with two effects gives three lines, the last without a line break after it.
void CWndCharacteristicPopup::SetEffectText(int id, const PropCharacteristic* record) {
    std::string text;
    if (record) {
        if (!record->description.empty()) text = record->description + "\n";
        for (size_t i = 0; i < record->effects.size(); ++i) {
            const ItemAttrModif& modif = record->effects[i];
            text += CScript::GetAddOptionString(modif.nAttribute, modif.nValueType, static_cast<float>(modif.dValue),
                                                "", "", 0);
            if (i + 1 < record->effects.size()) text += "\n";
        }
    }
    // The same text goes to whichever kind of control the layout has under this id, a text box or
    // a plain label.
    if (auto* box = Control<CTextBox>(id))
        box->SetString(text);
    else
        SetControlText<CLabelControl>(id, text);
}

void CWndCharacteristicPopup::Make(int key) {
    // A tooltip opened from the inventory would stand over the trait.
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    auto* button = Control<CButtonControl>(kButton);
    // The popup is reused between traits, so the button may still be disabled from a trait at its
    // top level or from a tap.
    if (button) button->SetEnabled(true);
    m_nKey = key;
    std::string word;
    auto* gold = Control<CLabelControl>(kGold);
    if (const PropCharacteristic* cur = Traits()->GetElementProp(key)) {
        SetControlText<CLabelControl>(kName, cur->name);
        SetIcon(this, kIcon, cur->icon);
        SetEffectText(kEffect, cur);
        word = LocalText("레벨업");
        // The costs shown are those of the step to come. At level 3 the level 4 record gives
        // points, gold and next effect; if there is none, the costs read 0 and the button says MAX
        // and is disabled.
        if (const PropCharacteristic* next = Record(key, cur->level + 1)) {
            SetEffectText(kNextEffect, next);
            SetControlText<CLabelControl>(kPoints, NumberToComma(next->pointCost));
            if (gold) gold->SetString(NumberToComma(next->goldCost));
        } else {
            SetEffectText(kNextEffect, nullptr);
            word = LocalText("MAX");
            if (button) button->SetEnabled(false);
            SetControlText<CLabelControl>(kPoints, "0");
            if (gold) gold->SetString("0");
        }
        SetControlText<CLabelControl>(kLevel, LocalText("Lv.%d", cur->level));
        SetControlText<CLabelControl>(kCaption, LocalText("현재 효과"));
    } else {
        if (const PropCharacteristic* first = Record(key, 1)) {
            SetControlText<CLabelControl>(kName, first->name);
            SetIcon(this, kIcon, first->icon);
            // For a trait not yet activated the level-1 effect takes the place of the current one,
            // under a caption saying it applies on activation, and the next effect stays empty.
            SetEffectText(kEffect, first);
            SetEffectText(kNextEffect, nullptr);
            SetControlText<CLabelControl>(kPoints, NumberToComma(first->pointCost));
            if (gold) gold->SetString(NumberToComma(first->goldCost));
        }
        word = LocalText("활성");
        SetControlText<CLabelControl>(kLevel, LocalText("비활성화"));
        SetControlText<CLabelControl>(kCaption, LocalText("활성시 효과"));
    }
    if (button && button->GetLabel()) button->GetLabel()->setString(word);
}

void CWndCharacteristicPopup::UpdateStatus() {
    Make(m_nKey);
    if (auto* button = Control<CButtonControl>(kButton)) button->SetEnabled(true);
}

void CWndCharacteristicPopup::OnLevelUp() {
    // Runs after the window's UpdateStatus, so the popup already shows the new level when the
    // effects and the sound start.
    for (int id : {kEffectA, kEffectB})
        if (auto* effect = Control<FRKParticleNode3D>(id)) effect->Start();
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play(std::string(kLevelUpSound), 1.0f, false);
}

void CWndCharacteristicPopup::OnButton() {
    // Disabled before anything is sent, so a quick second tap cannot ask for the same step twice;
    // UpdateStatus enables it again.
    if (auto* button = Control<CButtonControl>(kButton)) button->SetEnabled(false);
    const PropCharacteristic* cur = Traits()->GetElementProp(m_nKey);
    const int page = Traits()->GetOpenPage();
    // Picks the same record whose costs Make displays: the next level, or level 1 for a trait not
    // yet activated. At the top level there is none and nothing is sent.
    const PropCharacteristic* step = cur ? Record(m_nKey, cur->level + 1) : Record(m_nKey, 1);
    if (!step) return;
    CUser2D* user = CUser2D::GetActiveUser();
    // Level, points and gold are checked in this order, and the first one lacking gives its
    // message and ends the attempt. Nothing is deducted here.
    if (!user || user->GetLevel() < step->requiredLevel) {
        Alert(LocalText("레벨이 부족합니다."));
        return;
    }
    if (Traits()->GetNotUseLevelUpPoint() < static_cast<long long>(step->pointCost)) {
        Alert(LocalText("스탯 포인트가 부족합니다."));
        return;
    }
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(static_cast<int>(step->goldCost), false)) {
        Alert(LocalText("골드가 부족합니다."));
        return;
    }
    // Activation and raising are separate messages; both name the loaded page and the trait's key,
    // and neither carries the level wanted.
    if (cur)
        CNetMsgCharacteristic::GetInstance()->SendCharacteristicLevelup(page, m_nKey);
    else
        CNetMsgCharacteristic::GetInstance()->SendCharacteristicActivationOpen(page, m_nKey);
}

void CWndCharacteristicPopup::OnTouchClose(plat::core::Ref* sender) {
    // No slot may look selected once the popup is gone, so all rows are cleared before it closes.
    if (CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance()) window->ClearPanelRadioBtn(-1);
    CFrameLayer::OnTouchClose(sender);
}

bool CWndCharacteristicPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCharacteristicPopup> kTaps[] = {{kButton, &CWndCharacteristicPopup::OnButton}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallTraitWindows() {
    // The traits answers reach the open window once the model holds them.
    CNetMsgCharacteristic::SetWindowHook([](CNetMsgCharacteristic::EWindowChange change) {
        // Looked up at each answer, since the window may have closed after its request went out;
        // the change is then not shown.
        CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance();
        if (!window) return;
        // A newly built page needs its rows made afresh, while the changes further down only
        // refresh the rows that exist.
        if (change == CNetMsgCharacteristic::kPageBuilt) {
            window->MakeList();
            window->FirstPanel();
            return;
        }
        if (change == CNetMsgCharacteristic::kPageApplied) {
            window->OnCharacteristicPageApply();
            return;
        }
        // The refresh comes before the level-up effect, which plays only for kLevelRaised and only
        // while the popup is open.
        window->UpdateStatus();
        if (change == CNetMsgCharacteristic::kLevelRaised)
            if (CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance()) popup->OnLevelUp();
    });
    // The inventory hands the open window its slot touches.
    CItemWindowHooks::Get().pfnTraitsWindow = []() -> CFrameLayer* { return CWndCharacteristicInfo::GetInstance(); };
    // The stat reset ticket's use starts the open page's reset.
    CItemWindowHooks::Get().pfnResetStats = [] {
        // With the trait window closed the ticket's use does nothing here; with it open the player
        // still has to answer the question.
        if (CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance()) window->ResetStats();
    };
    INSTALL_FRAME_WINDOW(CWndCharacteristicSlotPanel, CWndCharacteristicSlotPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndCharacteristicPanel, CWndCharacteristicPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndCharacteristicInfo, CWndCharacteristicInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndCharacteristicPopup, CWndCharacteristicPopup::kFrameId);
}
