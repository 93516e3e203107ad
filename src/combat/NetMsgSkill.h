#pragma once
#include "core/Geometry.h"
#include "net/NetMsgHandler.h"

class CAr;
class CMover2D;
class CObj2D;

// The game connection's handler of the skill functions the server decides and the client only
// plays: a warp through a portal, a chain slash that puts the user at a new spot, and three dashes
// (rapid gliding, blaze walk, rush) that carry the user to a point, eased, with a trail of
// after-images.
//
//   858 in, addressed to a mover or a player (anything else reads nothing):
//       u16 skill function | u16 x | u16 z   (the destination; its height is 0)
//       functions: 2 warp portal, 12 rapid gliding, 51 blaze walk, 2101 chain slash, 2301 rush;
//       any other is ignored
//   860 out: u16 skill | u8 flag   (the morph skill; nothing in the client sends it yet)
class CNetMsgSkill : public CNetMsgHandler {
public:
    enum SkillFunc : unsigned short {
        kWarpPortal = 2,
        kRapidGliding = 12,
        kBlazeWalk = 51,
        kChainSlash = 2101,
        kRush = 2301,
    };
    // The after-images of a rapid glide are tinted with this colour (0xRRGGBB).
    static constexpr unsigned kGlideTint = 8421631;
    // The tag of the fade-in after a warp or a slash.
    static constexpr int kFadeInTag = 10;

    static CNetMsgSkill* GetInstance();

    void AddMessage() override;

    void OnSkillFunc(CAr& ar, CObj2D* obj);
    void OnSlayerWarpPortal(CAr& ar, CMover2D* mover);
    void OnVampireRapidGliding(CAr& ar, CMover2D* mover);
    void OnBlazeWalk(CAr& ar, CMover2D* mover);
    void OnDemonicaChainSlash(CAr& ar, CMover2D* mover);
    void OnXenocideRush(CAr& ar, CMover2D* mover);

    void SendMorphSkill(int skill, bool flag);

    // Seconds of a dash over `distance`: 0.3 s per `unitsPer03` units.
    static float DashSeconds(float distance, float unitsPer03) { return distance * 0.3f / unitsPer03; }

private:
    static CVector3 ReadDestination(CAr& ar);
    // The eased move of a dash to `destination` over `seconds`, ending the mover's trail.
    static void RunDash(CMover2D* mover, const CVector3& destination, float seconds);
    // The dash of a blaze walk or a rush: 0.3 s per 256 units, the mover's own trail.
    void Dash(CAr& ar, CMover2D* mover);
};
