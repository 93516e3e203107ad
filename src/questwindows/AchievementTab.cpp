/*
 * Builds the achievement page, its rows and the rank popup from the achievement table and from the
 * player's state, which comes from an installed source. Choosing a group by row or radio rebuilds
 * the list with claimable entries first and a chain cut to its current step. Later status changes
 * refresh a row, hand it to the next step of its chain or remove it. Status 1 means claimable, 2
 * already claimed and 0 neither. Without a state source the page still builds, with status and
 * values at 0.
 */
#include "questwindows/AchievementTab.h"

#include <algorithm>
#include <new>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "controls/RadioControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/ItemAttrModif.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/PropAchievement.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/sprite.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/ChallengeLinks.h"
#include "questwindows/QuestWindowParts.h"
#include "questwindows/WndChallenge.h"
#include "shell/SoundPlayer.h"
#include "ui/BaseControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/TextureManager.h"

FRAME_INSTANCE_IMPLEMENT(CTabAchievement, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelAchievementGroup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelAchievementList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndAchievementLvPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelAchievementLvPopup, CFrameLayer)

namespace {

using questwindows::SetCaption;
using questwindows::SetText;

AchievementStateSource& Source() {
    static AchievementStateSource source = nullptr;
    return source;
}

// Table walks here pass each index from 0 up as an id, so a gap has to come back as null. A record
// whose id is 0 counts as such a gap.
const PropAchievement* Record(int id) {
    const CPropAchievement* table = CPropAchievement::GetInstance();
    const PropAchievement* record = table ? table->GetPropAchievement(id) : nullptr;
    return record && record->id != 0 ? record : nullptr;
}

int Status(int id) {
    const IAchievementState* state = AchievementState();
    // Without a state the answer is 0, which leaves a row visible with its claim button disabled.
    return state ? state->IsStatus(id) : 0;
}

const PropAchievementSubkey* SubKeyList(int subKey) {
    const CPropAchievement* table = CPropAchievement::GetInstance();
    return table ? table->GetPropAchievementSubkey(subKey) : nullptr;
}

bool InGroup(const PropAchievement* record, int group) {
    return record && record->inUse != 0 && record->group == group;
}

// The sub keys of every shown achievement, in table order of first appearance.
std::vector<int> SubKeys() {
    std::vector<int> keys;
    const CPropAchievement* table = CPropAchievement::GetInstance();
    for (int i = 0; table && i < table->GetSize(); ++i) {
        const PropAchievement* record = Record(i);
        if (record && record->inUse != 0 && std::find(keys.begin(), keys.end(), record->subKey) == keys.end())
            keys.push_back(record->subKey);
    }
    return keys;
}

// Whether the group's list, built as SetList builds it, holds a claimable achievement.
bool GroupClaimable(int group, const std::vector<int>& subKeys) {
    const IAchievementState* state = AchievementState();
    if (!state) return false;
    for (int subKey : subKeys) {
        const PropAchievementSubkey* list = SubKeyList(subKey);
        if (!list || list->ids.empty()) continue;
        // A non-negative answer is the id of an achievement to claim; SetList lists that same id.
        // This test must stay in step with SetList, or a badge would point at a group whose list
        // has nothing to claim.
        if (state->GetNotReward(list, group) >= 0) return true;
        for (int id : list->ids) {
            const PropAchievement* record = Record(id);
            if (!InGroup(record, group)) continue;
            const int status = state->IsStatus(record->id);
            if (status == 1) return true;
            // The first unclaimed step of a chain hides the later ones. With statuses 2, 0, 1 the
            // walk passes the first, stops at the second and does not count the third.
            if (record->chain && status != 2) break;
        }
    }
    return false;
}

// The icon of a rank set: its icon number's picture (a set's number, not its place).
void ShowRankIcon(CFrameLayer* window, int id, int set) {
    const IAchievementState* state = AchievementState();
    auto* icon = window->Control<plat::scene::Sprite>(id);
    // An image number of 0 means no picture for the set, so the icon keeps the texture it has.
    if (!state || !icon || state->GetLevelImage(set) == 0) return;
    const std::string path =
        MakePathWithDir(PrefixPath::gui, StringFormat("achievement/rank/%04d.png", state->GetLevelImage(set)));
    if (plat::gfx::Texture2D* texture = CreateGameTexture2D(path, 8)) icon->setTexture(texture);
}

// A rank set's five bonus lines: a bonus whose attribute is named "NONE" (kind 0 among them) hides its
// two labels.
void ShowBonusLines(CFrameLayer* window, const int (&names)[5], const int (&values)[5], int set) {
    const IAchievementState* state = AchievementState();
    for (int n = 0; n < 5; ++n) {
        const ItemAttrModif* bonus = state ? state->GetLevelBonus(set, n) : nullptr;
        // A missing bonus and attribute 0 both take the name "NONE" here, without a lookup.
        const std::string name = bonus && bonus->nAttribute != 0 ? CScript::GetAttribute(bonus->nAttribute) : "NONE";
        const bool shown = name != "NONE";
        window->ShowControl(names[n], shown);
        window->ShowControl(values[n], shown);
        if (!shown) continue;
        SetText(window, names[n], name);
        // The bonus cannot be null here: a null one has the name "NONE" and was skipped above.
        SetText(window, values[n],
                CScript::GetOptionNumberString(bonus->nAttribute, bonus->nValueType, static_cast<float>(bonus->dValue),
                                               true));
    }
}

// The lists wrap each row in a panel, so the row has to be taken out of it. A null item, another
// kind of node or a panel with another layer gives null.
CPanelAchievementList* RowOf(plat::scene::Node* item) {
    auto* panel = dynamic_cast<CPanelControl*>(item);
    return panel ? dynamic_cast<CPanelAchievementList*>(panel->GetFrameLayer()) : nullptr;
}

} // namespace

void SetAchievementStateSource(AchievementStateSource source) {
    Source() = source;
}

IAchievementState* AchievementState() {
    // The source is asked on each call and may itself answer null, so callers check the result
    // each time and do not keep it.
    return Source() ? Source()() : nullptr;
}

// ---- Achievement page ------------------------------------------------------------------------------

CTabAchievement::CTabAchievement() {
    // Groups and sub keys are collected once, for the life of the page. A group appears in the
    // order its first in-use record has in the table, and a group without such a record gets no
    // row.
    const CPropAchievement* table = CPropAchievement::GetInstance();
    for (int i = 0; table && i < table->GetSize(); ++i) {
        const PropAchievement* record = Record(i);
        if (!record || record->inUse == 0) continue;
        if (std::find(m_vecGroups.begin(), m_vecGroups.end(), record->group) == m_vecGroups.end())
            m_vecGroups.push_back(record->group);
    }
    m_vecSubKeys = SubKeys();
}

CTabAchievement::~CTabAchievement() {
    if (m_pInstance == this) m_pInstance = nullptr;
    SetQuestNoticeType(1, 2);
}

CListControl* CTabAchievement::List() {
    return Control<CListControl>(kList);
}

bool CTabAchievement::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // These steps look up controls by id, so they come after the base class has initialised the
    // layer.
    SetListGroup();
    UpdateExpProgressBar();
    for (int id : kRadios)
        if (auto* radio = Control<CBaseControl>(id))
            radio->CreateBadge("badge/badge_num02.png", radio->getContentSize(), plat::core::Vec2(0.95f, 0.15f), 1, 99);
    UpdateBadge();
    return built;
}

// Rebuilds the group rows from scratch, then selects a starting group, which in turn fills the
// achievement list.
void CTabAchievement::SetListGroup() {
    auto* groups = Control<CListControl>(kGroupList);
    if (!groups) return;
    groups->ClearList();
    groups->MakeScroll();
    for (int group : m_vecGroups) {
        CPanelAchievementGroup* row = CPanelAchievementGroup::create();
        if (!row) continue;
        // Row tags are the group times 10000, which sets them apart from the achievement ids used
        // as tags in the other list: group 3 gets 30000, and SetSelect divides it back to 3.
        if (CPanelControl* panel = groups->AddPanelFrameEx(row, group * 10000, false))
            panel->CreateBadge("badge/badge_num01.png", panel->getContentSize(), plat::core::Vec2(0.95f, 0.2f), 1, 99);
    }
    groups->UpdateList();
    SetBeginSelect();
    // Scrolls to the selected panel, so the selection has to be made first.
    groups->ChangeScrollPosition(groups->GetSelectPanel(), false, false, false, true);
}

// Starts at the group of the first claimable achievement in table order, or at the first group row
// when there is none.
void CTabAchievement::SetBeginSelect() {
    auto* groups = Control<CListControl>(kGroupList);
    if (!groups || groups->GetListItemCount() == 0) return;
    const IAchievementState* state = AchievementState();
    const CPropAchievement* table = CPropAchievement::GetInstance();
    // The reward count spares the walk through the whole table when nothing waits to be claimed.
    if (state && table && state->GetRewardCnt() > 0)
        for (int i = 0; i < table->GetSize(); ++i) {
            const PropAchievement* record = Record(i);
            if (record && record->inUse != 0 && state->IsStatus(record->id) == 1) {
                SetSelect(record->group * 10000);
                return;
            }
        }
    // The list is known to hold an item here, because an empty one returned at the top.
    SetSelect(groups->GetListItems().front()->getTag());
}

void CTabAchievement::SetSelect(int tag) {
    auto* groups = Control<CListControl>(kGroupList);
    // Taps on achievement rows arrive here too. Their tags are achievement ids, and those up to
    // 9999 are dropped by this test.
    if (!groups || tag <= 9999) return;
    for (plat::scene::Node* item : groups->GetListItems())
        if (item->getTag() == tag) {
            groups->SelectPanel(tag);
            OnRadio(tag / 10000);
        }
}

void CTabAchievement::OnRadio(int group) {
    // A group already shown is not rebuilt, since force is false.
    SetList(group, false);
    // Only groups 1 to 6 have a radio. The first radio is used to check the right one of the set,
    // so group 4 checks kRadios[3].
    if (group >= 1 && group <= 6)
        if (auto* leader = Control<CRadioControl>(kRadios[0])) leader->SetCheckWithCtrlTag(kRadios[group - 1], true);
}

// Fills the list for one group, taking the sub keys in turn. Each contributes a single claimable
// id, the current step of a chain, or its separate unclaimed achievements.
void CTabAchievement::SetList(int group, bool force) {
    if (group == m_nCurrentGroup && !force) return;
    // Stored before the list is looked up, because UpdatePanel compares against it to ignore
    // achievements of other groups.
    m_nCurrentGroup = group;
    CListControl* list = List();
    if (!list) return;
    const IAchievementState* state = AchievementState();
    std::vector<int> claimable, going;
    for (int subKey : m_vecSubKeys) {
        const PropAchievementSubkey* ids = SubKeyList(subKey);
        if (!ids || ids->ids.empty()) continue;
        const int pending = state ? state->GetNotReward(ids, group) : -1;
        // A pending reward stands for its whole sub key: the one row is listed and the other ids
        // are not looked at until it is claimed.
        if (pending >= 0) {
            claimable.push_back(pending);
            continue;
        }
        for (int id : ids->ids) {
            const PropAchievement* record = Record(id);
            if (!InGroup(record, group)) continue;
            const int status = Status(record->id);
            // Passing over claimed steps is what moves a chain forward: statuses 2, 2, 0, 0 list
            // just the third id. Without the chain flag both the third and the fourth are listed.
            if (status == 2) continue;
            (status == 1 ? claimable : going).push_back(record->id);
            if (record->chain) break;
        }
    }
    // Claimable rows go on top, and each part keeps the order of the sub keys.
    claimable.insert(claimable.end(), going.begin(), going.end());
    list->ClearList();
    list->MakeScroll();
    for (int id : claimable) {
        CPanelAchievementList* row = CPanelAchievementList::create();
        if (!row) continue;
        // The achievement id becomes the panel's tag, by which the update methods find the row and
        // GetListedIds reads it back.
        if (CPanelControl* panel = list->AddPanelFrame(row, id))
            if (CPanelAchievementList* shown = RowOf(panel)) shown->SetProperty(id);
    }
    list->UpdateList();
}

std::vector<int> CTabAchievement::GetListedIds() {
    std::vector<int> ids;
    if (CListControl* list = List())
        for (plat::scene::Node* item : list->GetListItems()) ids.push_back(item->getTag());
    return ids;
}

// Refreshes the button of one listed row and the rank display. The row's gauge is left as it is;
// UpdatePanelAchievement refreshes that one.
void CTabAchievement::OnChangeStatus(int id) {
    CListControl* list = List();
    if (!AchievementState() || !list) return;
    if (CPanelAchievementList* row = RowOf(list->FindItemAt(id))) row->ChangeStatus(Status(id));
    UpdateExpProgressBar();
}

void CTabAchievement::UpdatePanelAchievement(int id) {
    CListControl* list = List();
    if (!list) return;
    for (plat::scene::Node* item : list->GetListItems())
        if (item->getTag() == id)
            if (CPanelAchievementList* row = RowOf(item)) {
                row->UpdateProgressBar(id);
                row->ChangeStatus(Status(id));
            }
}

// Replaces the row of an achievement with the next step of its chain, or removes the row when no
// step is left. The row keeps its place in the list, so the rest need not be rebuilt.
void CTabAchievement::UpdatePanel(int id) {
    CListControl* list = List();
    const PropAchievement* record = Record(id);
    if (!list || list->GetListItemCount() == 0 || !record || record->group != m_nCurrentGroup) return;
    int claimable = -1, going = -1;
    if (const PropAchievementSubkey* ids = SubKeyList(record->subKey))
        for (int other : ids->ids) {
            const PropAchievement* next = Record(other);
            // The id itself is left out so that a row cannot succeed itself, and records outside a
            // chain are no successors.
            if (!next || next->id == id || !InGroup(next, m_nCurrentGroup) || !next->chain) continue;
            const int status = Status(next->id);
            if (status == 1 && claimable < 0) claimable = next->id;
            if (status == 0 && going < 0) going = next->id;
        }
    // A claimable step wins over an earlier unfinished one: with 12 at status 0 and 13 at status
    // 1, the row becomes 13.
    const int successor = claimable >= 0 ? claimable : going;
    plat::scene::Node* item = list->FindItemAt(id);
    if (!item) return;
    if (successor >= 0) {
        if (CPanelAchievementList* row = RowOf(item)) row->NextAchievement(successor);
        // The tag has to follow the new id, or later updates for the successor would not find this
        // row.
        item->setTag(successor);
    } else {
        list->Delete(item);
    }
    list->UpdateList();
}

int CTabAchievement::GroupBadge(int group) const {
    // The badge is a mark, not a count: 1 however many rewards the group holds.
    return GroupClaimable(group, m_vecSubKeys) ? 1 : 0;
}

// Static, so the challenge window can ask while this page does not exist. For that reason the sub
// keys are collected anew and not taken from a page.
bool CTabAchievement::AnyGroupClaimable() {
    const std::vector<int> keys = SubKeys();
    for (int group = 1; group <= 6; ++group)
        if (GroupClaimable(group, keys)) return true;
    return false;
}

void CTabAchievement::UpdateBadge() {
    if (CWndChallenge* window = CWndChallenge::GetInstance()) window->UpdateBadge();
    for (int group = 1; group <= 6; ++group)
        if (auto* radio = Control<CBaseControl>(kRadios[group - 1])) {
            radio->SetBadgeCount(0);
            radio->SetBadgeCount(GroupBadge(group));
        }
}

// Shows the rank number, its gauge, icon and bonus lines. The level is the number printed, while
// the level order is the index of the rank set that picks the icon and the bonuses.
void CTabAchievement::UpdateExpProgressBar() {
    const IAchievementState* state = AchievementState();
    const int level = state ? state->GetLevel() : 0;
    SetText(this, kRankText, LocalText("%d 등급", level));
    if (auto* gauge = Control<CProgressBar>(kRankGauge))
        gauge->SetGauge(state ? state->GetExp() : 0, state ? state->GetMaxExp() : 0, PROGRESS_TYPE_VALUE, true, 0);
    const int order = state ? state->GetLevelOrder() : 0;
    ShowRankIcon(this, kRankIcon, order);
    ShowBonusLines(this, kBonusNames, kBonusValues, order);
}

void CTabAchievement::OnList_Select(CEvent* event) {
    // The tapped row's tag decides what happens; SetSelect sorts out which list it came from.
    if (auto* sender = dynamic_cast<plat::scene::Node*>(event->GetSender())) SetSelect(sender->getTag());
}

void CTabAchievement::OnButton_Rank() {
    OPEN_UIFRAME("CWndAchievementLvPopup", 0, true, true);
}

bool CTabAchievement::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabAchievement> kTaps[] = {
        {kGroupList, &CTabAchievement::OnList_Select},
        {kList, &CTabAchievement::OnList_Select},
        {kRankButton, &CTabAchievement::OnButton_Rank},
    };
    if (!event) return true;
    // Taps the table does not list go on to the radios below, which need their group number and so
    // do not fit its handlers.
    if (DispatchTap(this, event, kTaps)) return true;
    // The group radios, by the group.
    const int id = event->GetControlId();
    for (int group = 1; group <= 6; ++group)
        if (id == kRadios[group - 1]) OnRadio(group);
    return true;
}

// ---- Rows ------------------------------------------------------------------------------------------

CPanelAchievementGroup* CPanelAchievementGroup::create() {
    // A failed allocation gives null instead of throwing, and SetListGroup then leaves out that
    // row.
    return new (std::nothrow) CPanelAchievementGroup;
}

CPanelAchievementGroup::~CPanelAchievementGroup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CPanelAchievementList* CPanelAchievementList::create() {
    return new (std::nothrow) CPanelAchievementList;
}

CPanelAchievementList::~CPanelAchievementList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelAchievementList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelAchievementList> kTaps[] = {{kClaim, &CPanelAchievementList::OnButton_Button1}};
    DispatchTap(this, event, kTaps);
    return true;
}

void CPanelAchievementList::SetProperty(int id) {
    const PropAchievement* record = Record(id);
    if (!record) return;
    // Set before the rewards are made, because MakeRewardItem reads the id from this member.
    m_nId = id;
    SetText(this, kTitle, record->name);
    SetText(this, kDescription, record->description);
    MakeRewardItem();
    UpdateProgressBar(id);
    ChangeStatus(Status(id));
}

// Turns an existing row over to another achievement. An unknown id answers false before anything
// has changed, so the row still shows the old one.
bool CPanelAchievementList::NextAchievement(int id) {
    const PropAchievement* record = Record(id);
    if (!record) return false;
    m_nId = id;
    SetText(this, kTitle, record->name);
    SetText(this, kDescription, record->description);
    MakeRewardItem();
    ChangeStatus(Status(id));
    UpdateProgressBar(id);
    return true;
}

// Fills the two reward slots in the order gold, first item, second item. With gold and two items,
// the gold and the first item take both slots and the second item is not shown.
void CPanelAchievementList::MakeRewardItem() {
    const PropAchievement* record = Record(m_nId);
    if (!record) return;
    CItemControl* slots[2] = {Control<CItemControl>(kRewards[0]), Control<CItemControl>(kRewards[1])};
    size_t next = 0;
    // The row may have been used for another achievement, so old contents are cleared first.
    for (CItemControl* slot : slots)
        if (slot) slot->SetEmpty();
    CPropItem* items = CPropItem::GetInstance();
    // Takes the next slot the layout really has, stepping over a missing one, and does nothing
    // when both are used up.
    auto fill = [&](auto set) {
        while (next < 2 && !slots[next]) ++next;
        if (next < 2) set(slots[next++]);
    };
    if (record->gold != 0) fill([&](CItemControl* s) { s->SetGold(record->gold); });
    // A reward needs an id, a count and an entry in the item table; otherwise it takes no slot.
    for (const std::pair<int, int>& reward :
         {std::pair<int, int>{record->item1, record->count1}, {record->item2, record->count2}})
        if (reward.first != 0 && reward.second != 0 && items && items->GetProp(reward.first) && next < 2)
            fill([&](CItemControl* s) { s->SetItem(reward.first, reward.second, true, false, false, false, 0); });
    // Slots before next were filled and the rest are hidden: with a single reward next is 1, so
    // the second slot disappears.
    for (size_t n = 0; n < 2; ++n)
        if (slots[n]) slots[n]->setVisible(n < next);
    auto* points = Control<CItemControl>(kPoints);
    // Points have a slot of their own and do not compete for the two above.
    if (points) {
        points->setVisible(record->points != 0);
        if (record->points != 0) points->SetItem(kPointItem, record->points, true, false, false, false, 0);
    }
}

void CPanelAchievementList::UpdateProgressBar(int id) {
    auto* gauge = Control<CProgressBar>(kGauge);
    const PropAchievement* record = Record(id);
    if (!gauge || !record) return;
    const IAchievementState* state = AchievementState();
    long long value = state ? state->GetProgress(id) : 0;
    // Achievements of this sub key take their progress from a hook instead of the stored state.
    // The value is capped at the goal, so a power of 5200 against a goal of 5000 shows 5000;
    // without a hook it is 0.
    if (record->subKey == CTabAchievement::kSubKeyBattlePower) {
        const ChallengeHooks& hooks = GetChallengeHooks();
        value = std::min<long long>(hooks.battlePower ? hooks.battlePower() : 0, record->goal);
    }
    gauge->SetGauge(static_cast<double>(value), record->goal, PROGRESS_TYPE_VALUE, false, 0);
}

// Sets the claim button and the done mark for a status. A row can pass from a claimed achievement
// to an open one, so both branches set the visibility of both controls.
void CPanelAchievementList::ChangeStatus(int status) {
    auto* button = Control<CButtonControl>(kClaim);
    if (!button || !button->GetLabel()) return;
    if (status == 2) {
        SetCaption(this, kClaim, LocalText("수령완료"));
        button->SetEnabled(false);
        button->setVisible(false);
        ShowControl(kDone, true);
        // Played on each call with status 2, so refreshing a claimed row sounds again.
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(141, 1.0f, false);
        return;
    }
    button->setVisible(true);
    ShowControl(kDone, false);
    SetCaption(this, kClaim, LocalText("보상받기"));
    // Status 0 shows the same caption as status 1, with the button disabled.
    button->SetEnabled(status == 1);
}

void CPanelAchievementList::OnButton_Button1() {
    // The status is asked again at the tap, since it may have changed after the button was drawn.
    if (Status(m_nId) != 1) return;
    if (void (*claim)(int) = GetChallengeHooks().claimAchievement)
        claim(m_nId);
    else
        CLogText::LogMobile(plat::core::kInfo, "challenge: no handler claims achievement %d", m_nId);
    // Disables the button at once, without waiting for the claim's result. A later status change
    // sets it again through ChangeStatus.
    ChangeStatus(0);
}

// ---- Level popup -----------------------------------------------------------------------------------

CWndAchievementLvPopup::~CWndAchievementLvPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CListControl* CWndAchievementLvPopup::List() {
    return Control<CListControl>(kList);
}

// Builds three rows, one for each rank set from the start level on, and marks the player's own.
bool CWndAchievementLvPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    CListControl* list = List();
    const IAchievementState* state = AchievementState();
    if (!list) return built;
    list->SetListType(0);
    list->MakeScroll();
    const int current = state ? state->GetLevelOrder() : 0;
    const int base = state ? state->GetStartLevel() : 0;
    for (int index = 0; index < 3; ++index) {
        CPanelAchievementLvPopup* row = CPanelAchievementLvPopup::create();
        if (!row) continue;
        // Rows are tagged by level, not by index. With start level 4 and order 1 the tags are 4, 5
        // and 6, and the row tagged 5 is the current one.
        CPanelControl* panel = list->AddPanelFrameEx(row, base + index, false);
        if (!panel) continue;
        // Ranks other than the player's are shown for reading, with their panel disabled.
        if (index != current) panel->SetEnabled(false);
        if (auto* shown = dynamic_cast<CPanelAchievementLvPopup*>(panel->GetFrameLayer()))
            shown->SetLevelOrder(index, index == current);
    }
    // Selects by level because the tags are levels; the order index would not match them unless
    // the start level were 0.
    list->SelectPanel(state ? state->GetLevel() : 0);
    list->UpdateList();
    return built;
}

CPanelAchievementLvPopup* CPanelAchievementLvPopup::create() {
    return new (std::nothrow) CPanelAchievementLvPopup;
}

CPanelAchievementLvPopup::~CPanelAchievementLvPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelAchievementLvPopup::SetLevelOrder(int index, bool current) {
    m_nIndex = index;
    ShowRankIcon(this, kIcon, index);
    const IAchievementState* state = AchievementState();
    // The printed rank is the start level plus the row's index, the same sum that tags the panel:
    // start level 4 and index 2 print 6.
    SetText(this, kRank, LocalText("%d 등급", (state ? state->GetStartLevel() : 0) + index));
    ShowControl(kCurrent, current);
    // The index picks the rank set directly, so each row lists the bonuses of its own rank and not
    // the player's current ones.
    ShowBonusLines(this, kBonusNames, kBonusValues, index);
}

// ---- Installed by the floor list.
void InstallAchievementTab() {
    // The challenge window's badge follows the achievement groups.
    CWndChallenge::SetChallengeNotice(&CTabAchievement::AnyGroupClaimable);
    INSTALL_RTTI_CLASS(CTabAchievement);
    INSTALL_RTTI_CLASS(CPanelAchievementGroup);
    INSTALL_RTTI_CLASS(CPanelAchievementList);
    INSTALL_FRAME_WINDOW(CWndAchievementLvPopup, 1876);
    INSTALL_RTTI_CLASS(CPanelAchievementLvPopup);
}
