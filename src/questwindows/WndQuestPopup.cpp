/*
 * Shows the rewards of a finished quest and sends its completion when the player confirms. After
 * Initialize, the opener calls either SetQuest for an ordinary quest or SetLocalQuest for a local
 * one; each fills the title and amounts and keeps the id that the buttons send later.
 * m_nPopupKind, set to 1 by SetLocalQuest, decides which message OnButton_Button2 sends. Both
 * completing buttons close the window after sending.
 */
#include "questwindows/WndQuestPopup.h"

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropLocalQuest.h"
#include "data/PropQuest.h"
#include "features/PropLevelTable.h"
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "questwindows/QuestUIHelper.h"
#include "questwindows/QuestWindowParts.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "shell/SoundPlayer.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndQuestPopup, CFrameLayer)

namespace {} // namespace

CWndQuestPopup::~CWndQuestPopup() {
    // Leaves the pointer alone when another popup has already taken it over.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndQuestPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayWithFileName("snd_reward.mp3", 1.0f, false);
    // Hidden by default; SetLocalQuest shows it again, so that call has to come after Initialize.
    ShowControl(kLocalAgain, false);
    return built;
}

void CWndQuestPopup::SetQuest(const QuestId& id, bool endRemoteTalk) {
    CPropQuest* table = CPropQuest::GetInstance();
    PROPQUEST* record = table ? table->GetQuest(id) : nullptr;
    // The id and flag are kept before the record check, so they are set even when the table has no
    // such quest and the title, amounts and slots stay untouched.
    m_QuestId = id;
    m_bEndRemoteTalk = endRemoteTalk;
    if (!record) {
        CLogText::LogMobile(plat::core::kInfo, "quest popup: no quest %d/%d in the table", id.GetCategory(),
                            id.GetIndex());
        return;
    }
    SetControlText<CLabelControl>(kTitle, table->MakeTitle(id));
    questwindows::SetAmount(this, kExp, record->GetQuestRewardExpMin());
    questwindows::SetAmount(this, kGold, record->nGoldMin);
    questwindows::SetAmount(this, kExtra, record->nRewardValueA);
    std::vector<OBJNUM> rewards;
    CQuestUIHelper::GetGatherRewardItem(record, rewards);
    const std::vector<plat::scene::Node*> shown =
        questwindows::FillSlots(this, {kSlots[0], kSlots[1], kSlots[2]}, rewards);
    ShowControl(kComplete, true);
    // The first slot supplies only the row's height; the horizontal centre is half the window
    // width, so a 600 wide window centres the filled slots on x = 300.
    if (plat::scene::Node* first = Control<plat::scene::Node>(kSlots[0]))
        AutoAlignNodeCenterHorizontal(shown, plat::core::Vec2(getContentSize().width * 0.5f, first->getPositionY()),
                                      20);
}

// Switches the layout and stores the id before looking up the record, so an unknown id still
// leaves working buttons and lacks only the title and amounts.
void CWndQuestPopup::SetLocalQuest(int localQuestId) {
    m_nPopupKind = 1;
    for (int slot : kSlots) ShowControl(slot, false);
    ShowControl(kClose, false);
    ShowControl(kLocalAgain, true);
    plat::scene::Node* again = Control<plat::scene::Node>(kLocalAgain);
    plat::scene::Node* close = Control<plat::scene::Node>(kClose);
    // The repeat button takes the place of the close button, which was hidden just above.
    if (again && close) again->setPosition(close->getPosition());
    m_nLocalQuestId = localQuestId;
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    const PropLocalQuest* record = table ? table->GetLocalQuest(localQuestId) : nullptr;
    if (!record) {
        CLogText::LogMobile(plat::core::kInfo, "quest popup: no local quest %d in the table", localQuestId);
        return;
    }
    SetControlText<CLabelControl>(kTitle, record->strName);
    CPropLevelTable* levels = CPropLevelTable::GetInstance();
    // The base experience comes from the row for the quest's own level, not the player's, and is
    // scaled by the quest's rate. The cast drops the fraction: a base of 1001 at rate 1.5 gives
    // 1501.5, shown as 1501. Without a row the experience display is left as it was.
    if (const PropQuestReward* row = levels ? levels->GetPropQuestReward(record->nLevel) : nullptr)
        questwindows::SetAmount(
            this, kExp,
            static_cast<long long>(static_cast<float>(row->values[PropQuestReward::kExpBase]) * record->fExpRate));
    questwindows::SetAmount(this, kGold, record->nGold);
}

// The close button goes straight to Delete, so closing that way sends no completion.
bool CWndQuestPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndQuestPopup> kTaps[] = {
        {kLocalAgain, &CWndQuestPopup::OnButton_Button1},
        {kComplete, &CWndQuestPopup::OnButton_Button2},
        {kClose, &CWndQuestPopup::Delete},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndQuestPopup::OnButton_Button1() {
    // At the maximum the player is told so; the server answers the accept that follows the completion.
    const CLocalQuest* local = CLocalQuest::GetInstance();
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    // The alert does not end the handler: with the count at the maximum, both messages below are
    // still sent.
    if (local && table && local->GetQuestCount() >= table->GetLocalMaxNum())
        CWndAlert::OpenWindow(LocalText("더 이상 지역퀘스트를 받을 수 없습니다."), 1, nullptr);
    CNetMsgQuest* net = CNetMsgQuest::GetInstance();
    // Completion goes out before the accept for the same id, so the quest is finished before it is
    // taken again.
    net->SendLocalQuestComplete(m_nLocalQuestId);
    net->SendLocalQuestAccept(m_nLocalQuestId);
    Delete();
}

void CWndQuestPopup::OnButton_Button2() {
    CNetMsgQuest* net = CNetMsgQuest::GetInstance();
    if (m_nPopupKind == 1) {
        net->SendLocalQuestComplete(m_nLocalQuestId);
    } else {
        // For a quest opened with endRemoteTalk, the remote talk call comes before the quest
        // command; local quests never reach this branch.
        if (m_bEndRemoteTalk) CWndQuestRemoteTalk::RemoteTalk(2, false, m_QuestId);
        net->SendQuestCommand(3, false, m_QuestId.GetCategory(), m_QuestId.GetIndex());
    }
    // Comes last because the calls above still read this window's members.
    Delete();
}

// ---- Installed by the floor list.
void InstallWndQuestPopup() {
    INSTALL_FRAME_WINDOW(CWndQuestPopup, 1750);
}
