/*
 * Plays a conversation line by line from a queue and ends it with the quest popup or an answer to
 * the server. SetDialog fills the queue and shows the first line; from then on taps on the text,
 * the command button or the touch layer all arrive at OnButton_Text, which first finishes the
 * typing and then asks ClickConfirm for the next line. RequestCompleteQuest does nothing while
 * lines are pending, so both the last tap and the skip button reach it with an empty queue. The
 * quest's category and index come from the last SetDialog call that left lines to show.
 */
#include "questwindows/WndCharacterDialog.h"

#include "controls/KeyReleasedManager.h"
#include "controls/LabelControl.h"
#include "controls/LabelTypingEffect.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "quest/NetMsgQuest.h"
#include "questwindows/QuestUIHelper.h"
#include "questwindows/WndQuestPopup.h"
#include "shell/Resolution.h"
#include "ui/ActionFactory.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "world/MoverCommand.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndCharacterDialog, CFrameLayer)

CWndCharacterDialog::~CWndCharacterDialog() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndCharacterDialog::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    ShowControl(kGuideSkipButton, false);
    // Skeleton and portrait are added later at the default order 0, so the text and the name need
    // 1 to draw over them.
    if (plat::scene::Node* text = Control<plat::scene::Node>(kTextLabel)) text->setLocalZOrder(1);
    if (plat::scene::Node* name = Control<plat::scene::Node>(kNameLabel)) {
        name->setLocalZOrder(1);
        // Stays null when the node is not a label; ShowLine and GetShownName check for that.
        m_pNameLabel = dynamic_cast<CLabelControl*>(name);
    }
    if (plat::scene::Node* skip = Control<plat::scene::Node>(kSkipButton)) skip->setLocalZOrder(100);
    // Only hidden, not removed: TalkLoadImage still needs the node and reads the portrait's
    // position from it.
    ShowControl(kPictureAnchor, false);

    if (CPlayerBot* bot = CPlayerBot::m_pInstance) {
        bot->SetAutoCollect(false);
        bot->SetAutoHunt(false);
    }
    if (CUser2D* player = CUser2D::GetActiveUser())
        if (CMoverCommand* command = player->GetCommand()) command->CmdStop(CVector3(-1, -1, -1), -1);

    // A tap anywhere is a next tap.
    const plat::core::Size screen = plat::scene::Director::getInstance()->getWinSize();
    // Five times the screen in each direction, 6400 by 3600 on a 1280 by 720 screen, and centred
    // on the HUD's middle converted to this window's space, so it covers the screen even when the
    // window stands off centre.
    if (plat::scene::MenuItem* touch =
            AddTouchLayer(plat::core::Size(screen.width * 5, screen.height * 5), true, Vec2(0, 0), Vec2(0.5f, 0.5f), 0,
                          kTouchLayer, plat::core::Color3B(0, 0, 0)))
        touch->setPosition(convertToNodeSpace(g_hudResolution.GetCenter()));
    return built;
}

void CWndCharacterDialog::MakeCommandButton() {
    // SetDialog comes through here with each batch of lines, so a second batch must not add a
    // second button.
    if (m_pCommandButton) return;
    m_pCommandButton = CFactoryControl::MakeButtonControl(this, "", "main_ui/right/mainui_right_1_talk_button00.png",
                                                          Vec2(0, 0), kCommandButton, nullptr, Vec2(0.5f, 0.5f), 1);
    if (!m_pCommandButton) {
        CLogText::LogMobile(plat::core::kInfo, "dialogue: the command button could not be made");
        return;
    }
    addChild(m_pCommandButton, 2);
    // Subtracting the window's position turns the screen corner into a child position: corner
    // (1280, 0) and window (100, 50) give (1180, -50), and the button lands at (1000, -38).
    const Vec2 corner = g_uiResolution.GetRightBottom() - getPosition();
    m_pCommandButton->setPosition(corner + Vec2(-180, 12));
}

void CWndCharacterDialog::SetDialog(bool npcRequest, const std::string&, const std::vector<QuestDialogue>& lines,
                                    eWhen when, int category, int index) {
    MakeCommandButton();
    // A batch that arrives during a talk goes behind the pending lines, but the front line is
    // shown at once, without waiting for a tap. With nothing to show, the method returns before it
    // stores the moment and the quest numbers, so the earlier ones stay.
    m_deqDialogue.insert(m_deqDialogue.end(), lines.begin(), lines.end());
    if (m_deqDialogue.empty()) return;
    m_eWhen = when;
    m_bNpcRequest = npcRequest;
    m_nCategory = category;
    m_nIndex = index;
    // Copied, because pop_front destroys the element a reference would point to.
    const QuestDialogue front = m_deqDialogue.front();
    m_deqDialogue.pop_front();
    // A line with the cut-scene marker is used up without being shown; the next tap goes on with
    // the line behind it.
    if (front.strText.find("#cutScene") != std::string::npos) return;
    ShowLine(front, true);
}

void CWndCharacterDialog::ShowLine(const QuestDialogue& line, bool slide) {
    std::string name = line.strName;
    // A line without a speaker is spoken by the player, whose own name is shown.
    if (name.empty())
        if (CUser2D* player = CUser2D::GetActiveUser()) name = player->GetName(false);
    if (m_pNameLabel) m_pNameLabel->SetString(name);
    if (auto* text = Control<CLabelControl>(kTextLabel)) {
        text->SetString(line.strText);
        // The typing starts after the new string is set, as it works on the label that holds this
        // line.
        CFactoryControl::LabelTypingEffect(text->GetLabel(), kTypingSeconds);
    }
    TalkLoadImage(line.strPortrait, slide);
}

std::string CWndCharacterDialog::GetShownName() const {
    return m_pNameLabel ? m_pNameLabel->GetString() : std::string();
}

std::string CWndCharacterDialog::GetShownText() const {
    auto* text = Control<CLabelControl>(kTextLabel);
    return text ? text->GetString() : std::string();
}

bool CWndCharacterDialog::IsTypingDone() const {
    auto* text = Control<CLabelControl>(kTextLabel);
    // A missing text control counts as finished, so taps still move the talk on. It also means
    // that "not done" proves the control and its label exist, which OnButton_Text relies on when
    // it uses them unchecked.
    return !text || !text->GetLabel() || LabelTypingEffect::IsFinish(text->GetLabel());
}

const plat::scene::Node* CWndCharacterDialog::GetPicture() const {
    if (m_pSkeleton) return m_pSkeleton;
    return m_pPortrait;
}

void CWndCharacterDialog::RemovePicture() {
    // The window's child list holds the pictures, so both pointers are cleared right after the
    // removal and cannot outlive their nodes.
    if (m_pPortrait) m_pPortrait->removeFromParent();
    if (m_pSkeleton) m_pSkeleton->removeFromParent();
    m_pPortrait = nullptr;
    m_pSkeleton = nullptr;
}

void CWndCharacterDialog::TalkLoadImage(std::string portrait, bool slide) {
    const std::string key = CQuestUIHelper::GetPortraitName(portrait);
    const std::string path = "spine/npc/" + key;
    // When the same speaker goes on talking, the picture stays and its idle animation does not
    // start over. The first line of a batch passes slide and always rebuilds it. The path is
    // stored before loading, so a picture that failed is not tried again for each following line.
    if (!slide && path == m_strImagePath) return;
    m_strImagePath = path;
    RemovePicture();
    plat::scene::Node* anchor = Control<plat::scene::Node>(kPictureAnchor);
    if (!anchor) return;
    const std::string json = MakePathWithDir(PrefixPath::gui, path + ".json");
    if (plat::files::FileUtils::getInstance()->isFileExist(json)) {
        {
            // The picture is put in the texture cache with premultiplying switched off, and the
            // inner block ends that setting before anything else loads. It comes before the
            // skeleton is made, so an atlas that names this picture gets the cached texture and
            // not one loaded under the usual setting.
            plat::gfx::ScopedPngPremultiplied straight(false);
            plat::gfx::TextureCache::getInstance()->addImage(MakePathWithDir(PrefixPath::gui, path + ".png"));
        }
        m_pSkeleton = plat::spine::SkeletonAnimation::createWithJsonFile(
            json, MakePathWithDir(PrefixPath::gui, path + ".atlas"), 1.0f);
        if (m_pSkeleton) {
            m_pSkeleton->setToSetupPose();
            m_pSkeleton->setAnimation(0, "idle", true);
            m_pSkeleton->setScale(1.2f);
            addChild(m_pSkeleton);
            m_pSkeleton->setPosition(Vec2(220, 0));
            if (slide) CActionFactory::GetInstance()->SlideIn(m_pSkeleton, Vec2(10, 0), 0.3f, 4.0f);
            // A skeleton that was made ends the method here; a missing json or a failed creation
            // falls through to the flat portrait.
            return;
        }
        CLogText::LogMobile(plat::core::kInfo, "dialogue: the skeleton \"%s\" could not be made; the portrait shows",
                            path.c_str());
    }
    const Vec2 at = anchor->getPosition();
    m_pPortrait =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "portrait/" + key + ".png"), at, Vec2(0, 0));
    if (!m_pPortrait) return;
    addChild(m_pPortrait);
    if (slide) {
        m_pPortrait->setPosition(Vec2(-10, at.y));
        CActionFactory::GetInstance()->SlideIn(m_pPortrait, Vec2(10, 0), 0.3f, 4.0f);
    } else {
        m_pPortrait->setPosition(Vec2(0, 0));
    }
}

void CWndCharacterDialog::ClickConfirm() {
    // Applies to each tap that would advance the talk, not just to the one that sends the answer.
    if (!CNetMsgQuest::GetInstance()->IsSendDelayMsgTimeOver()) return;
    if (!m_deqDialogue.empty()) {
        const QuestDialogue front = m_deqDialogue.front();
        m_deqDialogue.pop_front();
        // A marker line costs one tap and leaves the previous text on screen. With the queue
        // [marker, B], the first tap changes nothing and the second shows B.
        if (front.strText.find("#cutScene") == std::string::npos) ShowLine(front, false);
        return;
    }
    RequestCompleteQuest();
}

void CWndCharacterDialog::SkipDialog() {
    OnBnClickedDailogTextSkipButton();
}

void CWndCharacterDialog::OnBnClickedDailogTextSkipButton() {
    // Must come first, because RequestCompleteQuest returns at once while lines are pending.
    m_deqDialogue.clear();
    RequestCompleteQuest();
}

void CWndCharacterDialog::RequestCompleteQuest() {
    if (!m_deqDialogue.empty()) return;
    // The popup or the answer may close windows: this one lives until it has closed itself.
    retain();
    // An end dialogue sends nothing from here; it hands the quest to the popup. Both other moments
    // send the answer directly.
    if (m_eWhen == WHEN_END) {
        if (auto* popup = dynamic_cast<CWndQuestPopup*>(OPEN_UIFRAME("CWndQuestPopup", 0, true, false)))
            popup->SetQuest(QuestId(m_nCategory, m_nIndex), false);
    } else {
        CNetMsgQuest::GetInstance()->SendQuestDialog(m_nCategory, m_nIndex);
    }
    Delete();
    // This may be the last reference, so no member may be used after it.
    release();
}

void CWndCharacterDialog::OnButton_Text() {
    // The first tap on a line still being typed only completes its text; it takes another tap to
    // move on.
    if (!IsTypingDone()) {
        auto* text = Control<CLabelControl>(kTextLabel);
        LabelTypingEffect::SetFinish(text->GetLabel());
    } else {
        ClickConfirm();
    }
}

void CWndCharacterDialog::OnButton_TouchLayer() {
    // The press is turned into a control event and sent through the virtual handler, so a derived
    // dialogue that overrides the handler sees these taps too.
    CEvent event(kTouchLayer, nullptr, 0);
    OnControlEventHandler(&event);
}

bool CWndCharacterDialog::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCharacterDialog> kTaps[] = {
        {kCommandButton, &CWndCharacterDialog::OnButton_Text},
        {kTextLabel, &CWndCharacterDialog::OnButton_Text},
        {kTouchLayer, &CWndCharacterDialog::OnButton_Text},
        {kSkipButton, &CWndCharacterDialog::OnBnClickedDailogTextSkipButton},
        {kGuideSkipButton, &CWndCharacterDialog::OnBnClickedGuideSkipButton},
    };
    // Reports whether a row matched, so a derived class can tell an event that was not handled
    // here.
    return DispatchTap(this, event, kTaps);
}

void CWndCharacterDialog::OnButtonClick(plat::core::Ref*, int tag) {
    // The touch layers are no controls: their presses come here.
    static const TapRow<CWndCharacterDialog> kTaps[] = {
        {kTouchLayer, &CWndCharacterDialog::OnButton_TouchLayer},
        {kTouchLayerTag, &CWndCharacterDialog::OnButton_TouchLayer},
    };
    CEvent event(tag);
    DispatchTap(this, &event, kTaps);
}

// ---- Installed by the floor list.
void InstallWndCharacterDialog() {
    // On top, the dialogue takes the back key to end the talk as the skip button does.
    CKeyReleasedManager::SetBackKeyAction("CWndCharacterDialog", [] {
        // SkipDialog is virtual, so a derived dialogue on top decides for itself what the back key
        // does.
        if (CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance()) dialog->SkipDialog();
    });
    INSTALL_FRAME_WINDOW(CWndCharacterDialog, 1023);
}
