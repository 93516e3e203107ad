/*
 * Shows the growth-support goals as a list of rows with reward, condition text and claim button.
 * SetInfo builds the rows from the support table, giving each its id before Make, which works
 * everything out from that id, the active player and the stored reward flags. Refreshing is
 * therefore just Make run again, and RefreshOpenPage does that for the whole page when the level
 * or tier listeners fire. A tap on the claim button disables it and sends the goal's id; the row
 * reads as taken only once the flag is set.
 */
#include "event/WndEventPopupSupport.h"

#include <cstdio>
#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "event/NetMsgReward.h"
#include "features/PropEventPopUp.h"
#include "features/PropTier.h"
#include "itemuse/ItemControl.h"
#include "messages/NetGame.h"
#include "pvp/NetMsgTier.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CPanelEventPopupSupport, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupSupport, CFrameLayer)

namespace {

std::string Format(const char* format, int a, int b) {
    // Room enough for the longest format used here: the font tags, the punctuation and two ints of
    // up to 11 characters come to fewer than 60.
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The group decides first and the level counts only within the same group. For a goal of group 3
// level 2, group 4 level 1 passes, 3/2 passes and 3/1 does not.
bool TierReached(const PropEventSupport& goal, const CUser2D* player) {
    if (!player) return false;
    const CTierLevel& tier = player->GetTierLevel();
    return tier.GetGroup() > goal.requiredTierGroup ||
           (tier.GetGroup() == goal.requiredTierGroup && tier.GetLevel() >= goal.requiredTierLevel);
}

// A plain function, so it can be registered before a page exists. It finds the page when it is
// called and does nothing while none is open.
void RefreshOpenPage() {
    if (CWndEventPopupSupport* page = CWndEventPopupSupport::GetInstance()) page->UpdatePanels();
}

} // namespace

// ---- a goal -------------------------------------------------------------------------------------------

bool CPanelEventPopupSupport::IsComplete(const PropEventSupport& goal) {
    const CUser2D* player = CUser2D::GetActiveUser();
    // Without a player the level is 0, which fails any goal that asks for a level.
    const int level = player ? player->GetLevel() : 0;
    if (goal.requiredLevel > 0 && level < goal.requiredLevel) return false;
    // A tier level of 0 or less means no tier condition, whatever the group says; a goal with
    // neither condition counts as complete.
    if (goal.requiredTierLevel <= 0) return true;
    return TierReached(goal, player);
}

void CPanelEventPopupSupport::Make() {
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    const PropEventSupport* goal = table ? table->GetSupportProp(m_nId) : nullptr;
    // No record for the id leaves the row untouched.
    if (!goal) return;
    if (auto* slot = Control<CItemControl>(kReward))
        slot->SetItem(goal->itemId, goal->itemCount, true, false, false, false, 0);

    const CUser2D* player = CUser2D::GetActiveUser();
    const int level = player ? player->GetLevel() : 0;
    std::string text;
    if (goal->requiredLevel > 0) {
        text = LocalText("Lv.%d 달성", goal->requiredLevel);
        // The progress turns red while the level is short: at level 25 a goal of 30 adds "(25 /
        // 30)" inside a font tag, and from 30 on it has no tag.
        text += level >= goal->requiredLevel
                    ? Format("(%d / %d)", level, goal->requiredLevel)
                    : Format("<font color='#e60012'>(%d / %d) </font>", level, goal->requiredLevel);
    }
    if (goal->requiredTierLevel > 0) {
        // The line break is added only when a level line stands before the tier line.
        if (goal->requiredLevel > 0) text += "<br>";
        // One result decides both the opening and the closing font tag, so the markup stays
        // balanced.
        const bool reached = TierReached(*goal, player);
        if (!reached) text += "<font color='#e60012'>";
        const CPropTier* tiers = CPropTier::GetInstance();
        text += LocalText("계급 ") +
                (tiers ? tiers->GetPropTierTitle(player ? player->GetRace() : 0, goal->requiredTierGroup,
                                                 goal->requiredTierLevel)
                       : std::string()) +
                LocalText(" 달성");
        if (!reached) text += "</font>";
    }
    if (auto* label = Control<CLabelControl>(kGoal)) label->SetString(text);

    if (auto* button = Control<CButtonControl>(kClaim)) {
        const CUserAddInfo* info = CUserAddInfo::GetInstance();
        // Only 32 goals have a reward bit; a higher id never reads as taken.
        const bool taken = info && m_nId >= 0 && m_nId < 32 && info->GetDataEventSupportFlag(m_nId);
        if (taken) {
            if (CLabel* caption = button->GetLabel()) caption->setString(LocalText("보상완료"));
            button->SetEnabled(false);
        } else {
            // Worked out anew at each refresh: a button disabled by a tap is enabled again if the
            // goal is met and its flag is still clear.
            button->SetEnabled(IsComplete(*goal));
        }
    }
}

bool CPanelEventPopupSupport::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kClaim) return true;
    auto* button = Control<CButtonControl>(kClaim);
    // A disabled button sends nothing, so a second tap before the answer does not repeat the
    // request.
    if (!button || !button->IsEnabled()) return true;
    // Disabled at once: the answer's refresh shows the taken state.
    button->SetEnabled(false);
    CNetMsgReward::GetInstance()->SendEventSupportReward(m_nId);
    return true;
}

// ---- the page -----------------------------------------------------------------------------------------

CWndEventPopupSupport::~CWndEventPopupSupport() {
    // Leaves the pointer alone if another page has already taken it over.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndEventPopupSupport::SetInfo() {
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    if (const CPropEventPopUp* table = CPropEventPopUp::GetInstance())
        for (const auto& entry : table->GetSupportMap()) {
            // The map key serves as the goal's id, the row's key in the list and the argument that
            // GetRow expects.
            const int id = entry.first;
            auto* row = new (std::nothrow) CPanelEventPopupSupport;
            CPanelControl* panel = row ? list->AddPanelFrameEx(row, id, true) : nullptr;
            if (auto* made = panel ? dynamic_cast<CPanelEventPopupSupport*>(panel->GetFrameLayer()) : nullptr) {
                // The id comes before Make, which looks its record up by it; without this the row
                // would show goal 0.
                made->SetIndex(id);
                made->Make();
            }
        }
    list->SetHeightInterval(kGap);
    list->UpdateList();
}

// Refills the existing rows without clearing the list. It does not add or remove rows; for that
// SetInfo has to run.
void CWndEventPopupSupport::UpdatePanels() {
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    for (plat::scene::Node* node : list->GetListItems()) {
        // Nodes that are not panels, or panels that hold another kind of frame, are passed over.
        auto* panel = dynamic_cast<CPanelControl*>(node);
        if (auto* row = panel ? dynamic_cast<CPanelEventPopupSupport*>(panel->GetFrameLayer()) : nullptr)
            row->UpdatePanel();
    }
}

// Searches by goal id, not by position, and gives null when the id has no row.
CPanelEventPopupSupport* CWndEventPopupSupport::GetRow(int id) const {
    auto* list = Control<CListControl>(kList);
    auto* panel = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(id)) : nullptr;
    return panel ? dynamic_cast<CPanelEventPopupSupport*>(panel->GetFrameLayer()) : nullptr;
}

// ---- Installed by the floor list.
void InstallWndEventPopupSupport() {
    // A new level or tier refreshes the open page's rows.
    CNetGame::AddLevelRefresher(&RefreshOpenPage);
    CNetMsgTier::SetTierInfoListener(&RefreshOpenPage);
    INSTALL_RTTI_CLASS(CPanelEventPopupSupport);
    INSTALL_FRAME_WINDOW(CWndEventPopupSupport, CWndEventPopupSupport::kFrameId);
}
