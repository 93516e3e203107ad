/*
 * Fills the versus screen from the match manager's players and handles the lifetimes of the
 * five-battle HUD and the two result windows. The versus screen is filled during its build:
 * PlaceOrder maps places to player indexes, then InitInfo draws them. The HUD runs a one-second
 * timer that has to end with it. The installer registers the windows by frame id and hands the
 * loading window its query on the match manager's flag.
 */
#include "pvp/WndFiveBattleScreens.h"

#include "controls/LabelControl.h"
#include "data/Script.h"
#include "login/WndLoading.h"
#include "pvp/ArenaWindowParts.h"
#include "pvp/FiveBattleMatchMgr.h"

// ---- the versus screen ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleVsLoading, CFrameLayer)

CWndFiveBattleVsLoading* CWndFiveBattleVsLoading::create() {
    return static_cast<CWndFiveBattleVsLoading*>(CreateObject());
}

CWndFiveBattleVsLoading::~CWndFiveBattleVsLoading() {
    // Only the registered instance clears the singleton pointer; destroying another object of this
    // class leaves it alone.
    if (m_pInstance == this) ClearInstance();
}

bool CWndFiveBattleVsLoading::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    InitInfo();
    return true;
}

std::vector<int> CWndFiveBattleVsLoading::PlaceOrder(const std::vector<FiveBattleUserInfo>& players) {
    std::vector<int> order(kSlots, -1);
    size_t next = 0;
    for (int slot = 0; slot < kSlots && next < players.size(); ++slot) {
        // Skipping a place leaves next where it is, so one non-slayer closes the rest of the left
        // side. With races 1, 1, 2, 1 the places get 0, 1, -1, -1, -1, then 2 and 3: the last
        // slayer lands on the right.
        if (slot < kSlots / 2 && CScript::GetRace(players[next].m_nClass) != 1) continue;
        order[static_cast<size_t>(slot)] = static_cast<int>(next++);
    }
    // There are kSlots entries even for an empty player list, so InitInfo can index by place.
    return order;
}

void CWndFiveBattleVsLoading::InitInfo() {
    const std::vector<FiveBattleUserInfo> players = g_FiveBattleMatchMgr.GetAllUserMatchInfo();
    const std::vector<int> order = PlaceOrder(players);
    for (int slot = 0; slot < kSlots; ++slot) {
        // Each place is blanked first, so an empty one shows no icon or name and a repeated call
        // keeps no earlier player.
        ShowControl(kIcons[slot], false);
        SetControlText<CLabelControl>(kNames[slot], "");
        const int index = order[static_cast<size_t>(slot)];
        if (index < 0) continue;
        const FiveBattleUserInfo& player = players[static_cast<size_t>(index)];
        ShowControl(kIcons[slot], true);
        arena::TakePicture(this, kIcons[slot], CScript::GetClassTierSpriteName(player.m_nClass));
        SetControlText<CLabelControl>(kNames[slot], player.m_strName);
    }
}

// ---- the HUD and the results ------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleIngame, CFrameLayer)

namespace {
constexpr const char* kIngameUpdateKey = "CWndFiveBattleIngame::OnUpdate";
}

CWndFiveBattleIngame::~CWndFiveBattleIngame() {
    // The timer's callback captures this window, so it is removed under the key it was scheduled
    // with.
    unschedule(kIngameUpdateKey);
    if (m_pInstance == this) ClearInstance();
}

bool CWndFiveBattleIngame::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    schedule([this](float dt) { OnUpdate(dt); }, 1.0f, kIngameUpdateKey);
    return built;
}

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleResultWin, CFrameLayer)

CWndFiveBattleResultWin::~CWndFiveBattleResultWin() {
    if (m_pInstance == this) ClearInstance();
}

FRAME_INSTANCE_IMPLEMENT(CWndFiveBattleResultLose, CFrameLayer)

CWndFiveBattleResultLose::~CWndFiveBattleResultLose() {
    if (m_pInstance == this) ClearInstance();
}

// ---- Installed by the floor list.
void InstallWndFiveBattleScreens() {
    // The loading window asks once per background whether a five-battle game is entered; the flag is taken.
    CWndLoading::SetFiveBattleLoadingQuery([] {
        if (!g_FiveBattleMatchMgr.IsBattleLoading()) return false;
        g_FiveBattleMatchMgr.SetBattleLoading(false);
        return true;
    });
    INSTALL_FRAME_WINDOW(CWndFiveBattleVsLoading, CWndFiveBattleVsLoading::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleIngame, CWndFiveBattleIngame::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleResultWin, CWndFiveBattleResultWin::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFiveBattleResultLose, CWndFiveBattleResultLose::kFrameId);
}
