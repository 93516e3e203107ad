/*
 * Answers the HUD menu bar's questions by asking the managers of the features, and passes its
 * leave requests to their message classes. The link object holds no state, so each answer is
 * worked out at the call. InstallMenuBarLink hands it to the sub menu and gives the main menu a
 * separate hook for its event pages.
 */
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/NetMsgLabyrinth.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/NetMsgVirtualDungeon.h"
#include "dungeon/PunitiveForce.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgReward.h"
#include "event/SpecialAttendEvent.h"
#include "growth/TransForm.h"
#include "guild/NetMsgGuild.h"
#include "menus/WndMainMenu.h"
#include "menus/WndSubMenu.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/NetMsgSiege.h"
#include "social/NetMsgFriend.h"
#include "social/WndCommunityWindow.h"

namespace {

// What the HUD menu bar asks of the punitive force, the events, the bible war and the transforms, and
// the leave requests of the instances it sends (the event floor is the highest of those floors).
class CMenuBarLink final : public IMenuBarContents {
public:
    bool IsPunitiveForceEntry() override { return CPunitiveForce::GetInstance()->IsEnterStatus(); }
    bool IsEventPopupShown() override {
        const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        // One source that says yes is enough, and the ones after it are then not asked. The buff
        // manager is tested for null on both uses. Asking the exchange event makes its manager if
        // there is none yet; a new one has no event running and answers no.
        return (buffs && buffs->IsEventDisplay()) || CSpecialAttendEvent::GetInstance()->IsAttendEvent(false) ||
               CEventExchange::GetInstance()->IsEvent() || CEventDungeonManager::GetInstance()->IsEvent() ||
               (buffs && buffs->IsContentOpenSupport()) || CCampaignEventManager::GetInstance()->IsEventOpen();
    }
    bool IsBibleWarStart() override {
        // Reads the bare pointer, so the question does not create the object; no object means no
        // war has started.
        const CBibleWar* war = CBibleWar::m_pInstance;
        return war && war->IsBibleWarStart();
    }
    bool HasTransformRedraw() override {
        const CTransForm* transforms = CTransForm::m_pInstance;
        // No transform object counts as nothing to redraw, the same answer as an empty list.
        return transforms && !transforms->GetRedarwInfo().empty();
    }
    void UpdateTransformRedrawExpiry() override {
        if (CTransForm* transforms = CTransForm::m_pInstance) transforms->UpdateRedrawExpireTime();
    }
    void UpdateCommunity(float dt) override {
        // The time step is passed on when a community window is there and dropped otherwise.
        if (CWndCommunityWindow* community = CWndCommunityWindow::GetInstance()) community->OnUpdate(dt);
    }
    // True means that the request was passed to its message class, not that the server agreed. The
    // answer does not depend on what the send call did.
    bool Send(Request request) override {
        switch (request) {
        case FIELD_BOSS_RESULT: CNetMsgFieldBoss::GetInstance()->SendFieldBossResult(); return true;
        case PUNITIVE_FORCE_OUT: CNetMsgPunitiveForce::GetInstance()->SendPunitiveForceGameOut(); return true;
        case BIBLE_WAR_OUT: CNetMsgBibleWar::GetInstance()->SendBibleWarGameOut(false); return true;
        case VIRTUAL_DUNGEON_OUT: CNetMsgVirtualDungeon::GetInstance()->SendVirtualDungeonOut(); return true;
        case GUILD_DUNGEON_EXIT: CNetMsgGuild::GetInstance()->SendGuildDungeonExit(); return true;
        case SPECIAL_DUNGEON_OUT: CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonOut(); return true;
        case LABYRINTH_OUT: CNetMsgLabyrinth::GetInstance()->SendLabyrinthOut(); return true;
        case EVENT_DUNGEON_OUT: CNetMsgReward::GetInstance()->SendEventDungeonOut(); return true;
        case AGIT_WAR_OUT: CNetMsgAgitWar::GetInstance()->SendAgitWarGameOut(); return true;
        case SIEGE_EXIT: CNetMsgSiege::GetInstance()->SendSiegeExit(); return true;
        case FRIENDS_UPDATE: CNetMsgFriend::GetInstance()->SendFriendsUpdateInfo(); return true;
        // A request value without a case of its own ends here and sends nothing, so a new one
        // needs its case above.
        default: return false;
        }
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallMenuBarLink() {
    {
        // Static because the sub menu is given its address, which must stay valid after this
        // function returns.
        static CMenuBarLink link;
        CWndSubMenu::SetContents(&link);
    }
    // The main menu's "Event" marks: the pages of the event buffs running for the player.
    CWndMainMenu::SetEventPagesHook([] { return CEventBuffMgr::GetInstance()->GetSummaryPageIndex(); });
}
