#pragma once
#include "core/Geometry.h"
#include "core/Timer.h"
#include "ui/FrameLayer.h"

namespace plat::scene {
class Sprite;
}

// The movement pad in the bottom-left corner of the field. A touch on the pad pushes the knob; while
// the knob is held off centre the player walks in its direction (CMoverCommand::CmdMoveByAngle), and
// lifting the finger stops the player. The touch handlers only track the knob; the per-frame update
// sends a move when the direction changed, at most once every 0.2 s.
//
// Geometry, in HUD design units from the bottom-left corner of the visible design area: the pad's
// centre is (125, 150); a touch-down is taken inside the 235 x 235 square and less than 85 from the
// centre; the knob travels at most 85; a touch-down within 5 of the centre pushes the knob without a
// direction. Directions are bearings in degrees clockwise from screen-up: right 90, down 180, left
// 270, up 360 (never 0, which a move by angle ignores).
class CUIJoystick : public CFrameLayer {
    RTTI_DECLARE(CUIJoystick)
public:
    static constexpr int kFrameId = 17;
    static constexpr int kNormalTag = 10;
    static constexpr int kPushTag = 11;
    static constexpr float kPadSize = 235;
    static constexpr float kRadius = 85;
    static constexpr float kDeadZone = 5;
    static constexpr float kCommandGap = 0.2f;
    static const CVector2 kCentre;

    static CRTTI* CreateObject();
    // Made, initialised and autoreleased; the instance until ClearInstance. Null when it cannot be made.
    static CUIJoystick* create();
    static CUIJoystick* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;
    int GetFrameId() const override { return kFrameId; }

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) override;

    // Sends the held direction when it changed and the gap since the last command is over.
    void OnUpdate(float dt) override;
    // Releases a held knob as if the finger were lifted (a zone entry does it).
    void DoTouchEndedForce();
    // The tutorial's walking guide (id 9) moves on at a lift of the finger within 100 units of its
    // first character found (Collin before Deathdoff).
    static constexpr int kWalkGuideId = 9;
    static constexpr float kWalkGuideReach = 100;
    static constexpr const char* kWalkGuideCharacters[] = {"ch1_sla_collin", "ch1_vam_deathdoff"};
    void ActivateGuideNearTutorialNpc();
    // Whether the player may be moved now: the pad is shown, the player exists, its motion may be
    // cancelled and it is alive.
    bool IsMove();
    // The knob is away from its rest position.
    bool IsMovedPad() const;
    void SetCommandDelay(float seconds) { m_commandTimer.Set(seconds, false); }
    // Whether a one-on-one match's result has come (the match floor answers; none: never): a finger
    // moving on the pad then lets the knob go.
    using MatchResultQuery = bool (*)();
    static void SetMatchResultQuery(MatchResultQuery query);
    static MatchResultQuery GetMatchResultQuery();

    bool IsPushed() const { return m_bPushed; }
    float GetAngle() const { return m_fAngle; }
    float GetLastSentAngle() const { return m_fLastSentAngle; }
    plat::core::Vec2 GetRestPosition() const { return m_vRest; }

    // The bearing of a pad offset (HUD units, y up) as the pad gives it; 0 for no offset.
    static float BearingOf(const CVector2& offset);

    static CUIJoystick* m_pInstance;

private:
    // A touch location in pad units.
    static CVector2 ToPad(const plat::core::Vec2& location, bool truncate);
    void MoveKnobs(const plat::core::Vec2& at);
    void Release(bool checkMove);

    CTimer<double> m_commandTimer{0.5, false};
    float m_fLastSentAngle = -1;
    float m_fAngle = -1;
    bool m_bPushed = false;
    plat::scene::Sprite* m_pNormal = nullptr;
    plat::scene::Sprite* m_pPush = nullptr;
    plat::core::Vec2 m_vRest;
};

// Angles of screen vectors (y up) from the downward vector, as the movers measure them.
float GetAngleWithVecXY(const CVector3& v);
float GetAngleWithPointXY(const CVector3& a, const CVector3& b);
