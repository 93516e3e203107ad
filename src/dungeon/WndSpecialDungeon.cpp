/*
 * Builds the special dungeon windows: the frame with its play type tabs, the info page of one
 * record, the invite page, the list of public rooms with its member page, the invitation popup and
 * the in-game clock. A tab sets the play type, the type and difficulty together pick a record, and
 * the later windows read zone and difficulty back from the info page. Windows find one another
 * through their class's single instance, so they check for null before use. Room data comes in
 * through a CAr and is checked for length before rows are kept; requests go out through
 * CNetMsgSpecialDungeon, the ones that enter a room only from a MoveToZoneKeyed callback.
 * InstallWndSpecialDungeon has to run first, as it registers the frames and the wallet refresh.
 */
#include "dungeon/WndSpecialDungeon.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "dungeon/DungeonRates.h"
#include "dungeon/KeyedQuestions.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/WndMainEventDungeonIngameHud.h"
#include "features/PropSpecialDungeon.h"
#include "guild/Guild.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleMatchMgr.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "social/Friends.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"
#include "ui/WndAlert.h"
#include "world/User.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Color3B;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeon, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonInfo, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonInfo2, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonInfo2Panel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonListPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonListInfo, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonListInfoPanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainSpecialDungeonIngameHud, CFrameLayer)

namespace {

const Color3B kNoticeColour(255, 255, 128), kBlack(0, 0, 0), kGrey(166, 166, 166);
constexpr int kSpecialDungeonBadge = 19;
// Counts the play types and also the difficulties within one type, so a record's index is type * 4
// + difficulty: type 2 at difficulty 3 is record 11.
constexpr int kPlayTypes = 4;
// Tags for the self-repeating clock step and for the popup's timer, so that either can be found
// again among a node's actions.
constexpr int kHudActionTag = 1422, kPopupActionTag = 1417;
// The least a room and a member take on the wire. A room head is a 4-byte id and a 1-byte member
// count; a member is a 1-byte class, a 2-byte level, a string and a 4-byte value, which leaves 2
// bytes for the string at its shortest. Change these together with the reads in
// CWndMainSpecialDungeonListPanel::UpdateInfo.
constexpr unsigned kRoomHeadBytes = 5, kMemberBytes = 9;

// A function-local static is built on first use, so hooks may be set from other start-up code
// whatever the order of static initialisation.
DungeonShopHooks& ShopHooks() {
    static DungeonShopHooks hooks;
    return hooks;
}

void SetLabelColour(CFrameLayer* window, int id, const Color3B& colour) {
    if (auto* label = window->Control<CLabelControl>(id)) label->SetColor(colour);
}
std::string ZoneName(int zoneId) {
    CWorld* world = CWorld::m_pInstance;
    return world ? world->GetZoneNameString(static_cast<unsigned>(zoneId)) : std::string();
}
// Gives 0 without a player and also for an item index of 0 or less, so a record without an entry
// item counts as none held.
int HeldItems(int itemIndex) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && itemIndex > 0 ? player->GetContainer()->SumInventoryItemNum(itemIndex) : 0;
}
// Without an active player the level is 0, which makes any record with an entry level above 0
// count as locked.
int PlayerLevel() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetLevel() : 0;
}
// The window centred on the design resolution, whatever its parent's place.
void CentreOnScreen(CFrameLayer* window) {
    // setPosition counts from the parent, so the parent's place is taken off first. On a 1280 wide
    // design a 400 wide window under a parent at x 100 gets -100 + 640 - 200 = 340, which is 440
    // on the screen, with 440 left free on the other side.
    const plat::scene::Node* parent = window->getParent();
    const Vec2 parentAt = parent ? parent->getPosition() : Vec2(0, 0);
    const plat::core::Size own = window->getContentSize();
    window->setPosition(-parentAt.x + static_cast<float>(RES_UI.width / 2) - own.width / 2,
                        -parentAt.y + static_cast<float>(RES_UI.height / 2) - own.height / 2);
}
// A layout rectangle as a place in the window: the layout counts from the top, the scene from the bottom.
Vec2 PlaceOf(CFrameLayer* window, CPropWndCtrl* record) {
    return window->GetControlPos(record);
}
// Loads the portrait into a temporary sprite and hands its texture and rectangle to the control
// already in the layout, so the control keeps its place and id. A class without a portrait leaves
// the old picture. Both values have to be taken over, because a picture may be only a part of a
// shared texture.
void SetPortrait(CFrameLayer* window, int id, int cls) {
    auto* image = window->Control<plat::scene::Sprite>(id);
    const std::string portrait = CScript::GetClassWithCirclePortrait(cls, 0);
    if (!image || portrait.empty()) return;
    if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(portrait, Vec2(0, 0), Vec2(0, 0))) {
        image->setTexture(sprite->getTexture());
        image->setTextureRect(sprite->getTextureRect());
    }
}
void StartList(CListControl* list) {
    list->ClearList();
    list->MakeScroll();
}
// Closes what StartList began, once the rows are in. An empty list has no first row to select,
// hence the count check, but it is still laid out and scrolled to its start.
void FinishList(CListControl* list) {
    if (list->GetListItemCount() > 0) list->SelectPanel(list->GetItemAt(0));
    list->UpdateList();
    list->ChangeScrollPosition(0, false, false, true, true);
}

// A list row, kept as its class's instance as every window is.
template <class TRow> TRow* MakeRow() {
    // The nothrow form gives null when memory runs out, so callers must test the row. Each new row
    // overwrites m_pInstance, which therefore names the newest row only; the row destructors clear
    // it only when it still points at themselves.
    auto* row = new (std::nothrow) TRow;
    if (row) TRow::m_pInstance = row;
    return row;
}

} // namespace

// Replaces the whole set, so a hook left empty in the new set is switched off.
void SetDungeonShopHooks(const DungeonShopHooks& hooks) {
    ShopHooks() = hooks;
}
const DungeonShopHooks& GetDungeonShopHooks() {
    return ShopHooks();
}
// An unset hook makes the button do nothing; an empty std::function would throw if it were called.
void ChargeDungeonRuby() {
    if (ShopHooks().chargeRuby) ShopHooks().chargeRuby();
}
void ChargeDungeonGold() {
    if (ShopHooks().chargeGold) ShopHooks().chargeGold();
}

// ---- the frame ----------------------------------------------------------------------------------------

CWndMainSpecialDungeon::~CWndMainSpecialDungeon() {
    // The reward slots of the info page can leave an item tooltip open, and it is not a part of
    // this window, so it is closed here by hand.
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    // Another window of this class may already have taken the instance pointer; clearing it only
    // when it is our own keeps that one reachable.
    if (m_pInstance == this) ClearInstance();
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance())
        notices->SetGameNoticeType(kSpecialDungeonBadge, GAME_NOTICE_CHECKED);
}

// The base call comes first because m_infoPos and the tab controls are needed below. The info page
// starts on play type 1, and tab kTab1 is selected to match; the two must be changed together. The
// result is the base's alone: a page that could not be made does not turn it to false.
bool CWndMainSpecialDungeon::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* info = dynamic_cast<CWndMainSpecialDungeonInfo*>(
            CFrameLayer::CreateSubFrame("CWndMainSpecialDungeonInfo", this, true))) {
        info->setPosition(m_infoPos);
        info->SetPlayType(1);
    }
    SetBaseTabControl(Control<CTabControl>(kTab1));
    SelectTab(kTab1);
    return built;
}

plat::scene::Node* CWndMainSpecialDungeon::MakeCustomControl(CPropWndCtrl* record) {
    // Only notes where the info page is to go; returning null leaves no custom node for the
    // record.
    if (record && record->m_nId == kInfoPlace) m_infoPos = PlaceOf(this, record);
    return nullptr;
}

// Moves the tab and the info page together. A negative content number means the type has no
// opening condition; otherwise the content must be open, and a missing manager counts as closed.
void CWndMainSpecialDungeon::OnPlayTab(int tab, int content, int playType) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (content >= 0 && !(contents && contents->IsOpen(content, true))) {
        // Refused: the tab that was in force is selected again, so that the tab strip agrees with
        // the page, which has not changed.
        SelectTab(GetSelectTab());
        return;
    }
    SelectTab(tab);
    if (CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance()) info->SetPlayType(playType);
}

bool CWndMainSpecialDungeon::OnControlEventHandler(CEvent* event) {
    // The table is static and so is built once. The handler answers true for every non-null event,
    // whether or not a row of the table matched it.
    static const TapRow<CWndMainSpecialDungeon> kTaps[] = {
        {kTab1, &CWndMainSpecialDungeon::OnButton_Tab1},
        {kTab0, &CWndMainSpecialDungeon::OnButton_Tab0},
        {kTab2, &CWndMainSpecialDungeon::OnButton_Tab2},
        {kTab3, &CWndMainSpecialDungeon::OnButton_Tab3},
        {kChargeGold, &CWndMainSpecialDungeon::OnButton_ChargeGold},
        {kChargeRuby, &CWndMainSpecialDungeon::OnButton_ChargeRuby},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainSpecialDungeon::OnButton_Tab0() {
    OnPlayTab(kTab0, 4, 0);
}

void CWndMainSpecialDungeon::OnButton_Tab1() {
    // Type 1 passes -1 and so can be opened at any time, which the window relies on when it starts
    // there; the other three tabs pass contents 4, 5 and 6.
    OnPlayTab(kTab1, -1, 1);
}

void CWndMainSpecialDungeon::OnButton_Tab2() {
    OnPlayTab(kTab2, 5, 2);
}

void CWndMainSpecialDungeon::OnButton_Tab3() {
    OnPlayTab(kTab3, 6, 3);
}

void CWndMainSpecialDungeon::OnButton_ChargeGold() {
    ChargeDungeonGold();
}

void CWndMainSpecialDungeon::OnButton_ChargeRuby() {
    ChargeDungeonRuby();
}

void CWndMainSpecialDungeon::UpdateGoldCash() {
    // Both balances are redrawn together, also when only one has changed. The wallet refresh set
    // in InstallWndSpecialDungeon calls this.
    for (int id : {kCash, kGold})
        if (auto* control = Control<CGoldControl>(id)) control->Update(0);
}

// ---- the info page ------------------------------------------------------------------------------------

CWndMainSpecialDungeonInfo::~CWndMainSpecialDungeonInfo() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndMainSpecialDungeonInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* tabs = Control<CTabControl>(kTabs)) tabs->CheckBtnState(kDiff0);
    return built;
}

// Null while the record index is negative or the table is missing. Create and OnButton_PublicList
// use that null as their sign that there is nothing to act on.
const PropSpecialDungeon* CWndMainSpecialDungeonInfo::GetDungoenData() const {
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    return table && m_nRecordIndex >= 0 ? table->GetPropData(m_nRecordIndex) : nullptr;
}

void CWndMainSpecialDungeonInfo::SetPlayType(int type) {
    // A second touch on the same tab ends here, so the difficulty the player has chosen survives
    // it; a real change of type always goes back to difficulty 0.
    if (type == m_nPlayType) return;
    m_nPlayType = type;
    SetPlayDiff(0);
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    // Caption and value ids pair up by position, and the captions run downwards while the values
    // run upwards: difficulty 0 uses 1379 with 1372, difficulty 3 uses 1376 with 1375.
    static const int captions[kPlayTypes] = {1379, 1378, 1377, 1376}, values[kPlayTypes] = {1372, 1373, 1374, 1375};
    for (int i = 0; i < kPlayTypes; ++i) {
        const PropSpecialDungeon* record = table ? table->GetPropData(type * kPlayTypes + i) : nullptr;
        if (!record) continue;
        // Each difficulty button shows either the level still missing or the suggested party size.
        // A level 30 player sees 40 under the level caption for a record with entry level 40, and
        // the party size for one with entry level 30, as equal is enough.
        const bool locked = record->entryLevel > PlayerLevel();
        SetControlText<CLabelControl>(captions[i], LocalText(locked ? "레벨" : "권장 인원"));
        SetControlText<CLabelControl>(values[i], StringFormat("%d", locked ? record->entryLevel : record->partySize));
    }
}

// There is no early return for an unchanged difficulty, because SetPlayType calls this with 0
// after changing the type, and the page must then be filled anew even if the difficulty was 0
// before.
void CWndMainSpecialDungeonInfo::SetPlayDiff(int diff) {
    m_nPlayDiff = diff;
    static const int tabs[kPlayTypes] = {kDiff0, kDiff1, kDiff2, kDiff3};
    if (auto* control = Control<CTabControl>(kTabs); control && diff >= 0 && diff < kPlayTypes)
        control->CheckBtnState(tabs[diff]);
    UpdateDungeonInfo();
}

// Empty for a difficulty outside 0 to 3. The public room rows show this text too.
std::string CWndMainSpecialDungeonInfo::GetDiffString() const {
    static const char* names[kPlayTypes] = {"쉬움", "보통", "어려움", "매우 어려움"};
    return m_nPlayDiff >= 0 && m_nPlayDiff < kPlayTypes ? LocalText(names[m_nPlayDiff]) : std::string();
}

int CWndMainSpecialDungeonInfo::ThirdRewardCount(int playType, int zoneId, int itemIndex) {
    // Only play types 1 and 2 have an event that scales the third reward. Other types, an empty
    // slot or a missing table give 1.
    const int kind = playType == 1 ? 13 : playType == 2 ? 16 : 0;
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    if (!kind || itemIndex == 0 || !table) return 1;
    const int count = table->GetRewardNum(zoneId, itemIndex);
    const float rate = DungeonEventRate(kind);
    // The fraction is cut off, not rounded: 3 items at a rate of 1.5 make 4.5 and show as 4. A
    // rate of 0 or less leaves the table's count as it is.
    return rate > 0 ? static_cast<int>(static_cast<float>(count) * rate) : count;
}

void CWndMainSpecialDungeonInfo::UpdateDungeonInfo() {
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    const int index = m_nPlayType * kPlayTypes + m_nPlayDiff;
    const PropSpecialDungeon* record = table ? table->GetPropData(index) : nullptr;
    // Leaves before m_nRecordIndex and m_nZoneId change, so the page, its zone and its index go on
    // describing the same earlier record.
    if (!record) return;
    // The event kind of each play type. Entries 13 and 16 must agree with those in
    // ThirdRewardCount; 15 and 14 are used for the two extra values further down.
    static const int kinds[kPlayTypes] = {15, 13, 16, 14};
    const int kind = m_nPlayType >= 0 && m_nPlayType < kPlayTypes ? kinds[m_nPlayType] : 0;
    m_nRecordIndex = index;
    m_nZoneId = record->zoneId;

    SetControlText<CLabelControl>(kZone, ZoneName(record->zoneId));
    SetControlText<CLabelControl>(kDiffName, GetDiffString());
    SetControlText<CLabelControl>(kPower, StringFormat("%d", record->battlePower));
    const int own = g_BattleMatchMgr.CalcBattleAttr(CUser2D::GetActiveUser());
    // A negative strength is shown as 0, since the cast to an unsigned type would turn it into a
    // huge number.
    SetControlText<CLabelControl>(kOwnPower, NumberToComma(static_cast<unsigned long long>(own < 0 ? 0 : own)));
    SetControlText<CLabelControl>(kMembers, StringFormat("%d", record->partySize));
    SetControlText<CLabelControl>(kLevel, StringFormat("Lv.%d", record->entryLevel));

    const int slots[3] = {kReward1, kReward2, kReward3};
    for (int r = 0; r < 3; ++r) {
        auto* slot = Control<CItemControl>(slots[r]);
        if (!slot) continue;
        const int itemIndex = record->rewardItems[r];
        CItem item(itemIndex);
        // The first two slots show a single item; only the third has a count, scaled by a running
        // event.
        item.SetItemNum(r == 2 ? ThirdRewardCount(m_nPlayType, record->zoneId, itemIndex) : 1);
        slot->SetItem(&item, true, true, false, false, false);
        // The third slot's frame shows only while it has no reward to show.
        if (r == 2) slot->SetShowSkin(itemIndex == 0);
    }

    // Shows what is left, not what is used: with a maximum of 5 and 2 entries made the text is
    // 3/5.
    const int left = (table->GetClearMax() - CSpecialDungeon::GetInstance()->GetEnterCnt());
    SetControlText<CLabelControl>(kEntries, StringFormat("%d/%d", left, table->GetClearMax()));
    // When the picture cannot be loaded, the background of the previous record stays.
    if (auto* background = Control<plat::scene::Sprite>(kBackground))
        if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(
                MakePathWithDir(PrefixPath::gui, "background_image/" + record->image + ".png"), Vec2(0, 0),
                Vec2(0, 0))) {
            background->setTexture(sprite->getTexture());
            background->setTextureRect(sprite->getTextureRect());
        }
    // These two numbers are the same pair that Create compares before it lets the player go on.
    SetControlText<CLabelControl>(kTicketsHeld, StringFormat("%d", HeldItems(record->entryItem)));
    SetControlText<CLabelControl>(kTicketsNeeded, StringFormat("%d", record->shown1));
    // Each event touches one value of one type: kind 14 belongs to play type 3 and changes the
    // first value, kind 15 belongs to play type 0 and changes the second. Types 1 and 2 show both
    // as the record has them.
    const int extra1 = kind == 14 ? DungeonEventValue(14, record->shown2) : record->shown2;
    const int extra2 = kind == 15 ? DungeonEventValue(15, record->shown3) : record->shown3;
    SetControlText<CLabelControl>(kExtra1, StringFormat("%2d", extra1));
    SetControlText<CLabelControl>(kExtra2, StringFormat("%2d", extra2));
}

// Checks in order that a record is shown, that the level is reached and that enough entry items
// are held, and stops at the first that fails. The invite page is not opened here: this only asks
// for the friend info, and CreateInviteInfo builds the page as a step of its own.
void CWndMainSpecialDungeonInfo::Create() {
    const PropSpecialDungeon* record = GetDungoenData();
    if (!record) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon: create with no record shown");
        return;
    }
    if (PlayerLevel() < record->entryLevel) {
        ShowSystemNotice(LocalText("레벨이 부족합니다."), kNoticeColour, 0, kBlack, true, 3.0f, false);
        return;
    }
    if (HeldItems(record->entryItem) < record->shown1) {
        // The callback captures nothing and reads the hook only when the answer comes, so it does
        // not depend on this page still being open.
        CWndAlert::OpenWindow(LocalText("생성권이 부족합니다 상점으로 이동하시겠습니까?"), 3, [](CEvent* event) {
            if (event && event->GetEventValue() == CWndAlert::ANSWER_YES && ShopHooks().openTab)
                ShopHooks().openTab(kShopTab);
        });
        return;
    }
    CSpecialDungeon::GetInstance()->CallFriendInfo();
}

void CWndMainSpecialDungeonInfo::CreateInviteInfo() {
    // Any page already open goes first, because the class keeps one instance. The new page starts
    // without the ticks of the old one.
    if (CWndMainSpecialDungeonInfo2* open = CWndMainSpecialDungeonInfo2::GetInstance()) DeleteSubFrame(open);
    if (auto* page = dynamic_cast<CWndMainSpecialDungeonInfo2*>(
            CFrameLayer::CreateSubFrame("CWndMainSpecialDungeonInfo2", this, true)))
        page->InitInviteInfo();
}

bool CWndMainSpecialDungeonInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainSpecialDungeonInfo> kTaps[] = {
        {kCreate, &CWndMainSpecialDungeonInfo::Create},
        {kPublicList, &CWndMainSpecialDungeonInfo::OnButton_PublicList},
        {kDiff0, &CWndMainSpecialDungeonInfo::OnButton_Diff0},
        {kDiff1, &CWndMainSpecialDungeonInfo::OnButton_Diff1},
        {kDiff2, &CWndMainSpecialDungeonInfo::OnButton_Diff2},
        {kDiff3, &CWndMainSpecialDungeonInfo::OnButton_Diff3},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainSpecialDungeonInfo::OnButton_PublicList() {
    // Without a record m_nZoneId stands for no zone, so no request is sent.
    if (!GetDungoenData()) return;
    CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonPublicList(m_nZoneId);
    if (auto* button = Control<CBaseControl>(kPublicList)) {
        // The button stays off for 3 seconds to space out the requests, whether or not an answer
        // has come. The callback works on the node it is handed, so it needs no pointer to this
        // window.
        button->SetEnabled(false);
        button->runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(3.0f),
                                                        plat::scene::CallFuncN::create([](plat::scene::Node* node) {
                                                            if (auto* pressed = dynamic_cast<CBaseControl*>(node))
                                                                pressed->SetEnabled(true);
                                                        }),
                                                        nullptr));
    }
}

void CWndMainSpecialDungeonInfo::OnButton_Diff0() {
    SetPlayDiff(0);
}

void CWndMainSpecialDungeonInfo::OnButton_Diff1() {
    SetPlayDiff(1);
}

void CWndMainSpecialDungeonInfo::OnButton_Diff2() {
    SetPlayDiff(2);
}

void CWndMainSpecialDungeonInfo::OnButton_Diff3() {
    SetPlayDiff(3);
}

// ---- the invite page ----------------------------------------------------------------------------------

CWndMainSpecialDungeonInfo2::~CWndMainSpecialDungeonInfo2() {
    // A question about moving to the zone may still be open; it is closed with the page so that it
    // cannot be answered after the page is gone.
    CloseKeyedQuestion(kMoveKey);
    if (m_pInstance == this) ClearInstance();
}

bool CWndMainSpecialDungeonInfo2::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* tabs = Control<CTabControl>(kTabs)) tabs->CheckBtnState(kFriends);
    return built;
}

void CWndMainSpecialDungeonInfo2::InitInviteInfo() {
    setVisible(true);
    // The ticks go before the list is filled, since the rows read them through IsCheckId and the
    // counter shows how many there are.
    m_mapCheckId.clear();
    UpdateUserPanelInfo(kFriendTab);
}

bool CWndMainSpecialDungeonInfo2::CanInviteId(uint64_t id) {
    // The map comes as a copy, and only the presence of the id counts; the value stored under it
    // is not looked at.
    const std::map<uint64_t, uint64_t> ids = CSpecialDungeon::GetInstance()->GetInvteData();
    return ids.count(id) != 0;
}

// Fills the list with friends or guild members, those who can be invited first. The ticks belong
// to the page and not to the rows, so they survive a change of tab although the rows are made
// anew.
void CWndMainSpecialDungeonInfo2::UpdateUserPanelInfo(int tab) {
    if (tab == m_eTabType) return;
    m_eTabType = tab;
    CListControl* list = Control<CListControl>(kList);
    if (!list) return;
    StartList(list);
    const CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance();
    const PropSpecialDungeon* record = info ? info->GetDungoenData() : nullptr;
    // The lowest level that may be invited; without a record it is 0 and the level shuts nobody
    // out.
    const int minimum = record ? record->spare : 0;
    struct Person {
        uint64_t id;
        std::string name;
        int level, cls, index;
    };
    std::vector<Person> invitable, others;
    // Both conditions must hold. With a minimum of 30, a level 45 person among the invite ids can
    // be invited; a level 20 one, or a level 45 one who is not among the ids, goes to the second
    // group.
    const auto sort = [&](const Person& person) {
        (CanInviteId(person.id) && person.level >= minimum ? invitable : others).push_back(person);
    };
    if (tab == kFriendTab) {
        // This is a reference, so the sort reorders the friend list itself and not a copy. Being
        // stable, it keeps friends of equal level in their earlier order.
        std::vector<CFriends::Friend>& friends = CFriends::GetInstance()->GetFriendList();
        std::stable_sort(friends.begin(), friends.end(),
                         [](const CFriends::Friend& a, const CFriends::Friend& b) { return a.nLevel > b.nLevel; });
        for (size_t i = 0; i < friends.size(); ++i)
            sort({friends[i].nId, friends[i].strName, friends[i].nLevel, friends[i].nClass, static_cast<int>(i)});
    } else if (CGuild* guild = CGuild::GetGuild()) {
        // The guild's own list keeps its wire order (its ranks are read in it): a sorted view of it.
        std::vector<const CGuildMember*> members;
        // The view holds bare pointers into the guild's list, so it must not outlive this call.
        // Empty entries are dropped here, which lets the sort read levels without a check.
        for (const auto& member : guild->GetMembers())
            if (member) members.push_back(member.get());
        std::stable_sort(members.begin(), members.end(),
                         [](const CGuildMember* a, const CGuildMember* b) { return a->m_nLevel > b->m_nLevel; });
        const uint64_t self = User::GetUserId();
        // The player's own entry is left out but still uses up its index, so the row numbers can
        // have a gap.
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i]->m_idUser != self)
                sort({members[i]->m_idUser, members[i]->m_strName, members[i]->m_nLevel, members[i]->m_nClass,
                      static_cast<int>(i)});
    }
    // A row is numbered by the person's place in the level order, not by its place on the screen:
    // someone third by level may come first if the two above cannot be invited. The tick is set
    // again only for a person who can be invited.
    const auto add = [&](const Person& person, bool enable) {
        CWndMainSpecialDungeonInfo2Panel* row = CWndMainSpecialDungeonInfo2Panel::create();
        if (!row || !list->AddPanelFrameEx(row, person.index, false)) return;
        row->UpdateUserInfo(person.id, person.name, person.level, person.cls, enable && IsCheckId(person.id), enable);
    };
    for (const Person& person : invitable) add(person, true);
    for (const Person& person : others) add(person, false);
    FinishList(list);
    UpdateString();
    CentreOnScreen(this);
}

// Returns false only when a new tick would go over the limit. Ticking an id already held succeeds
// even when the map is full, and taking a tick away always succeeds.
bool CWndMainSpecialDungeonInfo2::SetCheckId(uint64_t id, bool tick) {
    if (tick) {
        // The table's invite maximum is the server's to apply; the enter request carries at most 255.
        if (!IsCheckId(id) && m_mapCheckId.size() >= CNetMsgSpecialDungeon::kMaxInvitees) {
            CLogText::LogMobile(plat::core::kInfo, "special dungeon: %zu invitees ticked, the most one request carries",
                                m_mapCheckId.size());
            return false;
        }
        m_mapCheckId[id] = true;
    } else {
        // The entry is erased and not set to false, because the size of the map is used as the
        // number of ticks, both for the limit and for the counter.
        m_mapCheckId.erase(id);
    }
    UpdateString();
    return true;
}

void CWndMainSpecialDungeonInfo2::UpdateString() {
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    SetControlText<CLabelControl>(
        kCount, StringFormat("%d/%d", static_cast<int>(m_mapCheckId.size()), table ? table->GetInviteMax() : 0));
}

void CWndMainSpecialDungeonInfo2::Enter() {
    const CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance();
    if (!info) return;
    // Zone, room kind and ticks are copied before the question is asked, so the request carries
    // what was chosen at the touch on enter and the callback needs no page.
    const int zone = info->GetZoneId();
    const bool publicRoom = m_bPublicRoom;
    const std::map<uint64_t, bool> invitees = m_mapCheckId;
    MoveToZoneKeyed(kMoveKey, [zone, publicRoom, invitees] {
        CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonEnter(zone, publicRoom, invitees);
    });
}

bool CWndMainSpecialDungeonInfo2::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainSpecialDungeonInfo2> kTaps[] = {
        {kFriends, &CWndMainSpecialDungeonInfo2::OnButton_Friends},
        {kGuild, &CWndMainSpecialDungeonInfo2::OnButton_Guild},
        {kPublic, &CWndMainSpecialDungeonInfo2::OnButton_Public},
        {kEnter, &CWndMainSpecialDungeonInfo2::Enter},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainSpecialDungeonInfo2::OnButton_Friends() {
    UpdateUserPanelInfo(kFriendTab);
}

void CWndMainSpecialDungeonInfo2::OnButton_Guild() {
    UpdateUserPanelInfo(kGuildTab);
}

void CWndMainSpecialDungeonInfo2::OnButton_Public() {
    // Only the flag is flipped; Enter reads it when the request is put together.
    m_bPublicRoom = !m_bPublicRoom;
}

// ---- an invite row ------------------------------------------------------------------------------------

CWndMainSpecialDungeonInfo2Panel* CWndMainSpecialDungeonInfo2Panel::create() {
    return MakeRow<CWndMainSpecialDungeonInfo2Panel>();
}

CWndMainSpecialDungeonInfo2Panel::~CWndMainSpecialDungeonInfo2Panel() {
    if (m_pInstance == this) ClearInstance();
}

void CWndMainSpecialDungeonInfo2Panel::UpdateUserInfo(uint64_t id, const std::string& name, int level, int cls,
                                                      bool tick, bool enable) {
    // The id and the enable flag are kept for the event handler, which has nothing else to tell it
    // whose row was touched.
    m_nUserId = id;
    m_bEnable = enable;
    SetControlText<CLabelControl>(kName, name);
    SetControlText<CLabelControl>(kLevel, StringFormat("Lv.%d", level));
    SetPortrait(this, kPortrait, cls);
    auto* check = Control<CCheckControl>(kCheck);
    if (check) {
        check->SetEnabled(enable);
        check->SetCheck(tick);
    }
    // A row that can be invited ends here with its tick kept; the rest of the method greys out a
    // row that cannot. No colour is set back, so this counts on a freshly made row, as
    // UpdateUserPanelInfo supplies.
    if (enable) {
        m_bCheck = tick;
        UpdateString();
        return;
    }
    if (check && check->GetLabel()) {
        check->GetLabel()->setString(LocalText("초대 불가"));
        check->GetLabel()->setColor(kGrey);
    }
    if (auto* portrait = GetNodeAt(kPortrait)) portrait->setColor(kGrey);
    SetLabelColour(this, kName, kGrey);
    SetLabelColour(this, kLevel, kGrey);
}

void CWndMainSpecialDungeonInfo2Panel::UpdateString() {
    auto* check = Control<CCheckControl>(kCheck);
    // The label names what the next touch will do, not the present state: a ticked row offers to
    // cancel the invitation.
    if (check && check->GetLabel()) check->GetLabel()->setString(LocalText(m_bCheck ? "초대 취소" : "초대 요청"));
}

bool CWndMainSpecialDungeonInfo2Panel::OnControlEventHandler(CEvent* event) {
    // Disabled rows and touches on other controls are swallowed without effect.
    if (!event || event->GetControlId() != kCheck || !m_bEnable) return true;
    CWndMainSpecialDungeonInfo2* page = CWndMainSpecialDungeonInfo2::GetInstance();
    const bool tick = !m_bCheck;
    // The page is asked before m_bCheck changes, so row and page cannot disagree when the tick
    // limit refuses a new one.
    if (page && !page->SetCheckId(m_nUserId, tick)) {
        // Refused: the box shows what is kept.
        if (auto* check = Control<CCheckControl>(kCheck)) check->SetCheck(m_bCheck);
        return true;
    }
    m_bCheck = tick;
    UpdateString();
    return true;
}

// ---- the public rooms ---------------------------------------------------------------------------------

CWndMainSpecialDungeonList::~CWndMainSpecialDungeonList() {
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndMainSpecialDungeonList::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kMembersPlace) m_membersPos = PlaceOf(this, record);
    return nullptr;
}

// Reads the answer to the public list request: a 4-byte zone id, a 2-byte room count, then the
// rooms, each read by its own row. The old rows go before the length is checked, so a broken
// answer leaves an empty list and not a stale one.
void CWndMainSpecialDungeonList::AddList(CAr& ar) {
    CListControl* list = Control<CListControl>(kList);
    if (list) StartList(list);
    if (ar.GetBytesLeft() < 6) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon rooms: %llu bytes, 6 wanted", ar.GetBytesLeft());
        ar.RefuseRest();
    } else {
        const int zoneId = static_cast<int>(ar.GetUnsigned());
        const unsigned rooms = ar.GetWord();
        // The count comes from the wire, so it is held against the bytes left before any row is
        // made: 3 rooms need at least 15 bytes.
        if (ar.CountFits(rooms, kRoomHeadBytes, "special dungeon rooms", "rooms", true))
            for (unsigned i = 0; i < rooms && list; ++i) {
                // The row is put in the list before it is filled, because MakeRow only constructs
                // it. The running index is its number in the list, which is what the removal of a
                // cut-short room uses.
                CWndMainSpecialDungeonListPanel* row = CWndMainSpecialDungeonListPanel::create();
                if (!row || !list->AddPanelFrameEx(row, static_cast<int>(i), false)) break;
                if (!row->UpdateInfo(zoneId, ar)) {
                    // A room cut short is not shown; the list ends with the last whole one.
                    list->Delete(static_cast<int>(i));
                    break;
                }
            }
    }
    // Runs for a refused or empty answer too, so the cleared list is laid out again.
    if (list) FinishList(list);
    const CPropSpecialDungeon* table = CPropSpecialDungeon::GetInstance();
    const int most = table ? table->GetClearMax() : 0;
    SetControlText<CLabelControl>(kEntries,
                                  StringFormat("%d/%d", most - CSpecialDungeon::GetInstance()->GetEnterCnt(), most));
    UpdatePosition();
}

void CWndMainSpecialDungeonList::UpdatePosition() {
    CentreOnScreen(this);
}

CWndMainSpecialDungeonListPanel* CWndMainSpecialDungeonListPanel::create() {
    return MakeRow<CWndMainSpecialDungeonListPanel>();
}

CWndMainSpecialDungeonListPanel::~CWndMainSpecialDungeonListPanel() {
    // Uses the same key as OnButton_Join, so the room id must not change while the question is
    // open.
    CloseKeyedQuestion(MoveKey());
    if (m_pInstance == this) ClearInstance();
}

std::string CWndMainSpecialDungeonListPanel::MoveKey() const {
    // The room id gives every room a question of its own: room 7 asks under the key ending in _7,
    // and closing another row leaves that question alone.
    return StringFormat("CWndMainSpecialDungeonListPanel_%d", m_nRoomId);
}

// Reads one room from the shared CAr and must take exactly that room's bytes, since the next row
// goes on where this one stops. On false the labels have not been set, and the caller has to
// remove the row.
bool CWndMainSpecialDungeonListPanel::UpdateInfo(int zoneId, CAr& ar) {
    m_users.clear();
    if (ar.GetBytesLeft() < kRoomHeadBytes) {
        ar.RefuseRest();
        return false;
    }
    m_nRoomId = ar.GetInt();
    const unsigned count = ar.GetByte();
    // A count of 0 passes and gives a room with no members; a count that the bytes left cannot
    // hold is refused before the loop.
    if (!ar.CountFits(count, kMemberBytes, "special dungeon room", "members", true)) return false;
    for (unsigned i = 0; i < count; ++i) {
        SpecialDungeonUserInfo user;
        user.m_nClass = ar.GetByte();
        user.m_nLevel = ar.GetWord();
        user.m_strName = ar.GetString();
        user.m_nValue = ar.GetInt();
        // Checked after the whole member is read, because the string has no fixed length and can
        // run past the end even when the count seemed to fit.
        if (ar.IsShortRead()) return false;
        m_users.push_back(std::move(user));
    }
    SetControlText<CLabelControl>(kZone, ZoneName(zoneId));
    const CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance();
    // The room data holds no difficulty, so the text is the one the info page has selected at this
    // moment, or empty without that page.
    SetControlText<CLabelControl>(kDiff, info ? info->GetDiffString() : std::string());
    SetControlText<CLabelControl>(kMembers, LocalText("%d/5", static_cast<int>(m_users.size())));
    return true;
}

bool CWndMainSpecialDungeonListPanel::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainSpecialDungeonListPanel> kTaps[] = {
        {kJoin, &CWndMainSpecialDungeonListPanel::OnButton_Join},
        {kShowMembers, &CWndMainSpecialDungeonListPanel::OnButton_ShowMembers},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainSpecialDungeonListPanel::OnButton_Join() {
    // The id is copied, as the row can be gone by the time the callback runs.
    const int room = m_nRoomId;
    MoveToZoneKeyed(MoveKey(), [room] { CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonInviteEnter(room); });
}

void CWndMainSpecialDungeonListPanel::OnButton_ShowMembers() {
    CWndMainSpecialDungeonList* list = CWndMainSpecialDungeonList::GetInstance();
    if (!list) return;
    // Only one member page is open at a time. It hangs under the list window and not under the
    // row, and so takes its place from the position the list noted while it was built.
    if (CWndMainSpecialDungeonListInfo* open = CWndMainSpecialDungeonListInfo::GetInstance())
        list->DeleteSubFrame(open);
    if (auto* members = dynamic_cast<CWndMainSpecialDungeonListInfo*>(
            CFrameLayer::CreateSubFrame("CWndMainSpecialDungeonListInfo", list, true))) {
        members->UpdateInfo(m_users);
        members->setPosition(list->GetMembersPosition());
    }
}

CWndMainSpecialDungeonListInfo::~CWndMainSpecialDungeonListInfo() {
    if (m_pInstance == this) ClearInstance();
}

void CWndMainSpecialDungeonListInfo::UpdateInfo(const std::vector<SpecialDungeonUserInfo>& users) {
    CListControl* list = Control<CListControl>(kList);
    if (!list) return;
    StartList(list);
    for (size_t i = 0; i < users.size(); ++i) {
        CWndMainSpecialDungeonListInfoPanel* row = CWndMainSpecialDungeonListInfoPanel::create();
        // A row that cannot be made is skipped and the rest still follow; the mark for the first
        // user goes by the place in the data, not by the rows made.
        if (!row || !list->AddPanelFrameEx(row, static_cast<int>(i), false)) continue;
        row->UpdateInfo(users[i], i == 0);
    }
    FinishList(list);
}

CWndMainSpecialDungeonListInfoPanel* CWndMainSpecialDungeonListInfoPanel::create() {
    return MakeRow<CWndMainSpecialDungeonListInfoPanel>();
}

CWndMainSpecialDungeonListInfoPanel::~CWndMainSpecialDungeonListInfoPanel() {
    if (m_pInstance == this) ClearInstance();
}

void CWndMainSpecialDungeonListInfoPanel::UpdateInfo(const SpecialDungeonUserInfo& user, bool first) {
    SetPortrait(this, kPortrait, user.m_nClass);
    // The name is joined on after formatting, so a percent sign in a player's name stays plain
    // text.
    SetControlText<CLabelControl>(kName, LocalText("Lv.%d ", user.m_nLevel) + user.m_strName);
    SetControlText<CLabelControl>(kValue, StringFormat("%d", user.m_nValue));
    if (plat::scene::Node* marker = GetNodeAt(kFirst)) marker->setVisible(first);
}

// ---- the invitation -----------------------------------------------------------------------------------

CWndMainSpecialDungeonPopup::~CWndMainSpecialDungeonPopup() {
    CloseKeyedQuestion(kMoveKey);
    if (m_pInstance == this) ClearInstance();
}

void CWndMainSpecialDungeonPopup::CreatePopup(int zoneId, int roomId, const std::string& name) {
    SetControlText<CLabelControl>(kInviter, name);
    SetControlText<CLabelControl>(kZone, ZoneName(zoneId));
    m_nRoomId = roomId;
    // A second invitation can reuse an open popup. The old timer is stopped first, or it would
    // close the popup before the new invitation has had its full kLifeSeconds.
    stopActionByTag(kPopupActionTag);
    plat::scene::Action* life = plat::scene::Sequence::create(
        plat::scene::DelayTime::create(kLifeSeconds),
        plat::scene::CallFuncN::create([this](plat::scene::Node*) { Delete(); }), nullptr);
    if (life) {
        life->setTag(kPopupActionTag);
        runAction(life);
    }
}

bool CWndMainSpecialDungeonPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainSpecialDungeonPopup> kTaps[] = {
        {kAccept, &CWndMainSpecialDungeonPopup::OnButton_Accept},
        {kDecline, &CWndMainSpecialDungeonPopup::Delete},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMainSpecialDungeonPopup::OnButton_Accept() {
    const int room = m_nRoomId;
    MoveToZoneKeyed(kMoveKey, [room] {
        CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonInviteEnter(room);
        // The popup is looked up again and not captured, since it may have been closed before the
        // callback runs. The request needs only the copied room id.
        if (CWndMainSpecialDungeonPopup* popup = CWndMainSpecialDungeonPopup::GetInstance()) popup->Delete();
    });
}

// ---- the in-game HUD ----------------------------------------------------------------------------------

CWndMainSpecialDungeonIngameHud::~CWndMainSpecialDungeonIngameHud() {
    if (m_pInstance == this) ClearInstance();
}

// Starts the clock and puts the HUD in the top right corner of the design area. The first argument
// is not used. The time shown comes from CSpecialDungeon::GetRemainTime and not from
// m_nRemainTime.
void CWndMainSpecialDungeonIngameHud::InitInfo(int, int remainSeconds) {
    CWorld* world = CWorld::m_pInstance;
    const CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (zone) SetControlText<CLabelControl>(kZone, ZoneName(static_cast<int>(zone->GetZoneId())));
    m_nRemainTime = remainSeconds;
    RunTimeAction(nullptr);
    setPosition(static_cast<float>(RES_UI.width) - getContentSize().width,
                static_cast<float>(RES_UI.height) - getContentSize().height);
}

// One step of the clock: it shows the time, plans the next step and then checks the stage. Because
// each step reads the time afresh, late steps do not add up to a drift.
void CWndMainSpecialDungeonIngameHud::RunTimeAction(plat::scene::Node*) {
    const int left = CSpecialDungeon::GetInstance()->GetRemainTime();
    // A negative time ends the chain, and m_bTicking records that. A time of 0 is still shown and
    // plans one more step.
    m_bTicking = left >= 0;
    if (left < 0) return;
    SetControlText<CLabelControl>(kTime, CWndMainEventDungeonIngameHud::FormatTime(left));
    plat::scene::Action* step = plat::scene::Sequence::create(
        plat::scene::DelayTime::create(CWndMainEventDungeonIngameHud::kStepSeconds),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { RunTimeAction(node); }), nullptr);
    if (step) {
        step->setTag(kHudActionTag);
        runAction(step);
    }
    const int stage = CSpecialDungeon::GetInstance()->GetStage();
    // The stage text is made again only when the number changes, not at every step.
    if (stage != m_nShowStage) {
        m_nShowStage = stage;
        SetControlText<CLabelControl>(kStage, LocalText("%d 단계", stage));
    }
}

// ---- Installed by the floor list.
void InstallWndSpecialDungeon() {
    // The window's balances follow the wallet while it is open.
    CWallet::SetRefresh(CWallet::kViewSpecialDungeon, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The window is looked up at each change of the wallet, so the refresh can stay installed
        // for good and does nothing while the window is closed.
        if (CWndMainSpecialDungeon* window = CWndMainSpecialDungeon::GetInstance()) window->UpdateGoldCash();
    });
    // Ties each class to its frame id. A new window or row class of this group needs its line here
    // too.
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeon, CWndMainSpecialDungeon::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonInfo, CWndMainSpecialDungeonInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonInfo2, CWndMainSpecialDungeonInfo2::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonInfo2Panel, CWndMainSpecialDungeonInfo2Panel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonList, CWndMainSpecialDungeonList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonListPanel, CWndMainSpecialDungeonListPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonListInfo, CWndMainSpecialDungeonListInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonListInfoPanel, CWndMainSpecialDungeonListInfoPanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonPopup, CWndMainSpecialDungeonPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainSpecialDungeonIngameHud, CWndMainSpecialDungeonIngameHud::kFrameId);
}
