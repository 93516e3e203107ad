/*
 * Runs the event dungeon tab, its detail panel and the two result popups. MakeList makes a card
 * for each dungeon now open; a card's button calls ShowDetail on the tab, which refills the one
 * shared detail panel, and that panel checks and sends the entry. Cards, detail and popups keep or
 * receive just a dungeon id and look the record up in CEventDungeonManager. The detail and the
 * first result popup take their rewards from the same function, so both list them alike.
 */
#include "event/WndEventPopupDungeon.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "event/EventDungeonManager.h"
#include "event/NetMsgReward.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/World.h"

FRAME_INSTANCE_IMPLEMENT(CPanelEventDungeon, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelEventDungeonDetail, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventDungeonResultPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventDungeonResultPopup2, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabEventDungeon, CFrameLayer)

const int CPanelEventDungeonDetail::kRewardSlot[kRewards] = {1320, 1331, 1342};

namespace {

// The card list and the entry check both read the time here, so they judge a dungeon's period by
// the same clock.
long long Now() {
    return static_cast<long long>(client_t());
}

int Used(int id) {
    const CEventDungeonManager* manager = CEventDungeonManager::GetInstance();
    const UserEventDungeonInfo* entry = manager ? manager->GetUserDungeonInfo(id) : nullptr;
    // No manager or no record for the user counts as no entries used, which leaves the full daily
    // number.
    return entry ? entry->nUsed : 0;
}

std::string Entries(const EventDungeonData& dungeon) {
    char text[32];
    // The first number is entries used, not entries left: one used of three reads 1/3.
    std::snprintf(text, sizeof text, "%d/%d", Used(dungeon.nId), dungeon.nDailyEntries);
    return text;
}

std::string Moment(long long stamp, const char* format) {
    const time_t at = static_cast<time_t>(stamp);
    struct tm local = {};
    localtime_r(&at, &local);
    const int date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    // The format must take two integers, hour then minute. With "/%02d시%02d분", 9:05 becomes
    // "/09시05분" after the date.
    return CScript::DateToString(date) + LocalText(format, local.tm_hour, local.tm_min);
}

bool LevelWindow(const EventDungeonData& dungeon) {
    // Both ends must be set for a limit to exist: 10 and 0 means no limit, not "from 10 up".
    return dungeon.nLowestLevel != 0 && dungeon.nHighestLevel != 0;
}

void Alert(const char* key) {
    CWndAlert::OpenWindow(LocalText(key), 1, {}, 300, 144);
}

} // namespace

// The rewards of a dungeon for a race, in order: per entry its item, its gold, its cash; at most three.
static std::vector<std::pair<int, int>> EventDungeonRewards(const EventDungeonData& dungeon, int race) {
    std::vector<std::pair<int, int>> rewards;
    // The cap of three matches kRewardSlot, which the detail indexes by reward position without a
    // check of its own. If the first entry has an item, gold and cash, the later entries are not
    // read.
    for (int j = 0; j < EventDungeonData::kRewards && rewards.size() < 3; ++j) {
        // The loop condition has just checked the room for this one; gold and cash check again
        // because the lines before them may have filled the list. The race test keeps the array
        // index to 1 or 2.
        if ((race == 1 || race == 2) && dungeon.nRewardIndex[j][race] != 0)
            rewards.emplace_back(dungeon.nRewardIndex[j][race], dungeon.nRewardCount[j][race]);
        // Gold and cash travel as a special item index plus an amount, so callers treat all
        // rewards alike.
        if (rewards.size() < 3 && dungeon.nGold[j] > 0) rewards.emplace_back(CItemControl::kGold, dungeon.nGold[j]);
        if (rewards.size() < 3 && dungeon.nCash[j] > 0) rewards.emplace_back(CItemControl::kCash, dungeon.nCash[j]);
    }
    return rewards;
}

// ---- a card -------------------------------------------------------------------------------------------

CPanelEventDungeon::~CPanelEventDungeon() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelEventDungeon::SetData(const EventDungeonData& dungeon) {
    m_nId = dungeon.nId;
    SetControlText<CLabelControl>(kName, dungeon.strName);
    SetControlText<CLabelControl>(kEntries, Entries(dungeon));
    if (plat::scene::Node* holder = GetNodeAt(kPicture); holder && !dungeon.strImage.empty()) {
        // The old picture goes first, or a refill would stack a second sprite on it. An empty
        // image name leaves the holder as it is.
        holder->removeAllChildren();
        if (plat::scene::Sprite* sprite =
                CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "base/event/" + dungeon.strImage + ".png"),
                                            plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            holder->addChild(sprite);
    }
}

bool CPanelEventDungeon::OnControlEventHandler(CEvent* event) {
    // The card shows nothing itself; it passes its id to the open tab, and without one the touch
    // has no effect.
    if (event && event->GetControlId() == kDetail)
        if (CTabEventDungeon* tab = CTabEventDungeon::GetInstance()) tab->ShowDetail(m_nId);
    return true;
}

// ---- the detail ---------------------------------------------------------------------------------------

CPanelEventDungeonDetail::~CPanelEventDungeonDetail() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelEventDungeonDetail::SetData(const EventDungeonData& dungeon) {
    m_nId = dungeon.nId;
    const bool window = LevelWindow(dungeon);
    if (plat::scene::Node* caption = GetNodeAt(kLevelCaption)) caption->setVisible(true);
    // One label serves both cases: the heading for the level range, or the text saying there is no
    // limit, in which case the range label is hidden.
    SetControlText<CLabelControl>(kLevelCaption, LocalText(window ? "입장 가능 레벨:" : "레벨 제한 없음"));
    if (plat::scene::Node* levels = GetNodeAt(kLevels)) levels->setVisible(window);
    if (window) {
        char text[32];
        std::snprintf(text, sizeof text, "%d ~ %d", dungeon.nLowestLevel, dungeon.nHighestLevel);
        SetControlText<CLabelControl>(kLevels, text);
    }
    // The panel is reused for every dungeon, so all slots are emptied first. Otherwise a dungeon
    // with one reward would still show the second and third of the one before it.
    for (int id : kRewardSlot)
        if (auto* slot = Control<CItemControl>(id)) slot->SetEmpty();
    SetControlText<CLabelControl>(kName, dungeon.strName);
    SetControlText<CLabelControl>(kPeriod,
                                  Moment(dungeon.tStart, "/%02d시%02d분 ~ ") + Moment(dungeon.tEnd, "/%02d시%02d분"));
    SetControlText<CLabelControl>(kText2, dungeon.strText2);
    SetControlText<CLabelControl>(kText3, dungeon.strText3);
    SetControlText<CLabelControl>(kEntries, Entries(dungeon));
    const CUser2D* player = CUser2D::GetActiveUser();
    // Without a player race is 0, which drops the item rewards but keeps gold and cash.
    const std::vector<std::pair<int, int>> rewards = EventDungeonRewards(dungeon, player ? player->GetRace() : 0);
    for (size_t n = 0; n < rewards.size(); ++n)
        if (auto* slot = Control<CItemControl>(kRewardSlot[n])) {
            CItem item(rewards[n].first);
            item.SetItemNum(rewards[n].second);
            slot->SetItem(&item, true, true, false, false, false);
            slot->SetItemNum(rewards[n].second);
        }
}

// Tries to enter the shown dungeon. The checks run in the order period, level, daily entries,
// ticket, and the first that fails decides which alert is shown.
void CPanelEventDungeonDetail::OnButton_Button1() {
    CEventDungeonManager* manager = CEventDungeonManager::GetInstance();
    const EventDungeonData* dungeon = manager ? manager->GetEventDungeonInfo(m_nId) : nullptr;
    if (!dungeon) return;
    const long long now = Now();
    // The list was filtered when it was built, and the dungeon may have ended since, so the period
    // is checked again. Both end moments still count as open.
    if (now < dungeon->tStart || now > dungeon->tEnd) return Alert("입장이 불가능합니다.");
    CUser2D* player = CUser2D::GetActiveUser();
    // Without a player the level is 0, which falls below any positive lowest level.
    const int level = player ? player->GetLevel() : 0;
    if (LevelWindow(*dungeon) && (level < dungeon->nLowestLevel || level > dungeon->nHighestLevel))
        return Alert("입장 가능한 레벨이 아닙니다.");
    // Daily entries are spent before a ticket is offered: with three a day, the third entry (two
    // used) is sent at once and a fourth try goes on to the ticket question.
    if (Used(m_nId) < dungeon->nDailyEntries) {
        CNetMsgReward::GetInstance()->SendEventDungeonEnter(m_nId, false);
        return;
    }
    CContainer* container = player ? player->GetContainer() : nullptr;
    if (container && container->SumItemNum(CEventDungeonManager::kTicketItem, true, true, true) > 0) {
        // The answer comes later, when the panel may show another dungeon or be gone, so the
        // callback holds a copy of the id and not the panel.
        const int id = m_nId;
        CWndAlert::OpenWindow(
            LocalText("이벤트 던전 입장권을 보유하고있습니다.\n아이템을 사용하여 던전에 입장하시겠습니까?"), 3,
            [id](CEvent* answer) {
                // The true flag marks an entry paid with a ticket; the daily entry above sends
                // false. Any answer but yes sends nothing.
                if (answer && answer->GetEventValue() == CWndAlert::ANSWER_YES)
                    CNetMsgReward::GetInstance()->SendEventDungeonEnter(id, true);
            },
            300, 144);
        return;
    }
    // Reached only when the daily entries are used up and no ticket was found.
    Alert("일일 입장 가능한 횟수를 모두 소모하였습니다.");
}

bool CPanelEventDungeonDetail::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelEventDungeonDetail> kTaps[] = {
        {kEnter, &CPanelEventDungeonDetail::OnButton_Button1},
        {kClose, &CPanelEventDungeonDetail::OnButton_Close},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CPanelEventDungeonDetail::OnButton_Close() {
    // The panel is only hidden, because the tab keeps its pointer and shows the same panel for the
    // next card.
    setVisible(false);
}

// ---- the tab ------------------------------------------------------------------------------------------

CTabEventDungeon::~CTabEventDungeon() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::scene::Node* CTabEventDungeon::MakeCustomControl(CPropWndCtrl* record) {
    // This record only marks a place: its position is kept for the detail panel that Initialize
    // creates, and no control is made for it.
    if (record && record->m_nId == kDetailPlace) m_ptDetail = GetControlPos(record);
    return nullptr;
}

bool CTabEventDungeon::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The base call comes first so that the layout's position for the panel can be in m_ptDetail
    // by now. The result may be null, so every later use tests it.
    m_pDetail =
        dynamic_cast<CPanelEventDungeonDetail*>(CreateSubFrame("CPanelEventDungeonDetail", this, m_ptDetail, false));
    if (m_pDetail) m_pDetail->setVisible(false);
    return built;
}

void CTabEventDungeon::MakeList() {
    auto* list = Control<CListControl>(kList);
    if (list) {
        list->SetListType(0);
        list->ClearList();
        list->MakeScroll();
        const long long now = Now();
        if (const CEventDungeonManager* manager = CEventDungeonManager::GetInstance())
            for (const auto& dungeon : manager->GetDungeonList()) {
                // Uses the same inclusive bounds as the entry check, so a dungeon in its last
                // second still gets a card.
                if (!dungeon || now < dungeon->tStart || now > dungeon->tEnd) continue;
                auto* card = new (std::nothrow) CPanelEventDungeon;
                // The dungeon id is the row's key in the list, which lets GetCard find a card
                // directly.
                CPanelControl* row = card ? list->AddPanelFrameEx(card, dungeon->nId, false) : nullptr;
                if (auto* made = row ? dynamic_cast<CPanelEventDungeon*>(row->GetFrameLayer()) : nullptr)
                    made->SetData(*dungeon);
            }
        list->SetWidthInterval(kGap);
        list->UpdateList();
    }
    // An open detail may belong to a dungeon that has just dropped out of the list, so a rebuild
    // closes it, even when there is no list control.
    if (m_pDetail) m_pDetail->setVisible(false);
}

void CTabEventDungeon::ShowDetail(int id) {
    const CEventDungeonManager* manager = CEventDungeonManager::GetInstance();
    const EventDungeonData* dungeon = manager ? manager->GetEventDungeonInfo(id) : nullptr;
    if (!dungeon || !m_pDetail) return;
    // Filled before it is shown, so the previous dungeon's data does not appear. An unknown id
    // leaves the panel as it was.
    m_pDetail->SetData(*dungeon);
    m_pDetail->setVisible(true);
}

CPanelEventDungeon* CTabEventDungeon::GetCard(int id) const {
    auto* list = Control<CListControl>(kList);
    auto* row = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(id)) : nullptr;
    return row ? dynamic_cast<CPanelEventDungeon*>(row->GetFrameLayer()) : nullptr;
}

// ---- the results --------------------------------------------------------------------------------------

namespace {

void ShowZone(CFrameLayer* popup, int id) {
    const CEventDungeonManager* manager = CEventDungeonManager::GetInstance();
    const EventDungeonData* dungeon = manager ? manager->GetEventDungeonInfo(id) : nullptr;
    const CWorld* world = CWorld::m_pInstance;
    // Both popups are written through the first one's zone id, so the second layout must use the
    // same id for its zone label. A missing dungeon or world blanks the label.
    popup->SetControlText<CLabelControl>(
        CWndEventDungeonResultPopup::kZone,
        dungeon && world ? world->GetZoneNameString(static_cast<unsigned>(dungeon->nZone)) : std::string());
}

} // namespace

CWndEventDungeonResultPopup::~CWndEventDungeonResultPopup() {
    // The grid's reward items are the popup's.
    if (m_pGrid) m_pGrid->ClearInventory(true, true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndEventDungeonResultPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // Kept for the later fill, the touch lookup and the destructor, all of which allow for a
    // layout without a grid.
    m_pGrid = Control<CInventoryControl>(kGrid);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->PlayWithFileName("sound_dungeon_clear.mp3", 1.0f, false);
    return built;
}

void CWndEventDungeonResultPopup::InitEventResult(int id) {
    ShowZone(this, id);
    const CEventDungeonManager* manager = CEventDungeonManager::GetInstance();
    const EventDungeonData* dungeon = manager ? manager->GetEventDungeonInfo(id) : nullptr;
    const CUser2D* player = CUser2D::GetActiveUser();
    const std::vector<std::pair<int, int>> rewards =
        dungeon ? EventDungeonRewards(*dungeon, player ? player->GetRace() : 0) : std::vector<std::pair<int, int>>{};
    if (!m_pGrid) return;
    // An unknown dungeon gives an empty list too, so it hides the grid just as a dungeon without
    // rewards does.
    if (rewards.empty()) {
        m_pGrid->setVisible(false);
        return;
    }
    const int count = static_cast<int>(rewards.size());
    // The bag gets one slot per reward and is cleared before the pushes below, which place reward
    // k in slot k.
    m_pGrid->MakeBagItem(0, count, 1, 1, false, false);
    m_pGrid->SetSlotBarVisible(false);
    m_pGrid->ClearInventory(true, false);
    for (int k = 0; k < count; ++k) {
        auto* item = new (std::nothrow) CItem(rewards[static_cast<size_t>(k)].first);
        // A failed allocation leaves its slot empty; the other rewards keep their places.
        if (!item) continue;
        item->SetItemNum(rewards[static_cast<size_t>(k)].second);
        // The id is the reward's position, and OnShortcutClick uses it to find the touched item
        // again.
        item->SetId(static_cast<unsigned>(k));
        m_pGrid->PushItemAt(item, k);
    }
    m_pGrid->UpdateStatus();
    // Moves the grid right by 225 for one reward, 180 for two and 135 for three: each further
    // reward takes back 45, which keeps the row centred if a slot is 90 wide. The shift adds to
    // the current position, so the fill is meant to run once per popup.
    m_pGrid->setPositionX(m_pGrid->getPositionX() + 270.0f - 45.0f * static_cast<float>(count));
}

void CWndEventDungeonResultPopup::OnShortcutClick(plat::core::Ref*, int, int id) {
    CItem* item = m_pGrid ? m_pGrid->GetItemId(static_cast<unsigned>(id)) : nullptr;
    if (!item) return;
    if (CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(kTooltipKind, item, this, nullptr, nullptr)) {
        const plat::core::Size size = tooltip->getContentSize();
        // Half the tooltip's own size is taken off the screen's middle: at a width of 1280, a
        // tooltip 400 wide starts at 640 - 200 = 440. The size is known only once the tooltip is
        // open.
        tooltip->setPosition(static_cast<float>(RES_UI.width / 2) - size.width / 2,
                             static_cast<float>(RES_UI.height / 2) - size.height / 2);
    }
}

bool CWndEventDungeonResultPopup::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kLeave) {
        // The leave message goes out first and Delete comes last, so nothing of the popup is used
        // after it.
        CNetMsgReward::GetInstance()->SendEventDungeonOut();
        Delete();
    }
    return true;
}

CWndEventDungeonResultPopup2::~CWndEventDungeonResultPopup2() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndEventDungeonResultPopup2::InitEventResult(int id) {
    // This popup shows the zone alone, with no grid, rewards or sound.
    ShowZone(this, id);
}

bool CWndEventDungeonResultPopup2::OnControlEventHandler(CEvent* event) {
    // The leave button shares its id with the first popup, so the two layouts must agree on it.
    if (event && event->GetControlId() == CWndEventDungeonResultPopup::kLeave) {
        CNetMsgReward::GetInstance()->SendEventDungeonOut();
        Delete();
    }
    return true;
}

// ---- Installed by the floor list.
void InstallWndEventPopupDungeon() {
    INSTALL_RTTI_CLASS(CPanelEventDungeon);
    // The tab creates its detail panel by class name, so this must run before a tab is
    // initialized, and the name there must match the class.
    INSTALL_RTTI_CLASS(CPanelEventDungeonDetail);
    INSTALL_FRAME_WINDOW(CWndEventDungeonResultPopup, CWndEventDungeonResultPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndEventDungeonResultPopup2, CWndEventDungeonResultPopup2::kFrameId);
    INSTALL_RTTI_CLASS(CTabEventDungeon);
}
