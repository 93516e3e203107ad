/*
 * Holds the player's battlefield state in one global manager and leads the player through a short
 * guided notice. The login block, the join data and the zone state fill the manager's fields,
 * while zone entries and player commands inside a battlefield restart its idle timer. The notice
 * is a step counter: BeginStep shows the first arrow, the first forced move brings the second, and
 * the step after that closes the window. InstallBattleFieldManager connects all of this to the
 * network and movement code.
 */
#include "pvp/BattleFieldManager.h"

#include <new>

#include "core/Ar.h"
#include "core/Geometry.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "features/PropBattleField.h"
#include "menus/WndAlramField.h"
#include "messages/NetGameHooks.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/WndBattleFieldInfo.h"
#include "pvp/WndBattleFieldNotice.h"
#include "pvp/WndBattleFieldRanking.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/LoginRecordBlocks.h"
#include "world/MoverCommand.h"
#include "world/NetMsgMovePosition.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CBattleFieldManager g_BattleFieldManager;

void CBattleFieldManager::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_bApply = ar.GetBool();
    // This value and the one after the re-enter field are read and dropped; without these reads
    // the fields behind them would be taken from the wrong bytes.
    ar.GetInt();
    m_nReEnter = ar.GetUnsigned();
    ar.GetInt();
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleBattleFieldAlarmBtn(m_bApply);
}

// Unlike the login block, this leaves the alarm button as it is.
void CBattleFieldManager::SetJoinInfo(bool apply, unsigned reEnter, int revivalCount) {
    m_bApply = apply;
    m_nReEnter = reEnter;
    m_nRevivalCount = revivalCount;
}

void CBattleFieldManager::SetZoneState(int status, double seconds, int towerSide) {
    m_nStatus = status;
    m_dTime = seconds;
    m_nTowerSide = towerSide;
    // The side is kept in the manager even without a tower. A known tower must get its new side
    // before it is told to change its section.
    if (m_pTower) {
        m_pTower->m_nSide = towerSide;
        m_pTower->ChangeSectionPosWithMotion();
    }
}

void CBattleFieldManager::RestartKickOutTimer() {
    const CPropBattleField* table = CPropBattleField::GetInstance();
    // The table's exit time is multiplied by 60, so 5 sets the timer to 300. Without the table it
    // is set to 0.
    m_KickOutTimer.Set((table ? table->GetExitTime() : 0) * 60.0, false);
}

bool CBattleFieldManager::LostRevivalCount() {
    // Stops at zero, so the count never goes negative here: from 2, two calls succeed and the
    // third fails.
    if (m_nRevivalCount < 1) return false;
    --m_nRevivalCount;
    return true;
}

// Searches the surroundings afresh and does not use m_pTower. Outside the two battlefield zones,
// or without a player, the answer is null.
CBattleFieldTower* CBattleFieldManager::GetBattleFieldTower() const {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone || (zone->GetZoneId() != kZoneA && zone->GetZoneId() != kZoneB)) return nullptr;
    const CVector3& at = player->GetPosition();
    // A square reaching 500 to each side on x and z, its edges cut towards zero: x = 1200.7 gives
    // 700 to 1700, and z = 300.2 gives -199 to 800.
    const CRectF around(
        static_cast<float>(static_cast<int>(at.x - 500)), static_cast<float>(static_cast<int>(at.z - 500)),
        static_cast<float>(static_cast<int>(at.x + 500)), static_cast<float>(static_cast<int>(at.z + 500)));
    CObjArray found;
    CObjSearcher::GetObjects(zone, found, around);
    // The first tower in the search's order is returned, which need not be the nearest.
    for (int i = 0; i < found.GetCount(); ++i)
        if (auto* tower = dynamic_cast<CBattleFieldTower*>(found.GetAt(i))) return tower;
    return nullptr;
}

// Leaves m_pTower as it is. Clearing m_bKickedOut also drops an idle message still waiting for the
// next zone entry.
void CBattleFieldManager::ResetState() {
    m_vecRanking.clear();
    m_vecRankingSub.clear();
    m_KickOutTimer = CTimer<double>();
    m_bKickedOut = false;
    m_bApply = false;
    m_nReEnter = 0;
    m_nRevivalCount = 0;
    m_dTime = 0;
    m_nTowerSide = 0;
    m_nStatus = 0;
}

// ---- The guided notice ---------------------------------------------------------------------------

CBattleFieldNoticeManager* CBattleFieldNoticeManager::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CBattleFieldNoticeManager)

CWndBattleFieldNotice* CBattleFieldNoticeManager::OpenNotice() {
    // A window already open is returned where it stands. The shift by 200 below is applied only on
    // opening, so repeated notices do not move it further.
    if (CWndBattleFieldNotice* open = CWndBattleFieldNotice::GetInstance()) return open;
    if (CFrameLayer* window = OPEN_UIFRAME("CWndBattleFieldNotice", 0, true, true))
        window->setPositionY(window->getPositionY() + 200.0f);
    // Null when the window could not be opened, which is why the callers test the result.
    return CWndBattleFieldNotice::GetInstance();
}

namespace {
std::string ClientText(int id) {
    CPropText* texts = CPropText::GetInstance();
    return texts ? texts->GetText(id) : std::string();
}
int PlayerSide() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetBattleFieldTeam() : 0;
}
} // namespace

// Starts from 0 because NextStep counts up before it acts, which makes the first arrow step 1.
void CBattleFieldNoticeManager::BeginStep() {
    m_nStep = 0;
    NextStep();
}

void CBattleFieldNoticeManager::NextStep() {
    ++m_nStep;
    if (m_nStep == 1) return SetFirstArrow();
    if (m_nStep == 2) return SetSecondArrow();
    // EndStep puts the counter back to 0, so another NextStep after it would show the first arrow
    // again.
    if (m_nStep == 3) return EndStep();
}

void CBattleFieldNoticeManager::SetFirstArrow() {
    if (CWndBattleFieldNotice* notice = OpenNotice()) notice->SetArrow(PlayerSide(), ClientText(2866));
    if (CWndBattleFieldRanking* ranking = CWndBattleFieldRanking::GetInstance()) ranking->SetBeginAction();
}

// From here the HUD watches the way to the tower; reaching it is the next step.
void CBattleFieldNoticeManager::SetSecondArrow() {
    if (CWndBattleFieldNotice* notice = OpenNotice()) notice->SetArrow(PlayerSide(), ClientText(2867));
    if (CWndBattleFieldInfo* hud = CWndBattleFieldInfo::GetInstance()) hud->SetBattleFieldDistance(true);
}

// The counter and the active flag are cleared even if the window is already gone. m_bMoveStepDone
// is not touched.
void CBattleFieldNoticeManager::EndStep() {
    if (CWndBattleFieldNotice::GetInstance())
        if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndBattleFieldNotice");
    m_nStep = 0;
    m_bActiveBattleField = false;
}

// Independent of the guide's step; it opens the notice window if none is open, as SetNotice does.
void CBattleFieldNoticeManager::SetEndCount(double seconds) {
    if (CWndBattleFieldNotice* notice = OpenNotice()) notice->SetEndCount(seconds, ClientText(2883));
}

void CBattleFieldNoticeManager::SetNotice(const std::string& text) {
    if (CWndBattleFieldNotice* notice = OpenNotice()) notice->SetNotice(text);
}

// Only the first call can advance the guide. The move counts as done even while the guide is
// inactive, so a later one does not advance it either.
void CBattleFieldNoticeManager::OnForcedMove() {
    if (m_bMoveStepDone) return;
    if (m_bActiveBattleField) NextStep();
    m_bMoveStepDone = true;
}

// The first forced move within a battlefield zone advances the guided notice.
void CBattleFieldManager::OnZoneEntered(CZone2D* zone) {
    if (zone && zone->IsBattleFieldInstance()) RestartKickOutTimer();
    // The idle message waits for the next zone entry after the player was put out. The flag is
    // cleared first, so the message appears once.
    if (!m_bKickedOut) return;
    m_bKickedOut = false;
    CWndAlert::OpenWindow(LocalText("장기 미조작으로 인해 전장에서 퇴장되었습니다."), 1, nullptr);
}

void CBattleFieldManager::OnPlayerCommand(CZone2D* zone) {
    if (zone && zone->IsBattleFieldInstance()) RestartKickOutTimer();
}

// The battle field takes the zone-join data's state and each zone entry; the player's commands in a
// battlefield restart its idle timer.
namespace {
// A static object, since SetNetGameBattleField is given its address and may use it after the
// installer has returned.
struct CBattleFieldZoneState final : INetGameBattleField {
    void OnBattleFieldState(int state, double seconds, int towerSide) override {
        g_BattleFieldManager.SetZoneState(state, seconds, towerSide);
    }
    void OnZoneEntered(CZone2D* zone) override { g_BattleFieldManager.OnZoneEntered(zone); }
} s_zoneState;
} // namespace

// The battle field reads its block of the player's login record.
// ---- Installed by the floor list.
void InstallBattleFieldManager() {
    CNetMsgMovePosition::SetForcedMoveListener([](int zoneId) {
        // Forced moves in other zones must not use up the guide's single move step.
        if (zoneId != CBattleFieldManager::kZoneA && zoneId != CBattleFieldManager::kZoneB) return;
        if (CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance()) notice->OnForcedMove();
    });
    SetNetGameBattleField(&s_zoneState);
    CMoverCommand::SetPlayerCommandListener([](CZone2D* zone) { g_BattleFieldManager.OnPlayerCommand(zone); });
    SetLoginBlockReader(ELoginBlock::kBattleField, [](CAr& ar) {
        g_BattleFieldManager.SerializeClient(ar);
        // SerializeClient reports no failure, so the block always counts as read.
        return true;
    });
}
