/*
 * Runs the pet window, its quick popup, the panel of summed collection bonuses and the popup that
 * shows a synthesis result. The pet window hosts two tab pages and reaches them through their
 * GetInstance, so its update calls do nothing for a page that is not there. Its combo box sets a
 * filter that is stored in the window before the collection page rebuilds its list. Helpers such
 * as MakeFilterCombo, BuildQuickPopup and AddOptionToSum take the window, ids or data as arguments
 * and keep no state of their own. InstallPetWindows registers the classes and ties the gold and
 * ruby displays to the wallet.
 */
#include "growth/PetWindows.h"

#include <algorithm>
#include <cstdio>

#include "controls/TabControl.h"
#include "controls/TextBox.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropPet.h"
#include "features/PropTransform.h"
#include "growth/CardPagesImpl.h"
#include "growth/GrowthHooks.h"
#include "growth/PetCard.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "maps/ValueControls.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "shell/SystemNotice.h"
#include "ui/ActionFactory.h"
#include "ui/ButtonControl.h"
#include "ui/ComboControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"
#include "world/Zone2D.h"

using plat::core::Vec2;
using plat::scene::Node;

// The destructors of these six classes clear m_pInstance only when it points at the object being
// destroyed. If a newer instance has already taken the pointer, the end of the older one must not
// wipe it.
FRAME_INSTANCE_IMPLEMENT(CWndPetWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndPetQuickPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabPetQuickPopupGrade, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabPetQuickPopupList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndPetCollectionOption, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSynthesisResultPopup, CFrameLayer)

namespace {

Vec2 PlaceOf(CFrameLayer* window, CPropWndCtrl* record) {
    return window->GetControlPos(record);
}

} // namespace

// ---- the pet window ----------------------------------------------------------------------------------

CWndPetWindow::CWndPetWindow() {
    // The zone stays hidden for as long as a pet window object exists; the destructor shows it
    // again. Both ends allow for a missing root layer.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndPetWindow::~CWndPetWindow() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Remembers where the tab pages belong. It returns null for every record, as no control is made
// here; the position is all that is taken.
Node* CWndPetWindow::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kTabPlace) m_ptTabPos = PlaceOf(this, record);
    return nullptr;
}

// The base call comes first because the rest looks up controls by id and uses m_ptTabPos, which
// MakeCustomControl fills from the layout. Missing tab controls are tolerated one by one, and the
// result is that of the base call alone.
bool CWndPetWindow::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    auto* pets = Control<CTabControl>(kTabPets);
    auto* collections = Control<CTabControl>(kTabCollections);
    // Both tab controls stand at order 4, one below the filter combo, which MakeFilterCombo adds
    // at 5 so that its opened list is drawn over them.
    for (CTabControl* tab : {pets, collections})
        if (tab) tab->setLocalZOrder(4);
    SetBaseTabControl(pets);
    if (pets) pets->SetClassName("CTabPetList", this, m_ptTabPos, true, nullptr);
    if (collections) collections->SetClassName("CTabPetCollection", this, m_ptTabPos, true, nullptr);
    SelectTab(kTabPets);
    MakeComboBoxGrade();
    // The window opens on the pets tab, where the collection filter has no use; OnTab_Tab2 shows
    // the combo and OnTab_Tab1 hides it again.
    if (m_pComboGrade) m_pComboGrade->setVisible(false);
    UpdateGoldCash();
    return built;
}

// Safe to repeat, since an earlier combo is taken off the window first. The order of the texts
// matters: the chosen index goes unchanged into SetCollectionFilter, so 0 is all, 1 the activated
// and 2 the not activated collections. The member is null when no combo could be made, hence the
// checks wherever it is used.
void CWndPetWindow::MakeComboBoxGrade() {
    if (m_pComboGrade) m_pComboGrade->removeFromParentAndCleanup(true);
    m_pComboGrade = MakeFilterCombo(this, kComboPlace, kCombo,
                                    {LocalText("전체 보기"), LocalText("활성화 보기"), LocalText("비활성화 보기")},
                                    [this](CEvent* event) { OnComboBoxLinstner(event); });
}

// Builds a combo box where the layout has a placeholder control, which is hidden and only lends
// its position and size. Without a placeholder the combo stands at (0, 0). The entries are
// numbered from 0 in the order of the texts, and the first is selected at the end. Returns null
// when the combo could not be made; otherwise the window holds it as a child.
CComboControl* MakeFilterCombo(CFrameLayer* window, int placeId, int comboId, const std::vector<std::string>& texts,
                               const std::function<void(CEvent*)>& listener) {
    Node* place = window->Control<Node>(placeId);
    if (place) place->setVisible(false);
    const Vec2 at = place ? place->getPosition() : Vec2(0, 0);
    plat::core::Size size = place ? place->getContentSize() : plat::core::Size(200, 40);
    // A place without a picture of its own has no size: the layout's rectangle gives it, so that the
    // arrow's touch area is not grown to less than nothing (the list could not be opened then).
    if (size.width <= 0 || size.height <= 0)
        if (const CPropWndCtrl* record = window->GetPropWndCtrlAt(placeId))
            size = plat::core::Size(static_cast<float>(record->m_rect.Width()),
                                    static_cast<float>(record->m_rect.Height()));
    // Last resort when neither the placeholder nor its layout record gives a usable size, so the
    // width used below is above zero.
    if (size.width <= 0 || size.height <= 0) size = plat::core::Size(200, 40);
    CComboControl* combo =
        CFactoryControl::MakeComboControl(window, "", "ui_backback_01.png", at, comboId, size, nullptr, Vec2(0, 0), 0);
    if (!combo) return nullptr;
    window->addChild(combo, 5);
    std::vector<CComboBoxInfo> entries;
    for (size_t i = 0; i < texts.size(); ++i) entries.emplace_back(static_cast<int>(i), texts[i]);
    combo->SetComboTextEx(entries);
    combo->SetFontSize(20);
    combo->SetComboListEx();
    // The first amount follows the combo's width: at the default width of 200 it is 200 - 30 =
    // 170, while a width of 0 would have given -30.
    combo->GrowTouchRectWithRect(static_cast<int>(size.width - 30), 15, 10, 15);
    combo->SetEventTarget(listener);
    combo->SetSelectWithIndexEx(0);
    return combo;
}

void CWndPetWindow::OnButton_Shop() {
    OpenPetShop(0);
}

void CWndPetWindow::OnButton_Gold() {
    OpenPetShop(1);
}

void CWndPetWindow::OnButton_Ruby() {
    OpenPetShop(2);
}

// Shop, gold and ruby open the pet shop with 0, 1 and 2; the two tab ids go to the tab handlers.
// The event counts as handled even when no row of the table matches.
bool CWndPetWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndPetWindow> kTaps[] = {
        {kShop, &CWndPetWindow::OnButton_Shop},        {kGold, &CWndPetWindow::OnButton_Gold},
        {kRuby, &CWndPetWindow::OnButton_Ruby},        {kTabPets, &CWndPetWindow::OnTab_Tab1},
        {kTabCollections, &CWndPetWindow::OnTab_Tab2},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndPetWindow::OnCommand(plat::core::Ref* sender) {
    // The command may close this window (its close button): it lives until the popup is settled.
    retain();
    CFrameLayer::OnCommand(sender);
    if (m_pComboGrade) {
        // A command from anything but the combo's own button closes an open popup menu. For the
        // button itself the base call has already run, so the list's visibility tested next is the
        // state after the tap.
        if (sender != m_pComboGrade->GetComboBtn())
            CFrameLayer::ClosePopupMenu();
        else if (m_pComboGrade->IsVisibleComboList())
            ApplyPopupMenu(0);
    }
    // May destroy the window, so no member can be touched after this line.
    release();
}

void CWndPetWindow::OnClosePopupMenu() {
    if (m_pComboGrade) m_pComboGrade->CloseComboList();
}

void CWndPetWindow::OnTab_Tab1(CEvent*) {
    if (m_pComboGrade) m_pComboGrade->setVisible(false);
}

// Entering the collections tab starts over from the unfiltered list. The combo's selection and
// m_nCollectionFilter are both put back to 0 so that the text shown and the list agree, and the
// filter is set before the page rebuilds its list.
void CWndPetWindow::OnTab_Tab2(CEvent*) {
    if (m_pComboGrade) {
        m_pComboGrade->setVisible(true);
        m_pComboGrade->SetSelectWithIndexEx(0);
    }
    m_nCollectionFilter = 0;
    if (CTabPetCollection* tab = CTabPetCollection::GetInstance()) tab->MakeCollectionList();
}

// The filter is stored even when the collection page does not exist; only the rebuilding of the
// list is skipped then.
void CWndPetWindow::SetCollectionFilter(int filter) {
    m_nCollectionFilter = filter;
    if (CTabPetCollection* tab = CTabPetCollection::GetInstance()) tab->MakeCollectionList();
}

void CWndPetWindow::OnComboBoxLinstner(CEvent*) {
    if (m_pComboGrade) SetCollectionFilter(m_pComboGrade->GetCurSelectIndex());
}

void CWndPetWindow::UpdateGoldCash() {
    for (int id : {kGoldShow, kRubyShow})
        if (auto* display = Control<CGoldControl>(id)) display->Update(0);
}

// Refreshes both pages while keeping the grade filter and the page number the player is on. Each
// page is skipped when it has no instance.
void CWndPetWindow::UpdateList() {
    if (CTabPetList* list = CTabPetList::GetInstance()) {
        list->SetList(list->GetGradeFilter());
        list->InitTabChange();
        // The page was drawn with the synthesis slots the reset has just emptied: its cards would keep
        // the copies those slots took. Drawn again from the empty slots.
        list->SetListPage(list->GetCurPage());
    }
    if (CTabPetCollection* collection = CTabPetCollection::GetInstance()) collection->UpdateCollectionList();
}

// Brings the pet list to its quick-slot page from outside. The sub-tab is set before the list is
// filled, because which pets belong in it depends on the sub-tab as well as on the grade (see
// PetListOrder).
void CWndPetWindow::SetQuick() {
    CTabPetList* list = CTabPetList::GetInstance();
    if (!list) return;
    list->SelectTab(CTabPetList::kTabQuick);
    list->SetSubTab(CTabPetList::kSubQuick);
    list->SetList(list->GetGradeFilter());
    list->InitTabChange();
}

// ---- the quick popup ---------------------------------------------------------------------------------

template <> PropPet* PetCards::Find(int petId) {
    CPropPet* table = CPropPet::GetInstance();
    return table ? table->GetPetData(petId) : nullptr;
}

template <> std::vector<int> PetCards::QuickSlots() {
    return CPetManager::GetInstance()->GetPetQuickList();
}

// The quick popup offers the same pets in the same order as the quick-slot page, as both use
// kSubQuick; pets not owned are therefore left out. Without a pet table the result is empty.
template <> std::vector<PropPet*> PetCards::GradeCards(int grade) {
    CPropPet* table = CPropPet::GetInstance();
    return PetListOrder(table ? table->GetPetList() : std::vector<PropPet*>{}, grade, CTabPetList::kSubQuick);
}

template <> void PetCards::ShowRefusal() {
    ShowSystemNotice(LocalText("현재 위치에선 사용할 수 없습니다."), plat::core::Color3B(255, 255, 128), 0,
                     plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// The PetCards specialisations stand above these instantiations because the language wants a
// specialisation declared before the first use that would instantiate the general member.
template class TCardQuickPopup<PetCards>;
template class TQuickPopupGrade<PetCards>;
template class TQuickPopupList<PetCards>;

CWndPetQuickPopup::~CWndPetQuickPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CTabPetQuickPopupGrade::~CTabPetQuickPopupGrade() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CTabPetQuickPopupList::~CTabPetQuickPopupList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Lays out a quick popup from its ids and page class names, so it depends on no particular card
// kind. The grade page comes in through its tab control, while the list page is created directly
// as a sub-frame; both are placed at listPos. The back control starts hidden.
void BuildQuickPopup(CFrameLayer* popup, const Vec2& listPos, const char* gradePage, const char* listPage, int quickTab,
                     int gradeTab, int back) {
    auto* quick = popup->Control<CTabControl>(quickTab);
    auto* grade = popup->Control<CTabControl>(gradeTab);
    popup->SetBaseTabControl(quick);
    if (quick) quick->SetClassName("", popup, listPos, true, nullptr);
    if (grade) grade->SetClassName(gradePage, popup, listPos, true, nullptr);
    popup->SelectTab(quickTab);
    if (CFrameLayer* list = CFrameLayer::CreateSubFrame(listPage, popup, true)) list->setPosition(listPos);
    popup->ShowControl(back, false);
    // Only the height comes from the usual placement: x is replaced, so the popup stands 20 to the
    // right of the left edge whatever its width.
    Vec2 at = g_uiResolution.GetUIPosition(popup->getContentSize());
    at.x = static_cast<float>(g_uiResolution.GetLeft()) + 20;
    popup->setPosition(at);
}

// Puts one card on each of count buttons with consecutive ids starting at firstButton. The result
// has exactly count entries, so index i belongs to button firstButton + i; an entry is null when
// its card could not be made or its button is missing. prepare is called without a check and must
// not be null.
std::vector<CFrameLayer*> MakeQuickPopupCards(CFrameLayer* page, const char* cardClass, int firstButton, int count,
                                              void (*prepare)(CFrameLayer* card)) {
    std::vector<CFrameLayer*> cards(static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        Node* button = page->Control<Node>(firstButton + i);
        CFrameLayer* card = CFrameLayer::CreateSubFrame(cardClass, nullptr, true);
        if (!card) continue;
        prepare(card);
        if (button) {
            button->addChild(card, -1);
            button->setVisible(false);
            // The card replaces the button's own picture, so the menu item is made fully
            // transparent and is not hidden, which leaves it in place under the card.
            if (auto* control = dynamic_cast<CButtonControl*>(button))
                if (Node* item = control->GetMenuItem()) item->setOpacity(0);
            cards[static_cast<size_t>(i)] = card;
        }
        // Made without a parent window: the button holds it now, not the creation's reference.
        card->release();
    }
    return cards;
}

// Pages count from 1 and stop at both ends without wrapping: with 3 pages, next leads from 2 to 3
// and then stays at 3, and prev stays at 1. True means the id was one of the two arrows, even if
// the page did not move, so the caller can tell it from a tap on something else.
bool StepQuickPopupPage(int id, int prev, int next, int& page, int pages) {
    if (id == prev) {
        if (page > 1) --page;
        return true;
    }
    if (id == next) {
        if (page < pages) ++page;
        return true;
    }
    return false;
}

void ShowQuickPopupPage(CFrameLayer* popup, int back, CFrameLayer* shown, CFrameLayer* hidden) {
    if (shown) shown->setVisible(true);
    if (hidden) hidden->setVisible(false);
    popup->ShowControl(back, false);
}

// ---- the collection options --------------------------------------------------------------------------

CWndPetCollectionOption::~CWndPetCollectionOption() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndPetCollectionOption::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    SetOptionData();
    return built;
}

// Recomputes the whole sum from the player's active collections, so it can be called again after a
// change without counting anything twice. A collection id the table does not know is skipped. With
// nothing active the text box is set to an empty text.
void CWndPetCollectionOption::SetOptionData() {
    m_vecOptionSum.clear();
    CPropPet* table = CPropPet::GetInstance();
    for (const UserPetCollection* state : CPetManager::GetInstance()->GetUserPetCollectionList()) {
        if (!state->m_bActive) continue;
        const PropPetCollection* collection = table ? table->GetPetCollectionData(state->m_nCollectionId) : nullptr;
        if (!collection) continue;
        for (const ItemAttrModif& option : collection->bonuses) AddOptionToSum(m_vecOptionSum, option);
    }
    if (auto* box = Control<CTextBox>(kText)) box->SetString(OptionSumText(m_vecOptionSum));
}

// Entries are matched by nAttribute alone, and the value type stays that of the first one added.
// Bonuses of 5 and 3 on one attribute become a single entry of 8; a new attribute goes to the end,
// so the sum keeps the order of first appearance. The search is linear over the entries.
void AddOptionToSum(std::vector<ItemAttrModif>& sum, const ItemAttrModif& option) {
    auto same = std::find_if(sum.begin(), sum.end(),
                             [&](const ItemAttrModif& each) { return each.nAttribute == option.nAttribute; });
    if (same != sum.end())
        same->dValue += option.dValue;
    else
        sum.push_back(option);
}

std::string OptionSumText(const std::vector<ItemAttrModif>& sum) {
    std::string text;
    for (const ItemAttrModif& option : sum) {
        // The break goes in front of every line but the first, so the text has no empty line at
        // its end.
        if (!text.empty()) text += "\n";
        text += CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), "",
                                            "", 0);
    }
    return text;
}

// ---- the synthesis result popup ----------------------------------------------------------------------

CWndSynthesisResultPopup::CWndSynthesisResultPopup() {
    CTransForm::GetInstance()->SetShowRedrawBtn(false);
}

CWndSynthesisResultPopup::~CWndSynthesisResultPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndSynthesisResultPopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kCardPlace) m_ptCardPos = PlaceOf(this, record);
    return nullptr;
}

bool CWndSynthesisResultPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    static constexpr int kEffects[] = {1156, 1152, 1139};
    for (int id : kEffects)
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            // Stopped now for the delayed start below, and kept from removing themselves so that
            // the controls can still be found by id when that start comes.
            effect->Stop();
            effect->SetAutoRemove(false);
        }
    // The effects start a moment after the popup shows.
    auto start = plat::scene::CallFunc::create([this]() {
        for (int id : kEffects)
            if (auto* effect = Control<FRKParticleNode3D>(id)) effect->Start();
    });
    if (start) runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(0.05f), start, nullptr));
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayWithFileName("snd_reward.mp3", 1.0f, false);
    ApplyPopupMenu(0);
    ShowControl(kRedraw, false);
    return built;
}

// Kind 1 shows the id as a pet card, any other kind as a transform card. Call it after the layout
// is built, since the card is placed at m_ptCardPos, which MakeCustomControl fills. An id without
// a table entry reaches the card as null data. m_pLastCard changes only when a card was made, but
// the banner is set in either case.
void CWndSynthesisResultPopup::SetRewardData(int kind, int id, bool banner) {
    if (kind == 1) {
        auto* card = dynamic_cast<CPanelPetCard*>(CFrameLayer::CreateSubFrame("CPanelPetCard", this, true));
        if (card) {
            card->setPosition(m_ptCardPos);
            CPropPet* table = CPropPet::GetInstance();
            card->SetData(table ? table->GetPetData(id) : nullptr, CPanelPetCard::kModeList);
            card->SetViewMode();
            m_pLastCard = card;
        }
    } else if (auto* card =
                   dynamic_cast<CPanelTransformCard*>(CFrameLayer::CreateSubFrame("CPanelTransformCard", this, true))) {
        card->setPosition(m_ptCardPos);
        CPropTransform* table = CPropTransform::GetInstance();
        card->SetData(table ? table->GetAt(id) : nullptr, CPanelTransformCard::kModeResult);
        card->SetViewMode();
        m_pLastCard = card;
    }
    ShowControl(kBanner, banner);
}

// Initialize hides the redraw button, so this has to be called after it to have an effect.
void CWndSynthesisResultPopup::ShowRedrawBtn() {
    ShowControl(kRedraw, true);
}

void CWndSynthesisResultPopup::OnButton_Redraw() {
    CFrameLayer::OpenUIFrame("CWndTransformRedrawingWindow", 0, true, true);
}

// The tap is dispatched before the popup closes, so a touch on the redraw button opens the
// redrawing window first. Delete comes last, and no member is used after it.
bool CWndSynthesisResultPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndSynthesisResultPopup> kTaps[] = {{kRedraw, &CWndSynthesisResultPopup::OnButton_Redraw}};
    DispatchTap(this, event, kTaps);
    // Any touch closes the popup.
    Delete();
    return true;
}

// ---- Installed by the floor list.
void InstallPetWindows() {
    // The window's gold and ruby displays follow the wallet while it is open.
    CWallet::SetRefresh(CWallet::kViewPet, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The window is looked up at each wallet change and not captured, so the callback can stay
        // installed while no window is open.
        if (CWndPetWindow* window = CWndPetWindow::GetInstance()) window->UpdateGoldCash();
    });
    INSTALL_FRAME_WINDOW(CWndPetWindow, CWndPetWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndPetQuickPopup, CWndPetQuickPopup::kFrameId);
    // The two popup pages are registered by class and without a frame id; BuildQuickPopup receives
    // its pages as class names.
    INSTALL_RTTI_CLASS(CTabPetQuickPopupGrade);
    INSTALL_RTTI_CLASS(CTabPetQuickPopupList);
    INSTALL_FRAME_WINDOW(CWndPetCollectionOption, CWndPetCollectionOption::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSynthesisResultPopup, CWndSynthesisResultPopup::kFrameId);
}
