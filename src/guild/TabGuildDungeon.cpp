/*
 * Shows the guild's boss dungeons as a list of rows, and the damage ranking after a fight. The
 * dungeon page makes one row for each table record the list accepts, and its scheduled update
 * drives the countdown in those rows. A row takes its look from the guild's level and the
 * dungeon's state, and its button asks the server to summon or enter. For the result, entries are
 * gathered by Push and summed; Make then sorts them, sets up rows built on demand and fills in the
 * player's own line. Make must follow the last Push, as places and shares depend on the full list.
 */
#include "guild/TabGuildDungeon.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/PropGuildDungeon.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "platform/files/file_utils.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildDungeon, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelGuildDungeon, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildDungeonResult, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelGuildDungeonResultList, CFrameLayer)

namespace {

// The same key starts and stops the update, so schedule and unschedule must both use it.
constexpr const char* kUpdateKey = "CTabGuildDungeon::OnUpdate";

// Null for a player without a guild; the rows then count as guild level 0 and dungeon state 0.
const CGuild* OwnGuild() {
    return CGuildManager::GetInstance()->IsHaveGuild() ? CGuild::GetGuild() : nullptr;
}

// Replaces a picture's image when the file exists; else the layout's stays.
void SetPicture(CFrameLayer* frame, int id, const std::string& path) {
    auto* picture = frame ? frame->Control<plat::scene::Sprite>(id) : nullptr;
    if (!picture || !plat::files::FileUtils::getInstance()->isFileExist(path)) return;
    if (plat::scene::Sprite* image = plat::scene::Sprite::create(path); image && image->getTexture()) {
        picture->setTexture(image->getTexture());
        // The texture rectangle goes along with the texture, or the picture would cut the new
        // image by the old one's area.
        picture->setTextureRect(image->getTextureRect());
    }
}

void SetReward(CFrameLayer* frame, int id, int item, int count) {
    if (CItemControl* control = frame->Control<CItemControl>(id)) {
        // Emptied first, so a refresh with item 0 does not leave the previous reward showing.
        control->SetEmpty();
        if (item > 0) control->SetItem(item, count, true, false, false, false, 0);
    }
}

} // namespace

// An empty text means the time is up. With expire 1000 and now 940, the text is made for 60
// seconds.
std::string GuildDungeonTimeLeft(long long expire, long long now) {
    const long long left = expire - now;
    if (left <= 0) return std::string();
    // A longer wait is held at the largest int, since a plain cast could turn it negative.
    const int seconds = static_cast<int>(std::min<long long>(left, 0x7FFFFFFF));
    return LocalText("남은 시간 : ") + CScript::TimeToLastPlayString(seconds);
}

std::string GuildDungeonShare(unsigned damage, unsigned long long total) {
    // The casts come before the division, which in integers would give 0 for any part below the
    // total. Damage 250 of 1000 gives 25.00%, and a total of 0 gives 0.00% without dividing.
    const double share = total == 0 ? 0.0 : static_cast<double>(damage) / static_cast<double>(total) * 100.0;
    return StringFormat("%0.2f%%", share);
}

// ---- a dungeon row ---------------------------------------------------------------------------------

CPanelGuildDungeon* CPanelGuildDungeon::create() {
    return new (std::nothrow) CPanelGuildDungeon;
}

CPanelGuildDungeon::~CPanelGuildDungeon() {
    if (m_pInstance == this) ClearInstance();
}

// Serves both the first fill and later refreshes, so it sets the labels and the button anew each
// time. The level decides first whether the button works; the dungeon's state is applied after
// that and can still turn it off.
void CPanelGuildDungeon::Make(const PropGuildDungeon* record) {
    if (!record) return;
    // The id and cost are copied, so the row does not need the record after this call; UpdateInfo
    // looks it up again by id.
    m_nDungeonId = record->dungeonId;
    m_nCost = record->summonCost;
    ShowControl(kTimeLeft, false);
    ShowControl(kLevelGate, false);
    const CGuild* guild = OwnGuild();
    const int level = guild ? guild->m_nLevel : 0;
    // A guild of level 3 sees a dungeon for level 5 with the level label shown and the button off.
    if (level < record->guildLevel) {
        SetControlText<CLabelControl>(kLevelGate, LocalText("길드레벨 %d 오픈", record->guildLevel));
        ShowControl(kLevelGate, true);
        EnableControl<CButtonControl>(kButton, false);
    } else {
        EnableControl<CButtonControl>(kButton, true);
    }
    for (int i = 0; i < 5; ++i) SetReward(this, kRewards[i], record->rewardItems[i], 1);
    SetPicture(this, kBoss, MakePathWithDir(PrefixPath::gui, "base/guildboss/" + record->image + ".png"));
    // A negative cost is shown as 0; cast to unsigned directly it would become a huge number.
    SetControlText<CLabelControl>(kCost,
                                  NumberToComma(static_cast<unsigned long long>(std::max(record->summonCost, 0))));
    SetGuildButtonText(this, kButton, LocalText("소환"));
    ShowControl(kClosed, false);
    m_tExpire = guild ? guild->GetBossDungeonExpireTime(m_nDungeonId) : 0;
    // State 0 keeps the summon text set above, 1 offers entry and 2 closes the dungeon. State 1
    // changes only the text, so a button turned off by the level stays off.
    switch (guild ? guild->GetBossDungeonStete(m_nDungeonId) : 0) {
    case 1: SetGuildButtonText(this, kButton, LocalText("입장")); break;
    case 2:
        EnableControl<CButtonControl>(kButton, false);
        ShowControl(kClosed, true);
        break;
    default: break;
    }
}

// If the table or the record is not found, the row keeps what it shows.
void CPanelGuildDungeon::UpdateInfo() {
    const CPropGuildDungeon* table = CPropGuildDungeon::GetInstance();
    if (const PropGuildDungeon* record = table ? table->GetInfo(m_nDungeonId) : nullptr) Make(record);
}

void CPanelGuildDungeon::OnUpdate(float) {
    const CGuild* guild = OwnGuild();
    // No countdown without an expiry time, nor once the boss is dead. The kill is asked for on
    // each update, so the label goes without waiting for a refresh.
    if (m_tExpire == 0 || (guild && guild->IsBossDungeonKill(m_nDungeonId))) {
        ShowControl(kTimeLeft, false);
        return;
    }
    ShowControl(kTimeLeft, true);
    // The clock is rounded down to whole seconds, the unit the countdown is made in.
    const std::string left = GuildDungeonTimeLeft(m_tExpire, static_cast<long long>(std::floor(client_t())));
    // Past the expiry the label keeps its last text.
    if (!left.empty()) SetControlText<CLabelControl>(kTimeLeft, left);
}

// Acts on the guild's state at the moment of the press, not on the button's text, which may be
// older. State 0 summons, 1 enters, and any other state does nothing.
void CPanelGuildDungeon::OnButton_Button1() {
    const CGuild* guild = OwnGuild();
    if (!guild) return;
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    // A missing member record counts as having no right to summon. Entering a dungeon in state 1
    // does not ask for this right.
    const bool leads =
        self && (self->m_nAuthority == CGuild::kRankLeader || self->m_nAuthority == CGuild::kRankSubLeader);
    switch (guild->GetBossDungeonStete(m_nDungeonId)) {
    case 0:
        if (!leads) {
            CWndAlert::OpenWindow(LocalText("해당 기능을 사용할 권한이 없는 직책입니다."), 1, nullptr);
        } else if (m_nCost > 0 && guild->m_nSeal < static_cast<unsigned>(m_nCost)) {
            CWndAlert::OpenWindow(LocalText("인장이 부족합니다."), 1, nullptr);
        } else {
            CNetMsgGuild::GetInstance()->SendGuildDungeonCreate(m_nDungeonId, false);
            // Keeps a second press from sending the request again. The button comes back when Make
            // runs for this row with the level reached and the state not 2.
            EnableControl<CButtonControl>(kButton, false);
        }
        break;
    case 1:
        CNetMsgGuild::GetInstance()->SendGuildDungeonEnter(m_nDungeonId);
        EnableControl<CButtonControl>(kButton, false);
        break;
    default: break;
    }
}

bool CPanelGuildDungeon::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kButton) OnButton_Button1();
    // The row takes whatever event it is given, also one from another control.
    return true;
}

// ---- the dungeon page ------------------------------------------------------------------------------

CTabGuildDungeon::~CTabGuildDungeon() {
    // The scheduled function holds this page's pointer, so it must be stopped before the page is
    // gone.
    unschedule(kUpdateKey);
    if (m_pInstance == this) ClearInstance();
}

bool CTabGuildDungeon::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    return built;
}

void CTabGuildDungeon::OnUpdate(float dt) {
    // The row pointers are used without a null test: Make adds a row here only after it was
    // created and the list accepted it.
    for (CPanelGuildDungeon* row : m_vecRows) row->OnUpdate(dt);
}

void CTabGuildDungeon::Make() {
    // Without a guild the list is left as it is, not emptied.
    if (!OwnGuild()) return;
    auto* list = Control<CListControl>(kList);
    const CPropGuildDungeon* table = CPropGuildDungeon::GetInstance();
    if (!list || !table) return;
    list->ClearList();
    list->MakeScroll();
    // These are plain pointers to the rows of the list just cleared, and the update walks them, so
    // they have to be dropped together with it.
    m_vecRows.clear();
    for (const auto& [id, record] : table->GetInfo()) {
        CPanelGuildDungeon* row = CPanelGuildDungeon::create();
        if (!row || !list->AddPanelFrameEx(row, record.rowNumber, false)) continue;
        row->Make(&record);
        m_vecRows.push_back(row);
    }
    list->UpdateList();
}

// Refreshes the existing rows in place. Added or removed records need Make, which rebuilds the
// list.
void CTabGuildDungeon::UpdateInfo() {
    for (CPanelGuildDungeon* row : m_vecRows) row->UpdateInfo();
}

bool CTabGuildDungeon::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    // A touch on the list is passed on to the row under it, and that result is returned; an event
    // from another control is reported as handled with nothing done.
    return event->GetControlId() != kList || ForwardGuildRowTouch(event);
}

// ---- the result ------------------------------------------------------------------------------------

CPanelGuildDungeonResultList* CPanelGuildDungeonResultList::create() {
    return new (std::nothrow) CPanelGuildDungeonResultList;
}

CPanelGuildDungeonResultList::~CPanelGuildDungeonResultList() {
    if (m_pInstance == this) ClearInstance();
}

// The position counts from 0, so the first row shows rank 1. The share is measured against the
// total passed in, not against the rows in view.
void CPanelGuildDungeonResultList::Make(int position, const GuildDungeonResult& entry, unsigned long long total) {
    const std::string icon = CScript::GetTierClassFileName(entry.nClass);
    // A class without an icon name keeps the picture from the layout.
    if (!icon.empty()) SetPicture(this, kClass, MakePathWithDir(PrefixPath::gui, icon));
    for (int id : {kReward1, kReward2})
        if (CItemControl* control = Control<CItemControl>(id)) control->setScale(0.7f);
    SetControlText<CLabelControl>(kRank, LocalText("%d위", position + 1));
    SetControlText<CLabelControl>(kName, entry.strName);
    SetControlText<CLabelControl>(kShare, GuildDungeonShare(entry.nDamage, total));
    const int rewards[2] = {kReward1, kReward2};
    // The row has two reward places: further items are not shown, and with fewer the remaining
    // places are not touched.
    for (size_t i = 0; i < 2 && i < entry.vecItems.size(); ++i)
        SetReward(this, rewards[i], static_cast<int>(entry.vecItems[i].nItem),
                  static_cast<int>(entry.vecItems[i].nCount));
}

CWndGuildDungeonResult::~CWndGuildDungeonResult() {
    if (m_pInstance == this) ClearInstance();
}

// The total grows with each entry, so pushing the same result twice would count its damage twice
// and lower the shares of the others.
void CWndGuildDungeonResult::Push(const GuildDungeonResult& entry) {
    m_vecEntries.push_back(entry);
    m_nTotalDamage += entry.nDamage;
}

std::vector<CPanelGuildDungeonResultList*> CWndGuildDungeonResult::GetRows() const {
    return GuildRows<CPanelGuildDungeonResultList>(this, kList);
}

void CWndGuildDungeonResult::Make() {
    // Equal damages keep the order they came in.
    std::stable_sort(m_vecEntries.begin(), m_vecEntries.end(),
                     [](const GuildDungeonResult& a, const GuildDungeonResult& b) { return a.nDamage > b.nDamage; });
    auto* list = Control<CListControl>(kList);
    if (list) {
        list->ClearList();
        list->MakeScroll();
        for (size_t i = 0; i < m_vecEntries.size(); ++i) {
            // Built when it comes into view, from its own copy of the entry.
            const int place = static_cast<int>(i);
            list->AddLazyPanelFrameEx(
                place, [] { return static_cast<CFrameLayer*>(CPanelGuildDungeonResultList::create()); },
                [place, entry = m_vecEntries[i], total = m_nTotalDamage](CFrameLayer* frame) {
                    if (auto* row = dynamic_cast<CPanelGuildDungeonResultList*>(frame)) row->Make(place, entry, total);
                });
        }
        list->UpdateList();
    }
    SetMyInfo();
}

void CWndGuildDungeonResult::SetMyInfo() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const std::string name = player->GetName(true);
    // The own entry is found by name, as returned by GetName(true). Without a match the own line
    // stays as it was.
    const auto own = std::find_if(m_vecEntries.begin(), m_vecEntries.end(),
                                  [&name](const GuildDungeonResult& e) { return e.strName == name; });
    if (own == m_vecEntries.end()) return;
    // Both names start hidden and come back below only for a reward whose item record is found, so
    // an unused place shows no leftover text.
    ShowControl(kOwnRewardName1, false);
    ShowControl(kOwnRewardName2, false);
    // The index in the sorted list plus one, the same rank the list row shows.
    SetControlText<CLabelControl>(kOwnRank, LocalText("%d위", static_cast<int>(own - m_vecEntries.begin()) + 1));
    SetControlText<CLabelControl>(kOwnDamage, NumberToComma(own->nDamage));
    const int controls[2] = {kOwnReward1, kOwnReward2};
    const int names[2] = {kOwnRewardName1, kOwnRewardName2};
    for (size_t i = 0; i < 2 && i < own->vecItems.size(); ++i) {
        SetReward(this, controls[i], static_cast<int>(own->vecItems[i].nItem),
                  static_cast<int>(own->vecItems[i].nCount));
        CItemControl* control = Control<CItemControl>(controls[i]);
        const PropItem* record = control ? control->GetItem()->GetProp() : nullptr;
        if (!record) continue;
        SetControlText<CLabelControl>(names[i], control->GetItem()->GetName(true));
        ShowControl(names[i], true);
        // The name takes the colour of the item's grade.
        SetGuildLabelColour(this, names[i], CColorDefs::GetTextColor(record->grade));
    }
}

bool CWndGuildDungeonResult::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGuildDungeonResult> kTaps[] = {
        {kLeave, &CWndGuildDungeonResult::OnButton_Leave},
    };
    if (!event) return false;
    if (DispatchTap(this, event, kTaps)) return true;
    // The list's touches are taken: its rows do nothing.
    return event->GetControlId() == kList;
}

void CWndGuildDungeonResult::OnButton_Leave() {
    // The server answers with the way out; the window stays until then.
    CNetMsgGuild::GetInstance()->SendGuildDungeonExit();
}

// ---- Installed by the floor list.
void InstallTabGuildDungeon() {
    // The page and the result window are registered with their frame ids, the two row classes by
    // class alone.
    INSTALL_FRAME_WINDOW(CTabGuildDungeon, CTabGuildDungeon::kFrameId);
    INSTALL_RTTI_CLASS(CPanelGuildDungeon);
    INSTALL_FRAME_WINDOW(CWndGuildDungeonResult, CWndGuildDungeonResult::kFrameId);
    INSTALL_RTTI_CLASS(CPanelGuildDungeonResultList);
}
