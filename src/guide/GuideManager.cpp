/*
 * Reads guides from a binary table, picks the one whose start conditions the player meets and
 * leads the player through its steps. The manager holds the loaded guides and the queue of steps
 * still to do; the static frame half holds the overlay (dim layer, box, finger, corner marks) that
 * shows the front step. A forced guide is announced to the server and waits for StartGuideSetting,
 * while a real-time guide starts at once. A window's activation pops the finished step and shows
 * the next one, and popping the last step marks the guide finished. Overlay nodes are retained
 * when stored and released in RemoveOverlay, so showing and removing must stay paired.
 */
#include "guide/GuideManager.h"

#include <algorithm>
#include <climits>
#include <new>
#include <optional>

#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollMenu.h"
#include "core/Ar.h"
#include "core/BitArray.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropBase.h"
#include "data/PropItem.h"
#include "guide/GuideWindows.h"
#include "hud/UIJoystick.h"
#include "hud/UILayer.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndMainMenu.h"
#include "menus/WndSubMenu.h"
#include "messages/NetGame.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/scroll_view.h"
#include "platform/scene/sprite.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "shell/Config.h"
#include "shell/Resolution.h"
#include "social/ChatManager.h"
#include "ui/BaseControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/StudioNode.h"
#include "ui/WndAlert.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/MoverCommand.h"
#include "world/ObjSearcher.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

CGuideManager* CGuideManager::m_pInstance = nullptr;

namespace {
// The guide that auto-move never stops for.
constexpr int kNoAutomoveCancelGuide = 32;
// The guide that opens the outrage skills' slots.
constexpr int kOutrageGuide = 90;
// Index in the equipment bag that has to hold an item when a condition sets m_bNeedWeapon.
constexpr int kWeaponSlot = 15;
} // namespace

IMPLEMENT_SINGLETON(CGuideManager)

CGuideManager::CGuideManager() {
    // Frame ids of windows that may stay open without delaying a forced guide; IsHeldBack takes
    // another window in the frame map as a reason to wait.
    m_setNoDisturbFrame = {1470, 1023, 22, 1310, 1452, 1494, 1186, 1062, 1859, 1466};
}

// Starts a guide from steps the caller hands in instead of the loaded table. The condition is
// rebuilt from defaults with just the dim and real-time fields set. An empty list goes straight to
// Complete, so nothing is marked finished or sent to the server.
void CGuideManager::Start(std::vector<CGuideContent> steps, bool realTime, int id, int dimAlpha) {
    m_queue.assign(steps.begin(), steps.end());
    m_condition = CGuideCondition{};
    m_condition.m_nDimAlpha = dimAlpha;
    m_condition.m_bRealTime = realTime;
    // The value is 1 and not 2, because OnUpdate reads 2 as a real-time guide that must not run
    // again once finished.
    m_condition.m_nRealTime = realTime ? 1 : 0;
    m_nId = id;
    m_bCurrent = true;
    if (m_queue.empty()) Complete();
}

// Tells whether the step after the front one needs another window. A helper step on either side
// counts as a change even when both frame ids are equal; without a front or a next step the answer
// is false.
bool CGuideManager::IsNextNewFrame() const {
    const CGuideContent* front = FrontContent();
    const CGuideContent* next = GetNextGuideContent();
    if (!front || !next) return false;
    return front->IsHelper() || next->IsHelper() || next->m_nFrameId != front->m_nFrameId;
}

// Drops the front step and counts it. A pointer got from FrontContent is dead afterwards, so a
// caller that still needs the step copies it first. Popping the last step completes the guide, so
// there may be no current guide on return.
void CGuideManager::Pop() {
    if (m_queue.empty()) return;
    m_queue.pop_front();
    ++m_nStepCount;
    if (m_queue.empty()) CompleteGuide();
}

// Ends the guide early through the same completion as its last step, so a cancelled guide counts
// as finished too. The overlay goes first, while the front step still exists to tell the window
// what to undo. An empty queue makes this a no-op, also for a forced guide whose steps are not
// queued yet.
void CGuideManager::CancelGuide() {
    if (m_queue.empty()) return;
    CGuideFrame::RemoveGuideControl(nullptr, FrontContent());
    CompleteGuide();
}

void CGuideManager::CancelForcedGuide() {
    if (IsForced()) CancelGuide();
}

// Marks the current guide finished, gives auto-play back to the player and then clears. Clear has
// to come last, since the lines before it need the id and the forced state. Real-time guides are
// marked locally but not reported to the server.
void CGuideManager::CompleteGuide() {
    if (m_bCurrent && m_nId >= 0) {
        if (IsForced()) g_NetGame.SendGuideFinish(m_nId, true);
        CUser2D::m_guideFinish.SetAt(m_nId, true);
        if (CPlayerBot* bot = CPlayerBot::m_pInstance) {
            // The two branches exclude each other: auto-hunt is compared just when auto-move
            // already matches its saved state. If auto-move was on at the start and is off now,
            // AutoMove(true) is called and the hunt state is not looked at.
            if (bot->IsAutoMove(false) != m_bSavedAutoMove)
                bot->AutoMove(true);
            else if (bot->IsAutoHunting() != m_bSavedAutoHunt)
                bot->SetAutoHunt(true);
        }
    }
    Clear();
}

// Finishes the guides that were started but not completed, both on the server and in the local
// marks. OnUpdate skips forced guides marked finished, so an interrupted one does not start again.
// Guides known to be real-time are left as they are.
void CGuideManager::SetStartToFinish() {
    for (int id = 0; id < C96BitArray::kBits; ++id) {
        if (!CUser2D::m_guideStart.GetAt(id) || CUser2D::m_guideFinish.GetAt(id)) continue;
        // The guides are read on the first zone entry, after the character: an id not read yet counts as
        // forced, as only forced guides outlive the game.
        const CGuide* guide = FindGuideAt(id);
        if (guide && guide->m_condition.m_nRealTime != 0) continue;
        g_NetGame.SendGuideFinish(id, true);
        CUser2D::m_guideFinish.SetAt(id, true);
    }
}

// Target types 7 and 8 point into the zone and not at a control on a window: 7 at a character
// found by its key, 8 at the centre of the screen.
bool CGuideManager::IsGuideTargetTypeZone() const {
    const CGuideContent* front = FrontContent();
    return front && (front->m_nTargetType == 7 || front->m_nTargetType == 8);
}

void CGuideManager::MakeCurrent(int id) {
    // Has to run before the priority is read, because SetId is what copies the guide's condition
    // into m_condition.
    SetId(id);
    m_nCurPriority = m_condition.m_nPriority;
    m_nStepCount = 0;
}

// Chooses a forced guide and tells the server, but shows nothing yet. The wait flag keeps OnUpdate
// from choosing again until it is cleared through SetWaitStart or by Complete; the steps are
// queued later, by StartGuideSetting.
void CGuideManager::StartForcedGuide(int id) {
    MakeCurrent(id);
    m_bWaitStart = true;
    g_NetGame.SendGuideStart(id, false);
    if (CChatManager* chat = CChatManager::GetInstance()) chat->AddBuffer("StartForcedGuide %d", id);
}

// Queues and shows the steps in this same call, without a message to the server. It does not
// replace a current guide, so OnUpdate cancels a running one before calling this.
void CGuideManager::StartRealTimeGuide(int id) {
    if (m_bCurrent) return;
    MakeCurrent(id);
    if (CChatManager* chat = CChatManager::GetInstance()) chat->AddBuffer("StartRealTimeGuide %d", id);
    StartGuideSetting();
}

// Turns the guide chosen by MakeCurrent or Start into a running one: marks it started, fills the
// queue, remembers the auto-play state, shows the first step and then halts the player if the
// condition asks for it. It returns false just when no guide is current.
bool CGuideManager::StartGuideSetting() {
    if (!m_bCurrent) return false;
    CUser2D::m_guideStart.SetAt(m_nId, true);
    // The outrage slots wait for their guide to have started.
    if (m_nId == kOutrageGuide)
        if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnOutrageSkillShown(true);
    // ActivateGuideControl pops a step just while the status is 1. Keeping it at 0 here stops the
    // activation that shows the first step from also finishing it.
    m_nStatus = 0;
    // A guide read from the file queues fresh copies of its steps; one started by its steps keeps them.
    if (const CGuide* guide = FindGuideAt(m_nId))
        m_queue.assign(guide->m_vecContent.begin(), guide->m_vecContent.end());
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    // Both states have to be read before the guide switches anything off below, since
    // CompleteGuide compares against them to decide what to resume. Without a bot they are false.
    m_bSavedAutoMove = bot && bot->IsAutoMove(false);
    m_bSavedAutoHunt = bot && bot->IsAutoHunting();
    ++m_nStartCount;
    if (m_queue.empty()) return true;
    // A copy: showing the step may pop it.
    const CGuideContent front = m_queue.front();
    NextNoneGUIGuide(&front, nullptr);
    // Showing a step can end the guide, as ShowStep does when it finds no target. The status must
    // then stay at the 0 that Complete left.
    if (m_bCurrent) m_nStatus = 1;
    // A value of 1 stops auto-move, 2 stops auto-hunt as well, and 0 leaves both alone. The guide
    // with id 32 halts the player's present command but leaves the bot's switches as they are.
    if (m_condition.m_nStopAutoPlay != 0 && bot) {
        CUser2D* player = CUser2D::GetActiveUser();
        if (bot->IsAutoHunting() && player) player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
        if (m_nId == kNoAutomoveCancelGuide) {
            if (player) player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
        } else {
            bot->SetAutoMove(false);
            if (m_condition.m_nStopAutoPlay == 2) bot->SetAutoHunt(false);
        }
    }
    return true;
}

namespace {

// The window of a step that needs no target window.
void ShowGuideHelperOf(const CGuideContent* step) {
    switch (step->m_nKind) {
    case CGuideContent::KIND_HELPER: CGuideFrame::MakeGuideHelper(step); break;
    case CGuideContent::KIND_HELPER_NPC:
    case CGuideContent::KIND_HELPER_NPC2: CGuideFrame::MakeGuideHelperNPC(step); break;
    case CGuideContent::KIND_NOTICE: CGuideFrame::MakeGuideNotice(step); break;
    case CGuideContent::KIND_OPEN_CONTENTS: CGuideFrame::MakeGuideOpenContents(step); break;
    case CGuideContent::KIND_IMAGE: CGuideFrame::MakeGuideImage(step); break;
    case CGuideContent::KIND_OPEN_FRAME: CGuideFrame::MakeGuideOpenFrame(step); break;
    // Steps that point at a target (label, finger and box kinds) are drawn by ShowStep or
    // MakeGuideZoneTarget, so nothing is opened for them here.
    default: break;
    }
}

// The open, shown window of a frame id: the window map first, then the UI and HUD layers.
CFrameLayer* FindShownWindow(int frameId) {
    if (frameId == 0) return nullptr;
    CFrameLayer* window = CFrameLayer::FindFrame(frameId);
    // A window in the map that has no parent is not part of the scene, so the search goes on below
    // the root layer. A window that is found but hidden still gives null.
    if (!window || !window->getParent())
        if (CRootLayer* root = CRootLayer::PeekInstance())
            window = dynamic_cast<CFrameLayer*>(root->FindNodeWithFrameId(frameId));
    return window && window->isVisible() ? window : nullptr;
}

} // namespace

// Shows a step outside a window's own activation. If the step's window is already up, that window
// takes over and the rest is skipped. Otherwise the previous step, when given, is popped here and
// the new front step is shown by its kind: zone target, window to open, or helper. A front step
// that fits none of these draws nothing and waits for its window.
void CGuideManager::NextNoneGUIGuide(const CGuideContent* step, const CGuideContent* previous) {
    if (!step) return;
    if (CFrameLayer* window = FindShownWindow(step->m_nFrameId)) {
        if (auto* bar = dynamic_cast<CWndSubMenu*>(window)) bar->ForcedGuideTopBarShow();
        window->ActivateGuideControl(true);
        return;
    }
    if (previous) {
        // Unlike Pop, this does not complete the guide when the queue runs empty; the null front
        // is caught below. The previous step is read after the pop, so it must be a copy and not a
        // pointer into the queue.
        m_queue.pop_front();
        ++m_nStepCount;
        CGuideFrame::RemoveGuideControl(FrontContent(), previous);
    }
    const CGuideContent* front = FrontContent();
    if (!front) return;
    if (front->m_nTargetType == 7 || front->m_nTargetType == 8) {
        CGuideFrame::MakeGuideZoneTarget(front);
        return;
    }
    if (front->m_nKind == CGuideContent::KIND_OPEN_FRAME) {
        // The step's window opens and the next step shows on it at once.
        CFrameLayer* opened = CGuideFrame::MakeGuideOpenFrame(front);
        RunningStatus();
        // Copied because the recursive call can pop the step that front points to. If the window
        // did not open, the recursion is skipped and the guide stays on this step.
        const CGuideContent done = *front;
        if (const CGuideContent* next = GetNextGuideContent()) {
            const CGuideContent shown = *next;
            if (opened) NextNoneGUIGuide(&shown, &done);
        }
        return;
    }
    if (front->IsHelper()) ShowGuideHelperOf(front);
}

// Makes the id current and copies its condition. An id that is not among the loaded guides gets a
// default condition, so nothing of the guide before it lingers.
void CGuideManager::SetId(int id) {
    m_nId = id;
    m_bCurrent = true;
    const CGuide* guide = FindGuideAt(id);
    m_condition = guide ? guide->m_condition : CGuideCondition{};
}

void CGuideManager::Reset() {
    Clear();
    // With the start and finish marks cleared, OnUpdate considers guides again that had been done.
    CUser2D::m_guideStart.Clear();
    CUser2D::m_guideFinish.Clear();
    NetGame().SendChat("/rg");
}

// True while the frame map holds a window outside the no-disturb set. Visibility is not tested, so
// a hidden window that is still in the map holds guides back too. Without a root layer nothing is
// held back.
bool CGuideManager::IsHeldBack() const {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!root) return false;
    for (const auto& [name, window] : root->GetFrameMap())
        if (window && !IsNoDisturbFrame(window->GetFrameId())) return true;
    return false;
}

// The item counts the trigger's item tests ask for, taken over the bag and the equipment once a frame
// for each way a guide asks, when one first asks it: by item index over every slot (as
// CContainer::SumItemNum), by item kind and by second kind over the open slots (as SumItemKind and
// SumItemKind2).
class CItemTally {
public:
    // Keeps a bare pointer to the player's container, so a tally must not outlive the update that
    // made it; OnUpdate holds it in a local.
    explicit CItemTally(CUser2D& player) : m_pItems(player.GetContainer()) {}
    int ByIndex(int index) { return Find(Taken(kByIndex), index); }
    int ByKind(int kind) { return Find(Taken(kByKind), kind); }
    int ByKind2(int kind2) { return Find(Taken(kByKind2), kind2); }

private:
    using Counts = std::vector<std::pair<int, long long>>;
    enum Way { kByIndex, kByKind, kByKind2, kWays };

    const Counts& Taken(Way way) {
        Counts& counts = m_aCounts[way];
        if (m_abTaken[way]) return counts;
        // Set before the container test, so a player without a container gets an empty list once
        // and later lookups return 0 without trying again.
        m_abTaken[way] = true;
        if (!m_pItems) return counts;
        // Room for every slot at once: the tally is taken every frame a guide may start.
        size_t slots = 0;
        for (CBag* bag : {m_pItems->GetEquipment(), m_pItems->GetInventory()})
            if (bag) slots += static_cast<size_t>(std::max(0, bag->GetPackSize()));
        counts.reserve(slots);
        for (CBag* bag : {m_pItems->GetEquipment(), m_pItems->GetInventory()}) {
            if (!bag) continue;
            // Slots from here on are closed. With a pack count of 30 and a size of 50, slots 30 to
            // 49 are left out of the kind counts but still counted by index.
            const int open = std::min(bag->GetPackCount(), bag->GetPackSize());
            for (int i = 0; i < bag->GetPackSize(); ++i) {
                CItem* item = bag->GetItemAt(i);
                if (!item) continue;
                if (way == kByIndex) {
                    // A negative stack number counts as 0 by index, while the kind counts below
                    // add the number as it stands.
                    counts.push_back({item->GetIndex(), std::max(0, item->GetItemNum())});
                    continue;
                }
                const PropItem* prop = i < open ? item->GetProp() : nullptr;
                if (prop) counts.push_back({way == kByKind ? prop->itemKind : prop->itemKind2, item->GetItemNum()});
            }
        }
        Merge(counts);
        return counts;
    }
    // Sorts by key and folds equal keys together in place: {5,2}, {3,1}, {5,4} becomes {3,1},
    // {5,6}. The write position never passes the read position, so no unread entry is overwritten.
    // Find relies on the sorted order left here.
    static void Merge(Counts& counts) {
        std::sort(counts.begin(), counts.end());
        size_t out = 0;
        for (size_t n = 0; n < counts.size(); ++n) {
            if (out > 0 && counts[out - 1].first == counts[n].first)
                counts[out - 1].second += counts[n].second;
            else
                counts[out++] = counts[n];
        }
        counts.resize(out);
    }
    static int Find(const Counts& counts, int key) {
        // Pairs compare by key first and then by count, so pairing the key with LLONG_MIN lands on
        // that key's entry whatever its count, even a negative one.
        const auto at = std::lower_bound(counts.begin(), counts.end(), std::pair<int, long long>(key, LLONG_MIN));
        if (at == counts.end() || at->first != key) return 0;
        // Sums are kept in 64 bits and cut to the int range here, so a very large total reads as
        // INT_MAX instead of wrapping to a negative count.
        return static_cast<int>(std::clamp<long long>(at->second, INT_MIN, INT_MAX));
    }

    CContainer* m_pItems;
    Counts m_aCounts[kWays];
    bool m_abTaken[kWays] = {};
};

namespace {

// The filters do not combine: an item id hides both kinds, and a first kind hides the second. The
// second kind is asked just when the other two are zero.
int ItemCount(CItemTally& tally, const CGuideCondition& c) {
    if (c.m_nItemId) return tally.ByIndex(c.m_nItemId);
    if (c.m_nItemKind) return tally.ByKind(c.m_nItemKind);
    return tally.ByKind2(c.m_nItemKind2);
}

// State 1 asks IsActivity, 2 asks IsSucceed and 3 asks IsComplete. Another number, or no quest
// manager, fails the condition and so keeps the guide from starting.
bool QuestStateHolds(const CGuideCondition& c) {
    CQuestManager* quests = CQuestManager::GetInstance();
    if (!quests) return false;
    switch (c.m_nQuestState) {
    case 1: return quests->IsActivity(c.m_questId);
    case 2: return quests->IsSucceed(c.m_questId);
    case 3: return quests->IsComplete(c.m_questId);
    default: return false;
    }
}

// The guide that waits for the player to stand still and follow the quest tracker.
constexpr int kTrackerGuide = 51;

} // namespace

// Tests one guide's conditions against the active player; apart from the minimum level, a field of
// zero asks for nothing. The tally is made by the first guide that gets as far as the item test
// and is then shared with the later guides of the same update, so the bags are not walked again
// for each guide.
bool CGuideManager::ConditionsHold(const CGuide& guide, bool heldBack, std::optional<CItemTally>& tally) const {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    const CGuideCondition& c = guide.m_condition;
    int made = 0;
    int passed = 0;
    // A guide that names a window to be open skips the held-back test, since that very window
    // could hold it back. Real-time guides are not held back either.
    if (c.m_nOpenFrameId) {
        ++made;
        if (!FindShownWindow(c.m_nOpenFrameId)) return false;
        ++passed;
    } else if (c.m_nRealTime == 0 && heldBack) {
        return false;
    }
    ++made;
    if (player->GetLevel() < c.m_nMinLevel) return false;
    if (c.m_nMaxLevel == 0 || player->GetLevel() <= c.m_nMaxLevel) ++passed;
    if (c.m_nContentsOpen) {
        ++made;
        CContentsOpenMgr* open = CContentsOpenMgr::GetInstance();
        // Without a contents manager this test counts as passed, so its absence does not block the
        // guide.
        if (open && !open->IsOpen(c.m_nContentsOpen, false)) return false;
        ++passed;
    }
    if (c.m_nZoneId) {
        ++made;
        if (player->GetZoneIdNormal() != c.m_nZoneId) return false;
        ++passed;
    }
    if (c.m_nItemId || c.m_nItemKind || c.m_nItemKind2) {
        ++made;
        if (!tally) tally.emplace(*player);
        const int count = ItemCount(*tally, c);
        // At least one item is needed, and a nonzero item count raises that bound: with a count of
        // 5, owning 4 fails and owning 5 passes.
        if (count < 1 || (c.m_nItemCount && count < c.m_nItemCount)) return false;
        ++passed;
    }
    if (c.m_bNeedWeapon) {
        ++made;
        CBag* equipment = player->GetEquipment();
        if (!equipment || !equipment->GetItemAt(kWeaponSlot)) return false;
        ++passed;
    }
    // Category 0 means that the guide names no quest, and the quest state is then not looked at.
    if (c.m_questId.wCategory != 0) {
        ++made;
        if (!QuestStateHolds(c)) return false;
        ++passed;
    }
    if (guide.GetId() == kNoAutomoveCancelGuide) {
        // The guide of the quick move waits for the quick menu's quick-move button to show.
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        CButtonControl* quickMove = menu ? menu->GetFlashMoveButton() : nullptr;
        // A missing menu gives a null button, so the first test returns before the menu itself is
        // read.
        if (!quickMove || !quickMove->isVisible() || !menu->isVisible()) return false;
    }
    if (guide.GetId() == kTrackerGuide) {
        // The tracker's guide waits for a player standing still before a quest of the tracker.
        CPlayerBot* bot = CPlayerBot::m_pInstance;
        if (bot && bot->IsAutoMove(false)) return false;
        CQuestHUD* tracker = CQuestHUD::GetInstance();
        // When HaveSuccedQuest holds, just IsArrivalAutoMove stands in the way. Otherwise the
        // tracker must have at least one row, and the bot must be neither hunting nor collecting.
        if (tracker && tracker->HaveSuccedQuest()) {
            if (bot && bot->IsArrivalAutoMove()) return false;
        } else if (!tracker || tracker->GetTotalRowCount() == 0 ||
                   (bot && (bot->IsAutoHunting() || bot->IsAutoCollect()))) {
            return false;
        }
    }
    // Nearly all failed tests have returned by now; what is left to this comparison is the maximum
    // level. A player of level 40 facing a maximum of 30 leaves passed one behind made, and the
    // guide is refused.
    return made == passed;
}

// Looks for one guide to start. The list is sorted by rising priority number, so the first guide
// that passes is taken and the loop ends. The search is skipped in an intro instance, without an
// active player, and while a forced guide runs or waits for its start. A running real-time guide
// can be replaced.
void CGuideManager::OnUpdate(int) {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (zone && zone->IsIntroInstance()) return;
    if (m_bWaitStart || !m_bEnabled || IsForced()) return;
    if (!CUser2D::GetActiveUser()) return;
    const bool heldBack = IsHeldBack();
    int takenId = -1;
    bool takenRealTime = false;
    std::optional<CItemTally> tally;
    for (const CGuide& guide : m_vecGuide) {
        const int id = guide.GetId();
        if (m_bCurrent && id == m_nId) continue;
        const CGuideCondition& c = guide.m_condition;
        const bool finished = CUser2D::m_guideFinish.GetAt(id);
        // Forced guides run once. Of the real-time ones, type 2 runs once and the others may
        // repeat. A real-time guide also has to match or beat the running guide's priority, where
        // a larger number is weaker: with 20 running, 30 is passed over while 10 or 20 may take
        // its place.
        if (c.m_nRealTime == 0) {
            if (finished) continue;
        } else if ((finished && c.m_nRealTime == 2) || (m_bCurrent && c.m_nPriority > m_nCurPriority)) {
            continue;
        }
        // A minimum level of 0 takes the guide out of this search. ReadGuide may have replaced a 0
        // with the minimum level of the player's language.
        if (c.m_nMinLevel == 0) continue;
        if (!ConditionsHold(guide, heldBack, tally)) continue;
        if (guide.m_vecContent.empty()) {
            // Told once per guide: the test runs every frame.
            if (m_setStepless.insert(id).second)
                if (CChatManager* chat = CChatManager::GetInstance())
                    chat->AddBuffer("CGuideManager::OnUpdate id=%d에 컨텐츠가 없음.", id);
            continue;
        }
        // If the window of the first step exists but is hidden, the guide is passed over for now.
        // A window that is not in the scene does not stop it, because the step can wait for the
        // window to open.
        const int frameId = guide.m_vecContent.front().m_nFrameId;
        if (frameId) {
            CRootLayer* root = CRootLayer::PeekInstance();
            plat::scene::Node* node = root ? root->FindNodeWithFrameId(frameId) : nullptr;
            if (node && !node->isVisible()) continue;
        }
        takenId = id;
        takenRealTime = c.m_nRealTime != 0;
        break;
    }
    if (takenId < 0) return;
    // Ends the running real-time guide, because StartRealTimeGuide returns at once while a guide
    // is current. The cancel marks the old guide finished.
    if (!m_queue.empty()) CancelGuide();
    if (takenRealTime)
        StartRealTimeGuide(takenId);
    else
        StartForcedGuide(takenId);
}

// Asks whether a guide is waiting for this quest to reach state 1 and would so interrupt
// auto-move. Guide 32 is left out, as are guides for which CUser2D::IsGuide answers true.
bool CGuideManager::IsAutomoveCancelConditionWithQuest(int category, int index) const {
    const QuestId quest(category, index);
    for (const CGuide& guide : m_vecGuide) {
        if (guide.GetId() == kNoAutomoveCancelGuide || CUser2D::IsGuide(guide.GetId())) continue;
        if (guide.m_condition.m_nQuestState == 1 && guide.m_condition.m_questId == quest) return true;
    }
    return false;
}

// A linear search, because the list is ordered by priority and not by id. The pointer is good
// until the guides are loaded again; an unknown id gives null.
const CGuide* CGuideManager::FindGuideAt(int id) const {
    for (const CGuide& guide : m_vecGuide)
        if (guide.GetId() == id) return &guide;
    return nullptr;
}

namespace {

// Level ranges, notices, titles and texts are stored once per language slot, back to back. All
// twelve have to be read even though one is kept, as the file holds no offsets to jump over the
// others.
constexpr int kLanguageSlots = 12;
constexpr unsigned kMaxSections = 16;
// The smallest records the file can hold (every string empty, no target ids): a count the bytes left
// cannot hold is cut to what they can.
constexpr unsigned long long kMinGuideBytes = 110;
// Adds up as 15 bytes of fixed fields, 1 for an empty key, 1 for the target count and 24 for
// twelve empty titles and texts. It has to follow changes in ReadStep.
constexpr unsigned long long kMinStepBytes = 41;
constexpr unsigned long long kTargetIdBytes = 2;

// Cuts a count read from the file to the number of smallest records the remaining bytes could
// hold, so a damaged count does not allocate or loop for records that cannot exist. With 100 bytes
// left and 41 bytes a step, 9 announced steps become 2. Longer records can still run out, which
// LoadBytes reports at the end.
unsigned BoundedCount(CAr& ar, unsigned count, unsigned long long recordBytes, const char* what) {
    const unsigned long long fits = ar.GetBytesLeft() / recordBytes;
    if (count <= fits) return count;
    CLogText::LogMobile(plat::core::kInfo, "guide: %u %s announced, the bytes left hold %llu; the rest are dropped",
                        count, what, fits);
    return static_cast<unsigned>(fits);
}

// The order of the reads is the file format, so no line can move without shifting what the later
// ones read.
void ReadStep(CAr& ar, CGuideContent& step, int language) {
    step.m_bDisableTarget = ar.GetBool();
    step.m_nBoxDirection = ar.GetByte();
    step.m_bBlockTouch = ar.GetBool();
    step.m_fFingerX = ar.GetFloat();
    step.m_fFingerY = ar.GetFloat();
    step.m_nKind = ar.GetByte();
    step.m_nFrameId = ar.GetWord();
    step.m_nTargetType = ar.GetByte();
    step.m_strKey = ar.GetString();
    // Zero stands for "not given" and becomes 80 percent of the target's width, and below half of
    // its height. An exact 0 can therefore not be asked for in the file.
    if (step.m_fFingerX == 0) step.m_fFingerX = 0.8f;
    if (step.m_fFingerY == 0) step.m_fFingerY = 0.5f;
    const unsigned targets = BoundedCount(ar, ar.GetByte(), kTargetIdBytes, "target ids");
    step.m_vecTargetId.clear();
    for (unsigned n = 0; n < targets; ++n) step.m_vecTargetId.push_back(ar.GetWord());
    for (int slot = 0; slot < kLanguageSlots; ++slot) {
        std::string title = ar.GetString();
        std::string text = ar.GetString();
        // The strings of the other languages are read and dropped to keep the read position in
        // step. A language number outside the twelve slots matches none and leaves title and text
        // empty.
        if (slot != language) continue;
        step.m_strTitle = std::move(title);
        step.m_strText = std::move(text);
    }
}

// Reads one guide in file order, its condition first and then its steps. Values that nothing keeps
// are still read, since the fields are found by position alone.
void ReadGuide(CAr& ar, CGuide& guide, int language) {
    CGuideCondition& c = guide.m_condition;
    guide.SetId(ar.GetWord());
    c.m_nMinLevel = ar.GetWord();
    c.m_nMaxLevel = ar.GetWord();
    c.m_nRealTime = ar.GetByte();
    c.m_bRealTime = c.m_nRealTime != 0;
    c.m_nPriority = ar.GetWord();
    c.m_nContentsOpen = ar.GetWord();
    c.m_nZoneId = ar.GetWord();
    const int category = ar.GetWord();
    const int index = ar.GetByte();
    c.m_questId = QuestId(category, index);
    c.m_nQuestState = ar.GetByte();
    c.m_nItemId = ar.GetWord();
    c.m_nItemKind = ar.GetWord();
    c.m_nItemKind2 = ar.GetWord();
    c.m_nItemCount = ar.GetWord();
    c.m_bNeedWeapon = ar.GetBool();
    ar.GetByte();
    c.m_nOpenFrameId = ar.GetWord();
    c.m_nStopAutoPlay = ar.GetByte();
    // The same value under a second name: GetMoveMode hands this one out, while StartGuideSetting
    // reads the other.
    c.m_byMove = static_cast<unsigned char>(c.m_nStopAutoPlay);
    // Passes over 18 bytes that are not kept. Without it the dim value and everything after it
    // would be read from the wrong place.
    for (int n = 0; n < 9; ++n) ar.GetWord();
    // The file gives a percentage and the overlay wants 0 to 255, so 70 becomes 178. A byte above
    // 100 goes past 255, and ShowStep clamps it.
    c.m_nDimAlpha = ar.GetByte() * 255 / 100;
    for (int slot = 0; slot < kLanguageSlots; ++slot) {
        const int minimum = ar.GetWord();
        const int maximum = ar.GetWord();
        if (slot != language) continue;
        // The language's own range replaces the common one bound by bound, and 0 keeps the common
        // value: a common range of 10 to 30 with a language pair of 15 and 0 gives 15 to 30.
        if (minimum > 0) c.m_nMinLevel = minimum;
        if (maximum > 0) c.m_nMaxLevel = maximum;
    }
    for (int slot = 0; slot < kLanguageSlots; ++slot) {
        std::string notice = ar.GetString();
        if (slot == language) c.m_strNotice = std::move(notice);
    }
    const unsigned steps = BoundedCount(ar, ar.GetByte(), kMinStepBytes, "steps");
    guide.m_vecContent.assign(steps, CGuideContent{});
    for (CGuideContent& step : guide.m_vecContent) {
        // The step's record does not carry the guide's id, so it is filled in here for the log
        // lines that name the guide of a step.
        step.m_nGuideId = guide.GetId();
        ReadStep(ar, step, language);
    }
}

} // namespace

// If the file cannot be read, the guides loaded earlier stay in place. That differs from a file
// whose contents are refused, which leaves the list empty.
bool CGuideManager::Load(const char* path, int race) {
    TableBytes bytes;
    if (!path || !ReadTableFile(path, bytes)) return false;
    return LoadBytes(bytes.begin(), bytes.size, race, path);
}

// The data begins with a byte that counts the sections, then one four-byte offset per section,
// then the sections. Race counts from 1 and picks the section to read. The old guides are dropped
// before the tests, so a failure leaves no guides at all, while a section that ends early still
// returns true.
bool CGuideManager::LoadBytes(const unsigned char* data, size_t size, int race, const char* name) {
    m_vecGuide.clear();
    m_setStepless.clear();
    CConfig* config = CConfig::GetInstance();
    const int language = config ? config->GetLanguage() : 0;
    CAr ar(const_cast<unsigned char*>(data), static_cast<unsigned>(size), 1);
    const unsigned sections = ar.GetByte();
    if (sections > kMaxSections || race < 1 || static_cast<unsigned>(race) > sections) {
        CLogText::LogMobile(plat::core::kInfo, "guide: %s has %u sections, none for race %d; no guides", name, sections,
                            race);
        return false;
    }
    // One count byte and four bytes per offset: with 5 sections the header ends at 21. A smaller
    // offset would make the header itself be read as guides.
    const unsigned headerEnd = 1 + 4 * sections;
    unsigned offset = 0;
    // All offsets are read, not just the wanted one, so the short-read test below also catches a
    // header that is cut off after this race's entry.
    for (unsigned n = 0; n < sections; ++n) {
        const unsigned value = ar.GetUnsigned();
        if (n == static_cast<unsigned>(race - 1)) offset = value;
    }
    if (ar.IsShortRead() || offset < headerEnd || offset >= size) {
        CLogText::LogMobile(plat::core::kInfo, "guide: %s: the section of race %d lies outside the file; no guides",
                            name, race);
        return false;
    }
    ar.SetOffset(offset);
    // The count is a single byte, so a section holds at most 255 guides.
    const unsigned guides = BoundedCount(ar, ar.GetByte(), kMinGuideBytes, "guides");
    m_vecGuide.reserve(guides);
    for (unsigned n = 0; n < guides; ++n) {
        CGuide guide;
        ReadGuide(ar, guide, language);
        if (guide.GetId() >= C96BitArray::kBits)
            CLogText::LogMobile(plat::core::kInfo, "guide: guide %d cannot be marked started or finished",
                                guide.GetId());
        m_vecGuide.push_back(std::move(guide));
    }
    if (ar.IsShortRead()) CLogText::LogMobile(plat::core::kInfo, "guide: %s ends early; the rest reads as zeros", name);
    // This order decides which guide OnUpdate takes when several qualify: the lowest priority
    // number first, and file order among equals, because the sort is stable.
    std::stable_sort(m_vecGuide.begin(), m_vecGuide.end(), [](const CGuide& a, const CGuide& b) {
        return a.m_condition.m_nPriority < b.m_condition.m_nPriority;
    });
    return true;
}

// Puts the manager back to idle without marking or reporting a guide; that is the part of
// CompleteGuide. The state is reset before the overlay goes, so code reached by the removal finds
// no current guide.
void CGuideManager::Complete() {
    m_queue.clear();
    m_bCurrent = false;
    m_nId = -1;
    m_nCurPriority = -1;
    m_nStepCount = 0;
    m_nStatus = 0;
    m_bWaitStart = false;
    m_condition = CGuideCondition{};
    CGuideFrame::SetPending(false);
    // No guide, no overlay.
    CGuideFrame::RemoveGuideControl(nullptr, nullptr);
    // Whatever a guide hid of the main menu and the movement pad shows again.
    if (CWndMainMenu* menu = CWndMainMenu::GetInstance()) menu->setVisible(true);
    if (CUIJoystick* pad = CUIJoystick::GetInstance()) pad->setVisible(true);
}

// Set while a window's scheduled activation is still to come, and cleared when
// ActivateGuideControl gets to it, when a guide completes or on ResetFrame.
bool CGuideFrame::m_bPending = false;
int CGuideFrame::m_nActivations = 0;
int CGuideFrame::m_nActiveFrameId = 0;
// The node and window pointers from here on hold a reference of their own, taken when they are set
// and released when the overlay comes down. A node therefore stays valid even if its window drops
// it in between.
plat::scene::Node* CGuideFrame::m_pDimLayer = nullptr;
plat::scene::Node* CGuideFrame::m_pFrameNode = nullptr;
// The z order m_pFrameNode had before ShowStep raised it; it means something just while that
// pointer is set.
int CGuideFrame::m_nSavedFrameZ = 0;
CFrameLayer* CGuideFrame::m_pGuideWindow = nullptr;
CFrameLayer* CGuideFrame::m_pHelperWindow = nullptr;
CFrameLayer* CGuideFrame::m_pLabel = nullptr;
CFrameLayer* CGuideFrame::m_pBox = nullptr;
std::vector<GUIDECONTROL> CGuideFrame::m_vecGuideControl;
// A copy of the step last shown. The queue may be empty or moved on by the time the overlay is
// removed, and this still tells the window what to undo.
CGuideContent CGuideFrame::m_shownStep;
plat::scene::Node* CGuideFrame::m_pFinger = nullptr;
plat::scene::Node* CGuideFrame::m_pCorner[4] = {nullptr, nullptr, nullptr, nullptr};
plat::scene::Node* CGuideFrame::m_pSquare = nullptr;
plat::scene::Node* CGuideFrame::m_pBlockLayer[2] = {nullptr, nullptr};

bool CGuideFrame::IsActivateGuide() {
    // A box step points with its box: its OK must take the guide on as a label's target does.
    return m_pLabel != nullptr || m_pFinger != nullptr || m_pBox != nullptr;
}

// Lets a window take the guide on: the step it satisfies is popped, the old overlay is removed,
// and the new front step is drawn if it belongs to this window. Force skips the test that the
// window and a pointer are showing, and pops whichever window the step names.
void CGuideFrame::ActivateGuideControl(int frameId, bool force) {
    CGuideManager* guide = CGuideManager::m_pInstance;
    if (!guide || !guide->IsEnabled() || !guide->GetGuideContent()) return;
    // The scheduled activation came: the window base may schedule the next.
    m_bPending = false;
    // Unforced, a window takes the guide on only while it shows and a step's pointer (its label, box or
    // the finger) is up: a window opening with nothing shown leaves its step waiting.
    if (!force && (!FindShownWindow(frameId) || !IsActivateGuide())) return;
    ++m_nActivations;
    m_nActiveFrameId = frameId;
    // A copy: the pop below frees the step.
    const CGuideContent previous = *guide->GetGuideContent();
    const CGuideContent* next = guide->GetNextGuideContent();
    // The front step is done when this window holds it or holds the step after it. With the front
    // step on window 100 and the next on 200, opening window 200 finishes the first. The status
    // test keeps a step from being popped before the guide is running.
    if ((next && next->m_nFrameId == frameId) || previous.m_nFrameId == frameId || force)
        if (guide->GetStatus() == 1) guide->Pop();
    // Fetched again, because the pop moved the queue on or ended the guide; null means that no
    // step is left.
    const CGuideContent* step = guide->GetGuideContent();
    // When the new front step belongs to another window and nothing is forced, the present overlay
    // stays up.
    if (!step || step->m_nFrameId == frameId || force) RemoveGuideControl(step, &previous);
    if (!step || step->m_nFrameId != frameId) return;
    // A step naming a character waits while another one is selected.
    if (!step->m_strKey.empty())
        if (const auto* selected = dynamic_cast<const CMover2D*>(CZone2D::GetSelectObj());
            selected && selected->GetCharacterKey() != step->m_strKey)
            return;
    if (CFrameLayer* window = FindShownWindow(frameId)) ShowStep(window, step);
}

namespace {

// The control's z order and, when it sits in a menu, the menu's, as the window base restores them.
GUIDECONTROL Raised(plat::scene::Node* node) {
    GUIDECONTROL entry;
    entry.pNode = node;
    // The orders have to be noted before the node is raised, since the entry is what the removal
    // restores from.
    entry.nZOrder = node->getLocalZOrder();
    if (plat::scene::Node* parent = node->getParent(); parent && dynamic_cast<plat::scene::Menu*>(parent))
        entry.nMenuZOrder = parent->getLocalZOrder();
    return entry;
}

} // namespace

// Draws one step on its window. A real-time guide raises the target and puts a finger on it. A
// forced one also raises the window's guide node, dims what lies behind, may block touches, raises
// the targets above that and adds the box. The function works on its own copy, as step can dangle
// once the guide is cancelled.
void CGuideFrame::ShowStep(CFrameLayer* window, const CGuideContent* step) {
    CGuideManager* guide = CGuideManager::m_pInstance;
    // A copy: a cancel below ends the guide whose step this is.
    const CGuideContent shown = *step;
    m_shownStep = shown;
    // False sets the window up for the step; RemoveGuideControl calls the same method with true to
    // undo it.
    window->InitGuideFrame(&shown, false);
    if (guide->IsRealTime()) {
        // A real-time step without target ids has nothing to point at, so the guide ends instead
        // of staying current with nothing shown.
        if (shown.GetTargetIdBeginIter() == shown.m_vecTargetId.end()) {
            guide->CancelGuide();
            return;
        }
        if (plat::scene::Node* node = window->FindGuideBoxParent(&shown)) {
            GUIDECONTROL entry = Raised(node);
            // Just the z order is touched on this path, so the removal must not run the window's
            // priority calls or the control's guide reset for this node.
            entry.bRestoreZOnly = true;
            node->retain();
            if (plat::scene::Node* parent = node->getParent()) parent->reorderChild(node, kRaisedZ);
            m_vecGuideControl.push_back(entry);
            const plat::core::Size size = node->getContentSize();
            // The finger sits at a share of the target's size: 0.8 and 0.5 on a target of 200 by
            // 60 put it at 160, 30.
            AddGuideFingerSprite(node, size.width * shown.m_fFingerX, size.height * shown.m_fFingerY);
        }
    } else {
        for (auto id = shown.GetTargetIdBeginIter(); id != shown.m_vecTargetId.end(); ++id)
            if (auto* control = dynamic_cast<CBaseControl*>(window->FindGuideFrontNode(&shown, *id)))
                control->InitGuideControl(&shown, false);
        plat::scene::Node* frame = window->GetGuideFrameNode(&shown);
        if (!frame) frame = window;
        m_pFrameNode = frame;
        // Retained so that the z order can still be put back, and the pointer released, if the
        // window goes away while the step is up.
        m_pFrameNode->retain();
        m_nSavedFrameZ = frame->getLocalZOrder();
        if (plat::scene::Node* parent = frame->getParent()) parent->reorderChild(frame, kFrameZ);
        const CGuideCondition* condition = guide->GetCurrentCondition();
        // Clamped before the cast to uint8_t below: a file value of 255 percent gives 650, which
        // would wrap to 138.
        const int alpha = condition ? std::clamp(condition->m_nDimAlpha, 0, 255) : 0;
        const float width = static_cast<float>(g_uiResolution.GetWidth());
        const float height = static_cast<float>(g_uiResolution.GetHeight());
        // The layer is 20 screens wide and high and starts 5 screens left of and below the frame's
        // origin. It so reaches 5 screens one way and 15 the other, and covers the display
        // wherever the frame stands on it.
        auto* dim = plat::scene::LayerColor::create(plat::core::Color4B(0, 0, 0, static_cast<uint8_t>(alpha)),
                                                    20 * width, 20 * height);
        dim->setAnchorPoint(plat::core::Vec2(0, 0));
        dim->setPosition(plat::core::Vec2(-5 * width, -5 * height));
        frame->addChild(dim, kDimZ);
        dim->retain();
        m_pDimLayer = dim;
        // A step that blocks touches lays two layers over the window that take every touch the raised
        // targets do not.
        if (shown.m_bBlockTouch)
            for (plat::scene::Node*& block : m_pBlockLayer) {
                // A slot that is still filled keeps its layer, so no second one is added and the
                // held reference is not lost.
                if (block) continue;
                if (CMenuEx* layer = CFactoryControl::MakeBlockTouchLayer(plat::core::Size(20 * width, 20 * height),
                                                                          window, kBlockTouchTag)) {
                    layer->setAnchorPoint(plat::core::Vec2(0, 0));
                    layer->setPosition(plat::core::Vec2(-5 * width, -5 * height));
                    frame->addChild(layer, kBlockZ);
                    layer->retain();
                    block = layer;
                }
            }
        for (auto id = shown.GetTargetIdBeginIter(); id != shown.m_vecTargetId.end(); ++id) {
            plat::scene::Node* node = window->FindGuideFrontNode(&shown, *id);
            if (!node) continue;
            GUIDECONTROL entry = Raised(node);
            if (auto* control = dynamic_cast<CBaseControl*>(node)) {
                window->SetGuideControlPriority_Old(&shown, control, true);
                // The first target of a step that disables it stays still until the step ends.
                if (shown.m_bDisableTarget && m_vecGuideControl.empty()) {
                    entry.bRestoreEnabled = true;
                    // Read before the control is disabled, so a target that was disabled already
                    // is not enabled when the step ends.
                    entry.bEnabled = control->IsEnabled();
                    control->SetEnabled(false);
                }
            }
            node->retain();
            // The entry goes in by pointer and is stored afterwards, so whatever the window writes
            // into it is kept for the removal.
            window->SetGuideControlPriority(&shown, &entry, true);
            m_vecGuideControl.push_back(entry);
        }
        // Without a target the screen would stay dimmed with nothing to press. The cancel also
        // takes down the dim and touch layers made above.
        if (m_vecGuideControl.empty()) {
            CLogText::LogMobile(plat::core::kInfo,
                                "guide: no target of guide %d's step is on window %d; the guide ends", shown.m_nGuideId,
                                shown.m_nFrameId);
            guide->CancelGuide();
            return;
        }
        MakeGuideBox(window, &shown);
    }
    // From here on the removal gives the targets back through this window. While the pointer is
    // null it restores the recorded z orders itself.
    m_pGuideWindow = window;
    m_pGuideWindow->retain();
}

namespace {

// The corner marks by index: their image, where they sit as a share of the target's size, their anchor.
struct CornerMark {
    const char* file = nullptr;
    plat::core::Vec2 at;
    plat::core::Vec2 anchor;
};
// With y pointing up, the marks run top left, bottom left, bottom right, top right. The anchors
// lie a fifth inside each image, so a mark reaches that far outside the target's corner.
const CornerMark kCorners[4] = {
    {"guide/guide_corner00.png", {0, 1}, {0.2f, 0.8f}},
    {"guide/guide_corner01.png", {0, 0}, {0.2f, 0.2f}},
    {"guide/guide_corner02.png", {1, 0}, {0.8f, 0.2f}},
    {"guide/guide_corner03.png", {1, 1}, {0.8f, 0.8f}},
};

// A target inside a scrolled control moves with its scrolling and is clipped by it: its frame is drawn
// on the window instead.
bool InScrolledControl(plat::scene::Node* node) {
    // Tests the node itself and not its parents, so the caller has to pass the step's front node
    // and not the inner target that the box frames.
    return dynamic_cast<plat::scene::ScrollView*>(node) || dynamic_cast<CScrollControl*>(node) ||
           dynamic_cast<CListControl*>(node) || dynamic_cast<CScrollMenu*>(node);
}

// Undoes an addChild and a retain: the removal gives back the parent's reference and release the
// one held here. The pointer is nulled, so a second call does nothing.
void Drop(plat::scene::Node*& node) {
    if (!node) return;
    node->removeFromParent();
    node->release();
    node = nullptr;
}

} // namespace

// Draws what points at the step's first target: a label, box or finger by kind, then corner marks,
// a square effect and the skip window. The marks are children of the target and move with it. For
// a target in a scrolled control they hang on the window instead, at a place worked out once,
// here.
void CGuideFrame::MakeGuideBox(CFrameLayer* window, const CGuideContent* step) {
    if (!window || !step || step->GetTargetIdBeginIter() == step->m_vecTargetId.end()) return;
    plat::scene::Node* target = window->FindGuideBoxParent(step);
    if (!target) return;
    const plat::core::Size size = target->getContentSize();
    plat::scene::Node* holder = target;
    plat::core::Vec2 origin(0, 0);
    int z = 0;
    if (step->m_nKind == CGuideContent::KIND_FINGER) {
        AddGuideFingerSprite(target, size.width * 0.8f, size.height * 0.5f);
    } else {
        // A target in a scrolled control is clipped and moved by it: what frames and names it goes on the
        // window, where the target shows.
        const bool relative = InScrolledControl(window->FindGuideFrontNode(step, step->GetTargetIdBeginId()));
        if (relative) {
            holder = window;
            // The target's origin as seen from the window: a target at 300, 200 on the screen in a
            // window at 100, 50 gives 200, 150.
            origin = target->convertToWorldSpace(plat::core::Vec2(0, 0)) -
                     window->convertToWorldSpace(plat::core::Vec2(0, 0));
            z = kScrolledFrameZ;
        }
        plat::scene::Node* parent = relative ? static_cast<plat::scene::Node*>(window) : target;
        if (step->m_nKind == CGuideContent::KIND_LABEL) {
            if (CWndGuideLabel* label =
                    CWndGuideLabel::OpenWindow(step->m_strText, step->m_nBoxDirection, relative, parent, target)) {
                label->retain();
                m_pLabel = label;
            }
        } else if (step->m_nKind == CGuideContent::KIND_BOX) {
            if (CWndGuideBox* box = CWndGuideBox::OpenWindow(step->m_strText, step->m_nBoxDirection, step->m_nKind,
                                                             relative, parent, target)) {
                // Its OK is the window's request to take the guide on; the window outlives the box.
                box->AddEventListener("confirm", [window](CEvent* event) { window->OnGuideConfirm(event); });
                box->retain();
                m_pBox = box;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        // A mark left from an earlier step is dropped first; overwriting the pointer would lose
        // its reference and leave it on the screen.
        Drop(m_pCorner[i]);
        const CornerMark& mark = kCorners[i];
        const plat::core::Vec2 at = origin + plat::core::Vec2(size.width * mark.at.x, size.height * mark.at.y);
        if (plat::scene::Sprite* corner =
                CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, mark.file), at, mark.anchor)) {
            holder->addChild(corner, z);
            corner->retain();
            m_pCorner[i] = corner;
        }
    }
    Drop(m_pSquare);
    if (CStudioNode* square = CStudioNode::Create(MakePathWithDir(PrefixPath::gui, "csb/it_guide_square_effect.csb"))) {
        square->setPosition(origin + plat::core::Vec2(size.width / 2, size.height / 2));
        // The scale takes the effect as 100 units wide and high, so a target of 200 by 60 gives 2
        // and 0.6.
        square->setScale(size.width / 100, size.height / 100);
        holder->addChild(square, z);
        square->Play(true, 0);
        square->retain();
        m_pSquare = square;
    }
    // No reference is kept to this window; RemoveOverlay deletes it by its class name.
    if (CFrameLayer* skip = OPEN_UIFRAME("CWndGuideSkip", 0, false, false))
        if (plat::scene::Node* parent = skip->getParent()) parent->reorderChild(skip, kSkipZ);
}

// There is one finger at a time: the old one goes first, even when no parent is given and null
// comes back. The position is in the parent's coordinates.
plat::scene::Node* CGuideFrame::AddGuideFingerSprite(plat::scene::Node* parent, float x, float y) {
    RemoveGuideFingerSprite();
    if (!parent) return nullptr;
    plat::scene::Sprite* finger = CFactoryControl::MakeAnimateSprite(
        MakePathWithDir(PrefixPath::gui, "anisprite/ui_questcomplete_finger.bin"), 0.2f, true, false);
    if (!finger) return nullptr;
    finger->setPosition(x, y);
    parent->addChild(finger, kFingerZ);
    finger->retain();
    m_pFinger = finger;
    return finger;
}

void CGuideFrame::RemoveGuideFingerSprite() {
    Drop(m_pFinger);
}

// Used when no guide window is held to give the target back. The menu's order is restored just
// when the parent is a menu, which is also the one case in which Raised records it.
void CGuideFrame::RestoreZOrders(const GUIDECONTROL& entry) {
    plat::scene::Node* node = entry.pNode;
    if (plat::scene::Node* menu = node->getParent(); menu && dynamic_cast<plat::scene::Menu*>(menu))
        if (plat::scene::Node* holder = menu->getParent()) holder->reorderChild(menu, entry.nMenuZOrder);
    if (plat::scene::Node* parent = node->getParent()) parent->reorderChild(node, entry.nZOrder);
}

// Takes down whatever part of the overlay is up; each pointer is tested, so it may run with
// nothing shown. The targets are given back before the guide window is released, since that goes
// through the window.
void CGuideFrame::RemoveOverlay(const CGuideContent* given) {
    // A guide that ends without naming its step (cleared, reset) gives the window back the step shown.
    const CGuideContent shown = m_shownStep;
    const CGuideContent* previous = given ? given : &shown;
    CloseHelper();
    if (m_pBox) {
        CFrameLayer* box = m_pBox;
        // Cleared before the box leaves the scene, so that code run by its removal does not find
        // it here again.
        m_pBox = nullptr;
        box->removeFromParent();
        box->release();
    }
    RemoveGuideFingerSprite();
    for (plat::scene::Node*& corner : m_pCorner) Drop(corner);
    Drop(m_pSquare);
    if (m_pLabel) {
        m_pLabel->removeFromParent();
        m_pLabel->release();
        m_pLabel = nullptr;
    }
    if (m_pFrameNode) {
        if (plat::scene::Node* parent = m_pFrameNode->getParent()) parent->reorderChild(m_pFrameNode, m_nSavedFrameZ);
        m_pFrameNode->release();
        m_pFrameNode = nullptr;
    }
    if (m_pDimLayer) {
        m_pDimLayer->removeFromParent();
        m_pDimLayer->release();
        m_pDimLayer = nullptr;
    }
    for (plat::scene::Node*& block : m_pBlockLayer) Drop(block);
    for (GUIDECONTROL& entry : m_vecGuideControl) {
        plat::scene::Node* node = entry.pNode;
        if (entry.bRestoreZOnly) {
            if (plat::scene::Node* parent = node->getParent()) parent->reorderChild(node, entry.nZOrder);
        } else if (!m_pGuideWindow) {
            RestoreZOrders(entry);
        } else {
            // The window gives back what it raised, its own raises too (the quest tracker's list).
            m_pGuideWindow->SetGuideControlPriority(previous, &entry, false);
            m_pGuideWindow->SetGuideControlPriority_Old(previous, node, false);
        }
        if (auto* control = dynamic_cast<CBaseControl*>(node); control && !entry.bRestoreZOnly) {
            control->InitGuideControl(previous, true);
            // Comes after InitGuideControl, so the saved enabled state is the last word on the
            // control.
            if (entry.bRestoreEnabled) control->SetEnabled(entry.bEnabled);
        }
        // Gives back the reference taken in ShowStep, which may free the node, so nothing may
        // touch it after this line.
        node->release();
    }
    m_vecGuideControl.clear();
    if (m_pGuideWindow) {
        m_pGuideWindow->release();
        m_pGuideWindow = nullptr;
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndGuideSkip");
    }
}

// The first parameter is not used. The window is told of the step's end before the overlay goes,
// because RemoveOverlay releases the window and forgets it.
void CGuideFrame::RemoveGuideControl(const CGuideContent*, const CGuideContent* previous) {
    if (m_pGuideWindow && previous) m_pGuideWindow->InitGuideFrame(previous, true);
    RemoveOverlay(previous);
}

// Besides the overlay this clears the pending flag and the activation counters, which
// RemoveOverlay leaves alone.
void CGuideFrame::ResetFrame() {
    RemoveOverlay(nullptr);
    m_bPending = false;
    m_nActivations = 0;
    m_nActiveFrameId = 0;
}

// Chooses where a box goes beside a target and returns its offset from the target's position; p
// and t are the target's position and size, b the box's size and ui the screen's. Directions 1 to
// 4 lie upper left, upper right, lower left and lower right, 5 and 6 to the left and right, 7
// above and 8 below. Direction 0 asks for a choice, and another value in range is taken as given.
GuideBoxPlacement CGuideFrame::GetGuideBoxPosAndArrow(plat::core::Vec2 p, plat::core::Size t, plat::core::Size b,
                                                      plat::core::Size ui, int direction) {
    GuideBoxPlacement placed;
    if (direction == 0) {
        // The centre decides which half of the screen the target is in, and the box goes towards
        // the other, roomier half: right of a target on the left, above one that is low.
        const float gx = p.x + t.width / 2;
        const float gy = p.y + t.height / 2;
        const bool left = gx < ui.width / 2;
        const bool below = gy < ui.height / 2; // y points up: below is the smaller y
        const bool noRoomAbove = below && p.y + t.height + b.height > ui.height;
        const bool noRoomBelow = !below && p.y - b.height < 0;
        // No room to the side puts the box straight above or below (7, 8), and no room above or
        // below puts it level with the target (5, 6). The sideways test comes first, so it wins
        // when both fail.
        direction = -1;
        if (left) {
            if (p.x + t.width + b.width > ui.width)
                direction = below ? 7 : 8;
            else if (noRoomAbove || noRoomBelow)
                direction = 6;
        } else {
            if (p.x - b.width < 0)
                direction = below ? 7 : 8;
            else if (noRoomAbove || noRoomBelow)
                direction = 5;
        }
        // A target of 100 by 50 at 200, 100 on a screen of 1280 by 720 has its centre at 250, 125,
        // so left and low. A box of 300 by 200 fits both ways, which gives direction 2 and the
        // offset 140, 90.
        if (direction == -1) direction = left ? (below ? 2 : 4) : (below ? 1 : 3);
    }
    placed.nDirection = direction;
    const float tw = t.width, th = t.height, bw = b.width, bh = b.height;
    switch (direction) {
    case 1: placed.offset = plat::core::Vec2(-40 - bw, th + 40); break;
    case 2: placed.offset = plat::core::Vec2(tw + 40, th + 40); break;
    case 3: placed.offset = plat::core::Vec2(-40 - bw, -56); break;
    case 4: placed.offset = plat::core::Vec2(tw + 40, -56); break;
    case 5: placed.offset = plat::core::Vec2(-64 - bw, th / 2 - bh / 2); break;
    case 6: placed.offset = plat::core::Vec2(64 + tw, th / 2 - bh / 2); break;
    case 7: placed.offset = plat::core::Vec2(-bw / 2, 64 + th); break;
    case 8: placed.offset = plat::core::Vec2(-bw / 2, -64 - bh); break;
    default: placed.nDirection = -1; break; // beyond the eight arrows: nothing placed
    }
    return placed;
}

// Opens a helper window by class name in place of the one before and keeps a reference to it. The
// step is passed on just to classes derived from CWndGuideHelper. If the class does not open, the
// failure is logged and null returned, with the old helper already closed.
CFrameLayer* CGuideFrame::OpenHelper(const char* className, const CGuideContent* step) {
    CloseHelper();
    CFrameLayer* window = OPEN_UIFRAME(className, 0, false, true);
    if (!window) {
        CLogText::LogMobile(plat::core::kInfo, "guide: %s could not be opened for a step of guide %d", className,
                            step ? step->m_nGuideId : -1);
        return nullptr;
    }
    if (auto* helper = dynamic_cast<CWndGuideHelper*>(window)) helper->SetGuideContent(step);
    window->retain();
    m_pHelperWindow = window;
    return window;
}

void CGuideFrame::CloseHelper() {
    if (!m_pHelperWindow) return;
    CFrameLayer* helper = m_pHelperWindow;
    m_pHelperWindow = nullptr;
    // A helper that has already left the scene is just released; Delete is for one that is still
    // attached.
    if (helper->getParent()) helper->Delete();
    helper->release();
}

void CGuideFrame::MakeGuideHelper(const CGuideContent* step) {
    OpenHelper("CWndGuideHelper", step);
}

// Shows the step as a line of dialogue. The window is stored as the helper window, so CloseHelper
// and the next helper take it down like the others.
void CGuideFrame::MakeGuideHelperNPC(const CGuideContent* step) {
    CloseHelper();
    CRootLayer* root = CRootLayer::PeekInstance();
    auto* dialog =
        root ? dynamic_cast<CWndGuideDialog*>(root->OpenUIFrame("CWndGuideDialog", 2, false, true)) : nullptr;
    if (!dialog || !step) {
        CLogText::LogMobile(plat::core::kInfo, "guide: the dialogue could not be opened for a step of guide %d",
                            step ? step->m_nGuideId : -1);
        return;
    }
    QuestDialogue line;
    line.strName = step->m_strTitle;
    // The meaning of m_strKey depends on the step: a portrait here, an image in MakeGuideImage, a
    // character's key in MakeGuideZoneTarget and ActivateGuideControl.
    line.strPortrait = step->m_strKey;
    line.strText = step->m_strText;
    dialog->SetDialog(line);
    if (plat::scene::Node* parent = dialog->getParent()) parent->reorderChild(dialog, kHelperDialogZ);
    dialog->retain();
    m_pHelperWindow = dialog;
}

void CGuideFrame::MakeGuideNotice(const CGuideContent* step) {
    OpenHelper("CWndGuideNotice", step);
}

void CGuideFrame::MakeGuideOpenContents(const CGuideContent* step) {
    OpenHelper("CWndGuideOpenContents", step);
}

void CGuideFrame::MakeGuideImage(const CGuideContent* step) {
    // The window stays open when the image does not load; the failure is just logged.
    if (auto* image = dynamic_cast<CWndGuideImage*>(OpenHelper("CWndGuideImage", step)); image && step)
        if (!image->SetImage(step->m_strKey))
            CLogText::LogMobile(plat::core::kInfo, "guide: the image \"%s\" of guide %d does not load",
                                step->m_strKey.c_str(), step->m_nGuideId);
}

// Opens the game window registered for the step's frame id. Unlike the helpers it is not stored or
// retained, so removing the overlay does not close it.
CFrameLayer* CGuideFrame::MakeGuideOpenFrame(const CGuideContent* step) {
    const std::string name = step ? CFrameLayerFinder::FindClass(step->m_nFrameId) : std::string();
    if (name.empty()) {
        CLogText::LogMobile(plat::core::kInfo, "guide: no window is registered under frame id %d to open",
                            step ? step->m_nFrameId : 0);
        return nullptr;
    }
    return OPEN_UIFRAME(name, 0, false, true);
}

CFrameLayer* CGuideFrame::GuideCancelConfirm() {
    CWndAlertCancelGuide* box = CWndAlertCancelGuide::OpenWindow(
        LocalText("해당 가이드를 종료 시 해당 가이드는 다시 진행할 수 없습니다. 종료하시겠습니까?"), 2,
        [](CEvent* event) {
            if (!event || event->GetEventValue() != CWndAlert::ANSWER_OK) return;
            // Looked up when the answer comes, as the guide may have ended while the question was
            // open. CancelGuide then finds an empty queue and does nothing.
            if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CancelGuide();
        });
    if (!box) return nullptr;
    box->setName("cancelGuide"); // the back key looks for it
    if (plat::scene::Node* parent = box->getParent()) parent->reorderChild(box, kSkipConfirmZ);
    return box;
}

// Opens the box of a zone step. Kinds other than the two box kinds return at once, so a finger
// step keeps just its finger.
void CGuideFrame::OpenZoneBox(const CGuideContent* step, plat::scene::Node* parent, plat::scene::Node* at,
                              bool relative) {
    if (step->m_nKind != CGuideContent::KIND_BOX && step->m_nKind != CGuideContent::KIND_ZONE_BOX) return;
    if (CWndGuideBox* box = CWndGuideBox::OpenWindow(step->m_strText, 0, step->m_nKind, relative, parent, at)) {
        // No window holds the step: the box's OK takes the guide on itself.
        box->AddEventListener("confirm", [](CEvent*) { AdvanceGuideFromWindow(); });
        box->retain();
        m_pBox = box;
    }
}

// Shows a step that points into the zone: type 7 at a character, otherwise the centre of the
// screen. No guide window is set, so the removal deals just with the finger and the box.
void CGuideFrame::MakeGuideZoneTarget(const CGuideContent* step) {
    if (!step) return;
    if (step->m_nTargetType == 7) {
        // The first mover or player of the zone with the step's character key: the box beside it, or the
        // finger on it for a finger step.
        CWorld* world = CWorld::m_pInstance;
        CObjArray found;
        CObjSearcher::CollectObj(world ? world->GetActZone() : nullptr, found, [step](CObj2D* obj) {
            auto* mover = dynamic_cast<CMover2D*>(obj);
            return mover && (obj->GetClassType() == 5 || obj->GetClassType() == 6) &&
                   mover->GetCharacterKey() == step->m_strKey;
        });
        if (found.GetCount() == 0) {
            CLogText::LogMobile(plat::core::kInfo, "guide: no character \"%s\" in the zone for guide %d",
                                step->m_strKey.c_str(), step->m_nGuideId);
            return;
        }
        CObj2D* character = found.GetAt(0);
        if (step->m_nKind == CGuideContent::KIND_FINGER)
            AddGuideFingerSprite(character, 0, 0);
        else if (CUILayer* ui = CUILayer::GetInstance())
            // On the UI layer, placed by where the character stands on the screen.
            OpenZoneBox(step, ui, character, true);
        return;
    }
    // The screen's centre: the finger 90 below it on the UI layer, the step's box beside the finger.
    CUILayer* ui = CUILayer::GetInstance();
    if (!ui) return;
    // With y pointing up, taking 90 off moves the point down: a centre of 640, 360 gives 640, 270.
    // That happens in screen coordinates, before the conversion to the layer's own.
    const plat::core::Vec2 centre = ui->convertToNodeSpace(g_uiResolution.GetCenter() - plat::core::Vec2(0, 90));
    if (plat::scene::Node* finger = AddGuideFingerSprite(ui, centre.x, centre.y))
        OpenZoneBox(step, finger, finger, false);
}

namespace {

// The guide as the floors below it see it. A query finds no guide until one is made; the game
// connection's side makes the guide on first use, as its handlers always did.
struct CGuideServiceLink final : IGuideService {
    static CGuideManager* Peek() { return CGuideManager::m_pInstance; }

    bool IsEnabled() const override { return Peek() && Peek()->IsEnabled(); }
    bool IsRunning() const override { return Peek() && Peek()->IsRunning(); }
    int GetStepCount() const override { return Peek() ? Peek()->GetStepCount() : 0; }
    const CGuideContent* FrontContent() const override { return Peek() ? Peek()->FrontContent() : nullptr; }
    const CGuideContent* GetNextGuideContent() const override {
        return Peek() ? Peek()->GetNextGuideContent() : nullptr;
    }
    bool IsNextNewFrame() const override { return Peek() && Peek()->IsNextNewFrame(); }
    void Pop() override {
        if (Peek()) Peek()->Pop();
    }
    void CancelGuide() override {
        if (Peek()) Peek()->CancelGuide();
    }
    // The manager hands out a condition just for a current guide, so a null condition means that
    // there is none.
    bool IsCurrent() const override { return Peek() && Peek()->GetCurrentCondition(); }
    bool IsRealTime() const override { return Peek() && Peek()->IsRealTime(); }
    int GetId() const override { return Peek() ? Peek()->GetId() : -1; }
    // The value is what ReadGuide copied from the guide's stop-auto-play byte; 0 also stands for
    // no current guide.
    int GetMoveMode() const override {
        const CGuideCondition* condition = Peek() ? Peek()->GetCurrentCondition() : nullptr;
        return condition ? condition->m_byMove : 0;
    }
    void Clear() override {
        if (Peek()) Peek()->Clear();
    }
    bool Load(const char* path, int race) override {
        CGuideManager* guide = CGuideManager::GetInstance();
        return guide && guide->Load(path, race);
    }
    void SetWaitStart(bool on) override {
        if (CGuideManager* guide = CGuideManager::GetInstance()) guide->SetWaitStart(on);
    }
    bool IsWaitStart() const override {
        CGuideManager* guide = CGuideManager::GetInstance();
        return guide && guide->IsWaitStart();
    }
    void StartGuideSetting() override {
        if (CGuideManager* guide = CGuideManager::GetInstance()) guide->StartGuideSetting();
    }
    bool IsAutomoveCancelConditionWithQuest(int category, int index) const override {
        CGuideManager* guide = CGuideManager::GetInstance();
        return guide && guide->IsAutomoveCancelConditionWithQuest(category, index);
    }
    void OnUpdate() override {
        // OnUpdate does not read its argument, so 0 serves.
        if (CGuideManager* guide = CGuideManager::GetInstance()) guide->OnUpdate(0);
    }
    void SetStartToFinish() override {
        if (CGuideManager* guide = CGuideManager::GetInstance()) guide->SetStartToFinish();
    }
    void CancelForcedGuide() override {
        if (Peek()) Peek()->CancelForcedGuide();
    }
    bool IsGuideTargetTypeZone() const override { return Peek() && Peek()->IsGuideTargetTypeZone(); }
    // The overlay is static and needs no manager object to be called; ActivateGuideControl checks
    // for one itself.
    void ActivateGuideControl(int frameId, bool flag) override { CGuideFrame::ActivateGuideControl(frameId, flag); }
    void RemoveGuideControl(const CGuideContent* step, const CGuideContent* previous) override {
        CGuideFrame::RemoveGuideControl(step, previous);
    }
    void ShowGuideHelper(const CGuideContent* step) override {
        if (step) ShowGuideHelperOf(step);
    }
    void ResetFrame() override { CGuideFrame::ResetFrame(); }
    void OnOpenFrameLayer(CFrameLayer* window) override {
        if (Peek()) Peek()->OnOpenFrameLayer(window);
    }
    bool IsPending() const override { return CGuideFrame::IsPending(); }
    void SetPending(bool pending) override { CGuideFrame::SetPending(pending); }
    bool IsFingerShown() const override { return CGuideFrame::GetGuideFingerSprite() != nullptr; }
};

} // namespace

// ---- Installed by the floor list.
void InstallGuideManager() {
    // Registered when its floor is installed, so that windows built without the start-up see the guide too.
    {
        // Static, so the pointer handed over stays valid after this function returns, and a
        // repeated install hands over the same object.
        static CGuideServiceLink link;
        SetGuideService(&link);
    }
}
