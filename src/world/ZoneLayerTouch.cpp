// The field's touches: the first finger of a touch that begins picks the object under it, or the
// ground, and the player's character acts on it through its command queue.
#include "core/LogText.h"
#include "data/PropBlockWnd.h"
#include "data/Script.h"
#include "net/NetGameRequests.h"
#include "platform/scene/touch.h"
#include "shell/ClientOption.h"
#include "shell/GuideService.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/AutoPlay.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ObjSearcher.h"
#include "world/PlayerBot.h"
#include "world/PlayerQuests.h"
#include "world/Portal.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// The trace the field keeps of why it did not act.
void Trace(const char* text) {
    CLogText::LogMobile(plat::core::kError, "%s", text);
}

constexpr int kPortalClassType = 21;
constexpr int kTriggerClassType = 20;
// The trigger control of this index is a gate: it flashes at a touch as a portal does.
constexpr int kGateIndex = 84;
// The instant effect that marks where the ground was touched, and the HUD element that hides it.
constexpr int kTouchMarkerSfx = 10;
constexpr int kTouchMarkerHud = 26;

// Zones where every player belongs to one of two sides.
bool IsTwoSideZone(const CZone2D* zone) {
    return zone && (zone->GetZoneId() == 1250 || zone->GetZoneId() == 1251);
}

// Whether a field point lies on the zone's ground (the grey drawn beyond its edges is none).
bool OnGround(const CZone2D* zone, const CVector3& field) {
    if (!zone) return false;
    const CSizeI& size = zone->GetFieldSize();
    return field.x >= 0 && field.z >= 0 && field.x < size.cx && field.z < size.cy;
}

bool IsJoystickHeld() {
    IJoystickListener* pad = CRegistered<IJoystickListener>::Find();
    return pad && pad->IsPushed();
}

int FrontGuideTargetType() {
    const CGuideContent* step = GetGuideService().FrontContent();
    return step ? step->m_nTargetType : 0;
}

} // namespace

void CZoneLayer2D::onTouchesBegan(const std::vector<plat::scene::Touch*>& touches, plat::scene::Event*) {
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return;
    if (!m_bTouchableOneAndOne) return Trace("CZoneLayer2D::onTouchesBegan 5");
    if (!m_bTouchableMenuEx) return Trace("CZoneLayer2D::onTouchesBegan 5555");
    CZone2D* zone = GetZone();
    if (zone && zone->GetZoneInstance() && zone->GetZoneInstance()->IsBossRaidInstance())
        return Trace("CZoneLayer2D::onTouchesBegan 6");
    if (CPlayerBot* bot = CPlayerBot::m_pInstance; bot && bot->IsAutoMove() && bot->IsAutoMoveTraceQuest())
        NetGame().SendClearNavQuest();
    if (touches.empty() || !touches[0]) return Trace("CZoneLayer2D::onTouchesBegan 8");
    // A fallen character neither walks nor fights: the touch only tells the player why.
    if (CUser2D::RefuseWhileDead()) return Trace("CZoneLayer2D::onTouchesBegan dead");
    const plat::core::Vec2 point = ConvertPoint(touches[0]->getLocation());
    const CVector2 client(point.x, point.y);
    if (!IsActiveZone()) return Trace("CZoneLayer2D::onTouchesBegan 9");
    CFrameLayer::ClosePopupMenu();
    CCtrl2D* target = PickingSelectObj(client);
    CClientOption* options = CClientOption::GetInstance();
    if (target && options && !options->m_bTargetTouch && target->GetBaseType() == 5) target = nullptr;
    const CVector3 field = ClientToField(client);
    m_dwExitPhasingTarget = 0;
    if (target && target->IsDestroy()) return;
    if (!target && !OnGround(zone, field)) return Trace("CZoneLayer2D::onTouchesBegan off the ground");
    CMoverCommand* command = user->GetCommand();
    if (!user->IsCancelableMotion() || command->IsWaitingServerResponseCommand() || !user->IsPathFidingCondition()) {
        // The player cannot act now: the reserved-action queue hands the touch back once it can.
        if (target)
            AutoPlay().ReserveTouch(target);
        else
            AutoPlay().ReserveTouch(field);
        return;
    }
    if (target)
        UpdateTouchDown(target);
    else if (!field.IsEmpty())
        UpdateTouchDown(field);
}

CCtrl2D* CZoneLayer2D::PickingSelectObj(const CVector2& client) {
    if (!IsActiveZone()) return nullptr;
    CZone2D* zone = GetZone();
    CCtrl2D* candidate = CObjSearcher::GetObjInClient(zone, CPoint2(client), [](CObj2D* obj) {
        return obj->GetClassType() >= 1 && static_cast<CCtrl2D*>(obj)->IsPickable();
    });
    if (!candidate || !IsTwoSideZone(zone)) return candidate;
    CUser2D* user = CUser2D::GetActiveUser();
    const int side = user ? user->GetBattleFieldTeam() : 0;
    if (candidate->GetClassType() == OBJTYPE_USER && static_cast<CUser2D*>(candidate)->GetBattleFieldTeam() == side)
        return nullptr;
    if (candidate->GetContentType() == CONTENT_SUMMON && candidate->GetBaseType() == 5) {
        const CMover2D* master = static_cast<CMover2D*>(candidate)->GetMaster();
        if (master && master->GetClassType() == OBJTYPE_USER &&
            static_cast<const CUser2D*>(master)->GetBattleFieldTeam() == side)
            return nullptr;
    }
    return candidate;
}

CVector3 CZoneLayer2D::ClientToField(const CVector2& client) {
    CZone2D* zone = GetZone();
    return zone ? zone->ClientToField(client) : CVector3();
}

void CZoneLayer2D::UpdateTouchDown(const CVector3& field) {
    if (!IsActiveZone()) return;
    const int target = FrontGuideTargetType();
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) {
        bot->SetAutoMove(false);
        bot->SetAutoCollect(false);
        bot->SetActiveUserClickAction(true);
    }
    // A step pointing at the screen centre ends with a touch on the ground; one pointing at a
    // character waits for that character.
    IGuideService& guide = GetGuideService();
    if (target == 8) guide.CancelForcedGuide();
    if (target == 7) return Trace("CZoneLayer2D::onTouchesBegan 13");
    // The pad walks the player while it is held.
    if (IsJoystickHeld()) return;
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    if (!blocks || !blocks->IsBlockHud(kTouchMarkerHud))
        WorldEffects().AddInstantSfx(GetZone(), kTouchMarkerSfx, field);
    CUser2D* user = CUser2D::GetActiveUser();
    CMoverCommand* command = user->GetCommand();
    command->StopAutoAttack();
    guide.CancelForcedGuide();
    command->CmdMoveToTargetByTouch(field);
    AutoPlay().SetStartAutoHuntPos(field);
    // The walk the player chose is not the tracker's: its row loses the highlight.
    IPlayerQuests& quests = PlayerQuests();
    if (quests.HasTracker()) quests.DeleteSelectEffect();
}

void CZoneLayer2D::UpdateTouchDown(CCtrl2D* target) {
    if (!IsActiveZone() || !target) return;
    CZone2D* zone = GetZone();
    CHudEvents::SetTarget(target);
    if (ITargetListListener* list = CRegistered<ITargetListListener>::Find()) list->OnTargetSelected(target);
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnRaceSkillStateChanged();
    // A portal and the gate control flash at the touch; the portal and the objects hunted or fought
    // over where they stand become the hunt's home.
    const int classType = target->GetClassType();
    if (classType == kPortalClassType || (classType == kTriggerClassType && target->GetPrimaryIndex() == kGateIndex))
        target->SetHitEffect();
    if (classType == kPortalClassType || classType == OBJTYPE_ITEMRES || (classType >= 32 && classType <= 35))
        AutoPlay().SetStartAutoHuntPos(target->GetPosition());
    CPlayerBot* bot = CPlayerBot::GetInstance();
    if (bot) {
        bot->SetAutoMove(false);
        bot->SetAutoCollect(false);
    }
    IGuideService& guide = GetGuideService();
    const int step = FrontGuideTargetType();
    // A step pointing at the screen centre takes the touch for itself.
    if (step == 8) return;
    if (step == 7) {
        if (!guide.GetNextGuideContent()) {
            guide.CancelForcedGuide();
        } else {
            const CGuideContent* front = guide.FrontContent();
            auto* mover = dynamic_cast<CMover2D*>(target);
            if (!front->m_strKey.empty() && (!mover || mover->GetCharacterKey() != front->m_strKey))
                return Trace("CZoneLayer2D::onTouchesBegan 10");
        }
    }
    CUser2D* user = CUser2D::GetActiveUser();
    CMoverCommand* command = user->GetCommand();
    if (target->IsAttackable()) {
        if (bot && bot->IsAutoHunting()) return;
        if (bot) bot->SetActiveUserClickAction(true);
        command->AutoAttack(target);
        return;
    }
    command->StopAutoAttack();
    const int baseType = target->GetBaseType();
    if (baseType == 5 && target->IsLive()) {
        if (target->IsPlayer()) return;
        if (target->GetIndex() == 69) {
            command->CmdMoveForControl(target);
            return;
        }
        // As the talk button does, a tap asks at most once a send delay: a double tap asks once.
        IPlayerQuests& quests = PlayerQuests();
        if (quests.IsSendDelayMsgTimeOver()) quests.SendRequestNPC(target, true);
        return;
    }
    if (baseType == 6 && IsTwoSideZone(zone)) return Trace("CZoneLayer2D::onTouchesBegan 11");
    if (baseType == 1 && zone && zone->IsBibleWar()) {
        command->CmdMoveForControl(target);
        return;
    }
    if (IsJoystickHeld()) return;
    if (classType == kPortalClassType) {
        if (auto* portal = dynamic_cast<CPortal*>(target); portal && portal->IsTouchIgnored()) return;
        if (zone && zone->IsPhasingStatus()) {
            // Leaving the phasing zone asks first: the walk to the portal starts on the yes.
            m_dwExitPhasingTarget = target->GetId();
            CWndAlert::OpenWindow(CScript::GetExitPhasingZoneString(), 3,
                                  [](CEvent* event) { OnExitPhasingAnswer(event); });
            return;
        }
    }
    command->CmdMoveForControl(target);
}

void CZoneLayer2D::OnExitPhasingAnswer(CEvent* event) {
    CZoneLayer2D* layer = GetInstance();
    if (!layer || !event || event->GetEventValue() != CWndAlert::ANSWER_YES || layer->m_dwExitPhasingTarget == 0)
        return;
    // The portal is looked up again by its id: it may have left the zone while the box was open.
    const unsigned id = layer->m_dwExitPhasingTarget;
    layer->m_dwExitPhasingTarget = 0;
    CIdMgr* ids = CIdMgr::m_pInstance;
    auto* portal = ids ? dynamic_cast<CCtrl2D*>(ids->GetObj(id)) : nullptr;
    CUser2D* user = CUser2D::GetActiveUser();
    if (!portal || !user) return;
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->StopAllAuto();
    user->GetCommand()->CmdMoveForControl(portal);
}
