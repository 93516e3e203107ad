#pragma once
#include "data/QuestId.h"
#include "ui/FrameLayer.h"

// The quest popup: a quest's title and rewards and the button that hands it in where the player
// stands. The quest form hands in a quest of the quest table (566 command 3, after the quest's end
// remote talk when asked); the local-quest form a local quest (1554), and its second button takes the
// same local quest again.
class CWndQuestPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndQuestPopup)
public:
    static constexpr int kTitle = 1407;
    static constexpr int kSlots[3] = {1320, 1331, 1342};
    static constexpr int kExp = 1293;
    static constexpr int kGold = 1278;
    static constexpr int kExtra = 1224;
    static constexpr int kComplete = 1054;
    static constexpr int kClose = 1055;
    static constexpr int kLocalAgain = 1043;

    ~CWndQuestPopup() override;
    int GetFrameId() const override { return 1750; }
    // Plays the reward sound and hides the local-quest button.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetQuest(const QuestId& id, bool endRemoteTalk);
    void SetLocalQuest(int localQuestId);

    const QuestId& GetQuestId() const { return m_QuestId; }
    bool IsEndRemoteTalk() const { return m_bEndRemoteTalk; }
    int GetPopupKind() const { return m_nPopupKind; }

private:
    void OnButton_Button1();
    void OnButton_Button2();

    QuestId m_QuestId;
    bool m_bEndRemoteTalk = false;
    int m_nPopupKind = 0;
    int m_nLocalQuestId = 0;
};
