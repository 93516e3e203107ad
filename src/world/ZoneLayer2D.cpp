/*
 * Keeps the zone's scene tree and drives the active zone's frame. init builds a fixed set of
 * layers under one root and hands CZone2D the hooks through which objects enter and leave the
 * tree; the destructor withdraws them. OnUpdate moves the zone, lets the view follow the user,
 * sorts the objects for drawing and then runs the HUD and effect steps, with slower jobs spread
 * over three updates. The object node caches a sort entry for each child, which NoteKey refreshes
 * and SortOrder puts in order. The remaining methods rebuild the tree, weather and fades when the
 * zone or its phasing state changes.
 */
#include "world/ZoneLayer2D.h"

#include <algorithm>

#include "core/AppTimer.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "net/ChatService.h"
#include "platform/scene/actions.h"
#include "platform/scene/grid.h"
#include "platform/scene/layer.h"
#include "render/AniSpritePack.h"
#include "render/DistortionLayer.h"
#include "render/EarthQuake.h"
#include "shell/ClientOption.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SceneHooks.h"
#include "shell/SystemNotice.h"
#include "ui/MenuEx.h"
#include "world/AutoPlay.h"
#include "world/Ctrl2D.h"
#include "world/HudEvents.h"
#include "world/LoadManager.h"
#include "world/Mover2D.h"
#include "world/OverlapPhasingZone.h"
#include "world/PlayerBot.h"
#include "world/StaticNode.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneCamera.h"

// The slots not listed here are default-made and empty, which is also what DefaultDelayTarget
// gives for them.
CZoneLayer2D::DelayTarget CZoneLayer2D::s_delayTargets[kDelaySlots] = {CZoneLayer2D::DefaultDelayTarget(0)};

namespace {

// cleanup has to unschedule with the same key that init schedules with.
constexpr const char* kUpdateKey = "CZoneLayer2D::OnUpdate";
// Slot 0, the auto-play driver's, has no period of its own: it runs on the first of every three updates.
constexpr float kDelayPeriods[CZoneLayer2D::kDelaySlots] = {0.0f, 0.09f, 0.1f, 0.09f, 0.5f, 1.0f};

plat::scene::Node* MakeLayer(const char* name) {
    plat::scene::Node* layer = plat::scene::Layer::create();
    if (layer) layer->setName(name);
    return layer;
}

CAniSpritePack* MakeFocus(const char* file) {
    const std::string path = MakePathWithDir(PrefixPath::gui, file);
    CAniSpritePack* focus = path.empty() ? nullptr : CAniSpritePack::CreateWithFileName(path, 0.2f, true, false, false);
    if (!focus) return nullptr;
    // The extra reference keeps the sprite alive while CreateZoneObjects takes it from one parent
    // to another; the destructor gives it back.
    focus->retain();
    focus->setVisible(false);
    return focus;
}

// The trace the field keeps of why it did not act: a line of the chat manager's trace list.
void Trace(const char* text) {
    CLogText::LogMobile(plat::core::kError, "%s", text);
    GetChatService().AddBuffer(text);
}

} // namespace

bool CZoneLayer2D::init() {
    if (!plat::scene::Layer::init()) return false;
    for (int slot = 0; slot < kDelaySlots; ++slot) m_delay[slot].fPeriod = kDelayPeriods[slot];
    // Paired with FreeMoverSpritePack in the destructor.
    CMover2D::LoadMoverSpritePack();
    // A rate of 0 or less would make the whole field vanish, so 1 takes its place.
    setScale(static_cast<float>(g_zoneResolution.GetScaleRate() > 0 ? g_zoneResolution.GetScaleRate() : 1.0));
    setPosition(static_cast<float>(g_zoneResolution.GetPosWidth()),
                static_cast<float>(g_zoneResolution.GetPosHeight()));
    // With the anchor in the corner, scaling leaves the layer's origin where it is; the camera's
    // position sums count on that.
    setAnchorPoint(plat::core::Vec2(0, 0));
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    // The field hears whole sets of fingers, after every window's touch menus had their turn.
    setTouchMode(plat::scene::Layer::TouchMode::ALL_AT_ONCE);
    setTouchEnabled(true);

    // The hooks look the layer up on each call and do not capture `this`, so a call made without a
    // layer does nothing.
    CZone2D::SetFuncAddoneObject([](plat::scene::Node* node) {
        if (CZoneLayer2D* layer = GetInstance()) layer->AddZoneObject(node);
    });
    CZone2D::SetFuncRemoveZoneObject([](plat::scene::Node* node) {
        if (CZoneLayer2D* layer = GetInstance()) layer->RemoveZoneObject(node);
    });
    CZone2D::SetFuncRemoveZoneObjects([](const std::vector<plat::scene::Node*>& nodes) {
        if (CZoneLayer2D* layer = GetInstance()) layer->RemoveZoneObjects(nodes);
    });
    CZone2D::SetFuncRemoveAllZoneObjects([] {
        if (CZoneLayer2D* layer = GetInstance()) layer->RemoveAllZoneObjects();
    });

    m_pRootNode = MakeLayer("ZoneRoot");
    m_pBkgrNode = MakeLayer("ZoneBkgr");
    m_pObjLayer = MakeLayer("ZoneObjLayer");
    m_pBalloonLayer = MakeLayer("ZoneBalloon");
    m_pEffectLayer = MakeLayer("ZoneEffect");
    m_pPhasingNode = MakeLayer("ZonePhasing");
    m_pGridNode = plat::scene::NodeGrid::create();
    m_pObjNode = CZoneObjectNode::create();
    // The checks stand before the first use: the lines below call into these nodes without testing
    // them again.
    if (!m_pRootNode || !m_pGridNode || !m_pBkgrNode || !m_pObjLayer || !m_pObjNode || !m_pPhasingNode ||
        !m_pBalloonLayer || !m_pEffectLayer)
        return false;
    m_pGridNode->setName("ZoneGrid");
    m_pObjNode->setName("ZoneObj");
    // From back to front the root holds the background at -2, objects and phasing layers at 2, the
    // environment at 3, balloons at 4 and effects at 5. The global z values repeat these numbers,
    // so both orders agree.
    m_pRootNode->addChild(m_pGridNode, -2);
    m_pRootNode->addChild(m_pObjLayer, 2);
    m_pRootNode->addChild(m_pPhasingNode, 2);
    m_pRootNode->addChild(m_pBalloonLayer, 4);
    m_pRootNode->addChild(m_pEffectLayer, 5);
    m_pGridNode->setGlobalZOrder(-2.0f);
    m_pObjLayer->setGlobalZOrder(2.0f);
    m_pPhasingNode->setGlobalZOrder(2.0f);
    m_pBalloonLayer->setGlobalZOrder(4.0f);
    m_pEffectLayer->setGlobalZOrder(5.0f);
    // Only the background hangs under the grid node, so a grid effect bends the ground and leaves
    // the objects alone.
    m_pGridNode->addChild(m_pBkgrNode);
    m_pObjLayer->addChild(m_pObjNode);

    m_pSelectFocus = MakeFocus("focus/char_target_ally_select_focus.bin");
    m_pObjectiveFocus = MakeFocus("focus/char_target_ally_objective_focus.bin");

    // Every entry into a field reads the quest table afresh; windows and rows keep quest ids, never
    // records of the table this replaces.
    if (CPropQuest* quests = CPropQuest::GetInstance()) {
        quests->Clear();
        quests->SetFileName("configure/quest.dat");
        quests->Load(); // a file it cannot open it logs, and stays empty
    }

    // The weather and the day/night overlay live as long as the layer (the layer holds one reference).
    m_pEnvironment = WorldEffects().AttachEnvironment(m_pRootNode, 3);

    addChild(m_pRootNode);
    // The resting position, cut to whole numbers, is what the earthquake step gets as its base in
    // each frame.
    m_nBasePosX = static_cast<int>(getPosition().x);
    m_nBasePosY = static_cast<int>(getPosition().y);
    return true;
}

// Actions and the frame schedule hold callbacks with `this`, so both are stopped before the base
// class cleans up.
void CZoneLayer2D::cleanup() {
    stopAllActions();
    unschedule(kUpdateKey);
    plat::scene::Layer::cleanup();
}

CZoneLayer2D::~CZoneLayer2D() {
    // The zone outlives the layer only while the root is torn down: its objects have nowhere to go.
    CZone2D::SetFuncAddoneObject(nullptr);
    CZone2D::SetFuncRemoveZoneObject(nullptr);
    CZone2D::SetFuncRemoveZoneObjects(nullptr);
    CZone2D::SetFuncRemoveAllZoneObjects(nullptr);
    CMover2D::FreeMoverSpritePack();
    // Each of these releases gives back a reference the layer took itself; nodes that were only
    // added to the tree go with it.
    if (m_pDistortionLayer) m_pDistortionLayer->release();
    if (m_pSelectFocus) m_pSelectFocus->release();
    if (m_pObjectiveFocus) m_pObjectiveFocus->release();
    if (m_pEnvironment) WorldEffects().ReleaseEnvironment(m_pEnvironment);
}

// ---- state ------------------------------------------------------------------------------------------

CZone2D* CZoneLayer2D::GetZone() const {
    CWorld* world = CWorld::m_pInstance;
    return world ? world->GetActZone() : nullptr;
}

// Each reason is tested on its own and without an early return, so one call traces all the reasons
// that hold, for example a missing zone together with frozen input.
bool CZoneLayer2D::IsActiveZone() {
    CUser2D* user = CUser2D::GetActiveUser();
    bool active = true;
    if (!GetZone()) Trace("bool CZoneLayer2D::IsActiveZone( ) 1"), active = false;
    if (!user) Trace("bool CZoneLayer2D::IsActiveZone( ) 2"), active = false;
    if (user && user->IsDeath()) Trace("bool CZoneLayer2D::IsActiveZone( ) 3"), active = false;
    if (CUser2D::m_bFreeze) Trace("bool CZoneLayer2D::IsActiveZone( ) 4"), active = false;
    return active;
}

// Unlike IsActiveZone this leaves no trace and does not look at the freeze flag, so it suits
// frequent calls.
bool CZoneLayer2D::IsActivePlayer() const {
    CUser2D* user = CUser2D::GetActiveUser();
    return GetZone() && user && !user->IsDeath();
}

void CZoneLayer2D::VisibleSelectSprite(bool visible) {
    // The layer's own switch wins: while m_bSelectedVisible is off, a request to show has no
    // effect.
    const bool show = visible && m_bSelectedVisible;
    if (m_pSelectFocus) m_pSelectFocus->setVisible(show);
    if (m_pObjectiveFocus) m_pObjectiveFocus->setVisible(show);
}

// ---- per frame -----------------------------------------------------------------------------------------

IMPLEMENT_REGISTERED_SLOT(CZoneLayer2D::CompanionFrameHook, s_companionFrame, CZoneLayer2D::SetCompanionFrameHook)

namespace {

CZoneLayer2D::FrameStepHook s_frameSteps[CZoneLayer2D::kFrameSteps] = {};

void RunFrameStep(CZoneLayer2D::EFrameStep step, float dt) {
    // A step whose hook was not set is skipped.
    if (CZoneLayer2D::FrameStepHook hook = s_frameSteps[step]) hook(dt);
}

} // namespace

void CZoneLayer2D::SetFrameStep(EFrameStep step, FrameStepHook hook) {
    // The value may have been cast from a number, so one outside the table is ignored.
    if (step >= 0 && step < kFrameSteps) s_frameSteps[step] = hook;
}

void CZoneLayer2D::OnUpdate(float dt) {
    CZone2D* zone = GetZone();
    // Without a zone or a user the whole frame is skipped, and the delay slots gather no time
    // either.
    if (!zone || !CUser2D::GetActiveUser()) return;
    if (CLoadManager* loads = CLoadManager::m_pInstance; loads && loads->GetLoadStatus() == 1) return;
    // The profiles cover one update.
    CProfile::InitAll();
    // The order matters: the zone moves its objects, the view then follows the user's new
    // position, and the sort comes after the deletion so that it lists only children that are
    // still there.
    zone->Update(dt);
    UpdatePosition(dt);
    zone->UpdateDeletion();
    SortOrder();
    // The selection's marks: none selected hides the target bar.
    CCtrl2D* selected = CZone2D::GetSelectObj();
    VisibleSelectSprite(selected && !selected->IsDeath());
    if (ITargetBarListener* bar = CRegistered<ITargetBarListener>::Find())
        bar->OnZoneFrame(selected, CUser2D::GetActiveUser());
    // All slots gather time in each update, also when it is not their turn, so a job later learns
    // how much time really passed.
    for (DelayUpdateTime& slot : m_delay) {
        slot.fElapsed += dt;
        slot.fAccumulated += dt;
    }
    if (ISpeechListener* speech = CRegistered<ISpeechListener>::Find()) speech->OnFrame(dt, zone);
    // The HUD's and the effects' frames, each of a part that exists.
    if (IBuffDisplayListener* buffs = CRegistered<IBuffDisplayListener>::Find()) buffs->OnFrame(dt);
    RunFrameStep(FRAME_COOL_TIME, dt);
    WorldEffects().UpdateHitNumbers(dt, CUser2D::GetActiveUser());
    if (IHudNoticeStrip* strip = GetHudNoticeStrip()) strip->OnUpdate(dt);
    if (CEarthQuake* quake = CEarthQuake::m_pInstance) quake->OnUpdate(dt, m_nBasePosX, m_nBasePosY, m_pRootNode);
    if (auto sequence = GetSceneHooks().updateSequenceEvents) sequence();
    RunFrameStep(FRAME_QUEST_HUD, dt);
    if (ICharacterBarListener* status = CRegistered<ICharacterBarListener>::Find()) status->OnFrame(dt);
    // A request the character could not carry out yet gets its chance.
    AutoPlay().UpdateReserved(dt);
    GetGuideService().OnUpdate();
    if (s_companionFrame) s_companionFrame(dt);
    RunDelayTurn(dt);
    if (IJoystickListener* joystick = CRegistered<IJoystickListener>::Find()) joystick->OnFrame(dt);
    if (CClientOption* options = CClientOption::GetInstance()) options->ResetRenderCount();
    ReleaseFarBoss();
}

// Drops the selection of a boss once the user is kFarBossDistance or more away. Other ranks stay
// selected at whatever distance.
void CZoneLayer2D::ReleaseFarBoss() {
    CUser2D* user = CUser2D::GetActiveUser();
    CCtrl2D* selected = CZone2D::GetSelectObj();
    CMover2D* mover = selected ? selected->ToMover() : nullptr;
    if (!user || !mover) return;
    const PropMover* prop = mover->GetPropMover();
    if (!prop || prop->monsterRank != kBossRank ||
        GetDistanceWithPoint(mover->GetPosition(), user->GetPosition()) < kFarBossDistance)
        return;
    // The selection is cleared before the bar is told, so a bar that asks for it finds none.
    CZone2D::SetSelectObj(nullptr);
    if (ITargetBarListener* bar = CRegistered<ITargetBarListener>::Find()) bar->OnTargetChanged();
}

// Spreads the slower jobs over a cycle of three updates so that their cost does not fall into one
// frame. A slot can therefore run at most once in three updates, however short its period. At 60
// updates a second a slot is asked each 0.05 s; with a period of 0.09 it passes the first ask and
// runs at the second, with 0.10 s to catch up on.
void CZoneLayer2D::RunDelayTurn(float dt) {
    auto run = [this, dt](int slot) {
        const DelayTarget& target = s_delayTargets[slot];
        DelayUpdate(target.strName, slot, dt, target.instance ? target.instance() : nullptr, target.update);
    };
    switch (m_nDelayTurn) {
    case 0:
        // The turn is moved on before the slot runs, so the cycle goes on whatever the job does.
        m_nDelayTurn = 1;
        run(0);
        break;
    case 1:
        m_nDelayTurn = 2;
        run(1);
        break;
    default:
        m_nDelayTurn = 0;
        run(3);
        run(4);
        run(5);
        break;
    }
}

// Runs a slot's job once its period is over and hands it the time since its last run. The unnamed
// parameter, the current frame's time, is not used for that.
void CZoneLayer2D::DelayUpdate(const std::string& name, int slot, float, void* instance,
                               const std::function<void(float)>& update) {
    if (slot < 0 || slot >= kDelaySlots) return;
    DelayUpdateTime& time = m_delay[slot];
    // Each step is profiled under its name, also while its period runs (an empty measurement then); a
    // slot nobody fills has no name.
    const bool named = !name.empty();
    if (time.fElapsed < time.fPeriod) {
        if (named && CProfile::Begin(name)) CProfile::End(name.c_str());
        return;
    }
    // The times are not reset here, so a slot whose instance appears later runs at its next turn
    // and gets the whole time gathered until then.
    if (!instance || !update) return;
    // End is called only for a Begin that returned a measurement, which keeps the two paired.
    const bool profiled = named && CProfile::Begin(name) != nullptr;
    update(time.fAccumulated);
    if (profiled) CProfile::End(name.c_str());
    // Both times go back to 0 and nothing is carried over: after one long frame the job runs once
    // with the long time, not several times.
    time.fElapsed = 0;
    time.fAccumulated = 0;
}

void CZoneLayer2D::SetDelayTarget(int slot, DelayTarget target) {
    // The targets are static, so they can be set before a layer exists and stay when it goes.
    if (slot >= 0 && slot < kDelaySlots) s_delayTargets[slot] = std::move(target);
}

void CZoneLayer2D::ClearDelayTargets() {
    for (int slot = 0; slot < kDelaySlots; ++slot) s_delayTargets[slot] = DefaultDelayTarget(slot);
}

// Slot 0 drives the player bot, the others start empty. The instance function decides whether the
// job runs at all; the update looks the bot up again because it takes no instance of its own.
CZoneLayer2D::DelayTarget CZoneLayer2D::DefaultDelayTarget(int slot) {
    if (slot != 0) return DelayTarget();
    return {"CPlayerAutoBot::GetInstance()->OnUpdate", [] { return static_cast<void*>(CPlayerBot::m_pInstance); },
            [](float dt) {
                if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->OnUpdate(dt);
            }};
}

void CZoneLayer2D::UpdatePosition(float dt) {
    CZone2D* zone = GetZone();
    if (!zone) return;
    CVector3 centre =
        CZone2D::PgToLg(CVector2(static_cast<float>(RES_ZONE.width / 2), static_cast<float>(RES_ZONE.height / 2)));
    // The user is placed 40 units of z beyond the middle of the view. For a user at z = 1000 and
    // half a view of 300 the origin becomes 1000 - 340 = 660.
    centre.z += 40;
    CZoneCamera* camera = CZoneCamera::GetInstance();
    // In camera state 0 the field keeps the origin it was given, for instance by
    // CZoneCamera::MovingStatic.
    if (CUser2D* user = CUser2D::GetActiveUser(); user && camera && camera->GetCameraState() != 0)
        zone->SetFieldPos(user->GetPosition() - centre);
    // Runs after the origin is set, so the zone works with this frame's view and not the last
    // one's.
    zone->UpdatePosition(dt);
    if (!m_pPhasingNode) return;
    // The phasing layers' children get their update by hand, layer by layer, as the zone's list
    // names them. A name without a node is passed over.
    for (const std::string& name : zone->m_layerNames) {
        plat::scene::Node* layer = m_pPhasingNode->getChildByName(name);
        if (!layer) continue;
        for (plat::scene::Node* child : layer->getChildren()) child->update(dt);
    }
}

// Draw order, compared from the strongest field to the weakest. The index comes last and differs
// for each entry of a list, so no two keys tie and std::sort gives the same order each time.
bool CZoneLayer2D::SortKey::operator<(const SortKey& o) const {
    if (nTop != o.nTop) return nTop < o.nTop;
    if (fZ != o.fZ) return fZ < o.fZ;
    if (fX != o.fX) return fX < o.fX;
    if (nCategoryRank != o.nCategoryRank) return nCategoryRank < o.nCategoryRank;
    if (nPlayer != o.nPlayer) return nPlayer < o.nPlayer;
    if (nId != o.nId) return nId < o.nId;
    return nIndex < o.nIndex;
}

CZoneLayer2D::SortKey CZoneLayer2D::MakeSortKey(const CObj2D* obj, int index) {
    SortKey key;
    key.nTop = obj->IsAlwaysOnTopZOrder() ? 1 : 0;
    key.fZ = obj->GetPosition().z;
    key.fX = obj->GetPosition().x;
    const int category = obj->GetCategory();
    // Category 3 gets the highest rank, so at the same z and x it is drawn over the rest: against
    // category 5 the ranks are 0xFFFFFFFF and 5.
    key.nCategoryRank = category == 3 ? 0xFFFFFFFFu : static_cast<unsigned>(category);
    const int type = obj->GetClassType();
    // Only movers and users of category 5 are told apart by player and id. At the same spot users
    // come after movers, and equal kinds follow their ids, which keeps a crowd from flickering.
    if (category == 5 && (type == OBJTYPE_MOVER || type == OBJTYPE_USER)) {
        key.nPlayer = type == OBJTYPE_USER ? 1 : 0;
        key.nId = obj->GetId();
    }
    // The place serves twice: as the last tie-break, and as the way back from a sorted key to its
    // entry.
    key.nIndex = index;
    return key;
}

// Tells whether a child is a zone object, with one dynamic_cast per class instead of one per
// child. The answer depends on the child's exact type alone, so it is remembered under its
// type_info and a static_cast does for later children of that class. The child must not be null.
CObj2D* CZoneLayer2D::AsZoneObject(plat::scene::Node* child) {
    const std::type_info* type = &typeid(*child);
    for (const auto& known : m_vObjectTypes)
        if (known.first == type) return known.second ? static_cast<CObj2D*>(child) : nullptr;
    CObj2D* obj = dynamic_cast<CObj2D*>(child);
    m_vObjectTypes.emplace_back(type, obj != nullptr);
    return obj;
}

plat::scene::Node* CZoneLayer2D::GetObjNode() const {
    return m_pObjNode;
}

CObj2D* CZoneLayer2D::SortEntry::Obj() const {
    // A slot is given only after AsZoneObject accepted the child, so the static_cast holds.
    return nSlot >= 0 ? static_cast<CObj2D*>(pNode) : nullptr;
}

// Rebuilds the entry list from the children. An object gets a slot, a number that stays with it
// while its entry moves about; `places` leads from the slot to the entry's present place. For the
// children object, plain node, object the slots are 0 and 1, and `places` holds 0 and 2.
void CZoneLayer2D::TakeSortEntries() {
    std::vector<SortEntry>& entries = m_pObjNode->Entries();
    std::vector<int>& places = m_pObjNode->SlotPlaces();
    entries.clear();
    places.clear();
    for (plat::scene::Node* child : m_pObjNode->getChildren()) {
        SortEntry& entry = entries.emplace_back();
        entry.pNode = child;
        entry.nLocalZ = child->getLocalZOrder();
        CObj2D* obj = AsZoneObject(child);
        if (!obj) continue;
        const int place = static_cast<int>(entries.size() - 1);
        entry.nSlot = static_cast<int>(places.size());
        places.push_back(place);
        obj->SetSortSlot(entry.nSlot);
        entry.key = MakeSortKey(obj, place);
        // The exact comparison works because -1 is a value that was set, not calculated.
        entry.bFlat = obj->getGlobalZOrder() == -1.0f;
    }
    m_pObjNode->SetChanged(false);
}

// Puts the objects in drawing order and refills the zone's list of current objects. The work is
// cut down in steps: the entries are retaken only when the children changed, sorted only when a
// key is out of order, and the node is reordered only when a place or z value is wrong.
void CZoneLayer2D::SortOrder() {
    CZone2D* zone = GetZone();
    if (!zone || !m_pObjNode) return;
    if (m_pObjNode->IsChanged()) TakeSortEntries();
    CObjArray& current = zone->GetCurObjs();
    // The list is emptied and filled in each call, also when nothing moved; its order is the one
    // the last pass left.
    current.RemoveAll();
    std::vector<SortEntry>& entries = m_pObjNode->Entries();
    // Whether every child so far is an object with the z value its place gives it (the last pass's),
    // and whether the keys, in the children's order (last frame's draw order), are in order: while
    // nothing moved they are, and a walk that finds them so spares the sort.
    bool inPlace = true, sorted = true;
    const SortKey* previous = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SortEntry& entry = entries[i];
        // Plain children take no part in the sort, but with one of them present the places no
        // longer prove the z values, so the short way out is closed.
        if (entry.nSlot < 0) {
            inPlace = false;
            continue;
        }
        current.Add(entry.Obj());
        if (entry.bFlat) { // a frame of height 0 keeps its place
            inPlace = false;
            continue;
        }
        // After a pass over objects alone, each z value equals the object's place in the list.
        inPlace = inPlace && entry.nLocalZ == static_cast<int>(i);
        // Comparing neighbours is enough to prove the whole list sorted, at the cost of one walk.
        if (previous && entry.key < *previous) sorted = false;
        previous = &entry.key;
    }
    // Every child stands where the order puts it, with its z value: a reorder changes nothing.
    if (sorted && inPlace) return;
    m_vSortKeys.clear();
    for (const SortEntry& entry : entries)
        if (entry.nSlot >= 0 && !entry.bFlat) m_vSortKeys.push_back(entry.key);
    // The keys may be in order while the z values are not, for example after a child was added at
    // the end; then the sort is skipped and only the z values are given out.
    if (!sorted) std::sort(m_vSortKeys.begin(), m_vSortKeys.end());
    m_vSortOrder.clear();
    for (size_t i = 0; i < m_vSortKeys.size(); ++i)
        m_vSortOrder.emplace_back(entries[static_cast<size_t>(m_vSortKeys[i].nIndex)].pNode, static_cast<int>(i));
    // Each pair gives a node and its new z, which is its rank among the sorted keys: 0, 1, 2 and
    // so on.
    m_pObjNode->reorderChildren(m_vSortOrder);
    // The entries follow the children as the reorder put them: the sorted objects by their new z and
    // after the others of that z, the others where they stood. A list that differs from the children
    // is taken again from them.
    for (size_t i = 0; i < m_vSortKeys.size(); ++i) {
        SortEntry& entry = entries[static_cast<size_t>(m_vSortKeys[i].nIndex)];
        entry.nLocalZ = static_cast<int>(i);
        // Indexes from entries.size() upwards cannot meet an old place: with 5 entries the third
        // sorted object gets 5 + 2 = 7. The keys in m_vSortKeys keep the old places, which the
        // copy below still needs.
        entry.key.nIndex = static_cast<int>(entries.size() + i);
    }
    m_vSortedEntries.clear();
    if (m_vSortKeys.size() == entries.size()) {
        // Every child was sorted: the children are in the sorted order.
        for (const SortKey& key : m_vSortKeys) m_vSortedEntries.push_back(entries[static_cast<size_t>(key.nIndex)]);
    } else {
        // With plain or flat children in the list, the whole list is put in the order of the local
        // z values. At equal z an unsorted child comes before a sorted one: a plain node at 0
        // stays ahead of the object that has just been given 0. Two unsorted ones keep their
        // order, which is why the sort has to be stable.
        m_vSortedEntries.assign(entries.begin(), entries.end());
        std::stable_sort(m_vSortedEntries.begin(), m_vSortedEntries.end(), [](const SortEntry& a, const SortEntry& b) {
            if (a.nLocalZ != b.nLocalZ) return a.nLocalZ < b.nLocalZ;
            const bool listedA = a.nSlot >= 0 && !a.bFlat, listedB = b.nSlot >= 0 && !b.bFlat;
            return !listedA && listedB ? true : listedA && listedB && a.key.nIndex < b.key.nIndex;
        });
    }
    // Swapping keeps the memory of both vectors for the next frame.
    entries.swap(m_vSortedEntries);
    const std::vector<plat::scene::Node*>& children = m_pObjNode->getChildren();
    // The order worked out here is checked against the children themselves, node by node, and not
    // simply trusted.
    bool same = children.size() == entries.size();
    std::vector<int>& places = m_pObjNode->SlotPlaces();
    for (size_t i = 0; i < entries.size(); ++i) {
        SortEntry& entry = entries[i];
        same = same && entry.pNode == children[i];
        entry.key.nIndex = static_cast<int>(i);
        // The slots must point to the new places, or NoteKey would look at another object's entry.
        if (entry.nSlot >= 0) places[static_cast<size_t>(entry.nSlot)] = static_cast<int>(i);
    }
    // A mismatch marks the node as changed, so the next SortOrder takes the entries from the
    // children again.
    m_pObjNode->SetChanged(!same);
}

// ---- the object node -----------------------------------------------------------------------------------

namespace {

// The object nodes alive (a layer has one; tests make more). Never freed: a node that outlives the
// statics at exit still takes itself out.
std::vector<CZoneObjectNode*>& ObjectNodes() {
    static auto* nodes = new std::vector<CZoneObjectNode*>;
    return *nodes;
}

} // namespace

CZoneObjectNode* CZoneObjectNode::create() {
    return plat::core::createAutoreleased<CZoneObjectNode>();
}

CZoneObjectNode::CZoneObjectNode() {
    // With this list NoteKey can tell by comparing pointers whether an object's parent is an
    // object node, without a cast.
    ObjectNodes().push_back(this);
}

CZoneObjectNode::~CZoneObjectNode() {
    std::erase(ObjectNodes(), this);
}

// Brings one object's cached key up to date, so that a change to that object does not cost a new
// walk over all children. The list is not sorted here; the next SortOrder finds the key out of
// order and does that. An object whose parent is no object node is ignored.
void CZoneObjectNode::NoteKey(CObj2D* obj) {
    plat::scene::Node* parent = obj->getParent();
    for (CZoneObjectNode* node : ObjectNodes()) {
        if (node != parent) continue;
        // A negative slot becomes a huge number here and fails the bound check below.
        const size_t slot = static_cast<size_t>(obj->GetSortSlot());
        // A slot of an earlier list (the object left and came back) is not this object's: the list
        // is taken again anyway, as its children changed.
        if (node->m_bChanged || slot >= node->m_vSlotPlaces.size()) return;
        const int place = node->m_vSlotPlaces[slot];
        CZoneLayer2D::SortEntry& entry = node->m_vEntries[static_cast<size_t>(place)];
        if (entry.pNode != obj) return;
        // The key is made with the entry's present place, so its index still leads back to this
        // entry.
        entry.key = CZoneLayer2D::MakeSortKey(obj, place);
        entry.bFlat = obj->getGlobalZOrder() == -1.0f;
        return;
    }
}

// ---- scene building --------------------------------------------------------------------------------------

void CZoneLayer2D::AddZoneObject(plat::scene::Node* node) {
    // A node that already has a parent is left where it is, so adding it twice does no harm.
    if (m_pObjNode && node && !node->getParent()) m_pObjNode->addChild(node);
}

void CZoneLayer2D::RemoveZoneObject(plat::scene::Node* node) {
    // A node that hangs elsewhere in the tree is not this node's to remove.
    if (!m_pObjNode || !node || node->getParent() != m_pObjNode) return;
    node->stopAllActions();
    m_pObjNode->removeChild(node, true);
}

void CZoneLayer2D::RemoveZoneObjects(const std::vector<plat::scene::Node*>& nodes) {
    if (!m_pObjNode) return;
    // Actions are stopped for the node's own children only, before the whole list is removed in
    // one call.
    for (plat::scene::Node* node : nodes)
        if (node && node->getParent() == m_pObjNode) node->stopAllActions();
    m_pObjNode->removeChildren(nodes, true);
}

void CZoneLayer2D::RemoveAllZoneObjects() {
    // The focus sprites hang beside the object node, under m_pObjLayer, so clearing the objects
    // leaves them in the tree.
    if (m_pObjNode) m_pObjNode->removeAllChildrenWithCleanup(true);
    if (m_pSelectFocus) m_pSelectFocus->SetScheduler(true);
    if (m_pObjectiveFocus) m_pObjectiveFocus->SetScheduler(true);
}

// Replaces the object node with an empty one and rebuilds the phasing zones' nodes; `full` also
// clears the background and rebuilds the phasing layers. The old objects go with their node.
void CZoneLayer2D::CreateZoneObjects(bool full) {
    CZone2D* zone = CZone2D::GetInstance();
    // The focus sprites are taken out first, because the cleanup of m_pObjLayer below would clean
    // them up as well.
    if (m_pSelectFocus) m_pSelectFocus->removeFromParent();
    if (m_pObjectiveFocus) m_pObjectiveFocus->removeFromParent();
    if (full && m_pBkgrNode) m_pBkgrNode->removeAllChildrenWithCleanup(true);
    // The new node is made before the old one goes: if that fails, m_pObjNode still names a node
    // in the tree.
    CZoneObjectNode* objects = CZoneObjectNode::create();
    if (!objects) return;
    m_pObjLayer->removeAllChildrenWithCleanup(true);
    m_pObjNode = objects;
    // The node tree names the zone whose objects hang here (the inspector shows it).
    m_pObjNode->setName(zone ? "ZoneObj " + std::to_string(zone->GetZoneId()) + " " + zone->GetZoneName() : "ZoneObj");
    if (full) m_pPhasingNode->removeAllChildrenWithCleanup(true);
    if (zone) {
        CreatePhasingZone(zone);
        if (full) CreatePhasingLayer(zone);
    }
    // The object node is added after the phasing zones' nodes, and CreatePhasingZone relies on it
    // not being among the children yet.
    m_pObjLayer->addChild(m_pObjNode);
    for (CAniSpritePack* focus : {m_pSelectFocus, m_pObjectiveFocus}) {
        if (!focus) continue;
        // A z of -1 puts the marks beneath the objects.
        m_pObjLayer->addChild(focus, -1);
        focus->SetScheduler(true);
    }
}

void CZoneLayer2D::CreatePhasingZone(CZone2D* zone) {
    // Only the phasing zones' own nodes go: the object node and the focus sprites come after them.
    for (plat::scene::Node* child : std::vector<plat::scene::Node*>(m_pObjLayer->getChildren()))
        if (child != m_pObjNode && child != m_pSelectFocus && child != m_pObjectiveFocus)
            m_pObjLayer->removeChild(child, true);
    // The array is held in a local, so it stays unchanged while the nodes are made.
    const std::vector<CPhasingZone> zones = zone->GetPhasingManager()->GetPhasingZoneArray();
    for (const CPhasingZone& phasing : zones) {
        plat::scene::Node* node = plat::scene::Node::create();
        if (!node) continue;
        node->setName(phasing.GetPhasingName());
        m_pObjLayer->addChild(node);
    }
}

void CZoneLayer2D::CreatePhasingLayer(CZone2D* zone) {
    m_pPhasingNode->removeAllChildrenWithCleanup(true);
    const std::vector<CPhasingLayer> layers = zone->GetPhasingManager()->GetPhasingLayerArray();
    for (const CPhasingLayer& layer : layers) {
        plat::scene::Node* node = plat::scene::Node::create();
        if (!node) continue;
        node->setName(layer.m_strName);
        // With cascading on, the opacity set on the layer reaches its decorations, which lets a
        // fade work on the layer alone.
        node->setCascadeOpacityEnabled(true);
        m_pPhasingNode->addChild(node);
    }
}

void CZoneLayer2D::AddToPhasingLayerWithStaticNode(plat::scene::Node* node, const std::string& nodeName,
                                                   const std::string& layerName) {
    if (!node || !m_pPhasingNode) return;
    plat::scene::Node* layer = m_pPhasingNode->getChildByName(layerName);
    if (!layer) {
        // The decoration is not added in this case and stays with the caller; the warning names
        // both sides of the mismatch.
        CLogText::LogMobile(plat::core::kWarn, "zone: no phasing layer \"%s\" for the decoration \"%s\"",
                            layerName.c_str(), node->getName().c_str());
        return;
    }
    layer->addChild(node, kStaticNodeZ);
    // An empty name leaves the node's own name in place. GetChildFromPhasingLayer finds
    // decorations by this name.
    if (!nodeName.empty()) node->setName(nodeName);
}

plat::scene::Node* CZoneLayer2D::GetChildFromPhasingLayer(const std::string& name) const {
    if (!m_pPhasingNode) return nullptr;
    // When two layers hold a child of the same name, the first layer in child order wins.
    for (plat::scene::Node* layer : m_pPhasingNode->getChildren())
        if (plat::scene::Node* child = layer->getChildByName(name)) return child;
    return nullptr;
}

IMPLEMENT_REGISTERED_SLOT(CZoneLayer2D::ExitButtonHook, s_pfnExitButtons, CZoneLayer2D::SetExitButtonHook)

CZoneLayer2D::EExitButton CZoneLayer2D::GetExitButton(const CZone2D* zone) {
    if (!zone) return EXIT_NONE;
    // The order of the tests is the rule: bible war goes before phasing, and phasing before the
    // instance types.
    if (zone->IsBibleWar()) return EXIT_ZONE;
    // A zone in phasing status ends here either way: without m_bShowExit it gets no button, even
    // if its type would give one below.
    if (zone->IsPhasingStatus()) return zone->m_bShowExit ? EXIT_PHASING_ZONE : EXIT_NONE;
    const CZoneInstance* record = zone->GetZoneInstance();
    // Types 21, 22 and 23 count only together with kind 1: type 23 gives the virtual dungeon's
    // button with it and none without it. Types 27, 30 and 31 in the switch count for any kind.
    const bool kindOne = record && record->m_nZoneKind == 1;
    const int type = zone->GetInstanceType();
    if (kindOne && zone->IsInstanceZone()) return EXIT_INSTANCE_DUNGEON;
    if (kindOne && type == 23) return EXIT_VIRTUAL_DUNGEON;
    if (kindOne && type == 21) return EXIT_PUNITIVE_FORCE;
    if (kindOne && type == 22) return EXIT_SPECIAL_DUNGEON;
    switch (type) {
    case 27: return EXIT_INSTANCE_DUNGEON;
    case 30: return EXIT_GUILD_DUNGEON;
    case 31: return EXIT_ZONE;
    default: return EXIT_NONE;
    }
}

void CZoneLayer2D::UpdateWeather(plat::scene::Node*) {
    // The old weather goes first, so repeated calls do not pile it up.
    WorldEffects().RemoveWeather(m_pEnvironment);
    WorldEffects().ApplyWeather(m_pEnvironment);
}

void CZoneLayer2D::CreateEnvironmentalEff() {
    if (!m_pEnvironment || !m_pPhasingNode) return;
    WorldEffects().RemoveWeather(m_pEnvironment);
    // The environment moves from the root to the phasing node, without weather. The weather
    // follows 0.1 s later through an action on this layer, which cleanup stops if the layer goes
    // before that.
    WorldEffects().MoveEnvironment(m_pEnvironment, m_pPhasingNode, kEnvironmentInPhasingZ);
    runAction(plat::scene::Sequence::create(
        {plat::scene::DelayTime::create(0.1f), plat::scene::CallFunc::create([this] { UpdateWeather(nullptr); })}));
}

// Sets the scene to the zone's present state: weather, exit button, an optional scene effect, then
// the phasing layers. The fade time has to be settled before the last step, which uses it.
void CZoneLayer2D::BuildZone(CZone2D* zone, bool zoneChanged, const std::string& previousPhasingZone, bool quickFade,
                             int sceneEffectType) {
    UpdateWeather(nullptr);
    m_dwExitPhasingTarget = 0;
    if (s_pfnExitButtons) s_pfnExitButtons(GetExitButton(zone));
    float fade = quickFade ? 0.2f : 0.5f;
    // An effect plays when the zone stayed the same or when the new zone is in phasing status;
    // type 0 means no effect.
    if ((!zoneChanged || (zone && zone->IsPhasingStatus())) && sceneEffectType != 0) {
        auto make = GetSceneHooks().makeSceneEffect;
        if (plat::scene::Node* effect = make ? make(sceneEffectType) : nullptr) {
            addChild(effect);
            // An effect that was really made shortens the fade to 0.2 s, except for types 5 and 6,
            // which leave the time chosen above.
            if (sceneEffectType != 5 && sceneEffectType != 6) fade = 0.2f;
        }
    }
    m_fLastFadeTime = fade;
    // A change of zone is passed on as `immediate`, so the layers then switch at once and the fade
    // time is not used.
    UpdatePhasingEnvironment(zoneChanged, previousPhasingZone, fade);
}

bool CZoneLayer2D::ChangePhasingZone(const std::string& name, int sceneEffectType) {
    // False is returned for an empty name only. A name the zone does not know changes nothing and
    // still gives true.
    if (name.empty()) return false;
    CZone2D* zone = GetZone();
    if (!zone) return true;
    // The old name is copied before SetCurrentPhasingZone replaces it; the fade needs it as its
    // starting state.
    const std::string previous = zone->GetCurrentPhasingZoneName();
    if (zone->GetPhasingManager()->GetPhasingZone(name)) {
        zone->SetCurrentPhasingZone(name);
        // The layers' own visibility follows the new state, so the fade finds its layers to show.
        zone->GetPhasingManager()->SetVisibleByPhasingZone(name);
        BuildZone(zone, false, previous, false, sceneEffectType);
        zone->PlayMusic();
    }
    return true;
}

// Brings the phasing layers' nodes in line with their visible flags, either at once or through a
// fade. The flags must be set before the call, as ChangePhasingZone does.
void CZoneLayer2D::UpdatePhasingEnvironment(bool immediate, const std::string& previousPhasingZone, float fadeTime) {
    CZone2D* zone = CZone2D::GetInstance();
    if (!zone || !m_pPhasingNode) return;
    const std::vector<CPhasingLayer> layers = zone->GetPhasingManager()->GetPhasingLayerArray();
    if (immediate) {
        for (const CPhasingLayer& layer : layers) {
            plat::scene::Node* node = m_pPhasingNode->getChildByName(layer.m_strName);
            if (!node) continue;
            const bool visible = layer.m_bVisible;
            node->setVisible(visible);
            // An earlier fade may have left the layer partly clear, so a visible one is made fully
            // opaque.
            if (visible) node->setOpacity(255);
            for (plat::scene::Node* child : node->getChildren()) {
                auto* staticNode = dynamic_cast<CStaticNode*>(child);
                if (!staticNode) continue;
                staticNode->SetCascadeOpacityEnabledUntilEndNode(true);
                if (visible) staticNode->setOpacity(255);
            }
        }
        return;
    }
    for (const CPhasingLayer& layer : layers) {
        plat::scene::Node* node = m_pPhasingNode->getChildByName(layer.m_strName);
        // Only layers that are about to appear start from opacity 0. Those already showing are not
        // touched, so they do not blink.
        if (node && layer.m_bVisible && !node->isVisible()) {
            node->setVisible(true);
            node->setOpacity(0);
        }
    }
    COverlapPhasingZone* fade = COverlapPhasingZone::create(fadeTime, this, previousPhasingZone);
    if (!fade) return;
    // With no time to run over, the fade is taken straight to its end: 1.0 is the progress of a
    // finished action.
    if (fadeTime == 0) {
        fade->update(1.0f);
        return;
    }
    runAction(fade);
}

void CZoneLayer2D::StartDistortion(int type) {
    if (!m_pRootNode) return;
    // Removing the old distortion first also ends it when the option is off, and it leaves the
    // kept layer without a parent, ready to be added again.
    m_pRootNode->removeChildByName(kDistortionName);
    CClientOption* options = CClientOption::GetInstance();
    // Without an options object the effect counts as switched on.
    if (options && options->m_nEnvEffect == 0) return;
    if (!m_pDistortionLayer) {
        m_pDistortionLayer = CDistortionLayer::create();
        if (!m_pDistortionLayer) return;
        m_pDistortionLayer->setName(kDistortionName);
        // The layer is made once and used again. This reference keeps it alive while it is out of
        // the tree, and the destructor releases it.
        m_pDistortionLayer->retain();
    }
    m_pDistortionLayer->RenderSprite(true, type);
    m_pRootNode->addChild(m_pDistortionLayer, 2);
}

// ---- Installed by the floor list.
void InstallZoneLayer2D() {
    // A touch menu's hold on the touches reaches the field through the interface's hook, set when its
    // floor is installed.
    SetFieldTouchableHook([](bool touchable) {
        // The layer is looked up at the time of the call, so the hook can be installed before a
        // field exists.
        if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->SetTouchableMenuEx(touchable);
    });
}
