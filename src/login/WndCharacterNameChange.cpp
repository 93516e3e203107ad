/*
 * Holds the two rename popups. The first works over several events: OnBnClickedButton1 checks the
 * name and asks the server, AcceptNameAlert shows the answer, and OnEventLinstner sends the rename
 * on OK; slot and name wait in members meanwhile. The second leads back to the character list
 * through a new game connection.
 */
#include "login/WndCharacterNameChange.h"

#include "data/LocalText.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "login/CharacterName.h"
#include "login/WndCharacterSelect.h"
#include "net/NetGameRequests.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterNameChange, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCharacterNameChange2, CFrameLayer)

namespace {
enum { EDIT_NAME = 1206, BTN_OK = 1043, BTN_CANCEL = 1054 };
}

void CWndCharacterNameChange::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndCharacterNameChange> kTaps[] = {
        {BTN_OK, &CWndCharacterNameChange::OnBnClickedButton1},
        {BTN_CANCEL, &CWndCharacterNameChange::Delete},
    };
    DispatchTap(this, id, kTaps);
}

// The slot is the server's slot of the character, not its row in the list, because SendRenameChar
// sends it on unchanged.
void CWndCharacterNameChange::SetUserName(int slot, const std::string& name) {
    m_nRenameSlot = slot;
    m_strRenameName = name;
}

void CWndCharacterNameChange::OnBnClickedButton1() {
    auto* edit = Control<CEditControl>(EDIT_NAME);
    if (!edit) return;
    const std::string typed = edit->GetString();
    std::string sent;
    if (!CheckCharacterName(typed, sent)) return;
    // Compared before the member is overwritten: until then it holds the name given by
    // SetUserName.
    if (typed == m_strRenameName) {
        CWndAlert::OpenWindow(LocalText("동일한 이름으로 변경할 수 없습니다."), 1, nullptr);
        return;
    }
    // From here on the member holds the wanted name, which OnEventLinstner sends after the
    // confirmation.
    m_strRenameName = sent;
    NetGame().SendCheckSameName(sent, true);
}

void CWndCharacterNameChange::AcceptNameAlert(const std::string& text) {
    CWndAlert::OpenWindow(text, 2, [](CEvent* event) {
        if (CWndCharacterNameChange* popup = CWndCharacterNameChange::GetInstance()) popup->OnEventLinstner(event);
    });
}

void CWndCharacterNameChange::OnEventLinstner(CEvent* event) {
    // Cancel, or a popup without its edit box, sends nothing and leaves the popup open.
    if (!event || event->GetControlId() != CWndAlert::ALERT_OK || !GetNodeAt(EDIT_NAME)) return;
    NetGame().SendRenameChar(m_nRenameSlot, m_strRenameName);
    // The request is out, so the list behind stops offering the rename.
    if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance()) select->SetVisibleNameChangeBtn(false);
    Delete();
}

void CWndCharacterNameChange2::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndCharacterNameChange2> kTaps[] = {
        {BTN_OK, &CWndCharacterNameChange2::OnButton_Ok},
        {BTN_CANCEL, &CWndCharacterNameChange2::Delete},
    };
    DispatchTap(this, id, kTaps);
}

void CWndCharacterNameChange2::OnButton_Ok() {
    if (CConnectManager* manager = CConnectManager::GetInstance()) {
        // Set before ConnectTo, so that the flag is already in place when the connection starts.
        manager->m_bReturnToCharSelect = true;
        manager->ConnectTo(CONNECTTO_GAME);
    }
    Delete();
}

// ---- Installed by the floor list.
void InstallWndCharacterNameChange() {
    INSTALL_FRAME_WINDOW(CWndCharacterNameChange, 1305);
    INSTALL_FRAME_WINDOW(CWndCharacterNameChange2, 1311);
}
