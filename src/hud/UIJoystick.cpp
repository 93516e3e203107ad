/*
 * Turns touches on the pad into a held direction and walk commands for the active player. An
 * accepted touch-down sets the pushed flag and may send the first move itself; after that a moving
 * finger only stores a new angle, and OnUpdate, driven through the relay at the end, compares it
 * with the last angle sent and issues the next command. A lift, a cancel and a forced release all
 * go through Release, which clears the flag and rests the knob, so later events of the same finger
 * find nothing held.
 */
#include "hud/UIJoystick.h"

#include <cmath>

#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "hud/HudInstance.h"
#include "net/ChatService.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SleepMode.h"
#include "ui/FactoryControl.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/ObjSearcher.h"
#include "world/PlayerBot.h"
#include "world/PlayerQuests.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Vec2;

CUIJoystick* CUIJoystick::m_pInstance = nullptr;
const CVector2 CUIJoystick::kCentre(125, 150);

RTTI_IMPLEMENT(CUIJoystick, CFrameLayer, &CUIJoystick::CreateObject, &CUIJoystick::ClearInstance)

namespace {

// The handlers' trace lines, kept in the chat manager's bounded debug buffer.
void Trace(const char* line) {
    GetChatService().AddBuffer(line);
}

// Returns null when the picture cannot be made, which is why both knob pointers are tested before
// use. The sprite starts at (0, 0); MoveKnobs gives it its real place.
plat::scene::Sprite* MakeKnob(const char* file, int z, int tag, plat::scene::Node* parent) {
    plat::scene::Sprite* sprite =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file), Vec2(0, 0), Vec2(0.5f, 0.5f));
    if (sprite) parent->addChild(sprite, z, tag);
    return sprite;
}

} // namespace

float GetAngleWithVecXY(const CVector3& v) {
    return GetAngleXY(v.x, v.y);
}

float GetAngleWithPointXY(const CVector3& a, const CVector3& b) {
    return GetAngleWithVecXY(a - b);
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CUIJoystick::MatchResultQuery, s_pfnMatchResult, CUIJoystick::SetMatchResultQuery,
                                 CUIJoystick::GetMatchResultQuery)

CRTTI* CUIJoystick::CreateObject() {
    return new (std::nothrow) CUIJoystick;
}

CUIJoystick* CUIJoystick::create() {
    return CreateHudInstance<CUIJoystick>();
}

bool CUIJoystick::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    // With the visible area's corner at (0, 20) this is (125, 170). It has to be set before the
    // knobs are placed, since IsMovedPad compares against this exact value.
    m_vRest = g_hudResolution.GetLeftBottom() + Vec2(kCentre.x, kCentre.y);
    if (plat::scene::Sprite* back = CFactoryControl::MakeSprite(
            MakePathWithDir(PrefixPath::gui, "main_ui/left/mainui_back.png"), m_vRest, Vec2(0.5f, 0.5f)))
        addChild(back, -1);
    m_pNormal = MakeKnob("main_ui/left/mainui_joystick_normal.png", 0, kNormalTag, this);
    // Drawn over the normal knob (z 1 against 0) and always moved with it; a push and a release
    // only switch its visibility.
    m_pPush = MakeKnob("main_ui/left/mainui_joystick_push.png", 1, kPushTag, this);
    if (m_pPush) m_pPush->setVisible(false);
    MoveKnobs(m_vRest);
    setContentSize(plat::core::Size(kPadSize, kPadSize));
    // One-by-one delivery makes the result of onTouchBegan matter: only a touch it accepts sends
    // its moves and its end here.
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    return true;
}

CVector2 CUIJoystick::ToPad(const Vec2& location, bool truncate) {
    // The rate is a divisor, so 1 stands in for a rate of zero or less.
    const double rate = g_hudResolution.GetScaleRate() > 0 ? g_hudResolution.GetScaleRate() : 1.0;
    float x = location.x, y = location.y;
    // Cut to whole pixels before the division: with a rate of 2, a touch at (251.7, 300.4) becomes
    // (125.5, 150).
    if (truncate) x = static_cast<float>(static_cast<int>(x)), y = static_cast<float>(static_cast<int>(y));
    return CVector2(static_cast<float>(x / rate), static_cast<float>(y / rate));
}

float CUIJoystick::BearingOf(const CVector2& offset) {
    if (offset.x == 0 && offset.y == 0) return 0;
    const float h = GetAngleWithPointXY(CVector3(offset.x, offset.y, 0), CVector3(0, 0, 0));
    // h grows counter-clockwise from screen-down, so 540 - h is the clockwise bearing from
    // screen-up. Right has h 90 and gives 450, hence 90; up has h 180 and gives exactly 360, which
    // the strict comparison leaves alone instead of turning it into 0.
    float bearing = 360 - h + 180;
    if (bearing > 360) bearing -= 360;
    return bearing;
}

void CUIJoystick::MoveKnobs(const Vec2& at) {
    if (m_pNormal) m_pNormal->setPosition(at);
    if (m_pPush) m_pPush->setPosition(at);
}

bool CUIJoystick::IsMovedPad() const {
    // The exact comparison works because Release puts back m_vRest itself. A push inside the dead
    // zone but off the centre already counts as moved, though it has no direction.
    return m_pNormal && m_pNormal->getPosition() != m_vRest;
}

// Says nothing about whether the knob is held; OnUpdate checks m_bPushed before asking.
bool CUIJoystick::IsMove() {
    if (!isVisible()) {
        Trace("CUIJoystick::IsMove 1");
        return false;
    }
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) {
        Trace("CUIJoystick::IsMove 2");
        return false;
    }
    if (!player->IsCancelableMotion()) return false;
    return player->IsLive();
}

bool CUIJoystick::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) {
    if (!touch) return false;
    // A touch that wakes the screen does only that.
    if (CSleepMode* sleep = CSleepMode::PeekInstance(); sleep && sleep->ResetSleepTime()) return true;
    // A guide step pointing into the zone keeps the pad still.
    if (GetGuideService().IsGuideTargetTypeZone()) {
        Trace("CUIJoystick::onTouchesBegan 2");
        return false;
    }
    CZoneLayer2D* zone = CZoneLayer2D::GetInstance();
    // Without a zone layer the pad still takes touches; with one, both of its switches must be on.
    if (zone && (!zone->GetTouchableOneAndOne() || !zone->GetTouchableMenuEx())) return false;
    const CVector2 p = ToPad(touch->getLocation(), false);
    if (p.x > kPadSize || p.y > kPadSize) {
        Trace("CUIJoystick::onTouchesBegan 3");
        return false;
    }
    // Any touch on the pad takes the player's walk back from the auto-play.
    if (CPlayerBot* bot = CPlayerBot::m_pInstance) {
        // Comes before the radius test, so a touch in a corner of the square ends auto-move and
        // auto-collect even though the pad then refuses it: (10, 10) lies about 181 from the
        // centre.
        if (bot->IsAutoMove()) bot->SetAutoMove(false);
        bot->SetAutoCollect(false);
    }
    Trace("----------------------------");
    const float distance = GetDistanceWithPoint(p, kCentre);
    m_bPushed = distance < kRadius;
    if (!m_bPushed) {
        Trace("CUIJoystick::onTouchesBegan 4");
        return false;
    }
    if (m_pPush) m_pPush->setVisible(true);
    MoveKnobs(Vec2(p.x, p.y) + g_hudResolution.GetLeftBottom());
    // Otherwise the angle of the previous hold stays. The last sent angle equals it at this point,
    // so the push alone is no new direction. (128, 154) is exactly 5 away and still gives none.
    if (distance > kDeadZone) {
        m_fAngle = BearingOf(CVector2(p.x - kCentre.x, p.y - kCentre.y));
        Trace("CUIJoystick::onTouchesBegan 4");
        CUser2D* player = CUser2D::GetActiveUser();
        if (player && player->IsLive()) {
            Trace("CUIJoystick::onTouchesBegan 5");
            if (IsMove()) {
                player->GetCommand()->CmdMoveByAngle(m_fAngle);
                Trace("CUIJoystick::onTouchesBegan 6");
            }
        }
        m_fLastSentAngle = m_fAngle;
        // Lifts the gap, so the first change of direction after the touch-down need not wait 0.2
        // s.
        m_commandTimer.Set(0, false);
        if (IsMove() && player) player->GetCommand()->StopAutoAttack();
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetActiveUserStickAction(true);
        // The player's own walk takes over from the quest tracker's.
        if (IPlayerQuests& quests = PlayerQuests(); quests.HasTracker()) {
            quests.DeleteMoveBtn();
            quests.DeleteSelectEffect();
        }
    }
    Trace("CUIJoystick::onTouchesBegan true");
    return true;
}

void CUIJoystick::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event*) {
    if (!touch) return;
    // A one-on-one match whose result came lets the knob go.
    if (MatchResultQuery query = s_pfnMatchResult; query && query()) {
        DoTouchEndedForce();
        return;
    }
    if (!m_bPushed) return;
    const CVector2 p = ToPad(touch->getLocation(), true);
    CVector2 o(p.x - kCentre.x, p.y - kCentre.y);
    // A finger exactly on the centre has no direction, so knob and angle stay as they were.
    if (o.x == 0 && o.y == 0) return;
    // Beyond the rim the knob stops at the rim and keeps the direction: an offset of (120, 160),
    // 200 long, becomes (51, 68), 85 long.
    if (GetDistanceWithPoint(p, kCentre) >= kRadius) NormalizeVector2(&o.x, &o.y, static_cast<int>(kRadius));
    MoveKnobs(Vec2(o.x + kCentre.x, o.y + kCentre.y) + g_hudResolution.GetLeftBottom());
    m_fAngle = BearingOf(o);
}

void CUIJoystick::onTouchEnded(plat::scene::Touch*, plat::scene::Event*) {
    // Not set for a touch that only woke the screen, or after a forced release; such a lift
    // neither stops the player nor moves the guide on.
    if (!m_bPushed) return;
    Release(true);
    ActivateGuideNearTutorialNpc();
}

void CUIJoystick::ActivateGuideNearTutorialNpc() {
    // The tutorial's walking step ends once the player has walked up to its first character.
    IGuideService& guide = GetGuideService();
    CUser2D* player = CUser2D::GetActiveUser();
    if (guide.GetId() != kWalkGuideId || !player) return;
    CZone2D* zone = player->GetZone();
    CMover2D* npc = nullptr;
    // The first key found decides: if that character is too far away, the next one is not tried.
    for (const char* key : kWalkGuideCharacters)
        if ((npc = CObjSearcher::FindMoverByCharacterKey(zone, key))) break;
    if (npc && GetDistanceWithPoint(player->GetPosition(), npc->GetPosition()) < kWalkGuideReach)
        ActivateGuideControl(false);
}

void CUIJoystick::onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) {
    onTouchEnded(touch, event);
}

void CUIJoystick::Release(bool checkMove) {
    m_bPushed = false;
    if (m_pPush) m_pPush->setVisible(false);
    MoveKnobs(m_vRest);
    CUser2D* player = CUser2D::GetActiveUser();
    // A lift sends the stop only while IsMove allows it. A forced release sends it to any existing
    // player, even with the pad hidden or in a motion that cannot be cancelled.
    if (player && (!checkMove || IsMove())) player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetActiveUserStickAction(false);
    m_fLastSentAngle = m_fAngle;
}

void CUIJoystick::DoTouchEndedForce() {
    if (m_bPushed) Release(false);
}

void CUIJoystick::OnUpdate(float) {
    if (!m_bPushed) return;
    if (!IsMove()) {
        // A bearing is never -1, so the direction still held counts as changed and goes out again
        // once the player can move.
        m_fLastSentAngle = -1;
        return;
    }
    // Changes inside the gap collapse into the latest: after a move at 90, turns to 95 and then
    // 100 within 0.2 s send only 100.
    if (m_fAngle == m_fLastSentAngle || !m_commandTimer.IsTimeOut()) return;
    m_commandTimer.Set(kCommandGap, false);
    if (CUser2D* player = CUser2D::GetActiveUser()) player->GetCommand()->CmdMoveByAngle(m_fAngle);
    m_fLastSentAngle = m_fAngle;
}

namespace {

// Lets the player's bot and skills read the pad (world/HudEvents.h); registered when its floor is installed.
struct CJoystickRelay final : IJoystickListener {
    void OnFrame(float dt) override {
        if (CUIJoystick* pad = CUIJoystick::GetInstance()) pad->OnUpdate(dt);
    }
    bool IsMovedPad() override { return CUIJoystick::GetInstance() && CUIJoystick::GetInstance()->IsMovedPad(); }
    bool IsPushed() override { return CUIJoystick::GetInstance() && CUIJoystick::GetInstance()->IsPushed(); }
    // The fallback answers only when there is no pad; a pad that is not held gives its last angle,
    // -1 before the first.
    float GetAngle(float fallback) override {
        const CUIJoystick* pad = CUIJoystick::GetInstance();
        return pad ? pad->GetAngle() : fallback;
    }
    void Release() override {
        if (CUIJoystick* pad = CUIJoystick::GetInstance()) pad->DoTouchEndedForce();
    }
    void EnableTouch() override {
        if (CUIJoystick* pad = CUIJoystick::GetInstance()) pad->setTouchEnabled(true);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallUIJoystick() {
    // Static, because the registered pointer must stay valid after this function returns.
    static CJoystickRelay g_joystickRelay;
    CRegistered<IJoystickListener>::Set(&g_joystickRelay);
    INSTALL_RTTI_CLASS(CUIJoystick);
}
