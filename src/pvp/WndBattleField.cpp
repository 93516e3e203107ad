/*
 * Shows the battlefield lobby with its information, ranking and shop pages, and the purchase
 * window of the shop. The lobby gives each tab the class name of its page, and the install
 * function registers those classes. The information and ranking pages send their requests on
 * opening and draw what g_BattleFieldManager holds. In the shop, a press on a row's buy button
 * reaches the page through the list, the page opens the purchase window, and that window sends the
 * order.
 */
#include "pvp/WndBattleField.h"

#include <algorithm>
#include <limits>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/RadioControl.h"
#include "controls/ScrollMenu.h"
#include "controls/TabControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropBattleField.h"
#include "features/PropBattleFieldShop.h"
#include "features/PropWeekEvent.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/NetMsgBattleField.h"
#include "shell/SystemNotice.h"
#include "social/Party.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleField, CFrameLayer)
int CWndBattleField::GetFrameId() const {
    // InstallWndBattleField registers the window under this same number, so the two must be
    // changed together.
    return 1017;
}

FRAME_INSTANCE_IMPLEMENT(CTabBattleFieldInfo, CFrameLayer)
int CTabBattleFieldInfo::GetFrameId() const {
    return 1026;
}

namespace {
// Without the week event table the battlefield counts as closed, which disables the apply button
// and turns a press on it into a notice.
bool BattleFieldOpenNow() {
    const CPropWeekEvent* events = CPropWeekEvent::GetInstance();
    return events && events->CheckUseTime(2, 0);
}
} // namespace

// ---- The lobby ----------------------------------------------------------------------------------------

CWndBattleField::CWndBattleField() {
    // The zone stays hidden for as long as this window exists; the destructor shows it again.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndBattleField::~CWndBattleField() {
    ClearInstance();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
}

// Returns null for every record, so this class supplies no control of its own. The record
// kPagePlace only gives the position that Initialize hands to the tabs.
plat::scene::Node* CWndBattleField::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPagePlace) m_pagePos = GetControlPos(record);
    return nullptr;
}

bool CWndBattleField::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    const std::pair<int, const char*> pages[] = {
        {kTabInfo, "CTabBattleFieldInfo"}, {kTabRanking, "CTabBattleFieldRanking"}, {kTabShop, "CTabBattleFieldShop"}};
    for (const auto& [id, page] : pages)
        if (auto* tab = Control<CTabControl>(id)) tab->SetClassName(page, this, m_pagePos, true, nullptr);
    // Without a wallet the label keeps the text it had.
    if (auto* medals = Control<CLabelControl>(kLabelMedals))
        if (CWallet* wallet = CWallet::GetInstance()) medals->SetString("x " + wallet->GetTierValueString());
    if (auto* first = Control<CTabControl>(kTabInfo)) {
        // The information page is the one shown first. Its tab is checked before the page is asked
        // for, and m_nTab and m_pPage are set together so that they name the same page.
        first->CheckBtnState(kTabInfo);
        m_nTab = kTabInfo;
        m_pPage = first->GetFrameLayer();
    }
    return true;
}

void CWndBattleField::OnButtonClick(plat::core::Ref* sender, int id) {
    // The tab buttons switch pages by themselves; help does nothing.
    if (id == 1043 || id == kTabInfo || id == kTabRanking || id == kTabShop) return;
    CFrameLayer::OnButtonClick(sender, id);
}

// ---- The information page ---------------------------------------------------------------------------

CTabBattleFieldInfo::~CTabBattleFieldInfo() {
    ClearInstance();
}

bool CTabBattleFieldInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    if (auto* tab = Control<CRadioControl>(kTab)) tab->SetCheckWithCtrlTag(kTab, true);
    // SetInfo puts a standing text into the waiting label. SetWaitCountInfo replaces it with a
    // number once a count is handed over and the player has applied.
    CNetMsgBattleField::GetInstance()->SendBattleFieldWaitCountUpdate();
    SetInfo();
    return true;
}

// The key is the Korean text itself, which LocalText looks up. A missing button or label is passed
// over.
void CTabBattleFieldInfo::SetCaption(const char* key) {
    if (auto* button = Control<CButtonControl>(kBtnApply))
        if (CLabel* caption = button->GetLabel()) caption->setString(LocalText(key));
}

void CTabBattleFieldInfo::SetBtnEnable(bool enable) {
    if (auto* button = Control<CButtonControl>(kBtnApply)) button->SetEnabled(enable);
}

void CTabBattleFieldInfo::SetInfo() {
    const CPropBattleField* table = CPropBattleField::GetInstance();
    const PropBattleField* field = table ? table->GetPropSmallBattleField() : nullptr;
    // Stands in when the table or its record is missing, so the labels show the default values of
    // the record instead of reading through null.
    const PropBattleField none;
    const PropBattleField& record = field ? *field : none;
    SetControlText<CLabelControl>(kLabelZero, "0");
    SetControlText<CLabelControl>(kLabelFifth, std::to_string(record.capacity));
    // Number and unit are joined as text: a head count of 10 reads "10명".
    SetControlText<CLabelControl>(kLabelPlayers, std::to_string(record.headCount) + LocalText("명"));
    SetControlText<CLabelControl>(kLabelMinutes, std::to_string(record.duration) + LocalText("분"));
    SetControlText<CLabelControl>(kLabelWaiting, LocalText("신청대기중"));
    // Writes only what differs from a fresh page: with the battlefield open, no application and no
    // re-entry, caption and button stay as they were. A possible re-entry comes before all else
    // and enables the button even while the battlefield is closed.
    if (g_BattleFieldManager.GetReEnter() < 1) {
        if (g_BattleFieldManager.IsApply()) SetCaption("신청취소");
        if (!BattleFieldOpenNow()) SetBtnEnable(false);
    } else {
        SetBtnEnable(true);
        SetCaption("재입장");
    }
}

void CTabBattleFieldInfo::UpdateStatus() {
    // Starts from the plain caption, since an earlier state may have left the cancel or re-entry
    // text on the button. The cases below then replace it where needed.
    SetCaption("전장신청");
    if (g_BattleFieldManager.GetReEnter() >= 1) {
        SetBtnEnable(true);
        SetCaption("재입장");
        return;
    }
    if (g_BattleFieldManager.IsApply())
        SetCaption("신청취소");
    else
        SetBtnEnable(true);
    // Comes last so that it overrides the enabling above: while closed, the button is off whether
    // or not the player has applied. Re-entry has already returned and is not affected.
    if (!BattleFieldOpenNow()) SetBtnEnable(false);
}

// The count is shown only while the player has applied: 12 reads "12명". Otherwise the standing
// text is written and the count is ignored.
void CTabBattleFieldInfo::SetWaitCountInfo(int count) {
    SetControlText<CLabelControl>(kLabelWaiting, g_BattleFieldManager.IsApply()
                                                     ? std::to_string(count) + LocalText("명")
                                                     : LocalText("신청대기중"));
}

void CTabBattleFieldInfo::OnButtonClick(plat::core::Ref* sender, int id) {
    static const TapRow<CTabBattleFieldInfo> kTaps[] = {
        {kBtnChatOption, &CTabBattleFieldInfo::OnButton_ChatOption},
        {kBtnApply, &CTabBattleFieldInfo::OnButton_Apply},
    };
    // An id found in the table is finished here. Besides these, only the tab's own press is held
    // back from the base class.
    if (DispatchTap(this, id, kTaps)) return;
    // The tab's press is the tab's own.
    if (id == kTab) return;
    CFrameLayer::OnButtonClick(sender, id);
}

void CTabBattleFieldInfo::OnButton_ChatOption() {
    OPEN_UIFRAME("CWndBattleFieldChatOption", 0, true, true);
}

void CTabBattleFieldInfo::OnButton_Apply() {
    CParty* party = CParty::GetInstance();
    // Both checks come before the three cases below, so being in a party or outside the opening
    // time stops a cancel as well as an application.
    if (party && party->m_idParty != 0) {
        CWndAlert::OpenWindow(LocalText("파티상태에서는 전장 신청을 할 수 없습니다."), 1, nullptr);
        return;
    }
    if (!BattleFieldOpenNow()) {
        ShowSystemNotice(LocalText("전장이 오픈되지 않았습니다."), plat::core::Color3B(255, 255, 128), 6,
                         plat::core::Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    CNetMsgBattleField* net = CNetMsgBattleField::GetInstance();
    // Asked before IsApply: when both hold, the press must ask to enter and not cancel. In the
    // three cases the caption changes right after sending, without waiting for an answer;
    // UpdateStatus later sets it from the manager's state.
    if (g_BattleFieldManager.GetReEnter() >= 1) {
        net->SendBattleFieldRequest(2, true);
        SetCaption("신청취소");
    } else if (g_BattleFieldManager.IsApply()) {
        net->SendBattleFieldRequest(2, false);
        SetCaption("전장신청");
    } else {
        net->SendBattleFieldRequest(2, true);
        SetCaption("신청취소");
    }
}

// ---- The weekly ranking page ------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CTabBattleFieldRanking, CFrameLayer)
int CTabBattleFieldRanking::GetFrameId() const {
    return 1031;
}

CTabBattleFieldRanking::~CTabBattleFieldRanking() {
    ClearInstance();
}

// NumberToComma takes an unsigned number, so the sign is split off first and put back in front:
// -1234 becomes "-1,234".
std::string CTabBattleFieldRanking::SignedComma(long long value) {
    const std::string digits = NumberToComma(static_cast<unsigned long long>(value < 0 ? -value : value));
    return value < 0 ? "-" + digits : digits;
}

bool CTabBattleFieldRanking::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        // Rank and change stay empty and the three results show a dash until SetMyInfo fills them.
        // Name and level are known already from the player.
        SetControlText<CLabelControl>(kRank, "");
        SetControlText<CLabelControl>(kChange, "");
        SetControlText<CLabelControl>(kName, player->GetName(false));
        SetControlText<CLabelControl>(kLevel, "Lv. " + std::to_string(player->GetLevel()));
        for (int id : {kWins, kLosses, kScore}) SetControlText<CLabelControl>(id, "-");
    }
    CNetMsgBattleField* net = CNetMsgBattleField::GetInstance();
    // Asks for the list and for the player's own standing separately; SetList and SetMyInfo draw
    // them separately too.
    net->SendBattleFieldRanking();
    net->SendBattleFieldMyRanking(0);
    return true;
}

namespace {
constexpr const char* kRankingRowImage = "battle_field/battle_field_bar.png";
} // namespace

// Builds the whole list again from the manager's ranking. Clearing first keeps a second call from
// doubling the rows.
void CTabBattleFieldRanking::SetList() {
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    int index = 0;
    for (const BattleFieldUser& row : g_BattleFieldManager.m_vecRanking) {
        CPanelControl* panel = CPanelControl::create();
        // When a row cannot be made, the rows before it stay and UpdateList still runs.
        if (!panel) break;
        panel->SetBackGround(kRankingRowImage, 0);
        // Makes one label on this row; a label that cannot be made is left out. The colour is
        // passed by pointer so that null can mean the default one.
        auto label = [panel](const std::string& text, float x, float y, float size,
                             const plat::core::Color3B* colour = nullptr) {
            if (CLabel* made = CFactoryControl::MakeLabel(text, {x, y}, 6, size, {0, 0}, false, false)) {
                if (colour) made->setColor(*colour);
                panel->AddItem(made);
            }
        };
        // Ranks 1 to 3 get a picture, so rank 2 loads "battle_field/rank_icon_02.png". Any other
        // value is written as text, so rank 1200 reads "1,200위".
        if (row.m_nRank >= 1 && row.m_nRank <= 3) {
            const std::string icon = "battle_field/rank_icon_0" + std::to_string(row.m_nRank) + ".png";
            if (plat::scene::Sprite* sprite =
                    plat::scene::Sprite::create(MakePathWithDir(PrefixPath::gui, icon).c_str())) {
                sprite->setAnchorPoint({0, 0});
                sprite->setPosition(20, 18);
                panel->AddItem(sprite);
            }
        } else {
            label(SignedComma(row.m_nRank) + LocalText("위"), 40, 32, 18);
        }
        const plat::core::Color3B gold(255, 200, 0);
        label("Lv. " + std::to_string(row.m_nLevel), 320, 48, 0);
        label(row.m_strName, 160, 48, 0);
        label(LocalText("점수 : ") + SignedComma(row.m_nScore), 450, 48, 0);
        // Each number stands 70 to the right of its caption: wins at 160 and 230, losses at 320
        // and 390. A longer translated caption would run into its number.
        label(LocalText("승리횟수 : "), 160, 20, 0, &gold);
        label(LocalText("패배횟수 : "), 320, 20, 0, &gold);
        label(SignedComma(row.m_nWin), 230, 20, 0);
        label(SignedComma(row.m_nLose), 390, 20, 0);
        panel->MakePanel(list, index, plat::core::Size(608, 90), plat::core::Vec2(0, 0));
        list->Push_Back(panel);
        // Raised only after the row is in the list, so the indices run from 0 without gaps.
        ++index;
    }
    list->UpdateList();
}

void CTabBattleFieldRanking::SetMyInfo(const BattleFieldUser& record) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // A previous rank of 0 means the player did not take part last week. Otherwise the change is
    // the old rank minus the new one: from 12 to 5 gives 7, from 5 to 12 gives -7. The subtraction
    // is done in long long so that a fall comes out negative.
    SetControlText<CLabelControl>(
        kChange, record.m_nPrevRank != 0
                     ? SignedComma(static_cast<long long>(record.m_nPrevRank) - record.m_nRank) + LocalText(" 위")
                     : LocalText("전 주 미참여"));
    SetControlText<CLabelControl>(kRank, SignedComma(record.m_nRank) + LocalText(" 위"));
    SetControlText<CLabelControl>(kName, player->GetName(false));
    SetControlText<CLabelControl>(kLevel, "Lv. " + std::to_string(player->GetLevel()));
    SetControlText<CLabelControl>(kWins, SignedComma(record.m_nWin) + LocalText(" 회"));
    SetControlText<CLabelControl>(kLosses, SignedComma(record.m_nLose) + LocalText(" 회"));
    SetControlText<CLabelControl>(kScore, SignedComma(record.m_nScore));
}

// ---- The shop's purchase question -------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldShopTrade, CFrameLayer)
int CWndBattleFieldShopTrade::GetFrameId() const {
    return 1101;
}

CWndBattleFieldShopTrade::~CWndBattleFieldShopTrade() {
    // The scheduled call holds a bare this pointer, so it must not outlive the window. The key has
    // to be the same text that CloseLater uses.
    unschedule("CWndBattleFieldShopTrade::Close");
    ClearInstance();
}

void CWndBattleFieldShopTrade::SetItem(int shopId, int itemIndex, int price, int count) {
    // The ids and the count are stored before the item is looked up. For an unknown item the
    // question and the total stay as they were.
    m_nShopId = shopId;
    m_nItemIndex = itemIndex;
    m_nCount = count;
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(itemIndex) : nullptr;
    if (!item) return;
    if (auto* question = Control<CLabelControl>(kLabelQuestion))
        question->SetString(item->GetNameString() + LocalText("을(를) 구입하시겠습니까?"));
    // Kept within an int: a price times a count past it shows the largest total.
    const long long total = static_cast<long long>(price) * count;
    // A price of 50,000 times a count of 100,000 is 5,000,000,000 and shows as 2,147,483,647; a
    // negative total shows as 0. One factor is widened before multiplying, or the product could
    // overflow before the clamp.
    m_nTotal = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    if (auto* label = Control<CLabelControl>(kLabelTotal)) label->SetNumber(m_nTotal);
}

void CWndBattleFieldShopTrade::OnButtonClick(plat::core::Ref* sender, int id) {
    static const TapRow<CWndBattleFieldShopTrade> kTaps[] = {
        {kBtnBuy, &CWndBattleFieldShopTrade::OnButton_Buy},
        {kBtnClose, &CWndBattleFieldShopTrade::CloseLater},
    };
    if (DispatchTap(this, id, kTaps)) return;
    CFrameLayer::OnButtonClick(sender, id);
}

void CWndBattleFieldShopTrade::OnButton_Buy() {
    // Only the shop id and the item index are sent; the total is for display.
    CNetMsgBattleField::GetInstance()->SendBattleFieldShopBuy(m_nShopId, m_nItemIndex);
    CloseLater();
}

// Closed from a schedule of its own, never inside the press on it.
void CWndBattleFieldShopTrade::CloseLater() {
    // Buying and closing both end here, so a further press before the window is gone must not
    // schedule the deletion again.
    if (m_bClosing) return;
    m_bClosing = true;
    scheduleOnce([this](float) { Delete(); }, 0, "CWndBattleFieldShopTrade::Close");
}

// ---- The shop page ----------------------------------------------------------------------------------

RTTI_IMPLEMENT(CPanelBattleFieldShop, CPanelControl, &CPanelBattleFieldShop::CreateObject, nullptr)

CRTTI* CPanelBattleFieldShop::CreateObject() {
    // Gives null instead of throwing when memory runs out.
    return new (std::nothrow) CPanelBattleFieldShop;
}

CPanelBattleFieldShop* CPanelBattleFieldShop::create() {
    return plat::scene::createWith<CPanelBattleFieldShop>([](CPanelBattleFieldShop* row) { return row->init(); });
}

// Defaulted here, where Item.h is included, because the unique_ptr to CItem needs the full type to
// delete it.
CPanelBattleFieldShop::~CPanelBattleFieldShop() = default;

bool CPanelBattleFieldShop::init() {
    return CPanelControl::init();
}

void CPanelBattleFieldShop::SetBackGround(const std::string& image, int) {
    // The second argument is ignored; the base class is given 0 each time.
    CPanelControl::SetBackGround(image, 0);
}

void CPanelBattleFieldShop::MakePanel(const PropBattleFieldShop& record, CListControl* list) {
    using plat::core::Size;
    using plat::core::Vec2;
    // The row owns this item, which exists only for the icon and the tooltip. A useTime of 1440
    // minutes sets its expiry 86,400 seconds ahead; an item without a period gets no expiry.
    m_pItem = std::make_unique<CItem>(record.itemIndex);
    // The good's full period from now: the tooltip shows what a bought one would keep (the item's
    // period is in minutes, the expiry in seconds of the game clock).
    if (const PropItem* prop = m_pItem->GetProp(); prop && prop->useTime > 0)
        m_pItem->SetExpireTime(static_cast<long long>(client_t()) + static_cast<long long>(prop->useTime) * 60);
    // Kept for OnControlNotify of the shop page, which reads them through the getters when the buy
    // button is pressed.
    m_nItemIndex = record.itemIndex;
    m_nShopId = record.id;
    m_nPrice = record.price;
    const int tag = static_cast<int>(m_pItem->GetId());
    const Size size(kWidth, kHeight);

    m_pList = list;
    m_pMenuItem = CFactoryControl::MakePanel(list, tag, size, Vec2(0, 0), Vec2(0, 0));
    // Without the panel item the row stays empty, yet its item and ids are already set.
    if (!m_pMenuItem) return;

    // Stay 0 when no icon can be made, so the texts then move to the left edge and do not depend
    // on the icon.
    float iconWidth = 0, iconHeight = 0;
    if (plat::scene::MenuItemImage* icon =
            CFactoryControl::MakeShortcut(list, "", "", "", Vec2(5, 5), tag, Vec2(0, 0))) {
        // Disabled so that the icon does not act as a button of its own inside the row.
        icon->setEnabled(false);
        CFactoryControl::UpdateShortcut(icon, m_pItem.get(), true, true, 1.0f, true, true, false, false, false, false);
        icon->setPosition(12, 14);
        iconWidth = icon->getContentSize().width;
        iconHeight = icon->getContentSize().height;
        addChild(icon, 1);
    }
    // The texts are placed from the icon's size. An icon of 60 by 60 gives r = 65 and h = 30, so
    // the name stands at (80, 45), the coin at x 85 and the price at x 78.
    const float r = static_cast<float>(static_cast<int>(iconWidth) + 5);
    const float h = static_cast<float>(static_cast<int>(iconHeight / 2));
    const PropItem* prop = m_pItem->GetProp();
    if (CLabel* name = CFactoryControl::MakeLabel(prop ? prop->GetNameString() : std::string(), Vec2(r + 15, h + 15), 5,
                                                  0, Size(150, 20), 0, 0, false, false))
        m_pMenuItem->addChild(name, 1);
    if (plat::scene::Sprite* line = CFactoryControl::MakeSprite(
            MakePathWithDir(PrefixPath::gui, "ui_npc_shop_list_sort_line.png"), Vec2(0, 0), Vec2(0, 0))) {
        line->setScaleX(1.115f);
        m_pMenuItem->addChild(line, 1);
    }
    if (plat::scene::Sprite* coin = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "icon_order.png"),
                                                                Vec2(r + 20, 12), Vec2(0, 0))) {
        coin->setScale(0.8f);
        coin->setTag(tag);
        m_pMenuItem->addChild(coin, 1);
    }
    // A negative price is shown as 0, since casting it to unsigned would print a huge number.
    // m_nPrice keeps the value from the table.
    const std::string price = NumberToComma(static_cast<unsigned long long>(std::max(0, record.price)));
    if (CLabel* label = CFactoryControl::MakeLabel(price, Vec2(r + 13, 13), 5, 0, Size(100, 20), 1, 1, false, false))
        m_pMenuItem->addChild(label, 1);

    // The row and its buy button go into one menu, so that both can be pressed. If the button
    // cannot be made, the row is the only entry.
    std::vector<plat::scene::MenuItem*> items = {m_pMenuItem};
    m_pBuy = CFactoryControl::MakeStyleButton(list, MakePathWithDir(PrefixPath::gui, "butt_basic0_00.png"),
                                              Vec2(205, 15), Size(70, 48), 2, 3, tag, Vec2(0, 0));
    if (m_pBuy) {
        // The press is passed on to the list and not handled by the row. The callback keeps a bare
        // pointer, so the list must live at least as long as the button.
        m_pBuy->setCallback([list](plat::core::Ref* sender) {
            if (list) list->OnPanelSub(sender);
        });
        if (CLabel* caption =
                CFactoryControl::MakeLabel(LocalText("구매"), Vec2(-15, 14), 5, 0, Size(100, 20), 1, 1, false, false))
            m_pBuy->addChild(caption, 1);
        items.push_back(m_pBuy);
    }
    m_pMenu = CScrollMenu::createWithArray(items);
    if (!m_pMenu) return;
    m_pMenu->setPosition(Vec2(0, 0));
    m_pMenu->setAnchorPoint(Vec2(0, 0));
    m_pMenu->setContentSize(size);
    m_pMenu->setTag(tag);
    // The row takes the same size and tag as the menu it holds.
    setContentSize(size);
    setTag(tag);
    addChild(m_pMenu);
}

FRAME_INSTANCE_IMPLEMENT(CTabBattleFieldShop, CFrameLayer)
int CTabBattleFieldShop::GetFrameId() const {
    return 1050;
}

CTabBattleFieldShop::~CTabBattleFieldShop() {
    ClearInstance();
}

bool CTabBattleFieldShop::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Must be set before SetInventory, which does nothing without the grid.
    m_pGrid = Control<CInventoryControl>(kGrid);
    SetProduct();
    SetInventory();
    return true;
}

void CTabBattleFieldShop::SetProduct() {
    auto* list = Control<CListControl>(kList);
    const CPropBattleFieldShop* table = CPropBattleFieldShop::GetInstance();
    if (!list) return;
    // The list is emptied before the table is used, so a missing table leaves an empty list and
    // not the old rows.
    list->ClearList();
    list->MakeScroll();
    if (table)
        for (const PropBattleFieldShop& record : table->GetPropSmallBattleFieldShop()) {
            // An item index of 0 marks a record without a good, which gets no row.
            if (record.itemIndex == 0) continue;
            CPanelBattleFieldShop* row = CPanelBattleFieldShop::create();
            if (!row) break;
            // The row is filled before it is pushed, so that the list receives it with its size
            // and tag set.
            row->MakePanel(record, list);
            list->Push_Back(row);
        }
    list->UpdateList();
}

void CTabBattleFieldShop::SetInventory() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!m_pGrid || !player) return;
    // The slots are made first, then tied to the player's inventory and its container id, and only
    // then filled. Later changes go through UpdateInventory, which refreshes this grid without
    // building it again.
    m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, 5, 4, 7, false, true);
    m_pGrid->SetBag(player->GetContainer()->GetInventory());
    m_pGrid->SetBagID(CContainer::kInventory);
    m_pGrid->ItemAllSetting(nullptr);
    m_pGrid->SetSlotBarVisible(false);
}

void CTabBattleFieldShop::UpdateInventory() {
    if (m_pGrid) m_pGrid->UpdateStatus();
}

void CTabBattleFieldShop::OnButtonClick(plat::core::Ref* sender, int id) {
    // Only sends the request; the grid is not changed here. It is redrawn when the item hook set
    // at the end of the file runs.
    if (id == kBtnArrange) return CNetMsgItem::GetInstance()->SendItemArrange(CContainer::kInventory);
    CFrameLayer::OnButtonClick(sender, id);
}

void CTabBattleFieldShop::OnControlNotify(plat::core::Ref* row, plat::core::Ref* control) {
    auto* good = dynamic_cast<CPanelBattleFieldShop*>(row);
    if (!good) return;
    // No control means that the row itself was pressed, which shows the good's tooltip. Any other
    // press counts as the buy button, the row's only sub-control. Rows of another class were
    // turned away above.
    if (!control) {
        CWndItemTooltip::OpenWindow(12, good->GetItem(), this, nullptr, nullptr);
        return;
    }
    OPEN_UIFRAME("CWndBattleFieldShopTrade", 0, true, true);
    // The window is looked up after opening, as it may not have come up. The count is 1, so the
    // total shown equals the price unless that is negative.
    if (CWndBattleFieldShopTrade* trade = CWndBattleFieldShopTrade::GetInstance())
        trade->SetItem(good->GetShopId(), good->GetItemIndex(), good->GetPrice(), 1);
}

void CTabBattleFieldShop::OnShortcutClick(plat::core::Ref*, int position, int) {
    if (!m_pGrid) return;
    // An empty slot gives no item and opens nothing.
    if (CItem* item = m_pGrid->GetItem(position)) CWndItemTooltip::OpenWindow(11, item, this, nullptr, nullptr);
}

// ---- Installed by the floor list.
void InstallWndBattleField() {
    // Item changes reach the open shop tab's inventory.
    CNetMsgItem::GetHooks().pfnBattleFieldShop = [] {
        // The page is looked up at each call and not captured, since it comes and goes with its
        // tab. While no shop page exists, nothing is done.
        if (CTabBattleFieldShop* shop = CTabBattleFieldShop::GetInstance()) shop->UpdateInventory();
    };
    // The two windows are registered with the same frame ids that their GetFrameId returns. The
    // three pages are registered by class, and their names must match the texts given to the tabs
    // in CWndBattleField::Initialize.
    INSTALL_FRAME_WINDOW(CWndBattleField, 1017);
    INSTALL_RTTI_CLASS(CTabBattleFieldInfo);
    INSTALL_RTTI_CLASS(CTabBattleFieldRanking);
    INSTALL_FRAME_WINDOW(CWndBattleFieldShopTrade, 1101);
    INSTALL_RTTI_CLASS(CPanelBattleFieldShop);
    INSTALL_RTTI_CLASS(CTabBattleFieldShop);
}
