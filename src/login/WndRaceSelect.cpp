/*
 * Switches between an overview of both races and a view for each, driven by one skeleton's
 * animations. A tap on a race hides the controls and starts its entry animation; ViewListener then
 * reveals the view and CompleteListener goes on to the idle loop. Leaving runs the exit animation,
 * after which the overview returns. m_nRaceChoice holds the view shown last (0 overview, 1 slayer,
 * 2 vampire), and Create passes it with the slot to the creation window.
 */
#include "login/WndRaceSelect.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "login/SkeletonPages.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterSelect.h"
#include "net/NetAccount.h"
#include "net/NetGameRequests.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "shell/Resolution.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndRaceSelect, CFrameLayer)

namespace {

// The create and leave buttons are also the last two entries of the view tables below, so they
// appear and vanish with their view.
enum {
    LABEL_HEADING = 1371,
    BTN_BACK = 1043,
    BTN_SLAYER = 1058,
    BTN_VAMPIRE = 1059,
    NOTICE_SLAYER = 1393,
    NOTICE_VAMPIRE = 1382,
    BTN_CREATE_SLAYER = 1054,
    BTN_CREATE_VAMPIRE = 1055,
    BTN_LEAVE_SLAYER = 1056,
    BTN_LEAVE_VAMPIRE = 1057,
};
constexpr int kSlayerView[CWndRaceSelect::kViewControls] = {1518, 1540, 1548, 1404, 1407, 1408,
                                                            1409, 1410, 1411, 1054, 1056};
constexpr int kVampireView[CWndRaceSelect::kViewControls] = {1529, 1551, 1550, 1372, 1373, 1374,
                                                             1375, 1376, 1377, 1055, 1057};

} // namespace

bool CWndRaceSelect::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    // The nodes are looked up once and kept; a control the layout lacks stays null and is skipped
    // wherever the arrays are used.
    for (int i = 0; i < kViewControls; ++i) {
        m_aSlayerNode[i] = GetNodeAt(static_cast<unsigned>(kSlayerView[i]));
        m_aVampireNode[i] = GetNodeAt(static_cast<unsigned>(kVampireView[i]));
    }
    for (int id : {LABEL_HEADING, BTN_BACK, NOTICE_VAMPIRE, NOTICE_SLAYER})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(3);
    for (int i = 0; i < kViewControls; ++i)
        for (plat::scene::Node* node : {m_aSlayerNode[i], m_aVampireNode[i]})
            if (node) node->setLocalZOrder(3);
    // The race buttons lie at 1, beneath the skeleton at 2; texts and view controls lie above it
    // at 3.
    for (int id : {BTN_SLAYER, BTN_VAMPIRE})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(1);
    ShowControl(NOTICE_VAMPIRE, false);
    ShowControl(NOTICE_SLAYER, false);

    m_pRaceSkeleton =
        SkeletonPages::Load(MakePathWithDir(PrefixPath::gui, "spine/raceselect/species_select"), m_vRaceTexture);
    // A missing skeleton is allowed: Enter and Leave then switch the views without an animation.
    if (m_pRaceSkeleton) {
        m_pRaceSkeleton->setAnimation(0, "select", true);
        m_pRaceSkeleton->setPosition(plat::core::Vec2(g_uiResolution.GetCenter().x, 0));
        addChild(m_pRaceSkeleton, 2);
    }
    SetRaceSelect(0);
    // After SetRaceSelect, which shows the race buttons but touches neither the notices nor the
    // enabled state.
    SetRaceCreateLimit();
    return true;
}

void CWndRaceSelect::onExit() {
    CFrameLayer::onExit();
    // Gives back the textures whose names SkeletonPages::Load put into the list.
    SkeletonPages::Drop(m_vRaceTexture);
}

bool CWndRaceSelect::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndRaceSelect> kTaps[] = {
        {BTN_SLAYER, &CWndRaceSelect::OnButton_Slayer},
        {BTN_VAMPIRE, &CWndRaceSelect::OnButton_Vampire},
        {BTN_LEAVE_SLAYER, &CWndRaceSelect::OnButton_LeaveSlayer},
        {BTN_LEAVE_VAMPIRE, &CWndRaceSelect::OnButton_LeaveVampire},
        {BTN_CREATE_SLAYER, &CWndRaceSelect::Create},
        {BTN_CREATE_VAMPIRE, &CWndRaceSelect::Create},
        {BTN_BACK, &CWndRaceSelect::Back},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndRaceSelect::OnButton_Slayer() {
    Enter(1);
}

void CWndRaceSelect::OnButton_Vampire() {
    Enter(2);
}

void CWndRaceSelect::OnButton_LeaveSlayer() {
    Leave(1);
}

void CWndRaceSelect::OnButton_LeaveVampire() {
    Leave(2);
}

// Values outside 0 to 2 are ignored and keep the current view. Choice 1 hides the heading, back
// and race buttons, shows the slayer view and hides the vampire one.
void CWndRaceSelect::SetRaceSelect(int choice) {
    if (choice < 0 || choice > 2) return;
    m_nRaceChoice = choice;
    for (int id : {LABEL_HEADING, BTN_BACK, BTN_SLAYER, BTN_VAMPIRE}) ShowControl(id, choice == 0);
    ShowView(m_aSlayerNode, choice == 1);
    ShowView(m_aVampireNode, choice == 2);
}

// Used while an animation runs, so no button can be pressed in between. m_nRaceChoice is left as
// it is: during an exit it still names the race being left.
void CWndRaceSelect::SetButtonInvisible() {
    for (int id : {LABEL_HEADING, NOTICE_VAMPIRE, NOTICE_SLAYER, BTN_BACK, BTN_SLAYER, BTN_VAMPIRE})
        ShowControl(id, false);
    ShowView(m_aSlayerNode, false);
    ShowView(m_aVampireNode, false);
}

void CWndRaceSelect::SetRaceCreateLimit() {
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    const int index = plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex", 0);
    // Without a publisher the limit is 0 and both races are open.
    const int limit = publisher ? publisher->GetRaceLimit(index) : 0;
    switch (limit) {
    case 0:
        ShowControl(NOTICE_VAMPIRE, false);
        ShowControl(NOTICE_SLAYER, false);
        EnableControl(BTN_SLAYER, true);
        EnableControl(BTN_VAMPIRE, true);
        break;
    // 1 closes the slayer, 2 the vampire. The other race's controls are left alone; only 0 resets
    // both sides, and further values change nothing.
    case 1:
        ShowControl(NOTICE_SLAYER, true);
        EnableControl(BTN_SLAYER, false);
        break;
    case 2:
        ShowControl(NOTICE_VAMPIRE, true);
        EnableControl(BTN_VAMPIRE, false);
        break;
    default: break;
    }
}

// race is 1 for the slayer; another value plays the vampire's entry.
void CWndRaceSelect::Enter(int race) {
    SetButtonInvisible();
    if (!m_pRaceSkeleton) {
        // Without its skeleton no event would ever reveal the race's view: it shows at once.
        SetRaceSelect(race);
        return;
    }
    m_pRaceSkeleton->setAnimation(0, race == 1 ? "slayer_in" : "vampire_in", false);
    // Set anew on every entry, because both listeners remove themselves after their first call.
    m_pRaceSkeleton->setCompleteListener([this](plat::spine::TrackEntry* entry) { CompleteListener(entry); });
    m_pRaceSkeleton->setEventListener(
        [this](plat::spine::TrackEntry* entry, plat::spine::Event*) { ViewListener(entry); });
}

void CWndRaceSelect::Leave(int race) {
    SetButtonInvisible();
    if (m_pRaceSkeleton) {
        m_pRaceSkeleton->setAnimation(0, race == 1 ? "slayer_out" : "vampire_out", false);
        m_pRaceSkeleton->setCompleteListener([this](plat::spine::TrackEntry* entry) { CompleteListener(entry); });
    } else {
        SetRaceSelect(0); // no exit animation to wait for
    }
    // SetButtonInvisible has hidden the notices as well, so a closed race's notice is put back
    // here. SetRaceSelect(0) does not touch it when the exit animation ends.
    SetRaceCreateLimit();
}

std::string CWndRaceSelect::CurrentAnimation() {
    plat::spine::TrackEntry* current = m_pRaceSkeleton ? m_pRaceSkeleton->getCurrent(0) : nullptr;
    // Returned as a copy, so the name stays usable after the caller has started another animation;
    // empty when track 0 plays nothing.
    return current && current->getAnimation() ? current->getAnimation()->getName() : std::string();
}

void CWndRaceSelect::ViewListener(plat::spine::TrackEntry*) {
    // Only the first event counts. The listener is replaced after the name is read: the call runs
    // inside the listener being replaced, which stays alive until it returns.
    const std::string name = CurrentAnimation();
    if (name == "slayer_in")
        SetRaceSelect(1);
    else if (name == "vampire_in")
        SetRaceSelect(2);
    m_pRaceSkeleton->setEventListener(nullptr);
}

void CWndRaceSelect::CompleteListener(plat::spine::TrackEntry*) {
    const std::string name = CurrentAnimation();
    // Removed before the next animation starts: the idle and "select" animations loop, and every
    // round would otherwise call this again.
    m_pRaceSkeleton->setCompleteListener(nullptr);
    if (name == "slayer_in") {
        m_pRaceSkeleton->setAnimation(0, "slayer_idle", true);
    } else if (name == "vampire_in") {
        m_pRaceSkeleton->setAnimation(0, "vampire_idle", true);
    } else if (name == "slayer_out" || name == "vampire_out") {
        // The end of an exit: the overview loop starts and the heading, back and race buttons
        // return.
        m_pRaceSkeleton->setAnimation(0, "select", true);
        SetRaceSelect(0);
    }
}

void CWndRaceSelect::Create() {
    // In the overview no race is chosen, so there is nothing to create.
    if (m_nRaceChoice == 0) return;
    const int race = m_nRaceChoice;
    OPEN_UIFRAME("CWndCharacterCreation", 0, true, true);
    if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) {
        // The slot is handed over before Make builds the window for the race.
        creation->SetSlot(m_nRaceSlot);
        creation->Make(race);
        creation->SetFirstMake();
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(2, race == 1 ? "SLAYER" : "VAMPIRE");
    }
    // This window goes even if the creation window could not be opened.
    Delete();
}

void CWndRaceSelect::Back() {
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    // With no select window, or no current slot in it, there is no character to go back to:
    // automatic login is switched off, so that the title is not passed straight through, and the
    // connection goes to the title.
    if (!select || select->GetCurSlot() < 0) {
        CNetAccount::SetAutoLogin(false);
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
        return;
    }
    CWndCharacterSelect::OnCharCreate(select->GetCurSlot());
    Delete();
}

// The parameter is a reference to an array of exactly kViewControls nodes, so a table of another
// size does not compile.
void CWndRaceSelect::ShowView(plat::scene::Node* const (&nodes)[kViewControls], bool visible) {
    for (plat::scene::Node* node : nodes)
        if (node) node->setVisible(visible);
}

// ---- Installed by the floor list.
void InstallWndRaceSelect() {
    INSTALL_FRAME_WINDOW(CWndRaceSelect, 1076);
}
