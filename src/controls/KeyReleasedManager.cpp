#include "controls/KeyReleasedManager.h"

#include <new>
#include <vector>

#include "core/Singleton.h"
#include "data/Script.h"
#include "shell/GuideService.h"
#include "ui/FrameLayer.h"
#include "ui/WndAlert.h"

CKeyReleasedManager* CKeyReleasedManager::m_pInstance = nullptr;

namespace {

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* listed : names)
        if (name == listed) return true;
    return false;
}

struct BackKeyWiring {
    std::map<std::string, CKeyReleasedManager::BackKeyAction> actions;
    std::vector<CKeyReleasedManager::BackKeyQuery> blockers;
    CKeyReleasedManager::BackKeyQuery inWorld = nullptr;
    CKeyReleasedManager::BackKeyAction exitQuestion = nullptr;
};

// Filled by the registrars of the floors above when its floor is installed.
BackKeyWiring& Wiring() {
    static BackKeyWiring wiring;
    return wiring;
}

void RequestExitConfirmation() {
    if (CKeyReleasedManager::BackKeyAction ask = Wiring().exitQuestion) ask();
}

bool InWorld() {
    CKeyReleasedManager::BackKeyQuery inWorld = Wiring().inWorld;
    return inWorld && inWorld();
}

bool Blocked() {
    for (CKeyReleasedManager::BackKeyQuery isOpen : Wiring().blockers)
        if (isOpen()) return true;
    return false;
}

} // namespace

IMPLEMENT_SINGLETON(CKeyReleasedManager)

void CKeyReleasedManager::SetBackKeyAction(const std::string& className, BackKeyAction action) {
    Wiring().actions[className] = action;
}

void CKeyReleasedManager::AddBackKeyBlocker(BackKeyQuery isOpen) {
    if (isOpen) Wiring().blockers.push_back(isOpen);
}

void CKeyReleasedManager::SetInWorldQuery(BackKeyQuery inWorld) {
    Wiring().inWorld = inWorld;
}

void CKeyReleasedManager::SetExitQuestion(BackKeyAction ask) {
    Wiring().exitQuestion = ask;
}

CKeyReleasedManager::BackKeyAction CKeyReleasedManager::GetExitQuestion() {
    return Wiring().exitQuestion;
}

bool CKeyReleasedManager::IsClosedClass(const std::string& name) {
    return !IsOneOf(name, {"CWndLoading", "CWndRevival", "CWndNoticeSystem", "CAttackPowerMgrUI",
                           "CWndNoticeQuestSystem", "CWndBossRaidGauge", "CWndWaiting", "CWndTraining",
                           "CWndReadyToFitEquip", "CWndDisconnect", "CWndCheckServer"});
}

bool CKeyReleasedManager::IsExceptionClass(const std::string& name) {
    return IsOneOf(name, {"CWndNoticeSystem", "CWndTraining"});
}

bool CKeyReleasedManager::IsNoCloseBtnDeleteClass(const std::string& name) {
    return IsOneOf(name, {"CWndGameOut", "CWndStrengthBox"});
}

void CKeyReleasedManager::OnCheckHotKey(int, plat::scene::Event*) {}

void CKeyReleasedManager::OnCheckCloseFrame(int keyCode, plat::scene::Event* event,
                                            const std::map<std::string, CFrameLayer*>& windows) {
    if (keyCode != kBackKey) return;
    // The patch screen and the intro take no back key.
    if (Blocked()) return;
    OnCheckCloseFrameAndroid(keyCode, event, windows);
}

bool CKeyReleasedManager::CancelForcedGuide(bool desktop) {
    IGuideService& guide = GetGuideService();
    if (!guide.IsCurrent() || guide.IsRealTime()) return false;
    if (!guide.IsRunning() && guide.GetId() < 0) return false;
    guide.CancelGuide();
    // The guide's own cancel question goes with it.
    if (desktop) {
        if (CWndAlertCancelGuide* alert = CWndAlertCancelGuide::GetInstance()) alert->Delete();
    } else if (CWndAlert* alert = CWndAlert::GetInstance(); alert && alert->getName() == "cancelGuide") {
        alert->Delete();
    }
    return true;
}

void CKeyReleasedManager::OnCheckCloseFrameAndroid(int, plat::scene::Event*,
                                                   const std::map<std::string, CFrameLayer*>& windows) {
    if (CancelForcedGuide(false)) return;
    CloseTopWindow(windows);
}

void CKeyReleasedManager::OnCheckCloseFrameWin32(int, plat::scene::Event*,
                                                 const std::map<std::string, CFrameLayer*>& windows) {
    if (CancelForcedGuide(true)) return;
    CloseTopWindow(windows);
}

void CKeyReleasedManager::CloseTopWindow(const std::map<std::string, CFrameLayer*>& windows) {
    // The top window: the visible one drawn in front, the ignored classes left out. Windows of one z
    // order are drawn in the order they came (the bank opened over the bag at the bag's z is in front).
    CFrameLayer* top = nullptr;
    std::string topName;
    for (const auto& [name, window] : windows) {
        if (!window || !window->isVisible() || IsExceptionClass(name)) continue;
        if (!top || CScript::NodeDrawOrderCompare(top, window) == -1) {
            top = window;
            topName = name;
        }
    }
    if (!IsClosedClass(topName)) return;
    const auto own = Wiring().actions.find(topName);
    if (own != Wiring().actions.end()) {
        // The tooltips, the main menu, the dialogue (which skips ahead instead of closing).
        if (own->second) own->second();
    } else if (!InWorld()) {
        // Login, server and character screens: back asks to leave the game.
        RequestExitConfirmation();
    } else if (IsNoCloseBtnDeleteClass(topName)) {
        // Closed as its own close would: the window's OnDelete takes what belongs to it along.
        top->Delete();
    } else if (top && !top->IsCloseButton()) {
        // A window without a close button stays.
    } else if (top) {
        top->Delete();
    } else {
        RequestExitConfirmation();
    }
}
