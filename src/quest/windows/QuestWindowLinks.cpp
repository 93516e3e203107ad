/*
 * Turns the quest messages' window requests into frames opened and deleted by name. One link
 * object does this, and a file-scope registrar hands it over during static initialisation.
 * Requests with no content behind them do nothing or leave a log line, and a helper lets each such
 * line out once per run.
 */
#include <set>
#include <string>

#include "core/LogText.h"
#include "quest/QuestWindowLink.h"
#include "quest/windows/WndCharacterDialog.h"
#include "quest/windows/WndNoticeQuestSystem.h"
#include "quest/windows/WndQuestRemoteTalk.h"
#include "ui/FrameLayer.h"

namespace {

void LogOnce(const char* what) {
    // The set lives for the whole run and insert reports true just for a text it did not hold, so
    // a request repeated many times logs once.
    static std::set<std::string> logged;
    if (logged.insert(what).second) CLogText::LogMobile(4, "quest windows: %s", what);
}

// The quest messages' requests to the quest windows. The popup's content comes with its window; until
// then the window opens empty, with one log line.
struct CQuestWindowLinks final : IQuestWindowLink {
    void CloseTalkWindows() override {
        CFrameLayer::DeleteFrame("CWndCharacterDialog");
        CFrameLayer::DeleteFrame("CWndGuildWar");
    }
    bool OpenDialog(bool, const std::string&, const std::vector<QuestDialogue>& lines, int kind, const QuestId&,
                    bool animate) override {
        // The cast gives null when no frame opened and also when the frame has another type, so
        // both cases answer false and no lines are set.
        auto* dialog = dynamic_cast<CWndCharacterDialog*>(OPEN_UIFRAME("CWndCharacterDialog", 2, true, animate));
        if (!dialog) return false;
        dialog->SetWhen(kind);
        dialog->SetDialogues(lines);
        return true;
    }
    bool OpenQuestPopup(const QuestId&, bool) override {
        LogOnce("the quest popup opens without its quest text (not built)");
        return OPEN_UIFRAME("CWndQuestPopup", 0, true, false) != nullptr;
    }
    bool OpenItemBank() override { return OPEN_UIFRAME("CWndItemBank", 0, true, true) != nullptr; }
    // The fixed true selects the begin dialogues of the quest, not its end dialogues.
    void RemoteTalk(int trigger, const QuestId& id) override { CWndQuestRemoteTalk::RemoteTalk(trigger, true, id); }
    void ShowQuestList() override {}
    void RefreshQuestBook() override {}
    void OpenReward(int, int, int, int, int, bool) override { LogOnce("the reward popup is not built"); }
    // A second in the quest colour, copied to the chat.
    void ShowQuestToast(const std::string& text) override {
        CWndNoticeQuestSystem::OpenWindow(text, plat::core::Color3B(215, 200, 120), 6, plat::core::Color3B(0, 0, 0), true,
                                          1.0f);
    }
};

const struct CQuestWindowLinksRegistrar {
    CQuestWindowLinksRegistrar() {
        // A static object outlives this constructor, so the pointer handed over on the next line
        // stays valid while the program runs.
        static CQuestWindowLinks links;
        SetQuestWindowLink(&links);
    }
} s_questWindowLinksRegistrar;

} // namespace
