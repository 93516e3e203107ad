/*
 * Covers a load with shuffled, swipeable picture pages, a percent gauge and, on request, a cut
 * scene. Initialize builds the gauge, an optional versus panel and the pages; the first page is
 * decoded at once, the others on a thread whose results TakeDecodedPages collects frame by frame.
 * ProgressBarAni stores the progress and OnUpdate draws it. What the window must know about zones
 * and tips comes through function pointers set beforehand, so those setters have to run before the
 * window is built.
 */
#include "login/WndLoading.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/LabelControl.h"
#include "controls/ProgressBar.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "edition/PlayerFacts.h"
#include "edition/TargetPublisher.h"
#include "login/WndLogin.h"
#include "net/NetGameBase.h"
#include "net/NetGameRequests.h"
#include "platform/gfx/image.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/CutScenePlayer.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/ImageDecodeThread.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"

using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndLoading, CFrameLayer)

namespace {

// Each repeating callback has its own key, so one can be stopped without touching the others;
// schedule and unschedule must use the same one.
constexpr const char* kGaugeKey = "CWndLoading::OnUpdate";
constexpr const char* kDelayKey = "CWndLoading::OnLoadingDelayEnd";
constexpr const char* kPagesKey = "CWndLoading::TakeDecodedPages";
// The pages' pictures lie under their tips.
constexpr int kPictureZOrder = -1;
constexpr int kPages = 5;
constexpr int kBeginnerLevel = 10;

// A null pointer means the query was not installed; Holds then answers no.
struct ZoneQueries {
    CWndLoading::ZoneQuery waitingForZone = nullptr;
    CWndLoading::ZoneQuery battleMatchZone = nullptr;
    CWndLoading::ZoneQuery takeFiveBattleLoading = nullptr;
};

struct CutSceneZoneQueries {
    CWndLoading::ZoneQuery loadingTutorialZone = nullptr;
    CWndLoading::ZoneQuery activeTutorialZone = nullptr;
    CWndLoading::ZoneNumber activeZoneId = nullptr;
};

// A function-local static is built on first use, so the setters work however early they are
// called, and the values outlast each window.
CutSceneZoneQueries& CutSceneQueries() {
    static CutSceneZoneQueries queries;
    return queries;
}

ZoneQueries& Queries() {
    static ZoneQueries queries;
    return queries;
}

// The null test comes first, so a query that was not set counts as false and is not called.
bool Holds(CWndLoading::ZoneQuery query) {
    return query && query();
}

CWndLoading::GameTipsSource& TipsSource() {
    static CWndLoading::GameTipsSource source = nullptr;
    return source;
}

} // namespace

// Replaces both queries at once, so null for either removes it; the five-battle query has its own
// setter and stays as it was.
void CWndLoading::SetZoneQueries(ZoneQuery waitingForZone, ZoneQuery battleMatchZone) {
    Queries().waitingForZone = waitingForZone;
    Queries().battleMatchZone = battleMatchZone;
}

void CWndLoading::SetFiveBattleLoadingQuery(ZoneQuery takeFiveBattleLoading) {
    Queries().takeFiveBattleLoading = takeFiveBattleLoading;
}

void CWndLoading::SetCutSceneZoneQueries(ZoneQuery loadingTutorialZone, ZoneQuery activeTutorialZone,
                                         ZoneNumber activeZoneId) {
    // All three are replaced together; an argument left null clears the earlier query.
    CutSceneQueries() = CutSceneZoneQueries{loadingTutorialZone, activeTutorialZone, activeZoneId};
}

void CWndLoading::SetGameTipsSource(GameTipsSource source) {
    TipsSource() = source;
}

CWndLoading::~CWndLoading() {
    if (m_pInstance == this) m_pInstance = nullptr;
    // The pages' full-screen pictures are the window's alone: they go with it (the next load decodes
    // them again) unless something else shows them.
    m_pPageDecoder.reset();
    // The page sprites go before the textures are released: while a sprite still shows a texture,
    // it counts as used and would stay in the cache.
    if (m_pPages && m_pPages->GetLayer()) m_pPages->GetLayer()->removeAllChildrenWithCleanup(true);
    for (const std::string& path : m_vecPagePaths) CTextureManager::GetInstance()->ReleaseTextureIfUnused(path);
}

bool CWndLoading::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    plat::scene::Node* hidden = GetNodeAt(kHiddenLabelId);
    if (hidden) hidden->setVisible(false);
    // Raised to order 2, so the gauge and labels stay above the pages, which are added later at
    // the default order.
    for (int id : {kProgressId, kLabelId, kHiddenLabelId})
        if (plat::scene::Node* node = GetNodeAt(id)) reorderChild(node, 2);
    m_pProgress = Control<CProgressBar>(kProgressId);
    if (m_pProgress) {
        // Set to zero at once, so that the layout's own gauge state does not show before the first
        // progress report.
        m_pProgress->SetGauge(0, 100, PROGRESS_TYPE_SECOND, true);
        m_pProgress->SetUsingLabelGage(false);
        m_pProgress->SetLabel("0%");
    } else {
        CLogText::LogMobile(plat::core::kWarn, "CWndLoading: no progress bar %d in the layout: no gauge is shown",
                            kProgressId);
    }
    SetBackGround();
    if (auto* label = Control<CLabelControl>(kLabelId)) label->SetString("");
    MakeRollingPage();
    // The cut-scene mode would be decided here; it stays off (SetCutScene still plays a scene).
    m_bUseCutScene = false;
    const CNetGameBase* game = CNetGameBaseInstance;
    // While connected and waiting for a zone, the window keeps the order it was built with and is
    // not raised to 900.
    if (game && game->IsConnected() && Holds(Queries().waitingForZone)) return true;
    // One below the 901 of the waiting popup, which can thus still cover the loading window.
    setLocalZOrder(900);
    return true;
}

void CWndLoading::OnButtonClick(plat::core::Ref*, int) {
    // The gauge and its labels take no clicks.
}

void CWndLoading::SetBackGround() {
    // The arena's versus panel in an arena zone, else the five-battle's while a matched game is entered.
    const char* versus = nullptr;
    // The arena goes first, and the five-battle query is called only when the arena's does not
    // hold.
    if (Holds(Queries().battleMatchZone))
        versus = "CWndBattleMatchLoading";
    else if (Holds(Queries().takeFiveBattleLoading))
        versus = "CWndFiveBattleVsLoading";
    if (!versus) return;
    // The cast is unchecked: a class registered under either name has to derive from CFrameLayer.
    auto* panel = static_cast<CFrameLayer*>(CRTTIRuntimeClass::CreateObject(versus));
    if (!panel) return;
    // Undone in order: taken off the window, its class's instance pointer cleared so that it does
    // not point at a dead panel, then the creation reference released.
    if (!panel->Initialize(this, 0)) {
        CLogText::LogMobile(plat::core::kWarn, "CWndLoading: the versus panel %s has no layout: not shown", versus);
        panel->removeFromParent();
        CRTTIRuntimeClass::ClearInstance(versus);
        panel->release();
        return;
    }
    // The window's build sets its own anchor: the panel's lower-left corner goes on the window's.
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(0, 0);
    // Initialize may already have attached the panel, and a node cannot be added to a parent
    // twice, so in that case only its order changes. 100 lies above the gauge's 2.
    if (panel->getParent() == this)
        reorderChild(panel, 100);
    else
        addChild(panel, 100);
    panel->release(); // the window holds it
    m_pBattleLoading = panel;
}

// In the world the player's own level decides the page count, otherwise the first character's,
// where a level below 1 counts as no beginner. Level 10 gives six pages, level 11 five. The sixth
// picture, number 5, is thus for beginners only.
void CWndLoading::MakeRollingPage() {
    int pages = kPages;
    if (const IPlayerFacts& player = GetPlayerFacts(); player.InWorld()) {
        if (player.GetLevel() <= kBeginnerLevel) pages = kPages + 1;
    } else if (NetGame().m_nFirstCharLevel >= 1 && NetGame().m_nFirstCharLevel <= kBeginnerLevel) {
        pages = kPages + 1;
    }
    m_vecPageOrder.clear();
    for (int i = 0; i < pages; ++i) m_vecPageOrder.push_back(i);
    // Swapping positions keeps the order a permutation, so no picture appears twice. Drawing the
    // same position twice merely leaves the order as it is.
    for (int i = 0; i < 10; ++i)
        std::swap(m_vecPageOrder[static_cast<size_t>(lrand48() % pages)],
                  m_vecPageOrder[static_cast<size_t>(lrand48() % pages)]);

    const Size window = getContentSize();
    // The content is as wide as all pages side by side and the view as wide as one: five pages of
    // 1280 make 6400.
    m_pPages = CFactoryControl::MakeScrollControl(Vec2(0, 0), Size(window.width * pages, window.height), window, 0,
                                                  false, false, plat::core::Color4B(0, 0, 0, 0));
    if (!m_pPages) return;
    addChild(m_pPages);
    m_pPages->ScrollPageEnable(true, true);
    if (CScrollPage* indicator = m_pPages->GetScrollPage()) indicator->setPositionY(85);

    static const std::vector<std::string> kNoTips;
    // The first call fetches the stored pointer, the second calls it. Without a source the empty
    // list is used and the pages carry no tips.
    const std::vector<std::string>& tips = TipsSource() ? TipsSource()() : kNoTips;
    m_vecPageTips.clear();
    m_vecPendingPages.clear();
    m_vecPagePaths.clear();
    for (int j = 0; j < pages; ++j) {
        char name[64];
        // Here j is the place in the row and the shuffled value picks the picture: a 3 in first
        // place loads loading_background_03.png for page 0.
        std::snprintf(name, sizeof name, "loading/loading_background_%02d.png", m_vecPageOrder[static_cast<size_t>(j)]);
        const std::string path = MakePathWithDir(PrefixPath::gui, name);
        // Recorded before it is known whether the file loads, so the destructor goes through the
        // path of each page.
        m_vecPagePaths.push_back(path);
        // The page that shows is decoded now; the others on the decoding thread, each taken as a frame
        // passes (a page already in the texture cache shows at once).
        if (plat::gfx::Texture2D* cached = FindGameTexture2D(path)) {
            AddPagePicture(j, cached);
        } else if (j == 0) {
            // Decoded here as the thread decodes the others: a file that is no picture shows none.
            plat::files::Data bytes;
            plat::gfx::Image image;
            // A picture that is missing or cannot be decoded is logged and the page stays without
            // one; its tip is still made below.
            if (!ReadGameImageBytes(path, bytes))
                CLogText::LogMobile(plat::core::kWarn, "CWndLoading: the page picture %s is missing", name);
            else if (!image.initWithImageData(bytes.data(), bytes.size()) || image.isEmpty())
                CLogText::LogMobile(plat::core::kWarn, "CWndLoading: the page picture %s is no picture", path.c_str());
            else
                AddPagePicture(j, CreateGameTexture2D(path, image));
        } else {
            plat::files::Data bytes;
            if (ReadGameImageBytes(path, bytes)) {
                // Created with the first page that needs it, so a build whose pictures are all
                // cached starts no decoder.
                if (!m_pPageDecoder) m_pPageDecoder = std::make_unique<CImageDecodeThread>();
                m_pPageDecoder->Post(path, std::move(bytes));
                // The path is the key by which the result is taken later; the page number tells
                // where the picture then goes.
                m_vecPendingPages.push_back(PendingPage{j, path});
            } else {
                CLogText::LogMobile(plat::core::kWarn, "CWndLoading: the page picture %s is missing", name);
            }
        }
        // No tips, no tip (there is nothing to draw from).
        const std::string tip = tips.empty() ? std::string() : tips[static_cast<size_t>(lrand48()) % tips.size()];
        // Stored even when empty, so that entry j remains the tip of page j.
        m_vecPageTips.push_back(tip);
        if (tip.empty()) continue;
        // Labels are placed in the coordinates of the whole row: with a width of 1280, page 2
        // starts at 2560 and its tip is centred at 3200.
        const float left = getContentSize().width * static_cast<float>(j);
        if (CLabel* label = CFactoryControl::MakeLabel(tip, Vec2(left + getContentSize().width / 2, 59), 1, 22,
                                                       Vec2(0.5f, 0.5f), false, false))
            m_pPages->GetLayer()->addChild(label);
    }
    if (!m_vecPendingPages.empty()) schedule([this](float dt) { TakeDecodedPages(dt); }, kPagesKey);
}

// A decoded picture can arrive long after the page's tip was added, so the lower order, not the
// order of adding, keeps it underneath.
void CWndLoading::AddPagePicture(int page, plat::gfx::Texture2D* texture) {
    if (plat::scene::Sprite* picture = CFactoryControl::MakeSprite(texture, PageOrigin(page), Vec2(0, 0)))
        m_pPages->GetLayer()->addChild(picture, kPictureZOrder);
}

Vec2 CWndLoading::PageOrigin(int page) const {
    return Vec2(getContentSize().width * static_cast<float>(page), 0);
}

void CWndLoading::TakeDecodedPages(float) {
    // One picture a frame at most: making a full-screen texture is a good part of a phone's frame.
    for (auto it = m_vecPendingPages.begin(); it != m_vecPendingPages.end(); ++it) {
        bool failed = false;
        plat::gfx::Image* image = m_pPageDecoder ? m_pPageDecoder->Take(it->path, failed) : nullptr;
        // No picture and no failure means still decoding. The loop goes on to the next page, so a
        // finished one need not wait for those before it.
        if (!image && !failed) continue;
        if (failed) {
            CLogText::LogMobile(plat::core::kWarn, "CWndLoading: the page picture %s is no picture", it->path.c_str());
        } else {
            plat::gfx::Texture2D* texture = CreateGameTexture2D(it->path, *image);
            // The reference that came with Take is given back once the texture has been made from
            // the image.
            image->release();
            AddPagePicture(it->page, texture);
        }
        // A failed page is struck off as well, or the list would never empty. Erasing invalidates
        // the iterator, so the loop must end right after it.
        m_vecPendingPages.erase(it);
        break;
    }
    if (!m_vecPendingPages.empty()) return;
    // Reached when nothing is pending: the per-frame check stops and the decoder is dropped, as no
    // result is left to collect.
    unschedule(kPagesKey);
    m_pPageDecoder.reset();
}

// Two decimals and a trailing space below 100, none from 100 up: 12.5 gives "12.50% " and 100
// gives "100%".
std::string CWndLoading::FormatPercent(float percent) {
    if (percent >= 100.0f) return "100%";
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f%% ", static_cast<double>(percent));
    return text;
}

void CWndLoading::ScheduleGauge() {
    // ResetProgress and ProgressBarAni may both ask for the callback; the flag keeps it to one
    // until OnUpdate clears it on stopping.
    if (m_bGaugeScheduled) return;
    m_bGaugeScheduled = true;
    schedule([this](float dt) { OnUpdate(dt); }, kGaugeKey);
}

void CWndLoading::ResetProgress() {
    m_nGauge = 0;
    m_strGaugeText = "0%";
    // The stored value and text are reset even without a bar, so later reports start from zero in
    // any layout.
    if (m_pProgress) {
        m_pProgress->SetGauge(0, 100, PROGRESS_TYPE_SECOND, true);
        m_pProgress->SetLabel(m_strGaugeText);
    }
    ScheduleGauge();
}

void CWndLoading::ProgressBarAni(int done, int total) {
    // A gauge still at 0 may not have its callback yet; ScheduleGauge does nothing when it already
    // runs.
    if (m_nGauge == 0) ScheduleGauge();
    // A total of 0 has no share done; more steps done than counted (some are not counted) is full.
    float percent = total > 0 ? static_cast<float>(done) / static_cast<float>(total) * 100.0f : 0.0f;
    // 3 of 8 steps give 37.5, stored as gauge 37 with the text "37.50% "; 7 of 5 give 140, cut to
    // 100. A negative count ends at 0.
    percent = std::clamp(percent, 0.0f, 100.0f);
    m_nGauge = static_cast<int>(percent);
    m_nGaugeMax = 100;
    m_strGaugeText = total > 0 ? FormatPercent(percent) : "0%";
    // The text changes at once, while the bar follows when OnUpdate next runs.
    if (m_pProgress) m_pProgress->SetLabel(m_strGaugeText);
}

void CWndLoading::OnUpdate(float) {
    if (m_pProgress) m_pProgress->SetGauge(m_nGauge, m_nGaugeMax, PROGRESS_TYPE_SECOND, true);
    if (m_nGauge == m_nGaugeMax - 1) {
        unschedule(kGaugeKey);
        m_bGaugeScheduled = false;
    }
}

void CWndLoading::StartDelayEnd(double seconds) {
    // A repeated call sets the timer anew and keeps the one callback, so the latest delay counts.
    m_tmDelayEnd.Set(seconds, false);
    if (m_bDelayScheduled) return;
    m_bDelayScheduled = true;
    schedule([this](float dt) { OnLoadingDelayEnd(dt); }, kDelayKey);
}

void CWndLoading::OnLoadingDelayEnd(float) {
    if (!m_tmDelayEnd.IsTimeOut()) return;
    // Stopped and marked before Delete, because the window may no longer exist after that call.
    unschedule(kDelayKey);
    m_bDelayScheduled = false;
    Delete();
}

void CWndLoading::SetCutScene() {
    for (int id : {kProgressId, kLabelId, kHiddenLabelId})
        if (plat::scene::Node* node = GetNodeAt(id)) node->setVisible(false);
    ICutScenePlayer* player = CreateCutScenePlayer();
    if (!player) {
        // Nothing to wait for.
        CLogText::LogMobile(plat::core::kWarn, "CWndLoading: no cut-scene player: the load goes on without one");
        // Whoever waits for the scene sees it as ended, so a missing player cannot hold up the
        // load.
        m_bCutsceneEnd = true;
        return;
    }
    player->SetEventTarget([this](CEvent* event) { OnEventLinstner(event); });
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // Due means a publisher object exists and has not yet been marked as having played the scene;
    // without a publisher it is not due.
    const bool due = publisher && !publisher->m_bCutScenePlayed;
    if (Holds(CutSceneQueries().loadingTutorialZone) || due)
        player->SetCutScene(0, CWndLogin::PublisherCode() == 5 ? "cutscenenew_vorn.txt" : "cutscenenew.txt");
    plat::scene::Node* node = player->GetPlayerNode();
    node->setPosition(0, 0);
    addChild(node, kCutSceneZOrder);
    // Without a zone query the zone counts as 0.
    const int zone = CutSceneQueries().activeZoneId ? CutSceneQueries().activeZoneId() : 0;
    if (zone == kSkipZoneId || due) {
        const Vec2 corner = g_uiResolution.GetRightBottom();
        // The button sits 120 left of and 10 above the lower right corner: a corner at (1280, 0)
        // puts it at (1160, 10).
        player->MakeBtn(LocalText("건너뛰기"), 10, Vec2(corner.x - 120, corner.y + 10));
    }
    // Marked only now, after due has been used for both the scene and the skip button; later
    // windows no longer find it due.
    if (publisher) publisher->m_bCutScenePlayed = true;
}

void CWndLoading::OnEventLinstner(CEvent* event) {
    // Control id 12 is the one notice that ends the scene; others pass without effect.
    if (!event || event->GetControlId() != 12) return;
    m_bCutsceneEnd = true;
    // The player sent the notice and lives to the end of the frame: it may leave the window now.
    if (auto* player = dynamic_cast<plat::scene::Node*>(event->GetSender()); player && player->getParent() == this) {
        // Actions and callbacks are stopped first, so nothing of the player runs on after it has
        // left the window.
        player->stopAllActions();
        player->unscheduleAllCallbacks();
        removeChild(player, true);
    }
    if (!Holds(CutSceneQueries().activeTutorialZone)) return;
    const Size screen = g_uiResolution.GetSize();
    if (plat::scene::LayerColor* black =
            plat::scene::LayerColor::create(plat::core::Color4B(0, 0, 0, 255), screen.width * 20, screen.height * 20)) {
        // The black layer is 20 screens each way and starts 5 screens left of and below the
        // origin, so it covers from -5 to 15 screens. Order 200 puts it above the versus panel's
        // 100.
        black->setAnchorPoint(Vec2(0, 0));
        black->setPosition(-5 * screen.width, -5 * screen.height);
        addChild(black, 200);
    }
}

// ---- Installed by the floor list.
void InstallWndLoading() {
    INSTALL_FRAME_WINDOW(CWndLoading, CWndLoading::kFrameId);
}
