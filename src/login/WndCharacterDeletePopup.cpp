/*
 * Guards a deletion by a typed word: the opener passes the character's name with SetCharacterName,
 * and confirm compares the input with the localized word before it sends the request and closes.
 * After a wrong word the popup stays open for another try.
 */
#include "login/WndCharacterDeletePopup.h"

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "net/NetGameRequests.h"
#include "platform/input/edit_box.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterDeletePopup, CFrameLayer)

namespace {
enum { EDIT_WORD = 1206, BTN_CONFIRM = 1043, BTN_CANCEL = 1054, LABEL_DESC = 1382 };
}

bool CWndCharacterDeletePopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    if (auto* edit = Control<CEditControl>(EDIT_WORD)) {
        // The shown text (the mirror label) centred; box and text in size 15.
        edit->GetEditBox()->setFontSize(15);
        // The edit box draws its text through a separate label, so the size is set on both; the
        // label may be missing.
        if (CLabel* shown = edit->GetMirrorLabel()) {
            shown->setAlignment(plat::scene::TextHAlignment::CENTER);
            shown->setSystemFontSize(15);
        }
    }
    return true;
}

bool CWndCharacterDeletePopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCharacterDeletePopup> kTaps[] = {
        {BTN_CONFIRM, &CWndCharacterDeletePopup::OnButton_Button1},
        {BTN_CANCEL, &CWndCharacterDeletePopup::Delete},
    };
    DispatchTap(this, event, kTaps);
    // Reports the event as handled whether or not a button matched.
    return true;
}

void CWndCharacterDeletePopup::SetDesc(const std::string& text) {
    SetControlText<CLabelControl>(LABEL_DESC, text);
}

void CWndCharacterDeletePopup::OnButton_Button1() {
    auto* edit = Control<CEditControl>(EDIT_WORD);
    m_strInput = edit ? edit->GetString() : std::string();
    // The whole input must match, so an extra space already fails. The word goes through
    // LocalText, as a shown text does.
    if (m_strInput != LocalText("캐릭터삭제")) {
        CWndAlert::OpenWindow(LocalText("입력이 잘못되었습니다"), 1, nullptr);
        return;
    }
    // Without a name there is nobody to delete: nothing is sent and the popup stays.
    if (m_strCharName.empty()) return;
    NetGame().SendDeleteCharWait(m_strCharName);
    Delete();
}

// ---- Installed by the floor list.
void InstallWndCharacterDeletePopup() {
    INSTALL_FRAME_WINDOW(CWndCharacterDeletePopup, 1620);
}
