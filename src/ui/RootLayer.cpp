/*
 * Runs the per-frame update of the game and owns the windows opened by class name. The open routes
 * share one path: show the window if the name is already in the map, otherwise construct it, enter
 * it in the map, build it, place it and finish it; deletion clears the class instance, erases the
 * map entry and drops the reference. Work that belongs to other parts goes through three
 * registered interfaces (frame, field, windows), and most calls are skipped while one is not set.
 * Reset runs registered steps before and after all windows are dropped. The waiting popup, the
 * zone visibility count and the conversions from screen to zone points live here too.
 */
#include "ui/RootLayer.h"

#include <new>

#include "core/AppTimer.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/Rtti.h"
#include "core/Singleton.h"
#include "data/Project.h"
#include "data/PropBlockWnd.h"
#include "data/PropMainSummaryPage.h"
#include "data/PropQuestDailyMenuLink.h"
#include "data/Script.h"
#include "net/ChatService.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/ZoneEffects.h"
#include "platform/scene/actions.h"
#include "platform/scene/director.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/scene.h"
#include "platform/scene/touch.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "shell/FrkISDK.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SleepMode.h"
#include "shell/SoundPlayer.h"
#include "shell/SystemNotice.h"
#include "shell/WindowLayer.h"
#include "ui/ActionFactory.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"

CRootLayer* CRootLayer::m_pInstance = nullptr;
CRootLayer* CRootLayerInstance = nullptr;
// Starts at one, so a single hide brings it to 0 and hides the zone.
int CRootLayer::m_nZoneVisibleCount = 1;

namespace {

// Both globals name the same layer and are changed together, so that code reading either one sees
// the same state.
void SetSingleton(CRootLayer* layer) {
    CRootLayer::m_pInstance = layer;
    CRootLayerInstance = layer;
}

constexpr int kWaitingFrameId = 1109;
constexpr double kWaitingTimeOut = 20.0;     // seconds the waiting window shows before the connection is dropped
constexpr int kDisconnectWaitingTimeOut = 6; // disconnect-log reason of that time-out

// The game data are opened by the patch screen's data-loading worker; before that only the clock and
// the sprite worker are served.
bool IsGameDataOpen() {
    return prj.IsOpen();
}

// The pointer lives inside the function, so it is initialised on first use and can be registered
// from another file's static initialisation whatever the order. Field, Windows and ResetSteps work
// the same way.
IRootLayerFrame*& Frame() {
    static IRootLayerFrame* frame = nullptr;
    return frame;
}

IRootLayerField*& Field() {
    static IRootLayerField* field = nullptr;
    return field;
}

IRootLayerWindows*& Windows() {
    static IRootLayerWindows* windows = nullptr;
    return windows;
}

std::vector<CRootLayer::ResetStep>& ResetSteps(CRootLayer::EResetPhase phase) {
    static std::vector<CRootLayer::ResetStep> before, after;
    return phase == CRootLayer::RESET_BEFORE_WINDOWS ? before : after;
}

plat::scene::Node* HUDLayer() {
    IRootLayerField* field = Field();
    return field ? field->GetHUDLayer() : nullptr;
}

plat::scene::Node* ZoneLayer() {
    IRootLayerField* field = Field();
    return field ? field->GetZoneLayer() : nullptr;
}

// Counts as 0 without the windows interface, so the before and after values compared by the open
// routes are then equal and the guide may still be activated.
int GuideStepCount() {
    IRootLayerWindows* windows = Windows();
    return windows ? windows->GetGuideStepCount() : 0;
}

// Steps run in the order they were added. A step must not add another to the same phase, since
// growing the vector would invalidate this loop.
void RunResetSteps(CRootLayer::EResetPhase phase) {
    for (CRootLayer::ResetStep step : ResetSteps(phase)) step();
}

} // namespace

void CRootLayer::AddResetStep(EResetPhase phase, ResetStep step) {
    if (step) ResetSteps(phase).push_back(step);
}

void CRootLayer::SetFrame(IRootLayerFrame* frame) {
    Frame() = frame;
}

void CRootLayer::SetField(IRootLayerField* field) {
    Field() = field;
}

void CRootLayer::SetWindows(IRootLayerWindows* windows) {
    Windows() = windows;
}

CRootLayer::CRootLayer() = default;

// The windows go first, while the instance pointers still lead to this layer. The pointers are
// cleared only when they name this object, so destroying another root layer leaves the registered
// one in place. The frame interface is fetched again for the last call, because the first one may
// have changed the registration.
CRootLayer::~CRootLayer() {
    DropAllFrames();
    if (IRootLayerFrame* frame = Frame()) frame->OnRootLayerGoing();
    if (m_pInstance == this) SetSingleton(nullptr);
    if (IRootLayerFrame* frame = Frame()) frame->OnRootLayerGone();
}

// The layer ends up with two lasting references: the scene's, taken by addChild, and the
// application's, taken by retain. It is published as the singleton only after it was initialised,
// so calls made from init do not find it there yet.
plat::scene::Scene* CRootLayer::scene() {
    plat::scene::Scene* scene = plat::scene::Scene::create();
    if (!scene) return nullptr;
    CRootLayer* layer = create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    layer->retain(); // the application's reference, released by its shutdown
    SetSingleton(layer);
    return scene;
}

CRootLayer* CRootLayer::create() {
    CRootLayer* layer = new (std::nothrow) CRootLayer();
    if (!layer) return nullptr;
    if (!layer->init()) {
        // Drops the construction reference, which frees the half-initialised layer; on success
        // autorelease hands over that same reference instead.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CRootLayer* CRootLayer::GetInstance() {
    if (!m_pInstance)
        CRootLayerInstance =
            MakeSingleton(m_pInstance, &CRootLayer::DestroyInstance, [] { return new (std::nothrow) CRootLayer(); });
    return m_pInstance;
}

// The second global is cleared first, so it never points at a layer that has been released.
void CRootLayer::DestroyInstance() {
    CRootLayerInstance = nullptr;
    ReleaseSingleton(m_pInstance);
}

bool CRootLayer::init() {
    // White with alpha 0: the layer takes part in the scene but paints nothing.
    if (!LayerColor::initWithColor(plat::core::Color4B(255, 255, 255, 0))) return false;
    // The root layer only looks at touches: the field below it (the zone layer) takes them too.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    if (IRootLayerFrame* frame = Frame()) frame->OnRootLayerMade();
    schedule(&CRootLayer::OnUpdate);
    return true;
}

IMPLEMENT_REGISTERED_SLOT(std::vector<std::string>*, s_pUpdateTrace, CRootLayer::SetUpdateTrace)

void CRootLayer::Trace(const char* step) {
    if (s_pUpdateTrace) s_pUpdateTrace->push_back(step);
}

// One frame's work, in a fixed order. The trace, when a vector is registered, receives each step's
// name just before the step is reached, also for a step whose object is absent. Until the game
// data are open the frame ends after the sprite worker, so no packet is handled before the tables
// can be read.
void CRootLayer::OnUpdate(float dt) {
    Trace(kStepAppTime);
    AppTimer::UpdateAppTime();
    CFPS::UpdateFrameRate();
    Trace(kStepSprite);
    CSprPack::UpdateLoadThread(); // the sprite worker's results, applied on the main thread

    if (!IsGameDataOpen()) return;

    // Each receive decodes the whole packets that arrived since the last frame and dispatches them.
    Trace(kStepAccount);
    g_NetAccount.ReceiveMessage();
    Trace(kStepGame);
    if (CNetGameBase* game = CNetGameBase::GetInstance()) game->ReceiveMessage();
    Trace(kStepChatting);
    if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->ReceiveMessage();
    IRootLayerFrame* frame = Frame();
    Trace(kStepConnectManager);
    if (frame) frame->UpdateConnectManager();
    Trace(kStepWindowPriority);
    UpdateWindowVisiblePriority();
    Trace(kStepSDK);
    if (frame) frame->UpdateSDK();
    Trace(kStepParticles);
    if (frame) frame->UpdateParticles(dt);
    Trace(kStepSleepMode);
    if (CSleepMode* sleep = CSleepMode::GetInstance()) sleep->OnUpdate(dt);
}

// Returning true claims the touch, which is what makes the later moved and ended calls arrive;
// since the layer does not swallow touches, the nodes below still receive them.
bool CRootLayer::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch) (void)touch->getLocation();
    return true;
}

void CRootLayer::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch) (void)touch->getLocation();
}

void CRootLayer::onTouchEnded(plat::scene::Touch* touch, plat::scene::Event*) {
    if (touch) (void)touch->getLocation();
}

void CRootLayer::menuCloseCallback(plat::core::Ref*) {
    GameExit();
}

void CRootLayer::GameExit() {
    if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->end();
}

void CRootLayer::GameQuit(CEvent* event) {
    if (!event) return;
    switch (event->GetControlId()) {
    case 1078: // Cancel
        if (IRootLayerWindows* windows = Windows()) windows->OnQuitAnswer(false);
        break;
    case 1484: // OK
        // The answer is reported before GameExit, while the director has not yet been told to end.
        if (IRootLayerWindows* windows = Windows()) windows->OnQuitAnswer(true);
        m_bQuitRequested = true;
        NoteWindow("quit");
        GameExit();
        break;
    default: break;
    }
}

// The unused float gives the method the signature of a scheduled callback.
void CRootLayer::ConnectToAccount(float) {
    g_NetAccount.ConnectToAccount(CONNECT_LOGIN, true);
}

// Only constructs the window by its class name. The caller then owns the one reference and must
// either pass the window to BuildFrame or release it.
CFrameLayer* CRootLayer::CreateFrame(const std::string& name) {
    CFrameLayer* frame = CFrameLayer::CreateByClassName(name.c_str());
    if (!frame) CLogText::LogMobile(plat::core::kWarn, "ui: no window class %s", name.c_str());
    return frame;
}

void CRootLayer::BuildFrame(const std::string& name, CFrameLayer* frame, plat::scene::Node* parent,
                            CPropWndFrame* prop) {
    // Entered in the map before it is built, so a lookup by name from within the window's own
    // initialisation already finds it.
    m_mapFrame[name] = frame; // the reference it was made with
    frame->setName(name);     // the node tree (and the inspector) shows windows by class name
    // Made by name the window is only constructed: building it runs its initialisation. A window without
    // its layout record stays open, empty, until it is deleted.
    const bool built =
        prop ? frame->InitializeFrameWithProp(parent, prop, false) : frame->InitializeFrame(parent, false, nullptr);
    if (!built && frame->GetFrameId() != 0)
        CLogText::LogMobile(plat::core::kWarn, "ui: window %s has no layout (frame %d)", name.c_str(),
                            frame->GetFrameId());
}

// Shows a window that is already in the map, including one that CloseFrame merely hid, and returns
// null when it still has to be made. The log line is written in both cases, so a request is noted
// even if the creation then fails.
CFrameLayer* CRootLayer::ShowOpenFrame(const std::string& name) {
    NoteWindow("open " + name);
    CFrameLayer* open = FindFrame(name.c_str());
    if (open) open->setVisible(true);
    return open;
}

// Places the window by kind and returns the number of the animation to play, 0 for none. Kind 0
// centres it, 1 puts it against the top, 2 the bottom, 3 at x = 0 and 4 against the right edge.
// With a right edge of 1280 and a width of 300, kind 4 gives x = 980. An unknown kind leaves the
// position as it is.
int CRootLayer::PlaceFrame(CFrameLayer* frame, int kind) {
    const CResolution& area = g_uiResolution;
    const plat::core::Size size = frame->getContentSize();
    const plat::core::Vec2 centred = area.GetUIPosition(size);
    switch (kind) {
    // A window exactly as large as the whole area appears without animation; a smaller one gets
    // animation 1.
    case 0: frame->setPosition(centred); return size == area.GetSize() ? 0 : 1;
    case 1: frame->setPosition(centred.x, static_cast<float>(area.GetTop()) - size.height); return 0;
    case 2: frame->setPosition(centred.x, static_cast<float>(area.GetBottom())); return 0;
    case 3: frame->setPosition(0, centred.y); return 3;
    case 4: frame->setPosition(static_cast<float>(area.GetRight()) - size.width, centred.y); return 2;
    default: return 0;
    }
}

CFrameLayer* CRootLayer::OpenUIFrame(const char* name, int kind, bool guide, bool action) {
    return OpenOnUILayer(name ? name : "", nullptr, kind, guide, action, false);
}

CFrameLayer* CRootLayer::OpenUIFrameWithProp(const char* name, CPropWndFrame* prop, int kind, bool guide) {
    return OpenOnUILayer(name ? name : "", prop, kind, guide, true, true);
}

// Common path of the two UI-layer routes. With a record, null is returned for a window that was
// already open, so a caller that gets a pointer knows the window is new and can fill it; without
// one, the open window itself is returned.
CFrameLayer* CRootLayer::OpenOnUILayer(const std::string& name, CPropWndFrame* prop, int kind, bool guide, bool action,
                                       bool withProp) {
    if (CFrameLayer* open = ShowOpenFrame(name)) return withProp ? nullptr : open;
    CFrameLayer* frame = CreateFrame(name);
    if (!frame) return nullptr;
    // Runs on the constructed window because the test needs its frame id. The window is not in the
    // map yet, so refusing it means clearing the class's instance and releasing the reference
    // here. Windows opened with a record skip this test.
    if (!withProp && OnCheckBlockWnd(frame)) {
        CRTTIRuntimeClass::ClearInstance(name.c_str());
        frame->release();
        return nullptr;
    }
    // Read before building, as the initialisation may itself start a guide step and raise the
    // count.
    const int steps = GuideStepCount();
    BuildFrame(name, frame, CWindowLayer::GetInstance(), prop);
    const int animation = PlaceFrame(frame, kind);
    // Called after placement, so the window can rely on its final position and size.
    frame->OnCreateEnd();
    // A window whose building started a guide step leaves the guide to that step.
    if (guide && (withProp || GuideStepCount() == steps)) frame->ActivateGuideControl(false);
    if (action && animation) CActionFactory::GetInstance()->UIAction(frame, animation);
    return frame;
}

CFrameLayer* CRootLayer::OpenFrame(const char* name, bool guide) {
    return OpenCentred(name ? name : "", this, g_uiResolution, nullptr, guide, true);
}

CFrameLayer* CRootLayer::OpenHUDFrame(const char* name, bool guide) {
    return OpenCentred(name ? name : "", HUDLayer(), g_hudResolution, nullptr, guide, false);
}

CFrameLayer* CRootLayer::OpenHUDFrameWithProp(const char* name, CPropWndFrame* prop, bool guide) {
    return OpenCentred(name ? name : "", HUDLayer(), g_hudResolution, prop, guide, false);
}

// Counterpart of OpenOnUILayer for windows centred in an area, with no block test and no
// animation. Here the record itself decides the return value for an open window: a null `prop`
// makes OpenHUDFrameWithProp behave like OpenHUDFrame. HUD windows activate their guide control
// even if building them started a new guide step; OpenFrame's windows do not.
CFrameLayer* CRootLayer::OpenCentred(const std::string& name, plat::scene::Node* parent, const CResolution& area,
                                     CPropWndFrame* prop, bool guide, bool guideWithoutNewSteps) {
    if (CFrameLayer* open = ShowOpenFrame(name)) return prop ? nullptr : open;
    CFrameLayer* frame = CreateFrame(name);
    if (!frame) return nullptr;
    const int steps = GuideStepCount();
    BuildFrame(name, frame, parent, prop);
    frame->setPosition(area.GetUIPosition(frame->getContentSize()));
    frame->OnCreateEnd();
    if (guide && (!guideWithoutNewSteps || GuideStepCount() == steps)) frame->ActivateGuideControl(false);
    return frame;
}

// Frames added here or through the next two methods become children of a layer only. They do not
// enter the map, so FindFrame, CloseFrame and DeleteFrame do not reach them.
void CRootLayer::AddFrame(CFrameLayer* frame) {
    AddUIFrame(frame);
}

void CRootLayer::AddUIFrame(CFrameLayer* frame) {
    if (CWindowLayer* ui = CWindowLayer::GetInstance(); ui && frame) ui->addChild(frame);
}

void CRootLayer::AddHUDFrame(CFrameLayer* frame) {
    if (plat::scene::Node* hud = HUDLayer(); hud && frame) hud->addChild(frame);
}

// Only hides the window: it keeps its map entry and its state, and the next open call shows the
// same object again. DeleteFrame is the call that lets it go.
void CRootLayer::CloseFrame(const char* name) {
    auto open = m_mapFrame.find(name ? name : "");
    if (open == m_mapFrame.end()) return;
    NoteWindow("close " + open->first);
    open->second->setVisible(false);
}

bool CRootLayer::DeleteFrame(const char* name) {
    auto open = m_mapFrame.find(name ? name : "");
    if (open == m_mapFrame.end()) return false;
    NoteWindow("delete " + open->first);
    CFrameLayer* frame = open->second;
    frame->setVisible(false);
    CRTTIRuntimeClass::ClearInstance(open->first.c_str());
    // Erased before the release, so code that runs while the window is torn down no longer finds
    // it by name, and a nested deletion cannot leave this iterator in use. The log line and
    // ClearInstance need the entry's key and therefore come earlier.
    m_mapFrame.erase(open);
    ReleaseFrame(frame);
    // A low device gives back at once what the window alone used.
    if (CConfig* config = CConfig::m_pInstance; config && config->IsLowDevice())
        if (IRootLayerWindows* windows = Windows()) windows->ReleaseUnusedCaches();
    return true;
}

CFrameLayer* CRootLayer::FindFrame(const char* name) const {
    auto open = m_mapFrame.find(name ? name : "");
    return open == m_mapFrame.end() ? nullptr : open->second;
}

// The map is ordered by class name, so if two windows share a frame id, the one whose name sorts
// first is returned.
CFrameLayer* CRootLayer::FindFrameWithFrameId(int frameId) const {
    for (const auto& [name, frame] : m_mapFrame)
        if (frame->GetFrameId() == frameId) return frame;
    return nullptr;
}

plat::scene::Node* CRootLayer::FindNodeWithFrameId(int frameId) const {
    plat::scene::Node* found = nullptr;
    if (CWindowLayer* ui = CWindowLayer::GetInstance()) found = ui->getChildByTag(frameId);
    if (plat::scene::Node* hud = HUDLayer()) found = hud->getChildByTag(frameId);
    return found;
}

// True means the window must not open. Either block test is enough, and the notice is shown as
// part of the check. Without the block table no window is blocked.
bool CRootLayer::OnCheckBlockWnd(CFrameLayer* frame) {
    if (!frame) return false;
    const int frameId = frame->GetFrameId();
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    if (!blocks || (!blocks->IsBlockWnd(frameId) && !blocks->IsBlockContentsUseAppId(frameId))) return false;
    if (IRootLayerWindows* windows = Windows()) windows->ShowBlockedWindowNotice();
    return true;
}

// A window is a reference-counted node: the map keeps the reference it was made with, its parent (the
// UI or HUD layer, when there is one) holds it as a child.
void CRootLayer::ReleaseFrame(CFrameLayer* frame) {
    frame->removeFromParentAndCleanup(true);
    frame->release();
}

void CRootLayer::DropAllFrames() {
    // Every window goes: none may take the item tooltips with it while the loop releases them too.
    m_pTooltipParentLayer = nullptr;
    std::map<std::string, CFrameLayer*> frames;
    // The map is emptied before the first release. Lookups and deletions made by a window on its
    // way out then find nothing, and the loop walks a private map that such calls cannot change.
    frames.swap(m_mapFrame);
    for (auto& [name, frame] : frames) {
        CRTTIRuntimeClass::ClearInstance(frame->GetRuntimeClass()->m_lpszClassName);
        ReleaseFrame(frame);
    }
}

void CRootLayer::DeleteAllMainSummaryPages(const std::string& keep) {
    std::vector<std::string> names;
    if (CPropMainSummaryPage* pages = CPropMainSummaryPage::m_pInstance)
        for (const auto& [button, page] : pages->GetData()) {
            // The page table holds frame ids while windows are deleted by class name; an id
            // without a known class is passed over. An empty `keep` spares none of the pages.
            const std::string name = CFrameLayerFinder::FindClass(page.wFrameId);
            if (!name.empty() && (keep.empty() || keep != name)) names.push_back(name);
        }
    // Added on top of the pages from the table, outside the test against `keep`.
    names.push_back("CWndCharacterInven");
    // A window's deletion may take others with it: each name is looked up again.
    for (const std::string& name : names)
        if (CFrameLayer* frame = FindFrame(name.c_str())) frame->Delete();
}

void CRootLayer::DeleteAllMainSummaryPagesByFrameId(int frameId) {
    DeleteAllMainSummaryPages(CFrameLayerFinder::FindClass(frameId));
}

// Follows a link record in steps: the main menu first if asked for, then the window of the record,
// then a press of one of its buttons, and last a scroll in a list. The window returned is the one
// with the record's frame id, which can differ from the one opened when the button press leads to
// another window.
CFrameLayer* CRootLayer::FrameLinkForScript(int linkId) {
    CPropQuestDailyMenuLink* links = CPropQuestDailyMenuLink::m_pInstance;
    const PropQuestDailyMenuLink* link = links ? links->GetPropQuestDailyMenuLink(linkId) : nullptr;
    if (!link) return nullptr;
    if (link->nViaMainMenu == 1) {
        OpenUIFrame("CWndMainMenu", 2, false, true);
        DeleteAllMainSummaryPages("");
    }
    // Copied: opening windows may reach the link table again.
    const PropQuestDailyMenuLink record = *link;
    CFrameLayer* opened = OpenUIFrame(record.strWindowClass.c_str(), record.nOpenMode, true, true);
    if (!opened) return nullptr;
    if (record.nButtonId > 0) opened->OnButtonClickFunc(record.nButtonId);
    CFrameLayer* window = CFrameLayer::FindFrame(record.nFrameId);
    if (!window) return nullptr;
    if (record.nListControlId > 0 && record.nListEntry > 0)
        if (IRootLayerWindows* windows = Windows())
            windows->ScrollToListEntry(window, record.nListControlId, record.nListEntry - 1);
    return window;
}

void CRootLayer::OpenWaitingPopup(const std::string&) {
    // A second request while one is pending changes nothing, so it does not restart the time-out.
    // The schedule itself is the flag that IsWaitingPopup reads.
    if (isScheduled(&CRootLayer::OnUpdateWaitingPopup)) return;
    NoteWindow("waiting on");
    // Interval 0 means every frame, with the first call after a delay of one second. The window is
    // made now but hidden below, so a wait that ends within that second never shows it.
    schedule(&CRootLayer::OnUpdateWaitingPopup, 0, plat::scene::kRepeatForever, 1.0f);
    if (!FindNodeWithFrameId(kWaitingFrameId)) OPEN_UIFRAME("CWndWaiting", 0, true, true);
    if (CFrameLayer* waiting = FindFrame("CWndWaiting")) waiting->setVisible(false);
    m_dWaitingPopupTime = 0.0;
}

// May be called when nothing is waiting: the schedule is then absent, DeleteFrame finds no entry,
// and no log line about the waiting state is written.
void CRootLayer::DeleteWaitingPopup() {
    if (isScheduled(&CRootLayer::OnUpdateWaitingPopup)) NoteWindow("waiting off");
    unschedule(&CRootLayer::OnUpdateWaitingPopup);
    DeleteFrame("CWndWaiting");
    m_dWaitingPopupTime = 0.0;
}

bool CRootLayer::IsWaitingPopup() const {
    return isScheduled(&CRootLayer::OnUpdateWaitingPopup);
}

void CRootLayer::OnUpdateWaitingPopup(float dt) {
    CFrameLayer* waiting = FindFrame("CWndWaiting");
    // The first update after the delay only reveals the window and starts the clock, so the 20
    // seconds count from the moment it becomes visible, about 21 after the request.
    if (waiting && !waiting->isVisible()) {
        waiting->setVisible(true);
        m_dWaitingPopupTime = 0.0;
        return;
    }
    m_dWaitingPopupTime += dt;
    if (m_dWaitingPopupTime <= kWaitingTimeOut) return;
    // Goes first because it removes this update from the schedule; the disconnect and the time-out
    // notice therefore happen once for a wait.
    DeleteWaitingPopup();
    if (CNetGameBase* game = CNetGameBase::GetInstance()) game->Disconnect(false);
    CScript::SaveDisconnectLog(kDisconnectWaitingTimeOut);
    if (IRootLayerWindows* windows = Windows()) windows->OnWaitingTimedOut();
}

void CRootLayer::TouchStopTimer(float seconds) {
    if (plat::scene::Node* blocker = MakeCloseTimeProgress(seconds))
        addChild(blocker, kTouchStopTimerZOrder, kTouchStopTimerName);
}

plat::scene::Node* CRootLayer::MakeCloseTimeProgress(double seconds) {
    namespace act = plat::scene;
    act::ProgressTimer* timer = act::ProgressTimer::create(nullptr);
    if (!timer) return nullptr;
    // The progress runs from 0 to 0, so it changes nothing visible and serves only as a delay.
    // When it ends, the callback gets the timer node and removes it, and the menu with its button
    // goes along as a child.
    timer->runAction(act::Sequence::create(
        act::ProgressFromTo::create(static_cast<float>(seconds), 0, 0),
        act::CallFuncN::create([this](act::Node* node) { ButtonEnableProcessOver(node); }), nullptr));
    if (CMenuEx* menu = CMenuEx::create()) {
        menu->setPosition(0, 0);
        menu->setAnchorPoint(plat::core::Vec2(0, 0));
        // Five times the device size around the HUD centre, so the button covers the screen with a
        // wide margin. Its opacity is 0: it catches presses without being seen.
        const plat::core::Size cover(static_cast<float>(RES_DEVICE.width) * 5,
                                     static_cast<float>(RES_DEVICE.height) * 5);
        if (act::MenuItem* button = MakeTouchBtn(this, cover, true, g_hudResolution.GetCenter(),
                                                 plat::core::Vec2(0.5f, 0.5f), 0, -1, plat::core::Color3B(0, 0, 0)))
            menu->addChild(button);
        timer->addChild(menu);
    }
    return timer;
}

// The unnamed flag has no effect. Without a target the callback stays empty, while the item is
// still made. The callback holds a plain pointer, so the target must outlive the item.
plat::scene::MenuItem* CRootLayer::MakeTouchBtn(CRootLayer* target, const plat::core::Size& size, bool,
                                                const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                                float opacity, int tag, const plat::core::Color3B& color) {
    plat::scene::MenuCallback press;
    if (target) press = [target](plat::core::Ref* sender) { target->TouchBtnOnCommand(sender); };
    return MakeFilledTouchItem(press, size, position, anchor, opacity, tag, color);
}

void CRootLayer::ButtonEnableProcessOver(plat::scene::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void CRootLayer::UpdateWindowVisiblePriority() {
    if (IRootLayerFrame* frame = Frame()) frame->UpdateWindowVisiblePriority();
}

void CRootLayer::NoteWindow(std::string line) {
    m_vecWindowLog.push_back(std::move(line));
    // Keeps the newest kWindowLogLines lines by erasing from the front; as one line is added at a
    // time, at most one goes per call.
    if (m_vecWindowLog.size() > kWindowLogLines)
        m_vecWindowLog.erase(m_vecWindowLog.begin(),
                             m_vecWindowLog.end() - static_cast<std::ptrdiff_t>(kWindowLogLines));
}

// The floors above clear what their owners hold (the composition root adds their steps): before the
// windows go, the running tutorial guide; after, the zone and the character, the guides, the in-game
// layers and the window layer's children, the instances, the music, the character's managers, the
// floating numbers, the cash shop's prices, the chat line and the players who attacked the character.
void CRootLayer::Reset() {
    // The waiting popup's update.
    unschedule(&CRootLayer::OnUpdateWaitingPopup);
    // These steps still find every window open and in the map; the steps of the second phase can
    // count on the map having been emptied.
    RunResetSteps(RESET_BEFORE_WINDOWS);
    // Every window: its class's instance cleared, the map's reference released; then the window
    // system's registry and popup state and the guide's overlay.
    DropAllFrames();
    CFrameLayer::ResetFrame();
    RunResetSteps(RESET_AFTER_WINDOWS);
}

// Children of equal z-order draw in the order they were added: the zone lowest, the screen effects
// over it and the HUD on top. Without the field interface none is made.
void CRootLayer::CreateIngameLayer() {
    IRootLayerField* field = Field();
    if (plat::scene::Node* zone = field ? field->MakeZoneLayer() : nullptr) addChild(zone);
    if (plat::scene::Node* effects = field ? field->MakeScreenEffectLayer() : nullptr) addChild(effects);
    if (plat::scene::Node* hud = field ? field->MakeHUDLayer() : nullptr) addChild(hud);
}

// Looks among the HUD layer's children, not in the map. A child with that tag that is no window
// gives null.
CFrameLayer* CRootLayer::GetFrameLayerAt(int tag) const {
    plat::scene::Node* hud = HUDLayer();
    return hud ? dynamic_cast<CFrameLayer*>(hud->getChildByTag(tag)) : nullptr;
}

void CRootLayer::onKeyReleased(plat::scene::EventKeyboard::KeyCode code, plat::scene::Event* event) {
    if (IRootLayerWindows* windows = Windows()) windows->OnKeyReleased(static_cast<int>(code), event, m_mapFrame);
}

// True for a class that a zone entry may close. The names listed here survive both kinds of entry,
// ordinary and special.
bool CRootLayer::IsClosedClass(const std::string& name) {
    static const char* const kSurvivors[] = {
        "CWndLoading",           "CWndRevival",
        "CWndNoticeSystem",      "CAttackPowerMgrUI",
        "CWndNoticeQuestSystem", "CWndTowerGuardianInfo",
        "CWndBossRaidGauge",     "CWndWaiting",
        "CWndTraining",          "CWndBossReward",
        "CWndQuestPopup",        "CWndTierPvpHelpPopup",
        "CWndQuestRemoteTalk",   "CWndContentsRemoteTalk",
    };
    for (const char* survivor : kSurvivors)
        if (name == survivor) return false;
    return true;
}

void CRootLayer::CloseFrameJoinZone() {
    if (m_mapFrame.empty()) return;
    const int zoneKind = Field() ? Field()->GetActiveZoneKind() : -1;
    if (zoneKind < 0) return; // windows close only for a character in a zone
    CloseFramesForZoneEntry(zoneKind == 1);
}

// Deletes the open windows that may not stay when a zone is entered. CWndChat, for example, stays
// on an ordinary entry and goes on a special one, while CWndWaiting stays on both because
// IsClosedClass already spares it.
void CRootLayer::CloseFramesForZoneEntry(bool specialInstance) {
    // Field windows that stay open on an ordinary zone entry. An open message box always stays, in a
    // special instance too: whether it was raised for an auto-move, a flash move or anything else, the
    // player still has to answer it.
    static const char* const kFieldWindows[] = {
        "CWndNpcQuestWindow",         "CWndCharacterDialog", "CWndMainMenu",
        "CWndPartyMatchMember",       "CWndReadyToFitEquip", "CWndChat",
        "CWndOneAndOneBattlePop",     "CWndChatWishper",     "CWndTierPvpHelpPopup",
        "CWndItemSelectResultWindow", "CWndRightPotionPane",
    };
    // Names are gathered first because DeleteFrame erases entries from the map this loop walks.
    std::vector<std::string> closing;
    for (const auto& [name, frame] : m_mapFrame) {
        if (!IsClosedClass(name) || name == "CWndAlert") continue;
        bool keep = false;
        if (!specialInstance)
            for (const char* field : kFieldWindows)
                if (name == field) keep = true;
        if (!keep) closing.push_back(name);
    }
    // A window's deletion may take others with it: each name is looked up again.
    for (const std::string& name : closing) DeleteFrame(name.c_str());
}

// Calls are counted, so hides and shows must be paired. Two full-screen windows take the count
// from 1 to -1; closing one brings it to 0 and the zone stays hidden until the second show makes
// it 1.
void CRootLayer::SetZoneVisible(bool show) {
    m_nZoneVisibleCount += show ? 1 : -1;
    if (plat::scene::Node* zone = ZoneLayer()) zone->setVisible(m_nZoneVisibleCount > 0);
    // A full-screen window over the field closes the skill panel's pick-a-slot layers.
    if (m_nZoneVisibleCount < 1 && Field()) Field()->OnZoneHidden();
}

namespace {

plat::core::Size WindowSize() {
    return plat::scene::Director::getInstance()->getWinSize();
}

// Turns a window point into a fraction of the window, scales it to the zone area and adds the
// area's left or bottom edge. With a window 1000 wide, a zone 2000 wide and a left edge of 100, x
// = 250 becomes 600. The y passed in must already be measured upwards.
plat::core::Vec2 ToZone(float x, float flippedY) {
    const plat::core::Size window = WindowSize();
    return plat::core::Vec2(
        static_cast<float>(g_zoneResolution.GetWidth() * (x / window.width) + g_zoneResolution.GetLeft()),
        static_cast<float>(g_zoneResolution.GetHeight() * (flippedY / window.height) + g_zoneResolution.GetBottom()));
}

} // namespace

// The input is top-down; subtracting y from the height turns it bottom-up before the scaling.
plat::core::Vec2 ConvertPoint(const plat::core::Vec2& point) {
    return ToZone(point.x, static_cast<float>(RES_DESIGN.height) - point.y);
}

plat::core::Vec2 ConvertPoint(float x, float y) {
    return ToZone(x, static_cast<float>(RES_DEVICE.height) - y);
}

// Goes the other way, from zone units to window units, as a pure ratio without an edge offset or a
// flip of y. With a zone 2000 wide and a window 1000 wide, x = 500 becomes 250.
plat::core::Vec2 ConvertRatePt(float x, float y) {
    const plat::core::Size window = WindowSize();
    return plat::core::Vec2(window.width * (x / static_cast<float>(RES_ZONE.width)),
                            window.height * (y / static_cast<float>(RES_ZONE.height)));
}
