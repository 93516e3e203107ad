/*
 * Runs two PvP chat windows: a foldable bar whose buttons send stored macros, and an option window
 * that edits the macros' texts and flags. Both work from CChatMacroMgr: the bar asks it to send a
 * macro by number, while the option window copies its battlefield list into rows on opening and
 * compares the rows with that list again on confirm. Rows that differ go to the server through
 * CNetMsgBattleField; the local list is not written here. The install function registers both
 * windows and hands the field menu its hooks.
 */
#include "pvp/WndBattleFieldChat.h"

#include "menus/WndConvenientMenu.h"
#include "platform/scene/particle_system.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/NetMsgBattleField.h"
#include "social/ChatManager.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/FactoryControl.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldChatMacro, CFrameLayer)
int CWndBattleFieldChatMacro::GetFrameId() const {
    return 1165;
}

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldChatOption, CFrameLayer)
int CWndBattleFieldChatOption::GetFrameId() const {
    return 1163;
}

// ---- The macro bar ----------------------------------------------------------------------------------

CWndBattleFieldChatMacro::~CWndBattleFieldChatMacro() {
    ClearInstance();
}

bool CWndBattleFieldChatMacro::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // The trail is made once and kept in m_pParticle, so a repeated Initialize does not add a
    // second one to the toggle.
    if (!m_pParticle)
        if (plat::scene::Node* toggle = GetControlAt(kBtnToggle))
            m_pParticle = CFactoryControl::MakeAroundMovingPaticle(toggle, 3.0f, 120, 7.0f, 5.0f, 0);
    // Applies m_bExpanded, which starts false, so the bar opens folded with its trail running.
    ShowMacroButtons();
    FrameTouchBtnRemove();
    return true;
}

void CWndBattleFieldChatMacro::SetType(int kind) {
    if (CChatMacroMgr* macros = CChatMacroMgr::GetInstance()) macros->SetType(kind);
}

void CWndBattleFieldChatMacro::ShowMacroButtons() {
    for (int id : kMacroButtons)
        if (plat::scene::Node* button = GetControlAt(static_cast<unsigned>(id))) button->setVisible(m_bExpanded);
}

void CWndBattleFieldChatMacro::OnButtonClick(plat::core::Ref* sender, int id) {
    static const TapRow<CWndBattleFieldChatMacro> kTaps[] = {
        {kBtnToggle, &CWndBattleFieldChatMacro::OnButton_Toggle},
    };
    if (DispatchTap(this, id, kTaps)) return;
    // The macro buttons send their macro by their place.
    for (int n = 0; n < 5; ++n)
        if (id == kMacroButtons[n]) {
            // Macro numbers count from 1 while the array counts from 0: button 1056 is found at n
            // = 2 and sends macro 3.
            if (CChatMacroMgr* macros = CChatMacroMgr::GetInstance()) macros->SendMacroChat(n + 1, "");
            return;
        }
    CFrameLayer::OnButtonClick(sender, id);
}

void CWndBattleFieldChatMacro::OnButton_Toggle() {
    m_bExpanded = !m_bExpanded;
    // The trail shows exactly when the macro buttons do not, so its visibility is the inverse of
    // m_bExpanded.
    if (m_pParticle) m_pParticle->setVisible(!m_bExpanded);
    ShowMacroButtons();
}

// ---- The options ------------------------------------------------------------------------------------

CWndBattleFieldChatOption::~CWndBattleFieldChatOption() {
    // Drops a close that is still pending, since its callback holds this window's pointer. The key
    // must stay the same as the one in CloseLater.
    unschedule("CWndBattleFieldChatOption::Close");
    ClearInstance();
}

bool CWndBattleFieldChatOption::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Every row is first blanked with both checks off, so a row that gets no macro below does not
    // show leftovers of the layout.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CChatOptionInfo& row = m_rows[i];
        row.pEdit = Control<CEditControl>(kRowControls[i][0]);
        row.pFlagOff = Control<CCheckControl>(kRowControls[i][1]);
        row.pFlagOn = Control<CCheckControl>(kRowControls[i][2]);
        if (row.pEdit) {
            row.pEdit->SetEditType(1, 0);
            row.pEdit->SetMaxLength(kMaxText);
            row.pEdit->SetString("");
        }
        for (CCheckControl* check : {row.pFlagOff, row.pFlagOn})
            if (check) check->SetCheck(false);
    }
    CChatMacroMgr* macros = CChatMacroMgr::GetInstance();
    const std::vector<CChatMacroInfo>* list = macros ? macros->GetBattleFieldChatVector() : nullptr;
    // Bounded by both the list and the five rows; a null list ends the loop at once. With three
    // macros, rows 0 to 2 are filled and the last two stay blank.
    for (size_t i = 0; list && i < list->size() && i < m_rows.size(); ++i) {
        CChatOptionInfo& row = m_rows[i];
        const CChatMacroInfo& macro = (*list)[i];
        // The number is carried along unedited, because ChangedRows sends it back to tell which
        // macro the row belongs to.
        row.byNumber = macro.byNumber;
        row.bFlag = macro.bFlag;
        row.strText = macro.strText;
        if (row.pEdit) row.pEdit->SetString(macro.strText);
        if (row.pFlagOn) row.pFlagOn->SetCheck(macro.bFlag);
        if (row.pFlagOff) row.pFlagOff->SetCheck(!macro.bFlag);
    }
    return true;
}

void CWndBattleFieldChatOption::OnButtonClick(plat::core::Ref* sender, int id) {
    static const TapRow<CWndBattleFieldChatOption> kTaps[] = {
        {kBtnConfirm, &CWndBattleFieldChatOption::SendChatOption},
        {kBtnCancel, &CWndBattleFieldChatOption::CloseLater},
    };
    if (DispatchTap(this, id, kTaps)) return;
    // A check has flipped itself when its press arrives: the row's two checks are kept opposite.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CChatOptionInfo& row = m_rows[i];
        if (id == kRowControls[i][1] && row.pFlagOff) {
            // The flag is the inverse of the flag-off check: ticking it gives false and clears the
            // other check, unticking it gives true and ticks the other.
            row.bFlag = !row.pFlagOff->GetCheck();
            if (row.pFlagOn) row.pFlagOn->SetCheck(row.bFlag);
            return;
        }
        if (id == kRowControls[i][2] && row.pFlagOn) {
            row.bFlag = row.pFlagOn->GetCheck();
            if (row.pFlagOff) row.pFlagOff->SetCheck(!row.bFlag);
            return;
        }
    }
    CFrameLayer::OnButtonClick(sender, id);
}

// Also updates the rows: the text typed into each edit box is copied to strText before the
// comparison. Without a macro list the result is empty.
std::vector<CChatMacroInfo> CWndBattleFieldChatOption::ChangedRows() {
    std::vector<CChatMacroInfo> changed;
    CChatMacroMgr* macros = CChatMacroMgr::GetInstance();
    const std::vector<CChatMacroInfo>* list = macros ? macros->GetBattleFieldChatVector() : nullptr;
    for (size_t i = 0; list && i < list->size() && i < m_rows.size(); ++i) {
        CChatOptionInfo& row = m_rows[i];
        if (row.pEdit) row.strText = row.pEdit->GetString().substr(0, kMaxText);
        const CChatMacroInfo& macro = (*list)[i];
        // The comparison is with the manager's list as it is now, not with a copy taken when the
        // window opened.
        if (row.strText == macro.strText && row.bFlag == macro.bFlag) continue;
        CChatMacroInfo entry;
        entry.byNumber = row.byNumber;
        entry.bFlag = row.bFlag;
        entry.strText = row.strText;
        changed.push_back(entry);
    }
    return changed;
}

void CWndBattleFieldChatOption::SendChatOption() {
    const std::vector<CChatMacroInfo> changed = ChangedRows();
    // An unchanged window sends no message, but it closes either way.
    if (!changed.empty()) CNetMsgBattleField::GetInstance()->SendBattleFieldChatMacroChange(changed);
    CloseLater();
}

// Closed from a schedule of its own, never inside the press on it.
void CWndBattleFieldChatOption::CloseLater() {
    // A second press before the window is gone ends here, so the close is scheduled once.
    if (m_bClosing) return;
    m_bClosing = true;
    scheduleOnce([this](float) { Delete(); }, 0, "CWndBattleFieldChatOption::Close");
}

// ---- Installed by the floor list.
void InstallWndBattleFieldChat() {
    // The numbers must match what the GetFrameId methods return.
    INSTALL_FRAME_WINDOW(CWndBattleFieldChatMacro, 1165);
    INSTALL_FRAME_WINDOW(CWndBattleFieldChatOption, 1163);
    // The field menu opens the bar in the PvP zones and names the zone's channel.
    CWndConvenientMenu::SetChatMacroHooks({
        [](int kind) {
            // Does nothing while the bar is not open.
            if (CWndBattleFieldChatMacro* bar = CWndBattleFieldChatMacro::GetInstance()) bar->SetType(kind);
        },
        [] {
            if (CChatGruop* chat = CChatGruop::GetInstance()) chat->ClearList(CHAT_SIEGE);
        },
    });
}
