/*
 * Shows the guild's skills as a list with the details of the chosen one, and sends the requests to
 * use its buff or raise its level. Initialize asks for the list, and SetGuildSkillList makes a row
 * for each skill whose record is found at its current level. Touching a row stores that record in
 * m_pSelected, which both buttons act on. Seals and rank are checked twice, once to colour the
 * prices and again when a button is pressed. One timer on the page refreshes the remaining buff
 * times in the rows.
 */
#include "guild/TabGuildSkill.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "guild/PropGuild.h"
#include "itemuse/ItemControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/Buff.h"
#include "world/BuffElem.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildSkill, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CGuildSkillPanel, CFrameLayer)

namespace {

// Names the timer, so the destructor can remove exactly this one.
constexpr const char* kUpdateKey = "CTabGuildSkill::OnUpdate";
constexpr float kUpdateSeconds = 0.5f;

// An index of 0 or below stands for no item and gives null, as does a missing item table.
PropItem* ItemRecord(int index) {
    CPropItem* items = CPropItem::GetInstance();
    return items && index > 0 ? items->GetPropItem(index) : nullptr;
}

std::string ItemName(const PropItem* item) {
    // The item table is used without a check, so the item should come from ItemRecord, which has
    // already found the table. The cast is there because GetName takes a non-const pointer.
    return CPropItem::GetInstance()->GetName(const_cast<PropItem*>(item));
}

std::string IconPath(int index) {
    return MakePathWithDir(PrefixPath::gui, "icon/item/" + std::to_string(index) + ".png");
}

std::string EffectText(const PropItem* item) {
    // Only the item's first attribute is put into words; any further ones do not appear on the
    // page.
    const ItemAttrModif& option = item->attrModif[0];
    return CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), "", "",
                                       0);
}

const CGuild* OwnGuild() {
    // The guild object counts only while the manager says the player has a guild; otherwise seals
    // and level both read as 0.
    return CGuildManager::GetInstance()->IsHaveGuild() ? CGuild::GetGuild() : nullptr;
}
unsigned Seals() {
    const CGuild* guild = OwnGuild();
    return guild ? guild->m_nSeal : 0u;
}
int GuildLevel() {
    const CGuild* guild = OwnGuild();
    return guild ? guild->m_nLevel : 0;
}

// False only when the player's member record exists and its rank lacks the right.
bool RankMay(int right) {
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    if (!self) return true;
    const CPropGuild* table = CPropGuild::GetInstance();
    // Without the guild table the right cannot be looked up, and the answer is no.
    return table && table->IsUseContent(self->m_nAuthority, right);
}

bool SealsCover(int cost) {
    // The sign is tested before the cast: a cost of -1 turned unsigned would be 4294967295 and
    // could hardly ever be paid. A guild with 100 seals covers a cost of exactly 100.
    return cost <= 0 || Seals() >= static_cast<unsigned>(cost);
}

// The seals first, then the rank: the refusal's message box, true when there is one.
bool Refused(int cost, int right) {
    // One message at most: with 50 seals against a cost of 80 and a rank without the right, the
    // player reads about the seals alone.
    const char* refusal = !SealsCover(cost) ? "인장이 부족합니다"
                          : !RankMay(right) ? "해당 기능을 사용할 권한이 없는 직책입니다."
                                            : nullptr;
    if (refusal) CWndAlert::OpenWindow(LocalText(refusal), 1, nullptr);
    return refusal != nullptr;
}

CBuffElem* PlayerBuffOf(int itemIndex) {
    CUser2D* player = CUser2D::GetActiveUser();
    // Null covers three cases alike: no active player, no item index, or no such buff running.
    return player && itemIndex > 0 ? player->GetBuff()->Find(itemIndex, 0) : nullptr;
}

} // namespace

// ---- a row ---------------------------------------------------------------------------------------

CGuildSkillPanel* CGuildSkillPanel::create() {
    return new (std::nothrow) CGuildSkillPanel;
}

CGuildSkillPanel::~CGuildSkillPanel() {
    if (m_pInstance == this) ClearInstance();
}

// Also runs on rows already in the list when their skill changes level, so it has to overwrite
// what the earlier record left behind. The record is kept by pointer and must outlive the row.
void CGuildSkillPanel::Make(const PropGuildSkill* record) {
    m_pRecord = record;
    SetControlText<CLabelControl>(kBuffTime, "");
    const PropItem* item = record ? ItemRecord(record->buffItem) : nullptr;
    if (!item) return;
    if (CItemControl* icon = Control<CItemControl>(kIcon)) icon->SetIcon(IconPath(record->buffItem));
    CPropItem* items = CPropItem::GetInstance();
    SetControlText<CLabelControl>(kName, ItemName(item));
    SetControlText<CLabelControl>(kDesc, items->GetDesc(const_cast<PropItem*>(item)));
    // A guild of level 2 sees the label on a skill that requires 3; without a guild the level is
    // 0.
    const bool below = GuildLevel() < record->requiredGuildLevel;
    if (below) SetControlText<CLabelControl>(kRequired, LocalText("길드 레벨 %d 이상", record->requiredGuildLevel));
    ShowControl(kRequired, below);
    // Must be set before OnUpdate, which finds the buff by this index. Calling OnUpdate directly
    // fills in the time at once instead of at the timer's next tick.
    m_nBuffItem = record->buffItem;
    OnUpdate(0);
}

// The time is read from the buff itself, so the elapsed time passed in is not needed. Fractions of
// a second are cut off, and the label goes blank when the buff is gone.
void CGuildSkillPanel::OnUpdate(float) {
    CBuffElem* buff = PlayerBuffOf(m_nBuffItem);
    SetControlText<CLabelControl>(
        kBuffTime, buff ? CScript::TimeToStringDetail(static_cast<int>(buff->GetRemainingTime())) : std::string());
}

// ---- the page --------------------------------------------------------------------------------------

CTabGuildSkill::~CTabGuildSkill() {
    // The timer's function holds this page's pointer, so it must not outlive the page.
    unschedule(kUpdateKey);
    if (m_pInstance == this) ClearInstance();
}

bool CTabGuildSkill::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // No rows exist yet at this point; they are made in SetGuildSkillList once it is given the
    // list.
    CNetMsgGuild::GetInstance()->SendGuildSkillList(0);
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateSeconds, kUpdateKey);
    return built;
}

std::vector<CGuildSkillPanel*> CTabGuildSkill::GetRows() const {
    return GuildRows<CGuildSkillPanel>(this, kList);
}

void CTabGuildSkill::OnUpdate(float dt) {
    for (CGuildSkillPanel* row : GetRows()) row->OnUpdate(dt);
}

void CTabGuildSkill::SetGuildSkillList(const std::vector<CGuildSkillInfo>& list) {
    // Comes before the list is looked up, so even a page without a list control ends with both
    // buttons off. ClearBuffInfo does not touch the buttons, so this is also what keeps them off
    // when the rebuilt list has no selection.
    EnableControl<CButtonControl>(kUse, false);
    EnableControl<CButtonControl>(kRaise, false);
    SetControlText<CLabelControl>(kUseCost, "");
    SetControlText<CLabelControl>(kRaiseCost, "");
    auto* rows = Control<CListControl>(kList);
    if (!rows) return;
    rows->ClearList();
    rows->MakeScroll();
    for (const CGuildSkillInfo& entry : list) {
        const PropGuildSkill* record = CGuildManager::GetInstance()->GetPropSkill(entry.nSkillId, entry.nLevel);
        // A skill and level pair that has no table record gets no row.
        if (!record) continue;
        CGuildSkillPanel* row = CGuildSkillPanel::create();
        if (!row || !rows->AddPanelFrameEx(row, entry.nSkillId, false)) continue;
        row->Make(record);
    }
    rows->UpdateList();
    // Only a skill of id 0 would be selected: a rebuilt page shows the placeholders.
    rows->SelectPanel(0);
    UpdateGuildBuffInfo();
    OnUpdate(0);
}

// Updates rows in place, without rebuilding the list. If skill 4 goes from level 2 to 3, its row
// takes the level 3 record; skills that have no row yet are passed over.
void CTabGuildSkill::UpdateGuildSkillPanel(const std::vector<CGuildSkillInfo>& list) {
    for (const CGuildSkillInfo& entry : list)
        for (CGuildSkillPanel* row : GetRows()) {
            if (!row->GetRecord() || row->GetRecord()->skillId != entry.nSkillId) continue;
            if (const PropGuildSkill* record = CGuildManager::GetInstance()->GetPropSkill(entry.nSkillId, entry.nLevel))
                row->Make(record);
            // The list is keyed by skill id, so the search ends at the first match.
            break;
        }
    // Must follow the loop: it reads the record from the selected row, and m_pSelected would
    // otherwise keep pointing to the old level.
    UpdateGuildBuffInfo();
}

void CTabGuildSkill::UpdateGuildBuffInfo() {
    auto* rows = Control<CListControl>(kList);
    // The list's own selection decides here, not m_pSelected, because the selected row may have
    // been given a new record.
    auto* row = rows ? dynamic_cast<CGuildSkillPanel*>(GuildRowFrame(rows->GetSelect())) : nullptr;
    if (row && row->GetRecord())
        SetBuffInfo(row->GetRecord());
    else
        ClearBuffInfo();
}

void CTabGuildSkill::ClearBuffInfo() {
    // With no selection both button handlers return at once, whatever the buttons look like.
    m_pSelected = nullptr;
    if (CItemControl* icon = Control<CItemControl>(kIcon)) icon->SetEmpty();
    SetControlText<CLabelControl>(kName, LocalText("버프명"));
    SetControlText<CLabelControl>(kLevel, LocalText("현재 레벨"));
    SetControlText<CLabelControl>(kNextLevel, LocalText("다음 레벨"));
    SetControlText<CLabelControl>(kEffect, LocalText("현재 레벨 효과명 +수치"));
    SetControlText<CLabelControl>(kNextEffect, LocalText("다음 레벨 효과명 +수치"));
    SetControlText<CLabelControl>(kUseCost, "");
    SetControlText<CLabelControl>(kRaiseCost, "");
}

void CTabGuildSkill::SetBuffInfo(const PropGuildSkill* record) {
    m_pSelected = record;
    if (!record) return;
    // Null when the table has no higher level, which the code below treats as the top level
    // reached.
    const PropGuildSkill* next = CGuildManager::GetInstance()->GetPropSkill(record->skillId, record->level + 1);
    const PropItem* item = ItemRecord(record->buffItem);
    if (!item) return;
    if (CItemControl* icon = Control<CItemControl>(kIcon)) icon->SetIcon(IconPath(record->buffItem));
    SetControlText<CLabelControl>(kLevel, LocalText("현재 레벨 %d", record->level));
    SetControlText<CLabelControl>(kEffect, EffectText(item));
    // Negative costs are raised to 0 before the cast, which would otherwise turn them into huge
    // numbers.
    SetControlText<CLabelControl>(kUseCost, NumberToComma(static_cast<unsigned long long>(std::max(record->seals, 0))));
    EnableControl<CButtonControl>(kUse, true);
    plat::core::Color3B useColour = kOpen;
    plat::core::Color3B raiseColour = kOpen;
    SetControlText<CLabelControl>(kName, ItemName(item));
    // The price of a raise is stored in the record of the level to be reached: at level 2 it is
    // read from the level 3 record. The field is contribution, but it is checked against the
    // guild's seals.
    if (next) {
        if (const PropItem* nextItem = ItemRecord(next->buffItem)) {
            SetControlText<CLabelControl>(kNextLevel, LocalText("다음 레벨 %d", next->level));
            SetControlText<CLabelControl>(kNextEffect, EffectText(nextItem));
            EnableControl<CButtonControl>(kRaise, true);
            SetControlText<CLabelControl>(
                kRaiseCost, NumberToComma(static_cast<unsigned long long>(std::max(next->contribution, 0))));
        }
    } else {
        SetControlText<CLabelControl>(kNextLevel, LocalText("최고 레벨 도달"));
        SetControlText<CLabelControl>(kNextEffect, "");
        SetControlText<CLabelControl>(kRaiseCost, "");
        EnableControl<CButtonControl>(kRaise, false);
        raiseColour = kClosed;
    }
    // Has to come after the branches above, which may have just enabled the buttons.
    if (GuildLevel() < record->requiredGuildLevel) {
        EnableControl<CButtonControl>(kUse, false);
        EnableControl<CButtonControl>(kRaise, false);
        useColour = raiseColour = kClosed;
    }
    // Runs last, so kRefused replaces kClosed when both apply. Missing seals or rights change only
    // the colour: the button stays enabled, and pressing it opens the message that gives the
    // reason.
    if (!SealsCover(record->seals) || !RankMay(kRightUse)) useColour = kRefused;
    // At the top level there is no price to compare, and the rank alone can change the colour.
    if ((next && !SealsCover(next->contribution)) || !RankMay(kRightRaise)) raiseColour = kRefused;
    SetGuildLabelColour(this, kUseCost, useColour);
    SetGuildLabelColour(this, kRaiseCost, raiseColour);
}

bool CTabGuildSkill::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabGuildSkill> kTaps[] = {
        {kUse, &CTabGuildSkill::OnButton_Button1},
        {kRaise, &CTabGuildSkill::OnButton_Button2},
        {kList, &CTabGuildSkill::OnList},
    };
    return DispatchTap(this, event, kTaps);
}

void CTabGuildSkill::OnList(CEvent* event) {
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* row =
        touched ? dynamic_cast<CGuildSkillPanel*>(GuildRowFrame(dynamic_cast<plat::scene::Node*>(touched->GetSender())))
                : nullptr;
    // A touch that leads to no skill row leaves the details and the selection as they were.
    if (row && row->GetRecord()) SetBuffInfo(row->GetRecord());
}

void CTabGuildSkill::OnButton_Button1() {
    const PropGuildSkill* record = m_pSelected;
    if (!record) return;
    // Checked again at the press, since the seals or the rank may have changed after the colours
    // were set.
    if (Refused(record->seals, kRightUse)) return;
    // Copied so that the answer handler below needs neither the record nor the page, which may be
    // closed before the player answers.
    const int skill = record->skillId;
    // A buff of a lower level of the same skill is replaced: the player is asked first.
    for (int level = record->level - 1; level >= 1; --level) {
        const PropGuildSkill* lower = CGuildManager::GetInstance()->GetPropSkill(skill, level);
        if (!lower || !PlayerBuffOf(lower->buffItem)) continue;
        CWndAlert::OpenWindow(LocalText("동일한 종류의 버프가 적용 중입니다. \n새 버프를 적용하겠습니까?"), 3,
                              [skill](CEvent* event) {
                                  // Any answer other than yes sends nothing, and the running buff
                                  // is left alone.
                                  if (event && event->GetControlId() == CWndAlert::ALERT_YES)
                                      CNetMsgGuild::GetInstance()->SendGuildUseBuff(skill);
                              });
        return;
    }
    CNetMsgGuild::GetInstance()->SendGuildUseBuff(skill);
}

void CTabGuildSkill::OnButton_Button2() {
    const PropGuildSkill* record = m_pSelected;
    if (!record) return;
    const PropGuildSkill* next = CGuildManager::GetInstance()->GetPropSkill(record->skillId, record->level + 1);
    // No higher level means nothing to buy; this holds even if the button were still enabled.
    if (!next) return;
    if (Refused(next->contribution, kRightRaise)) return;
    // The price sent is the same next-level value that was just checked and that SetBuffInfo
    // displays.
    CNetMsgGuild::GetInstance()->SendGuildAddSkillPoint(record->skillId, next->contribution);
}

// ---- Installed by the floor list.
void InstallTabGuildSkill() {
    INSTALL_FRAME_WINDOW(CTabGuildSkill, CTabGuildSkill::kFrameId);
    INSTALL_FRAME_WINDOW(CGuildSkillPanel, CGuildSkillPanel::kFrameId);
}
