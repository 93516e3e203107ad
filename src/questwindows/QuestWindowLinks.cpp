#include <set>
#include <string>

#include "core/LogText.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/LeftPaneSlide.h"
#include "questwindows/QuestBookTabs.h"
#include "questwindows/RaceMissionTab.h"
#include "questwindows/WndChallenge.h"
#include "questwindows/WndChapterComplete.h"
#include "questwindows/WndCharacterDialog.h"
#include "questwindows/WndNoticeQuestSystem.h"
#include "questwindows/WndQuest.h"
#include "questwindows/WndQuestPopup.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "ui/FrameLayer.h"

namespace {

void LogOnce(const char* what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) CLogText::LogMobile(plat::core::kInfo, "quest windows: %s", what);
}

// The quest messages' requests to the quest windows. The popup's content comes with its window; until
// then the window opens empty, with one log line.
struct CQuestWindowLinks final : IQuestWindowLink {
    void CloseTalkWindows() override {
        CFrameLayer::DeleteFrame("CWndCharacterDialog");
        CFrameLayer::DeleteFrame("CWndGuildWar");
    }
    bool OpenDialog(bool talk, const std::string& npcKey, const std::vector<QuestDialogue>& lines, int kind,
                    const QuestId& id, bool animate) override {
        auto* dialog = dynamic_cast<CWndCharacterDialog*>(OPEN_UIFRAME("CWndCharacterDialog", 2, true, animate));
        if (!dialog) return false;
        const auto when = kind == 1   ? CWndCharacterDialog::WHEN_TALK
                          : kind == 2 ? CWndCharacterDialog::WHEN_END
                                      : CWndCharacterDialog::WHEN_BEGIN;
        dialog->SetDialog(talk, npcKey, lines, when, id.GetCategory(), id.GetIndex());
        return true;
    }
    bool OpenQuestPopup(const QuestId& id, bool endRemoteTalk) override {
        auto* popup = dynamic_cast<CWndQuestPopup*>(OPEN_UIFRAME("CWndQuestPopup", 0, true, false));
        if (!popup) return false;
        popup->SetQuest(id, endRemoteTalk);
        return true;
    }
    void OpenChapterComplete(const QuestId& id, bool found, int chapter, const std::vector<int>& items,
                             const std::vector<int>& counts) override {
        auto* window = dynamic_cast<CWndChapterComplete*>(OPEN_UIFRAME("CWndChapterComplete", 0, true, true));
        if (!window) {
            CLogText::LogMobile(plat::core::kInfo, "quest: the chapter complete window could not be opened");
            return;
        }
        window->m_QuestId = id;
        if (found) window->OnItemResult(chapter, 0, 0, 0, 0, items, counts);
    }
    // The tracker's daily row: the book on its daily tab (a tab without its page yet shows none).
    bool OpenDailyQuestTab() override {
        auto* book = dynamic_cast<CWndQuest*>(OPEN_UIFRAME("CWndQuest", 0, true, true));
        if (!book) return false;
        book->SetDailyQuestTab();
        return true;
    }
    // The tracker's local row: the quest popup of its quest, or for the invitation row (0) the book on
    // its local tab.
    bool OpenLocalQuest(int id) override {
        if (id != 0) {
            auto* popup = dynamic_cast<CWndQuestPopup*>(OPEN_UIFRAME("CWndQuestPopup", 0, true, false));
            if (!popup) return false;
            popup->SetLocalQuest(id);
            return true;
        }
        auto* book = dynamic_cast<CWndQuest*>(OPEN_UIFRAME("CWndQuest", 0, true, true));
        if (!book) return false;
        book->SetLocalQuestTab(0);
        return true;
    }
    // The tracker's race row of a mission not under way: the challenge window on its race tab, the row
    // of the mission selected.
    bool OpenRaceMission(int index) override {
        auto* window = dynamic_cast<CWndChallenge*>(OPEN_UIFRAME("CWndChallenge", 0, true, true));
        if (!window) return false;
        window->SelectTab(CWndChallenge::kTabRaceMission);
        if (CTabRaceMission* tab = CTabRaceMission::GetInstance()) tab->SelRaceMissionPanel(index);
        return true;
    }
    bool OpenItemBank() override { return OPEN_UIFRAME("CWndItemBank", 0, true, true) != nullptr; }
    void RemoteTalk(int trigger, const QuestId& id) override { CWndQuestRemoteTalk::RemoteTalk(trigger, true, id); }
    void ShowQuestList() override { ShowLeftPaneQuestList(); }
    void RefreshQuestBook() override {
        if (CTabSubQuest* page = CTabSubQuest::GetInstance()) page->MakeSubQuestList();
    }
    void ClearDialog() override {
        if (CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance()) dialog->Clear();
    }
    void UpdateQuestBookBadge() override {
        if (CWndQuest* book = CWndQuest::GetInstance()) book->UpdateBadge();
    }
    void OpenReward(int item, int number, int gold, int exp, int tierPoints, bool clear) override {
        if (QuestRewardOpener open = GetQuestRewardOpener())
            open(item, number, gold, exp, tierPoints, clear);
        else
            LogOnce("no reward popup is registered");
    }
    // A second in the quest colour, copied to the chat.
    void ShowQuestToast(const std::string& text) override {
        CWndNoticeQuestSystem::OpenWindow(text, plat::core::Color3B(215, 200, 120), 6, plat::core::Color3B(0, 0, 0),
                                          true, 1.0f);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallQuestWindowLinks() {
    {
        static CQuestWindowLinks links;
        SetQuestWindowLink(&links);
    }
}
