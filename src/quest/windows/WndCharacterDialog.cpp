/*
 * Holds one conversation and the position of its shown line, and registers the window's name for
 * the frame finder and the back key. Loading lines resets the position, and skipping moves it to
 * the end.
 */
#include "quest/windows/WndCharacterDialog.h"

#include "core/LogText.h"
#include "ui/FrameLayerFinder.h"
#include "ui/controls/KeyReleasedManager.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterDialog, CFrameLayer)

CWndCharacterDialog::~CWndCharacterDialog() {
    // Cleared just when it points here, so deleting one window leaves another's pointer alone.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndCharacterDialog::SetDialogues(std::vector<QuestDialogue> lines) {
    m_vecDialogue = std::move(lines);
    m_nLine = m_vecDialogue.empty() ? -1 : 0;
}

void CWndCharacterDialog::SkipDialog() {
    if (m_vecDialogue.empty()) {
        CLogText::LogMobile(4, "dialogue: no conversation to skip");
        return;
    }
    m_nLine = static_cast<int>(m_vecDialogue.size()) - 1;
}

static const CFrameLayerFinder s_frameFinder(1023, "CWndCharacterDialog");

namespace {
// On top, the dialogue takes the back key to skip ahead instead of closing.
const struct CCharacterDialogBackKey {
    CCharacterDialogBackKey() {
        CKeyReleasedManager::SetBackKeyAction("CWndCharacterDialog", [] {
            // Looked up at each key press, as the window may be gone by then.
            if (CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance()) dialog->SkipDialog();
        });
    }
} s_characterDialogBackKey;
} // namespace
