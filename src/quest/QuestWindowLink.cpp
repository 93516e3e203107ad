/*
 * Routes the quest model's window requests to the registered link, or to a built-in one that drops
 * them while none is set. QuestWindows chooses between the two at each call, so windows may
 * register or leave at run time. The reward opener and the notice hooks are separate slots where
 * null means not registered.
 */
#include "quest/QuestWindowLink.h"

#include <set>

#include "core/LogText.h"

namespace {

// insert reports true only for a text not yet in the set, so each text is logged once per run,
// even if the link changes in between.
void LogOnce(const char* what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) CLogText::LogMobile(plat::core::kInfo, "quest: no window takes %s", what);
}

// Until the windows register: every request is dropped, none reports an open window.
struct CNoQuestWindows final : IQuestWindowLink {
    // Silent, like RefreshQuestBook: with no window there is nothing to close or rebuild.
    void CloseTalkWindows() override {}
    bool OpenDialog(bool, const std::string&, const std::vector<QuestDialogue>&, int, const QuestId&, bool) override {
        LogOnce("the NPC dialogue");
        return false;
    }
    bool OpenQuestPopup(const QuestId&, bool) override {
        LogOnce("the quest popup");
        return false;
    }
    bool OpenItemBank() override {
        LogOnce("the item bank");
        return false;
    }
    void RemoteTalk(int, const QuestId&) override { LogOnce("the remote talk"); }
    void ShowQuestList() override { LogOnce("the left pane's quest list"); }
    void RefreshQuestBook() override {}
    void OpenReward(int, int, int, int, int, bool) override { LogOnce("the reward popup"); }
    void ShowQuestToast(const std::string&) override { LogOnce("the quest toast"); }
};

} // namespace

// This and the next two have bodies in the interface, so a registered link that does not override
// them still logs and answers false.
bool IQuestWindowLink::OpenDailyQuestTab() {
    LogOnce("the quest book's daily-quest tab");
    return false;
}

bool IQuestWindowLink::OpenLocalQuest(int) {
    LogOnce("the local quest's popup");
    return false;
}

bool IQuestWindowLink::OpenRaceMission(int) {
    LogOnce("the challenge window's race mission");
    return false;
}

namespace {

IQuestWindowLink*& Link() {
    static IQuestWindowLink* link = nullptr;
    return link;
}

} // namespace

// Ask again for each request: a reference kept across SetQuestWindowLink still names the earlier
// link.
IQuestWindowLink& QuestWindows() {
    static CNoQuestWindows none;
    IQuestWindowLink* link = Link();
    return link ? *link : none;
}

IQuestWindowLink* SetQuestWindowLink(IQuestWindowLink* link) {
    IQuestWindowLink* previous = Link();
    Link() = link;
    return previous;
}

namespace {

QuestRewardOpener& RewardOpener() {
    static QuestRewardOpener opener = nullptr;
    return opener;
}

} // namespace

void SetQuestRewardOpener(QuestRewardOpener opener) {
    RewardOpener() = opener;
}

QuestRewardOpener GetQuestRewardOpener() {
    return RewardOpener();
}

namespace {

QuestNoticeHooks& NoticeHooks() {
    static QuestNoticeHooks hooks;
    return hooks;
}

} // namespace

void SetQuestNoticeHooks(const QuestNoticeHooks& hooks) {
    NoticeHooks() = hooks;
}

void SetQuestNoticeType(int type, int state) {
    // Each hook is tested on its own, so a struct with only one of the two filled in works.
    if (NoticeHooks().setType) NoticeHooks().setType(type, state);
}

void CheckQuestNotice(int type, bool forceOn) {
    if (NoticeHooks().check) NoticeHooks().check(type, forceOn);
}
