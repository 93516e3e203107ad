/*
 * Shows a running battlefield's scores, tower owner and time, with buttons to leave and to toggle
 * the ranking. The time has two forms: sprite digits in the middle of the screen while waiting,
 * then a text clock in a label once the battle runs. Starting either form also starts one shared
 * update, which redraws the time, watches for the player reaching the tower and handles the idle
 * timer. State comes from g_BattleFieldManager, and requests go out through CNetMsgBattleField.
 * The two buttons and the digits hang on the HUD layer when there is one, so the window has to
 * detach them itself when it goes.
 */
#include "pvp/WndBattleFieldInfo.h"

#include <algorithm>
#include <cmath>

#include "controls/LabelControl.h"
#include "controls/ProgressBar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "features/PropBattleField.h"
#include "hud/BattleFactory.h"
#include "maps/HUDLayer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/WndBattleFieldRanking.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldInfo, CFrameLayer)
int CWndBattleFieldInfo::GetFrameId() const {
    return 1093;
}

namespace {
// Shared by ScheduleUpdate and the destructor; the two must use the same key, or the update would
// outlive the window.
constexpr const char* kUpdateKey = "CWndBattleFieldInfo::OnUpdate";
constexpr const char* kRankingShownImage = "main_ui/quest_party/mainui_infinity_tower_btn_l.png";
constexpr const char* kRankingHiddenImage = "main_ui/quest_party/mainui_infinity_tower_btn_r.png";

// Null when the table is not loaded or has no small battlefield, so callers need a fallback value.
const PropBattleField* SmallField() {
    const CPropBattleField* table = CPropBattleField::GetInstance();
    return table ? table->GetPropSmallBattleField() : nullptr;
}
} // namespace

CWndBattleFieldInfo::~CWndBattleFieldInfo() {
    unschedule(kUpdateKey);
    // Nodes placed on the HUD layer would stay on screen after the window. Those whose parent is
    // this window are skipped, as they go with it.
    for (plat::scene::Node* node :
         {static_cast<plat::scene::Node*>(m_pHomeBtn), m_pCountDown, static_cast<plat::scene::Node*>(m_pRankingBtn)})
        if (node && node->getParent() && node->getParent() != this) node->removeFromParent();
    if (m_pDigits) m_pDigits->release();
    // The home question's callback holds this window's pointer, so a box still open under that key
    // is deleted too. The key check leaves alerts opened by others alone.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kHomeKey))
        if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndAlert");
    ClearInstance();
}

bool CWndBattleFieldInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Both tower images start hidden; SetChangeTowerColor at the end shows the one for the current
    // owner.
    for (int id : {kImageRedTower, kImageBlueTower})
        if (plat::scene::Node* image = GetNodeAt(static_cast<unsigned>(id))) image->setVisible(false);
    CNetMsgBattleField::GetInstance()->SendBattleFieldTopInfo();
    // The goals must be set before the points, because SetPointWithSide writes the goal into the
    // label and the gauge.
    SetTotalWinPoint();
    SetPointWithSide(1, 0);
    SetPointWithSide(2, 0);
    // Made before the status is looked at, because SetBettleFieldBegin makes this button visible.
    SetHomeBtn();
    SetRankingVisibleBtn();
    // Opened on entering the zone: the battlefield's last state is shown at once.
    const int status = g_BattleFieldManager.GetStatus();
    const auto seconds = static_cast<float>(g_BattleFieldManager.GetTime());
    // Status 2 shows the waiting digits, and 0 and 10 show no time at all. Any other status is
    // taken as a running battle and starts the clock.
    if (status == 2)
        SetBettleFieldCount(seconds);
    else if (status != 0 && status != 10)
        SetBettleFieldBegin(seconds);
    SetChangeTowerColor(g_BattleFieldManager.GetTowerSide());
    return true;
}

// The HUD layer if it exists, otherwise the window itself. The destructor relies on the parent to
// tell the two cases apart.
plat::scene::Node* CWndBattleFieldInfo::ButtonParent() {
    if (CHUDLayer* hud = CHUDLayer::GetInstance()) return hud;
    return this;
}

void CWndBattleFieldInfo::SetHomeBtn() {
    m_pHomeBtn = CFactoryControl::MakeButtonControl(this, "", "ui_dungeon_home_button00.png", {0, 0}, kBtnHome, nullptr,
                                                    {0, 0}, 0);
    if (!m_pHomeBtn) return;
    const float width = m_pHomeBtn->GetMenuItem() ? m_pHomeBtn->GetMenuItem()->getContentSize().width : 0;
    ButtonParent()->addChild(m_pHomeBtn);
    const plat::core::Vec2 centre = g_hudResolution.GetCenter();
    // Keeps a gap of 10 between the button and the right edge: with the edge at 1280 and a width
    // of 80, x is 1190. A button without a menu item counts as width 0.
    m_pHomeBtn->setPosition(static_cast<float>(g_hudResolution.GetRight()) - (width + 10), centre.y + 25);
    // The button shows once the battle runs.
    m_pHomeBtn->setVisible(false);
}

void CWndBattleFieldInfo::SetRankingVisibleBtn() {
    m_pRankingBtn =
        CFactoryControl::MakeButtonControl(this, "", kRankingShownImage, {0, 0}, kBtnRanking, nullptr, {0, 0}, 0);
    if (!m_pRankingBtn) return;
    ButtonParent()->addChild(m_pRankingBtn);
    m_pRankingBtn->setPosition(static_cast<float>(g_hudResolution.GetLeft()),
                               static_cast<float>(g_hudResolution.GetTop()) - 164);
}

void CWndBattleFieldInfo::OnButtonClick(plat::core::Ref* sender, int id) {
    static const TapRow<CWndBattleFieldInfo> kTaps[] = {
        {kBtnHome, &CWndBattleFieldInfo::OnButton_Home},
        {kBtnRanking, &CWndBattleFieldInfo::OnButton_Ranking},
    };
    if (DispatchTap(this, id, kTaps)) return;
    CFrameLayer::OnButtonClick(sender, id);
}

void CWndBattleFieldInfo::OnButton_Home() {
    CWndAlert* box =
        CWndAlert::OpenWindow(LocalText("전장을 나가실 경우 다시 입장을 할 수 없습니다. 전장에서 나가시겠습니까?"), 3,
                              [this](CEvent* event) { OnHome(event); });
    // The key is how the destructor recognises this question among other alerts.
    if (box) box->SetKey(kHomeKey);
}

void CWndBattleFieldInfo::OnButton_Ranking() {
    CWndBattleFieldRanking* ranking = CWndBattleFieldRanking::GetInstance();
    if (!ranking || !m_pRankingBtn) return;
    ranking->SetAction();
    // Read after SetAction, so the image chosen below matches the new state rather than the one
    // before the press.
    const bool shown = ranking->GetAction();
    plat::scene::Sprite* image = plat::scene::Sprite::create(
        MakePathWithDir(PrefixPath::gui, shown ? kRankingShownImage : kRankingHiddenImage).c_str());
    if (image) {
        image->setAnchorPoint({0.5f, 0.5f});
        m_pRankingBtn->SetChange3ButtonImage(image, 3);
    }
}

void CWndBattleFieldInfo::OnHome(CEvent* event) {
    // Only event value 2 leaves the battlefield; any other answer, or a null event, changes
    // nothing.
    if (!event || event->GetEventValue() != 2) return;
    // With its key replaced, the box is no longer taken for the open home question, so the
    // destructor leaves it alone.
    if (CWndAlert* box = CWndAlert::GetInstance()) box->SetKey("");
    CNetMsgBattleField::GetInstance()->SendBattleFieldExit();
}

// Any answer to the idle warning counts as activity and starts the kick-out timer again.
void CWndBattleFieldInfo::OnKickOutPopUp(CEvent*) {
    g_BattleFieldManager.RestartKickOutTimer();
}

// Side 1 is red and 2 is blue; any other value hides both images.
void CWndBattleFieldInfo::SetChangeTowerColor(int side) {
    m_nTowerSide = side;
    if (plat::scene::Node* red = GetNodeAt(kImageRedTower)) red->setVisible(side == 1);
    if (plat::scene::Node* blue = GetNodeAt(kImageBlueTower)) blue->setVisible(side == 2);
}

void CWndBattleFieldInfo::SetTotalWinPoint() {
    const PropBattleField* field = SmallField();
    // Both sides share one winning score, which is 0 when the table has no entry.
    m_nGoalRed = m_nGoalBlue = field ? field->winningScore : 0;
}

// Sides other than 1 and 2 are ignored. With 150 points and a goal of 500 the label reads
// "150/500" and the gauge gets the same two numbers.
void CWndBattleFieldInfo::SetPointWithSide(int side, int points) {
    if (side != 1 && side != 2) return;
    const int goal = side == 2 ? m_nGoalBlue : m_nGoalRed;
    if (auto* label = Control<CLabelControl>(side == 2 ? kLabelBluePoints : kLabelRedPoints))
        label->SetString(std::to_string(points) + "/" + std::to_string(goal));
    if (auto* gauge = Control<CProgressBar>(side == 2 ? kGaugeBlue : kGaugeRed)) {
        gauge->SetGauge(points, goal, PROGRESS_TYPE_SECOND, true, 0);
        gauge->SetLabel("");
    }
}

void CWndBattleFieldInfo::ScheduleUpdate() {
    // Both the waiting and the running phase call this, and the flag keeps the update registered
    // once when one follows the other.
    if (m_bScheduled) return;
    m_bScheduled = true;
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

void CWndBattleFieldInfo::SetBettleFieldBegin(float seconds) {
    // Switches OnUpdate from the digits to the label, as the digits are removed just below.
    m_bBegin = true;
    m_countDown.Set(seconds, false);
    m_strTimePrefix = LocalText("시간 ");
    ClearCountDown();
    if (m_pHomeBtn) m_pHomeBtn->setVisible(true);
    ScheduleUpdate();
}

void CWndBattleFieldInfo::SetBettleFieldCount(float seconds) {
    // A second countdown replaces the digits of the first rather than drawing over them.
    ClearCountDown();
    // Fractions are cut and negative times become 0: 9.8 starts at 9.
    SetCountDownSprite(static_cast<int>(std::max(0.0f, seconds)));
    m_strTimePrefix = LocalText("대기시간 ");
    const PropBattleField* field = SmallField();
    m_countDown.Set(field ? field->waitingTime : seconds, false);
    ScheduleUpdate();
}

void CWndBattleFieldInfo::SetCountDownSprite(int n) {
    // The loaded pack is the window's own until ClearCountDown releases it.
    m_pDigits = CSprPack::Load(MakePathWithDir(PrefixPath::gui, "hit_effect.bin").c_str(), false, true);
    m_pMarker = plat::scene::Sprite::create(MakePathWithDir(PrefixPath::gui, "ui_active01.png").c_str());
    m_pAlarm = nullptr;
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        // The icon shows the player's own side; without a player or a team the countdown has none.
        const int side = player->GetBattleFieldTeam();
        if (side == 1 || side == 2)
            m_pAlarm = plat::scene::Sprite::create(
                MakePathWithDir(PrefixPath::gui,
                                side == 2 ? "battle_field/blue_alarm_icon.png" : "battle_field/red_alarm_icon.png")
                    .c_str());
    }
    m_pTens = plat::scene::Sprite::create();
    m_pOnes = plat::scene::Sprite::create();
    m_pCountDown = plat::scene::Node::create();
    // If one of the nodes could not be made, all three pointers are cleared, and SetCountDown then
    // returns without drawing.
    if (!m_pTens || !m_pOnes || !m_pCountDown) {
        m_pTens = m_pOnes = nullptr;
        m_pCountDown = nullptr;
        return;
    }
    m_pTens->setPosition(0, 0);
    m_pOnes->setPosition(30, 0);
    if (m_pMarker) {
        m_pMarker->setPosition(10, 50);
        m_pMarker->setAnchorPoint({0.5f, 0.5f});
        m_pCountDown->addChild(m_pMarker);
    }
    m_pCountDown->addChild(m_pTens);
    m_pCountDown->addChild(m_pOnes);
    if (m_pAlarm) {
        m_pAlarm->setPosition(0, -50);
        m_pAlarm->setAnchorPoint({0.5f, 0.5f});
        m_pCountDown->addChild(m_pAlarm);
    }
    ButtonParent()->addChild(m_pCountDown);
    m_pCountDown->setPosition(g_hudResolution.GetCenter());
    // Comes last because it draws into the two digit sprites made above.
    SetCountDown(n);
}

void CWndBattleFieldInfo::SetCountDown(int n) {
    if (!m_pTens || !m_pOnes) return;
    // Copies the look of the pack's sprite for that digit onto one of the window's own sprites. A
    // digit the pack lacks leaves the sprite as it was.
    auto show = [this](plat::scene::Sprite* digit, int entry) {
        plat::scene::Sprite* from = CBattleFactory::GetSprite(m_pDigits, entry);
        if (!from) return;
        if (from->getTexture()) digit->setTexture(from->getTexture());
        digit->setTextureRect(from->getTextureRect());
        digit->setAnchorPoint(from->getAnchorPoint());
        digit->setFlippedX(from->isFlippedX());
    };
    n = std::max(0, n);
    if (n >= 10) {
        // 37 draws entry 3 on the left and entry 7 on the right.
        m_pTens->setVisible(true);
        show(m_pTens, n / 10);
        show(m_pOnes, n % 10);
        // Put back each time, because the single-digit case below moves this sprite.
        m_pOnes->setPosition(30, 0);
        return;
    }
    m_pTens->setVisible(false);
    show(m_pOnes, n);
    // A single digit moves to x = 10, under the marker, instead of staying in the right-hand place
    // at 30.
    m_pOnes->setPosition(m_pTens->getPositionX() + 10, m_pTens->getPositionY());
}

// Can be called with nothing built. The two digits, the marker and the alarm icon are children of
// the countdown node, so their pointers are dropped together with it.
void CWndBattleFieldInfo::ClearCountDown() {
    if (m_pCountDown) m_pCountDown->removeFromParent();
    m_pCountDown = nullptr;
    m_pTens = m_pOnes = m_pMarker = m_pAlarm = nullptr;
    if (m_pDigits) m_pDigits->release();
    m_pDigits = nullptr;
}

// Minutes and seconds only, with whole hours left out: 3725 gives 125 / 60 = 2 minutes and 5
// seconds, so "02:05". Negative times read "00:00".
std::string CWndBattleFieldInfo::ClockText(int remaining) {
    remaining = std::max(0, remaining);
    // Two digits at least: "%02d" writes the same as the "%0.2d" of the texts for numbers of 0 or more.
    return StringFormat("%02d:", (remaining % 3600) / 60) + StringFormat("%02d", remaining % 60);
}

void CWndBattleFieldInfo::OnUpdate(float) {
    const int remaining = std::max(0, static_cast<int>(m_countDown.GetRemainingTime()));
    if (m_bBegin) {
        if (auto* label = Control<CLabelControl>(kLabelTime)) label->SetString(m_strTimePrefix + ClockText(remaining));
    } else {
        // Only the seconds within the minute are drawn, which keeps the value to two digits: 75
        // shows 15.
        SetCountDown(remaining % 60);
    }
    // Both checks run in either phase, but not before one of them has started the update.
    WatchTower();
    GuardIdle();
}

void CWndBattleFieldInfo::WatchTower() {
    if (!m_bTowerWatch) return;
    // Looked up again on each update until there is a tower to watch.
    if (!m_pWatchedTower) m_pWatchedTower = g_BattleFieldManager.GetBattleFieldTower();
    // The tower may have gone since: only the one the battlefield still knows is measured.
    if (m_pWatchedTower && m_pWatchedTower != g_BattleFieldManager.GetTower() &&
        m_pWatchedTower != g_BattleFieldManager.GetBattleFieldTower())
        m_pWatchedTower = nullptr;
    if (!m_pWatchedTower) return;
    float distance = 0;
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        const CVector3& a = m_pWatchedTower->GetPosition();
        const CVector3& b = player->GetPosition();
        // Distance on the ground only, with height (y) ignored: offsets of 3 in x and 4 in z give
        // 5.
        distance = std::hypot(a.x - b.x, a.z - b.z);
    }
    if (distance > kTowerReach) return;
    // The watch is switched off before the notice moves on, so reaching the tower advances it
    // once, not on every following update.
    m_bTowerWatch = false;
    m_pWatchedTower = nullptr;
    if (CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance()) notice->NextStep();
}

void CWndBattleFieldInfo::GuardIdle() {
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    // Outside a battlefield instance the idle timer is not looked at.
    if (!zone || !zone->IsBattleFieldInstance()) return;
    const double left = g_BattleFieldManager.m_KickOutTimer.GetRemainingTime();
    if (left < kKickOutWarning) {
        CWndAlert* open = CWndAlert::GetInstance();
        // This runs on every update, so the warning is opened only if it is not already up.
        if (!(open && open->IsSameKey(kKickOutKey))) {
            CWndAlert* box = CWndAlert::OpenWindow(LocalText("장기 미조작 상태이므로 잠시 후 전장에서 퇴장됩니다."), 1,
                                                   [this](CEvent* event) { OnKickOutPopUp(event); });
            // Without the key the check above would not recognise the box, and the next update
            // would open another.
            if (box) box->SetKey(kKickOutKey);
        }
    }
    // Does not depend on the warning being answered: an ignored box does not hold up the exit,
    // while an answer in time restarts the timer.
    if (g_BattleFieldManager.m_KickOutTimer.IsTimeOut()) {
        // Sent on every update until the zone changes, as the server expects.
        CNetMsgBattleField::GetInstance()->SendBattleFieldExit();
        g_BattleFieldManager.m_bKickedOut = true;
    }
}

// ---- Installed by the floor list.
void InstallWndBattleFieldInfo() {
    INSTALL_FRAME_WINDOW(CWndBattleFieldInfo, 1093);
}
