#pragma once
#include <string>

#include "quest/QuestTracePanel.h"

// The tracker's rows of the daily quests, the local (area) quests and the race missions, and the
// invitation rows that lead to where a daily or a local quest is taken. A row keeps its subject's id
// (daily quest id, local quest id, race mission index) in the index half of its quest id and looks the
// player's slot and the table record up whenever it needs them: a message may delete a local quest
// and a field entry reloads the tables.
class CDailyQuestTracePanel : public CQuestTracePanel {
public:
    static CDailyQuestTracePanel* create();
    ~CDailyQuestTracePanel() override;
    RowClass GetRowClass() const override { return RowClass::Daily; }

    // The invitation row: its one label, 24 higher, vertically centred.
    void MakeDailyQuestTracePanelReady();
    // The row of the daily quest of that id; empty while the table has no record of it.
    void MakeDailyQuestTracePanel(int id);
    // The objective (or the invitation text) again; green once done.
    void UpdateLabel();
    bool IsInvitation() const { return m_bInvitation; }
    int GetSubjectId() const { return GetQuestId().GetIndex(); }
    // The slot's state as the tracker sorts by it (-1 for the invitation row or a slot that went).
    virtual int GetSubjectState() const;

    // The once-a-second check: a running quest whose end time has passed finishes.
    void OnUpdate(float dt) override;
    // The tap opens the quest book on the daily-quest tab: never a reserved move.
    void OnTouchedPanel() override { NowMove(); }
    void NowMove() override;

protected:
    void MakeInvitation(const char* key);
    void MakeSubject(int id, const char* head);
    virtual bool HasRecord() const;
    virtual std::string GetName() const;
    virtual std::string GetObjective() const;
    virtual bool IsDone() const;
    virtual const char* GetInvitationKey() const { return "[일일] 퀘스트 받기"; }

    bool m_bInvitation = false;
};

class CLocalQuestTracePanel : public CDailyQuestTracePanel {
public:
    static CLocalQuestTracePanel* create();
    RowClass GetRowClass() const override { return RowClass::Local; }

    void MakeLocalQuestTracePanelReady();
    void MakeLocalQuestTracePanel(int id);
    int GetSubjectState() const override;

    // The invitation row and a quest that can be moved to at once move; otherwise the move waits for the
    // character's motion.
    void OnTouchedPanel() override;
    // The invitation row opens the book's local-quest tab; a quest not in progress its popup; a quest in
    // progress walks to its hunting ground through the zone move (asked first inside a phasing zone,
    // which a yes leaves).
    void NowMove() override;
    void OnViewLocalQuestUi(int id);

protected:
    bool HasRecord() const override;
    std::string GetName() const override;
    std::string GetObjective() const override;
    bool IsDone() const override;
    const char* GetInvitationKey() const override { return "[지역] 퀘스트 받기"; }
};

class CRaceMissionTracePanel : public CQuestTracePanel {
public:
    static CRaceMissionTracePanel* create();
    RowClass GetRowClass() const override { return RowClass::Race; }

    void MakeRaceMissionTracePanel(int index);
    void UpdateLabel();
    int GetSubjectId() const { return GetQuestId().GetIndex(); }
    int GetSubjectState() const;

    // A mission in progress is walked to through the zone move (asked first inside a phasing zone, which
    // a yes leaves); any other opens the challenge window on it. Never reserved.
    void OnTouchedPanel() override;
    void NowMove() override;

    // The race-mission way request (3164: WORD index, BYTE mode) belongs to the tier messages above
    // this floor; they set the sender.
    using NavTargetSender = void (*)(int index, int mode);
    static void SetNavTargetSender(NavTargetSender sender);

private:
    std::string GetObjective() const;
    bool IsDone() const;
};
