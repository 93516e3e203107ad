#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "event/EventBuffMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/SpecialAttendEvent.h"
#include "growth/TransForm.h"
#include "hud/menus/WndSubMenu.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"

namespace {

// What the HUD menu bar asks of the punitive force, the events, the bible war and the transforms (the
// event floor is the highest of them).
class CMenuBarLink final : public IMenuBarContents {
public:
    bool IsPunitiveForceEntry() override { return CPunitiveForce::GetInstance()->IsEnterStatus(); }
    bool IsEventPopupShown() override {
        const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        return CSpecialAttendEvent::GetInstance()->IsAttendEvent(0) || CEventExchange::GetInstance()->IsEvent() ||
               CEventDungeonManager::GetInstance()->IsEvent() || (buffs && buffs->IsContentOpenSupport());
    }
    bool IsBibleWarStart() override {
        const CBibleWar* war = CBibleWar::m_pInstance;
        return war && war->IsBibleWarStart();
    }
    bool HasTransformRedraw() override {
        const CTransForm* transforms = CTransForm::m_pInstance;
        return transforms && !transforms->GetRedarwInfo().empty();
    }
    void UpdateTransformRedrawExpiry() override {
        if (CTransForm* transforms = CTransForm::m_pInstance) transforms->UpdateRedrawExpireTime();
    }
    void UpdateCommunity(float) override {}
    bool Send(Request request) override {
        switch (request) {
        case PUNITIVE_FORCE_OUT: CNetMsgPunitiveForce::GetInstance()->SendPunitiveForceGameOut(); return true;
        case BIBLE_WAR_OUT: CNetMsgBibleWar::GetInstance()->SendBibleWarGameOut(false); return true;
        default: return false;
        }
    }
};

struct CMenuBarRegistrar {
    CMenuBarRegistrar() {
        static CMenuBarLink link;
        CWndSubMenu::SetContents(&link);
    }
} g_menuBarRegistrar;

} // namespace
