/*
 * Runs the overlay of the boss-type dungeons: monster line, countdown, leave question and a
 * changed left pane. onEnter arranges the pane and installs a hook through which the pane has the
 * arrangement applied again; onExit removes the hook and puts back what was moved or hidden.
 * OnUpdate refreshes the countdown and, once SetLabelCount has brought the count to 0, closes
 * death prompts. The leave button opens a question whose answer goes to the handler for the
 * current kind of dungeon.
 */
#include "dungeon/UIBossDungeon.h"

#include <cstdio>

#include "data/LocalText.h"
#include "data/PropText.h"
#include "dungeon/DestroyedDungeonManager.h"
#include "dungeon/NetMsgDestroyedDungeon.h"
#include "dungeon/NetMsgDungeon.h"
#include "dungeon/NetMsgGiantDungeon.h"
#include "features/PropDestroyedSanctuary.h"
#include "menus/WndLeftPane.h"
#include "pvp/NetMsgSiege.h"
#include "quest/QuestHUD.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "social/UIPartyMemberList.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CUIBossDungeon, CFrameLayer)

namespace {
constexpr const char* kUpdateKey = "CUIBossDungeon::OnUpdate";
constexpr int kDestroyedDungeonZone = 1222;

CZone2D* ActZone() {
    return CWorld::m_pInstance ? CWorld::m_pInstance->GetActZone() : nullptr;
}

const CZoneInstance* ActInstance() {
    CZone2D* zone = ActZone();
    return zone ? zone->GetZoneInstance() : nullptr;
}

// Gives 0 without a world or an active zone, which matches no special zone below.
int ActZoneId() {
    CZone2D* zone = ActZone();
    return zone ? zone->GetZoneId() : 0;
}

// The box asking whether to leave, when it is the open one.
void CloseHomeQuestion() {
    // The alert instance may belong to some other question, so only a box carrying the home key is
    // closed.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(CUIBossDungeon::kHomeKey)) box->Delete();
}

// Accepts null, so callers can pass window instances and pane controls without checking them
// first.
template <class T> void ShowNode(T* node, bool visible) {
    if (node) node->setVisible(visible);
}
} // namespace

CUIBossDungeon* CUIBossDungeon::create() {
    CUIBossDungeon* hud = new (std::nothrow) CUIBossDungeon;
    if (hud && hud->init()) {
        hud->autorelease();
        // The instance is set only after init has succeeded; a failed creation clears it and
        // deletes the object.
        m_pInstance = hud;
        return hud;
    }
    m_pInstance = nullptr;
    delete hud;
    return nullptr;
}

CUIBossDungeon::CUIBossDungeon() {
    // The callback captures this object, and the destructor unschedules it under the same key.
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

// Swaps the held nodes for new ones. The new nodes are retained before the old are released, so
// passing a node that is already held cannot free it in between.
void CUIBossDungeon::KeepPaneNodes(plat::scene::Node* tabs, plat::scene::Node* party) {
    if (tabs) tabs->retain();
    if (party) party->retain();
    if (m_pPaneTabs) m_pPaneTabs->release();
    if (m_pPartyTab) m_pPartyTab->release();
    m_pPaneTabs = tabs;
    m_pPartyTab = party;
}

CUIBossDungeon::~CUIBossDungeon() {
    // Lets go of the pane's nodes if no exit did so; after an exit both pointers are null and
    // nothing happens.
    KeepPaneNodes(nullptr, nullptr);
    CloseHomeQuestion();
    unschedule(kUpdateKey);
    // A newer HUD may already have taken the instance pointer, and it must not lose it when this
    // one goes.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CUIBossDungeon::init() {
    if (!CFrameLayer::init()) return false;
    // Frame 32's layout holds the home button; without the record the HUD still counts.
    Initialize(nullptr, 0);
    setAnchorPoint(Vec2(0, 0));
    const Vec2 centre = g_hudResolution.GetCenter();
    setPosition(centre.x - 130, static_cast<float>(g_hudResolution.GetBottom()));
    SetLayOut();
    return true;
}

void CUIBossDungeon::SetLayOut() {
    const Vec2 centre = g_hudResolution.GetCenter();
    const float top = static_cast<float>(g_hudResolution.GetTop());
    // The line starts empty and gets its text from the first SetLabelCount.
    m_pLabelCount = CFactoryControl::MakeLabel("", Vec2(centre.x + 30 - 85, top - 88 + 6), 1, 15,
                                               plat::core::Size(150, 20), 0, 1, false, false);
    if (m_pLabelCount) addChild(m_pLabelCount);
}

// Makes the two labels of the countdown. Each is built only while its pointer is null, so entering
// again adds no second pair.
void CUIBossDungeon::MakeTimer() {
    const Vec2 centre = g_hudResolution.GetCenter();
    const float top = static_cast<float>(g_hudResolution.GetTop());
    if (!m_pLabelTime) {
        m_pLabelTime = CFactoryControl::MakeLabel("aaa", Vec2(0, 0), 1, 20, Vec2(0, 0), false, false);
        if (m_pLabelTime) {
            // The width of the placeholder text fixes the place once, and later times keep that
            // left position. With the centre at 400 and a width of 30, x is 400 + 70 - 30 - 30 =
            // 410.
            m_pLabelTime->setPosition(centre.x + 70 - m_pLabelTime->getContentSize().width - 30, top - 88 + 10);
            addChild(m_pLabelTime);
        }
    }
    if (!m_pLabelTimeTitle) {
        m_pLabelTimeTitle =
            CFactoryControl::MakeLabel(LocalText("남은 시간") + ":", Vec2(0, 0), 1, 20, Vec2(0, 0), false, false);
        if (m_pLabelTimeTitle) {
            m_pLabelTimeTitle->setColor(plat::core::Color3B(255, 255, 12));
            m_pLabelTimeTitle->setPosition(centre.x + 70 - m_pLabelTimeTitle->getContentSize().width - 60,
                                           top - 88 + 10);
            addChild(m_pLabelTimeTitle);
        }
    }
}

// Can run many times for one pane, since the hook calls it after the pane's own changes. The quest
// tracker is hidden even when there is no pane.
void CUIBossDungeon::ArrangePane(CWndLeftPane* pane) {
    if (CQuestHUDInstance) CQuestHUDInstance->setVisible(false);
    if (!pane) return;
    plat::scene::Node* tabs = pane->GetControlAt(CWndLeftPane::kQuestTabButton);
    plat::scene::Node* party = pane->GetControlAt(CWndLeftPane::kPartyTabButton);
    if (tabs != m_pPaneTabs || party != m_pPartyTab) {
        // A pane seen for the first time: its own places are the ones the exit puts back. Held until
        // then, as the pane may be going by the exit (the engine's shutdown).
        KeepPaneNodes(tabs, party);
        // Saved only when the nodes change: a repeat call would find the party tab already moved
        // and would store the wrong place for the exit.
        if (party) m_vPartyTabPos = party->getPosition();
    }
    ShowNode(tabs, false);
    const CPropDestroyedSanctuary* table = CPropDestroyedSanctuary::GetInstance();
    const PropDestroyedSanctuary* record =
        table ? table->GetDestroyedSanctuaryZone(static_cast<unsigned>(ActZoneId())) : nullptr;
    // Zones without a sanctuary record keep their party tab and list as they are; only the quest
    // parts are hidden.
    if (!record) return;
    if (record->dungeonKind == 1 || record->dungeonKind == 2) {
        ShowNode(party, true);
        // The party tab takes the place of the hidden quest tabs, so no gap is left in the pane.
        if (party && tabs) party->setPositionX(tabs->getPositionX());
        ShowNode(CUIPartyMemberList::GetInstance(), true);
    } else if (record->dungeonKind == 0) {
        ShowNode(party, false);
        ShowNode(CUIPartyMemberList::GetInstance(), false);
        ShowNode(tabs, false);
    }
}

namespace {
// The pane's later tab changes and zone checks (the zone entry runs them after the HUD entered) would
// show the quest tab and tracker again.
void KeepHudArrangement(CWndLeftPane* pane) {
    // The HUD must be running: before its enter or after its exit the pane should keep its own
    // arrangement.
    if (CUIBossDungeon* hud = CUIBossDungeon::GetInstance(); hud && hud->isRunning()) hud->ArrangePane(pane);
}
} // namespace

void CUIBossDungeon::onEnter() {
    CFrameLayer::onEnter();
    ArrangePane(CWndLeftPane::GetInstance());
    // Installed after the first arrangement, so the pane's original places have been recorded by
    // the time the hook can run.
    CWndLeftPane::SetArrangementHook(&KeepHudArrangement);
    if (CUser2D::GetActiveUser() && ActZoneId() == kDestroyedDungeonZone) MakeTimer();
    if (const CZoneInstance* instance = ActInstance(); instance && instance->IsGiantDungeonInstance())
        if (const PropText* text = CPropText::GetInstance()->GetPropText(2978))
            ShowSystemNotice(text->strText, plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true,
                             3.0f, false);
}

void CUIBossDungeon::onExit() {
    // Only this HUD's own hook is taken off; one installed by other code stays.
    if (CWndLeftPane::GetArrangementHook() == &KeepHudArrangement) CWndLeftPane::SetArrangementHook(nullptr);
    if (CQuestHUDInstance) CQuestHUDInstance->setVisible(true);
    ShowNode(m_pPaneTabs, true);
    // ArrangePane moves the tab only sideways, so x alone is put back. This has to happen before
    // the nodes are released below.
    if (m_pPartyTab) m_pPartyTab->setPositionX(m_vPartyTabPos.x);
    KeepPaneNodes(nullptr, nullptr);
    ShowNode(CUIPartyMemberList::GetInstance(), true);
    CFrameLayer::onExit();
}

std::string CUIBossDungeon::FormatRemainTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[24];
    // 130 seconds give 130 / 60 = 2 and 130 % 60 = 10, shown as "2:10".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void CUIBossDungeon::OnUpdate(float) {
    if (m_pLabelTime) {
        const CDestroyedDungeonManager* state = CDestroyedDungeonManager::GetInstance();
        // No end time known yet reads as no time left, never as a large negative figure.
        const int left = state && state->GetEndTime() != 0 ? state->GetRemainTimeSec() : 0;
        const std::string text = FormatRemainTime(left);
        // The text is compared first, so the label is rebuilt only when the shown second changes,
        // not on every frame.
        if (m_pLabelTime->getString() != text) m_pLabelTime->setString(text);
    }
    const CZoneInstance* instance = CUser2D::GetActiveUser() ? ActInstance() : nullptr;
    // The count starts at -1, meaning none received yet, so prompts are left alone until a real 0
    // has arrived.
    if (instance && m_nMonsterCount == 0 &&
        (instance->IsDestroyedSanctuaryInstance() || instance->IsGiantDungeonInstance() || instance->IsSiegeDungeon()))
        CloseDungeonDeathPrompts();
}

void CUIBossDungeon::SetLabelCount(int count) {
    m_nMonsterCount = count;
    if (m_pLabelCount) m_pLabelCount->setString(LocalText("남은 몬스터 : %d", count));
    // With no monsters left, a pending leave question is withdrawn.
    if (count < 1) CloseHomeQuestion();
}

void CUIBossDungeon::ReEnterGiant() {
    if (m_pLabelCount) m_pLabelCount->setString("");
}

void CUIBossDungeon::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kHomeButton) OnBnClickedHome();
}

// Picks the question by the kind of dungeon, with the general text as the fallback. OnHome tests
// the same kinds in the same order, so a new kind belongs in both, or the question and the request
// sent would differ.
void CUIBossDungeon::OnBnClickedHome() {
    const CZoneInstance* instance = ActInstance();
    const char* key = "마을로 돌아갑니다";
    if (instance && instance->IsGiantDungeonInstance())
        key = "자이언트 던전에서 나가시겠습니까?";
    else if (ActZoneId() == kDestroyedDungeonZone)
        key = "파괴 던전에서 나가시겠습니까?";
    else if (instance && instance->IsSiegeDungeon())
        key = "공성 던전에서 나가시겠습니까?";
    if (CWndAlert* box =
            CWndAlert::OpenWindow(LocalText(key), 3, &CUIBossDungeon::OnHome, 300, 144, false, true, false, 0))
        box->SetKey(kHomeKey);
}

void CUIBossDungeon::OnHome(CEvent* event) {
    // Any answer but yes sends nothing.
    if (!event || event->GetEventValue() != CWndAlert::ANSWER_YES) return;
    // The zone is looked up again, as it may have changed while the question stood open.
    const CZoneInstance* instance = ActInstance();
    if (instance && instance->IsGiantDungeonInstance())
        CNetMsgGiantDungeon::GetInstance()->SendGiantDungeonOut();
    else if (ActZoneId() == kDestroyedDungeonZone)
        CNetMsgDestroyedDungeon::GetInstance()->SendDestroyedDungeonOut();
    else if (instance && instance->IsSiegeDungeon())
        CNetMsgSiege::GetInstance()->SendSiegeDungeonExit();
    else
        CNetMsgDungeon::GetInstance()->SendDestroyedSanctuaryExit();
    // Without its key the box is no longer taken for the leave question, so CloseHomeQuestion will
    // not delete it after the answer.
    if (CWndAlert* box = CWndAlert::GetInstance()) box->SetKey("");
}

// ---- Installed by the floor list.
void InstallUIBossDungeon() {
    INSTALL_RTTI_CLASS(CUIBossDungeon);
}
