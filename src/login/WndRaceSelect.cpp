#include "login/WndRaceSelect.h"

#include "app/Resolution.h"
#include "app/RootLayer.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "login/SkeletonPages.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterSelect.h"
#include "net/NetAccount.h"
#include "net/NetGame.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/spine/skeleton_data.h"
#include "platform/store/user_default.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"

FRAME_INSTANCE_IMPLEMENT(CWndRaceSelect, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1076, "CWndRaceSelect");

namespace {

// Layout ids of frame 1076.
enum {
    LABEL_HEADING = 1371,
    BTN_BACK = 1043,
    BTN_CHOOSE1 = 1058,
    BTN_CHOOSE2 = 1059,
    NOTICE_CLOSED1 = 1393,
    NOTICE_CLOSED2 = 1382,
    BTN_CREATE1 = 1054,
    BTN_CREATE2 = 1055,
    BTN_LEAVE1 = 1056,
    BTN_LEAVE2 = 1057,
};
constexpr int kSlayerView[CWndRaceSelect::kViewControls] = {1518, 1540, 1548, 1404, 1407, 1408,
                                                            1409, 1410, 1411, 1054, 1056};
constexpr int kVampireView[CWndRaceSelect::kViewControls] = {1529, 1551, 1550, 1372, 1373, 1374,
                                                             1375, 1376, 1377, 1055, 1057};
constexpr const char* kSkeletonStem = "spine/raceselect/species_select";

} // namespace

CWndRaceSelect::~CWndRaceSelect() = default;

bool CWndRaceSelect::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    for (int i = 0; i < kViewControls; ++i) {
        m_aSlayerNode[i] = GetNodeAt(static_cast<unsigned>(kSlayerView[i]));
        m_aVampireNode[i] = GetNodeAt(static_cast<unsigned>(kVampireView[i]));
    }
    for (int id : {LABEL_HEADING, BTN_BACK, NOTICE_CLOSED2, NOTICE_CLOSED1})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(3);
    for (int i = 0; i < kViewControls; ++i) {
        if (m_aSlayerNode[i]) m_aSlayerNode[i]->setLocalZOrder(3);
        if (m_aVampireNode[i]) m_aVampireNode[i]->setLocalZOrder(3);
    }
    for (int id : {BTN_CHOOSE1, BTN_CHOOSE2})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(1);
    ShowNode(NOTICE_CLOSED2, false);
    ShowNode(NOTICE_CLOSED1, false);

    m_pRaceSkeleton = LoadSkeletonWithPages(kSkeletonStem, m_vRaceTexture, "race choice");
    if (m_pRaceSkeleton) {
        m_pRaceSkeleton->setAnimation(0, "select", true);
        m_pRaceSkeleton->setPosition(plat::core::Vec2(g_uiResolution.GetCenter().x, 0));
        addChild(m_pRaceSkeleton, 2);
    }
    SetRaceSelect(0);
    SetRaceCreateLimit();
    return true;
}

void CWndRaceSelect::onExit() {
    DropTextures(m_vRaceTexture);
    CFrameLayer::onExit();
}

bool CWndRaceSelect::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    switch (event->GetControlId()) {
    case BTN_CHOOSE1: Enter(1); break;
    case BTN_CHOOSE2: Enter(2); break;
    case BTN_LEAVE1: Leave(1); break;
    case BTN_LEAVE2: Leave(2); break;
    case BTN_CREATE1:
    case BTN_CREATE2: OnButton_ButtonRace(); break;
    case BTN_BACK: OnButton_Button1(); break;
    default: break;
    }
    return true;
}

void CWndRaceSelect::SetRaceSelect(int choice) {
    if (choice < 0 || choice > 2) return;
    m_nRaceChoice = choice;
    for (int id : {LABEL_HEADING, BTN_BACK, BTN_CHOOSE1, BTN_CHOOSE2}) ShowNode(id, choice == 0);
    for (int i = 0; i < kViewControls; ++i) {
        if (m_aSlayerNode[i]) m_aSlayerNode[i]->setVisible(choice == 1);
        if (m_aVampireNode[i]) m_aVampireNode[i]->setVisible(choice == 2);
    }
}

void CWndRaceSelect::SetButtonInvisible() {
    for (int id : {LABEL_HEADING, NOTICE_CLOSED2, NOTICE_CLOSED1, BTN_BACK, BTN_CHOOSE1, BTN_CHOOSE2}) ShowNode(id, false);
    for (int i = 0; i < kViewControls; ++i) {
        if (m_aSlayerNode[i]) m_aSlayerNode[i]->setVisible(false);
        if (m_aVampireNode[i]) m_aVampireNode[i]->setVisible(false);
    }
}

void CWndRaceSelect::SetRaceCreateLimit() {
    const int index = plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex", 0);
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // A server not in the list has no limit.
    switch (publisher ? publisher->GetRaceLimit(index) : 0) {
    case 0:
        ShowNode(NOTICE_CLOSED2, false);
        ShowNode(NOTICE_CLOSED1, false);
        SetButtonEnabled(BTN_CHOOSE1, true);
        SetButtonEnabled(BTN_CHOOSE2, true);
        break;
    case 1:
        ShowNode(NOTICE_CLOSED1, true);
        SetButtonEnabled(BTN_CHOOSE1, false);
        break;
    case 2:
        ShowNode(NOTICE_CLOSED2, true);
        SetButtonEnabled(BTN_CHOOSE2, false);
        break;
    default: break;
    }
}

void CWndRaceSelect::Enter(int race) {
    SetButtonInvisible();
    if (!m_pRaceSkeleton) return;
    m_pRaceSkeleton->setAnimation(0, race == 1 ? "slayer_in" : "vampire_in", false);
    m_pRaceSkeleton->setCompleteListener([](plat::spine::TrackEntry* entry) {
        if (CWndRaceSelect* window = CWndRaceSelect::GetInstance()) window->CompleteListener(entry);
    });
    m_pRaceSkeleton->setEventListener([](plat::spine::TrackEntry* entry, plat::spine::Event*) {
        if (CWndRaceSelect* window = CWndRaceSelect::GetInstance()) window->ViewListener(entry);
    });
}

void CWndRaceSelect::Leave(int race) {
    SetButtonInvisible();
    if (m_pRaceSkeleton) {
        m_pRaceSkeleton->setAnimation(0, race == 1 ? "slayer_out" : "vampire_out", false);
        m_pRaceSkeleton->setCompleteListener([](plat::spine::TrackEntry* entry) {
            if (CWndRaceSelect* window = CWndRaceSelect::GetInstance()) window->CompleteListener(entry);
        });
    }
    // A closed race's notice shows while the exit plays.
    SetRaceCreateLimit();
}

std::string CWndRaceSelect::CurrentAnimation() {
    plat::spine::TrackEntry* current = m_pRaceSkeleton ? m_pRaceSkeleton->getCurrent(0) : nullptr;
    return current && current->getAnimation() ? current->getAnimation()->getName() : std::string();
}

void CWndRaceSelect::ViewListener(plat::spine::TrackEntry*) {
    if (!m_pRaceSkeleton) return;
    // Only the first event of an entry counts.
    m_pRaceSkeleton->setEventListener(nullptr);
    const std::string current = CurrentAnimation();
    if (current == "slayer_in")
        SetRaceSelect(1);
    else if (current == "vampire_in")
        SetRaceSelect(2);
}

void CWndRaceSelect::CompleteListener(plat::spine::TrackEntry*) {
    if (!m_pRaceSkeleton) return;
    m_pRaceSkeleton->setCompleteListener(nullptr);
    const std::string current = CurrentAnimation();
    if (current == "slayer_in") {
        m_pRaceSkeleton->setAnimation(0, "slayer_idle", true);
    } else if (current == "vampire_in") {
        m_pRaceSkeleton->setAnimation(0, "vampire_idle", true);
    } else if (current == "slayer_out" || current == "vampire_out") {
        m_pRaceSkeleton->setAnimation(0, "select", true);
        SetRaceSelect(0);
    }
}

void CWndRaceSelect::OnButton_ButtonRace() {
    if (m_nRaceChoice == 0) return;
    const int race = m_nRaceChoice;
    OPEN_UIFRAME("CWndCharacterCreation", 0, true, true);
    if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) {
        creation->SetSlot(m_nRaceSlot);
        creation->Make(race);
        creation->SetFirstMake();
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(2, race == 1 ? "SLAYER" : "VAMPIRE");
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndRaceSelect");
}

void CWndRaceSelect::OnButton_Button1() {
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    const int slot = select ? select->GetCurSlot() : -1;
    if (slot < 0) {
        CNetAccount::SetAutoLogin(false);
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
        return;
    }
    g_NetGame.OnCharCreate(slot);
    CRootLayer::GetInstance()->DeleteFrame("CWndRaceSelect");
}

void CWndRaceSelect::ShowNode(int id, bool visible) {
    if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(visible);
}

void CWndRaceSelect::SetButtonEnabled(int id, bool enabled) {
    if (auto* control = dynamic_cast<CBaseControl*>(GetControlAt(static_cast<unsigned>(id)))) control->SetEnabled(enabled);
}
