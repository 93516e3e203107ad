#pragma once
#include <string>
#include <vector>

#include "data/QuestDialogue.h"
#include "data/QuestId.h"

// What the quest messages ask of the windows above the quest model (the NPC dialogue, the quest
// popup, the remote talk, the left pane, the quest book). The windows register their answer; until
// they do, each request is dropped with one log line per kind.
struct IQuestWindowLink {
    // Closes the NPC dialogue and the guild war window when they are open.
    virtual void CloseTalkWindows() = 0;
    // The NPC dialogue at the bottom with these lines (kind 0 begin, 1 progress, 2 end); false when it
    // could not be opened.
    virtual bool OpenDialog(bool talk, const std::string& npcKey, const std::vector<QuestDialogue>& lines, int kind,
                            const QuestId& id, bool animate) = 0;
    // The quest popup of the quest (end: the hand-in form).
    virtual bool OpenQuestPopup(const QuestId& id, bool end) = 0;
    virtual bool OpenItemBank() = 0;
    // The remote talk lines of that trigger (1 accepted, 3 succeeded, 4 progress).
    virtual void RemoteTalk(int trigger, const QuestId& id) = 0;
    // The left pane shows its quest list; the open quest book rebuilds its sub-quest list.
    virtual void ShowQuestList() = 0;
    virtual void RefreshQuestBook() = 0;
    // The reward popup with one item (0 none), gold, experience and tier points; clear empties it first.
    virtual void OpenReward(int item, int number, int gold, int exp, int tierPoints, bool clear) = 0;
    // A quest toast (item or kill progress) in the quest notice colours.
    virtual void ShowQuestToast(const std::string& text) = 0;
    // The tracker's daily and local rows and race-mission rows: the quest book on its daily-quest tab,
    // the quest popup of a local quest (0: the book's local-quest tab), the challenge window on a race
    // mission. Each answers whether the window opened; until a window takes them they are logged.
    virtual bool OpenDailyQuestTab();
    virtual bool OpenLocalQuest(int id);
    virtual bool OpenRaceMission(int index);
    // A zone was entered: an open NPC dialogue drops the lines it has not shown yet.
    virtual void ClearDialog() {}
    // The daily quests' completions or accumulated rewards changed: an open quest book checks its badge.
    virtual void UpdateQuestBookBadge() {}
    // The chapter complete popup for the quest that closed the chapter; without a chapter record
    // (`found` false) it opens with nothing in it. The two lists are read pairwise.
    virtual void OpenChapterComplete(const QuestId& id, bool found, int chapter, const std::vector<int>& items,
                                     const std::vector<int>& counts) {
        (void)id, (void)found, (void)chapter, (void)items, (void)counts;
    }

protected:
    ~IQuestWindowLink() = default;
};

IQuestWindowLink& QuestWindows();
// Null goes back to the link that drops every request; the caller keeps ownership. Returns the link
// that was installed (null for none), for a caller that puts it back.
IQuestWindowLink* SetQuestWindowLink(IQuestWindowLink* link);

// The reward popup belongs to a floor above the quest windows, which registers how it opens and fills
// it (one item, 0 for none; gold, experience and tier points; clear empties it first). Until one is
// registered the quest windows log the request.
using QuestRewardOpener = void (*)(int item, int number, int gold, int exp, int tierPoints, bool clear);
void SetQuestRewardOpener(QuestRewardOpener opener);
QuestRewardOpener GetQuestRewardOpener();

// The HUD's notice badges belong to a floor above the quest windows, which registers how a badge's
// state is set (type 1-25; state 2 seen) and how a badge is evaluated again (forceOn: on at once).
// Until one is registered the requests change nothing.
struct QuestNoticeHooks {
    void (*setType)(int type, int state) = nullptr;
    void (*check)(int type, bool forceOn) = nullptr;
};
void SetQuestNoticeHooks(const QuestNoticeHooks& hooks);
void SetQuestNoticeType(int type, int state);
void CheckQuestNotice(int type, bool forceOn);
