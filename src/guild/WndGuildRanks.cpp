/*
 * Shows what each guild rank may do and what each guild level brings, as two popups that each host
 * a list frame. Such a popup notes the list's place while its layout is built, creates the list
 * there as a sub frame, and afterwards reaches it through the list's GetInstance to have it
 * refilled on a tab or arrow tap. Everything shown comes from the guild data held by the client;
 * no request is sent from here. The attendance window adds no behaviour of its own beyond its
 * layout.
 */
#include "guild/WndGuildRanks.h"

#include "controls/LabelControl.h"
#include "controls/RadioControl.h"
#include "controls/TextBox.h"
#include "data/LocalText.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "guild/PropGuild.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuildPositionList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildPosition, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildLevelsetPopupList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildLevelsetPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildAttendance, CFrameLayer)

// ---- positions -------------------------------------------------------------------------------------

CWndGuildPositionList::~CWndGuildPositionList() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildPositionList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : kChecks)
        if (auto* check = Control<CCheckControl>(id)) check->SetEnabled(false);
    // Matches the leader tab that the surrounding popup checks when it opens.
    Make(CGuild::kRankLeader);
    return built;
}

void CWndGuildPositionList::Make(int rank) {
    const CPropGuild* table = CPropGuild::GetInstance();
    const CPropGuild::Rights rights = table ? table->GetAuth(rank) : CPropGuild::Rights();
    // Rights count from 1 and the array from 0, so kChecks[0] shows right 1 and kChecks[15] right
    // 16. A check box missing from the layout is skipped without shifting the others.
    for (int i = 0; i < kRights; ++i)
        if (auto* check = Control<CCheckControl>(kChecks[i])) check->SetCheck(rights.GetAt(i + 1));
}

CWndGuildPosition::~CWndGuildPosition() {
    if (m_pInstance == this) ClearInstance();
}

// Catches the layout record that marks the list's place and stores its position. Null is returned
// for every record, the marker included, so no control is made here.
plat::scene::Node* CWndGuildPosition::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kListPlace) m_vListPosition = GetControlPos(record);
    return nullptr;
}

bool CWndGuildPosition::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Must follow the base Initialize: the position is filled in by MakeCustomControl while the
    // layout is being built, and before that the list would be placed at the default position.
    CFrameLayer::CreateSubFrame("CWndGuildPositionList", this, m_vListPosition, true);
    if (auto* tabs = Control<CRadioControl>(kTabLeader)) tabs->SetCheckWithCtrlTag(kTabLeader, true);
    return built;
}

bool CWndGuildPosition::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    const struct {
        int tab, rank;
    } tabs[] = {
        {kTabLeader, CGuild::kRankLeader}, {kTabSubLeader, CGuild::kRankSubLeader}, {kTabMember, 1}, {kTabNew, 0}};
    // Only the four tabs count as handled; any other control's event returns false. A tap on the
    // member tab, for example, refills the list with the rights of rank 1.
    for (const auto& t : tabs)
        if (event->GetControlId() == t.tab) {
            if (CWndGuildPositionList* list = CWndGuildPositionList::GetInstance()) list->Make(t.rank);
            return true;
        }
    return false;
}

// ---- levels ----------------------------------------------------------------------------------------

CWndGuildLevelsetPopupList::~CWndGuildLevelsetPopupList() {
    if (m_pInstance == this) ClearInstance();
}

void CWndGuildLevelsetPopupList::Make(int level) {
    const CPropGuild* table = CPropGuild::GetInstance();
    const PropGuildLevel* record = table ? table->GetPropGuild(level) : nullptr;
    if (!record) return;
    if (auto* text = Control<CTextBox>(kText)) text->SetString(record->description);
}

CWndGuildLevelsetPopup::~CWndGuildLevelsetPopup() {
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndGuildLevelsetPopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kListPlace) m_vListPosition = GetControlPos(record);
    return nullptr;
}

bool CWndGuildLevelsetPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CFrameLayer::CreateSubFrame("CWndGuildLevelsetPopupList", this, m_vListPosition, true);
    CGuildManager* manager = CGuildManager::GetInstance();
    // A player without a guild starts from the default level 1 and can still page through the
    // levels.
    if (manager->IsHaveGuild())
        if (const CGuild* guild = CGuild::GetGuild()) m_nLevel = guild->m_nLevel;
    // The number of level records serves as the highest level, so the records are taken to run
    // from 1 without gaps.
    m_nLevels = static_cast<int>(manager->m_vecGuildLevel.size());
    Make(m_nLevel);
    ShowControl(kPrevious, m_nLevel > 1);
    ShowControl(kNext, m_nLevel < m_nLevels);
    return built;
}

void CWndGuildLevelsetPopup::Make(int level) {
    SetControlText<CLabelControl>(kTitle, LocalText("길드 레벨 %d", level));
    // The text follows m_nLevel and the title the argument; both calls in this class set m_nLevel
    // first and pass it on, so the two agree.
    if (CWndGuildLevelsetPopupList* text = CWndGuildLevelsetPopupList::GetInstance()) text->Make(m_nLevel);
}

bool CWndGuildLevelsetPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGuildLevelsetPopup> kTaps[] = {
        {kPrevious, &CWndGuildLevelsetPopup::OnButton_Previous},
        {kNext, &CWndGuildLevelsetPopup::OnButton_Next},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndGuildLevelsetPopup::OnButton_Previous() {
    StepLevel(-1);
}

void CWndGuildLevelsetPopup::OnButton_Next() {
    StepLevel(1);
}

// There is no range test here: hiding the arrows at both ends is what keeps the level between 1
// and m_nLevels. From level 4 of 5, a step forward shows 5 and hides the next arrow, while the
// previous one stays.
void CWndGuildLevelsetPopup::StepLevel(int by) {
    m_nLevel += by;
    Make(m_nLevel);
    ShowControl(kPrevious, m_nLevel > 1);
    ShowControl(kNext, m_nLevel < m_nLevels);
}

// ---- attendance ------------------------------------------------------------------------------------

CWndGuildAttendance::~CWndGuildAttendance() {
    if (m_pInstance == this) ClearInstance();
}

// ---- Installed by the floor list.
void InstallWndGuildRanks() {
    // The two list frames are registered next to the popups that create them by class name.
    INSTALL_FRAME_WINDOW(CWndGuildPositionList, CWndGuildPositionList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuildPosition, CWndGuildPosition::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuildLevelsetPopupList, CWndGuildLevelsetPopupList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuildLevelsetPopup, CWndGuildLevelsetPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuildAttendance, CWndGuildAttendance::kFrameId);
}
