/*
 * Runs two tier windows: the popup that answers a pending help call and the race war's clock. The
 * popup reads the call from CTierPoint once, while it is built, and sends the answer through
 * CNetMsgTier. A refusal is sent at once, while a move first goes through CUserAddInfo::MoveToZone
 * and is sent only when OnMove receives a yes. The clock keeps no time of its own: each tick asks
 * the tier table for the remaining seconds, and Texts decides what is shown.
 */
#include "pvp/WndTierHuds.h"

#include "controls/LabelControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "itemuse/ItemControl.h"
#include "messages/NetGame.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "pvp/WndTierPvPInfo.h"
#include "shell/Resolution.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"
#include "world/World.h"

// ---- the help call ----------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndTierPvpHelpPopup, CFrameLayer)

CWndTierPvpHelpPopup::~CWndTierPvpHelpPopup() {
    // The alert box is shared, so only one carrying this popup's key is deleted. The move callback
    // captures this popup, and its question must not outlive it.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kMoveQuestionKey)) box->Delete();
    if (m_pInstance == this) ClearInstance();
}

bool CWndTierPvpHelpPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const CTierHelpCall& call = CTierPoint::GetInstance()->GetTierHelpCall();
    SetControlText<CLabelControl>(kLevel1, tierwnd::LevelText(call.m_nLevel1));
    SetControlText<CLabelControl>(kName1, call.m_strName1);
    SetControlText<CLabelControl>(kLevel2, tierwnd::LevelText(call.m_nLevel2));
    SetControlText<CLabelControl>(kName2, call.m_strName2);
    CWorld* world = CWorld::GetInstance();
    SetControlText<CLabelControl>(
        kZone, world ? world->GetZoneNameString(ZoneId{static_cast<unsigned>(call.m_nZoneId), 0}) : std::string());
    ShowControl(kFlagOff, !call.m_bVariant);
    ShowControl(kFlagOn, call.m_bVariant);
    const CPropTier* tiers = CPropTier::GetInstance();
    // Without a tier table the reward slot is left unset while the rest of the popup is still
    // filled.
    if (auto* slot = Control<CItemControl>(kReward); slot && tiers)
        slot->SetItem(tiers->GetHelpCallRewardId(), tiers->GetHelpCallRewardNum(), true, true, false, false, 0);
    return built;
}

void CWndTierPvpHelpPopup::CloseLater() {
    // Closed a frame later, outside the press that is running.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndTierPvpHelpPopup::Close");
}

bool CWndTierPvpHelpPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndTierPvpHelpPopup> kTaps[] = {
        {kRefuse, &CWndTierPvpHelpPopup::OnButton_Refuse},
        {kMove, &CWndTierPvpHelpPopup::OnButton_Move},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndTierPvpHelpPopup::OnButton_Refuse() {
    CNetMsgTier::GetInstance()->SendTierHelpCallMove(false);
    CloseLater();
}

void CWndTierPvpHelpPopup::OnButton_Move() {
    CEvent go(0, nullptr, 0);
    CUserAddInfo::GetInstance()->MoveToZone([this](CEvent* answer) { OnMove(answer); }, &go);
    // The key is put on the box only when the event comes back with value zero. OnMove and the
    // destructor recognise the question by that key.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && !go.GetEventValue()) box->SetKey(kMoveQuestionKey);
}

void CWndTierPvpHelpPopup::OnMove(CEvent* answer) {
    // Any answer but yes sends nothing and leaves the popup open, so the player can still refuse
    // or press move again.
    if (!answer || answer->GetEventValue() != CWndAlert::ANSWER_YES) return;
    // Taking the key off keeps the destructor, which runs after CloseLater, from deleting the box
    // whose answer is being handled.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kMoveQuestionKey)) box->SetKey("");
    CNetMsgTier::GetInstance()->SendTierHelpCallMove(true);
    CloseLater();
}

// ---- the race war's clock -------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndRaceWarHud, CFrameLayer)

CWndRaceWarHud::~CWndRaceWarHud() {
    unschedule("CWndRaceWarHud::Tick");
    if (m_pInstance == this) ClearInstance();
}

bool CWndRaceWarHud::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    Place();
    schedule([this](float dt) { OnUpdate(dt); }, 1.0f, "CWndRaceWarHud::Tick");
    // The first tick comes a second later, so the clock is drawn once here.
    OnUpdate(0);
    return built;
}

bool CWndRaceWarHud::Texts(int left, int toStart, std::string& countdown, std::string& timeLeft) {
    countdown.clear();
    timeLeft.clear();
    if (left == 0 && toStart == 0) return false;
    // A running period wins over a countdown. For example, left 90 fills only timeLeft whatever
    // toStart is, left 0 with toStart 300 fills only countdown, and 0 with 0 has already returned
    // false with both texts empty.
    if (left > 0)
        timeLeft = CScript::TimeToDigitalString2(left);
    else
        countdown = LocalText("이벤트 시작까지 %s", CScript::TimeToDigitalString2(toStart).c_str());
    return true;
}

void CWndRaceWarHud::Place() {
    const plat::core::Vec2 corner = g_hudResolution.GetRightTop();
    const plat::core::Size size = getContentSize();
    // With the corner at (1280, 720) and a 200 by 60 window, the position is (1080, 425).
    setPosition(corner.x - size.width, corner.y - size.height - kTopGap);
}

void CWndRaceWarHud::OnUpdate(float) {
    // Kept in its corner: an opener that centres its windows does so after the build.
    Place();
    const CPropTier* tiers = CPropTier::GetInstance();
    int toStart = 0;
    // A missing table gives 0 for both values, which hides the clock. Hiding does not unschedule
    // the tick, so a later one can show it again.
    const int left = tiers ? tiers->GetRemainTierBuffTime(toStart) : 0;
    std::string countdown, timeLeft;
    if (!Texts(left, toStart, countdown, timeLeft)) {
        setVisible(false);
        return;
    }
    setVisible(true);
    ShowControl(kCountdown, !countdown.empty());
    if (!countdown.empty()) SetControlText<CLabelControl>(kCountdown, countdown);
    // Written even when empty, so a countdown does not keep the time left of the period before it.
    SetControlText<CLabelControl>(kTimeLeft, timeLeft);
}

// ---- Installed by the floor list.
void InstallWndTierHuds() {
    INSTALL_FRAME_WINDOW(CWndTierPvpHelpPopup, CWndTierPvpHelpPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndRaceWarHud, CWndRaceWarHud::kFrameId);
}
