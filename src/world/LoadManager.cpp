/*
 * Collects what a zone needs in lists and loads it in small batches from a scheduled step, so that
 * the loading page can show progress. ResetCount empties the lists, the Add methods fill them,
 * Unload drops what the new lists do not name, and StartLoad sets the cursors and schedules
 * OnUpdate. Every step moves its own cursor and raises the shared count. When no step has a full
 * batch left, LoadCompleted waits for the loading window and its cut scene, stops the schedule and
 * calls the listener. The lists must be filled before Unload and StartLoad, since both go by their
 * contents.
 */
#include "world/LoadManager.h"

#include <algorithm>
#include <cstring>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "edition/TargetPlatform.h"
#include "login/WndLoading.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/scheduler.h"
#include "platform/text/font_atlas_cache.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "resource/StartUpSprite.h"
#include "shell/Config.h"
#include "shell/ModelId.h"
#include "shell/SoundPlayer.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "world/StaticNode.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

CLoadManager* CLoadManager::m_pInstance = nullptr;

namespace {

// The scheduled step is known by this key together with the manager's address; scheduling, asking
// and unscheduling must all use the same pair.
constexpr const char* kUpdateKey = "CLoadManager::OnUpdate";

// The tips of the loading pages, by their client-text keys.
const char* const kTipKeys[] = {
    "지도의 세부 맵 에서 몬스터 또는 NPC를 선택하여 대상의 위치를 확인할 수 있습니다.",
    "필요 없는 장비는 가방에서 판매버튼을 눌러 판매할 수 있습니다.",
    "스킬의 강화를 하기 위해서는 스킬메모리&북 아이템이 필요합니다.",
    "상점에서 회복 포션 등의 기본적 아이템을 골드로 구입할 수 있습니다.",
    "자신의 현재 위치가 궁금하다면 화면 우측상단의 미니맵을 클릭하세요.",
    "적대 종족의 플레이어를 처치하면 계급 경험치와 훈장를 얻을 수 있습니다.",
    "계급 훈장은 계급상점에서 아이템을 구입할 수 있습니다.",
    "계급 훈장은 주간 획득 가능한 한도치가 정해져 있으며, 한도 이상 획득할 수 없습니다.",
    "종족스킬은 자동 전투 기능과 관계없이 수동 조작이 필요합니다.",
    "40레벨이 되면 승직 퀘스트를 수행할 수 있습니다.",
    "장비 강화는 아이템의 성능을 올릴수 있는 가장 기본적이고 강력한 수단입니다.",
    "장비 강화UI 대상 아이템을 등록하면 강화 성공 확률이 표시됩니다.",
    "장비 강화에 실패하면 등록한 아이템은 파괴되며, 복구할 수 없습니다.",
    "계급이 상승하면 기본 능력이 상승하며, 계급 달성 보상 아이템을 획득할 수 있습니다.",
    "수배자 목록에 등록된 적 플레이어를 처치하면 추가적인 계급 훈장를 획득합니다.",
    "재료 아이템을 모아 아이템을 제작하세요.",
    "Umbrafel 공식카페에서 게임과 관련된 다양한 정보를 얻으실 수 있습니다.",
    "적대 플레이어에게 죽임을 당하였다면 [도움 요청]을 클릭해보세요.",
    "한 종족의 캐릭터를 생성한 이후에는 동일 서버에서 다른 종족의 캐릭터를 생성할 수 없습니다.",
    "분쟁 지역에서는 적대 종족의 동의없이 PK가 가능합니다.",
    "필드 보스를 처치하면 강력한 아이템과 좋은 보상을 얻을 수 있습니다.",
    "고급 이상 아이템은 랜덤하게 능력치가 부여됩니다",
    "즉시 부활시 HP와 MP가 가득찬 상태에서 부활합니다.",
    "짧은 시간동안 즉시 부활을 반복 사용할 경우 부활 비용이 상승합니다.",
};

// Handles up to `batch` entries of a list from its cursor; true when a full batch was handled (more
// may follow), false once the list is done.
template <class Container, class Iterator, class Handle>
bool Step(Container& list, Iterator& cursor, int batch, int& count, Handle handle) {
    // With a batch of 5 and 12 entries, three calls handle 5, 5 and 2 and return true, true,
    // false. With exactly 10 entries the third call handles none and returns false. The cursor
    // moves on after the handler, so a handler must not remove the entry it is given.
    for (int done = 0; done < batch; ++done) {
        if (cursor == list.end()) return false;
        handle(*cursor);
        ++cursor;
        ++count;
    }
    return true;
}

} // namespace

CLoadManager* CLoadManager::GetInstance() {
    return MakeSingleton(m_pInstance, &CLoadManager::DestroyInstance, [] {
        CLoadManager* manager = new (std::nothrow) CLoadManager();
        if (manager) manager->init();
        return manager;
    });
}

void CLoadManager::DestroyInstance() {
    ReleaseSingleton(m_pInstance);
}

CLoadManager::CLoadManager() {
    InitGameTips();
    ResetCount();
}

CLoadManager::~CLoadManager() {
    // The scheduled lambda holds a bare pointer to this manager, so it has to be gone before the
    // object is.
    Unschedule();
    // Cleared only when it names this object: another manager that has taken the place keeps it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CLoadManager::InitGameTips() {
    for (const char* key : kTipKeys) m_vecGameTips.push_back(LocalText(key));
}

void CLoadManager::ResetCount() {
    m_nBatch = kBatch;
    m_nCount = m_nTotal = 0;
    m_nTileCount = m_nTilesDone = 0;
    m_vecTilePoints.clear();
    m_pZoneRenderer = nullptr;
    m_nLoadStatus = 0;
    // The sounds of the last load are set aside before their set is emptied. AddSoundId takes back
    // the ones still needed and Unload drops the rest: after a load with sounds 1 and 2, adding 2
    // and 3 leaves only 1 to unload.
    m_setPrevSounds = m_setSounds;
    m_mapSpriteObjs.clear();
    m_mapSpriteFiles.clear();
    m_mapUISpriteFiles.clear();
    m_mapTextureFiles.clear();
    m_setSounds.clear();
    m_vecStaticNodes.clear();
    // Clearing a container invalidates its iterators, so the cursors are set anew. At the end they
    // make every list look finished until StartLoad puts them at the beginning.
    m_itSpriteObj = m_mapSpriteObjs.end();
    m_itSpriteFile = m_mapSpriteFiles.end();
    m_itUISpriteFile = m_mapUISpriteFiles.end();
    m_itTextureFile = m_mapTextureFiles.end();
    m_itSound = m_setSounds.end();
    m_itStaticNode = m_vecStaticNodes.end();
}

void CLoadManager::AddSpriteObj(int type, int index, int parts, int tag, bool thread) {
    // Type 0 names no model. The four numbers form one key, so a model added twice is loaded once,
    // with the thread flag of the last call.
    if (type == 0) return;
    m_mapSpriteObjs[MakeModelId(type, index, parts, tag)] = thread;
}

void CLoadManager::AddSpriteFile(const std::string& name, bool thread) {
    if (!name.empty()) m_mapSpriteFiles[name] = thread;
}

void CLoadManager::AddUISpriteFile(const std::string& name, bool thread) {
    m_mapUISpriteFiles[name] = thread;
}

void CLoadManager::AddTextureFile(const std::string& name, bool thread) {
    m_mapTextureFiles[name] = thread;
}

void CLoadManager::AddSoundId(int id) {
    m_setSounds.insert(id);
    // A sound wanted again must leave the old set, or Unload would drop it just before it is
    // loaded.
    m_setPrevSounds.erase(id);
}

void CLoadManager::AddStartUpSprite(int zone) {
    m_nZoneId = zone;
    if (const CStartUpSprite* lists = CStartUpSprite::m_pInstance) {
        // An entry not marked for reload is taken only by the first call; Unload keeps such
        // entries for good, so they need no second load. A zone below 1 stands for every zone.
        // With zone 12 on a later call, a reload entry of zone 0 or 12 is queued, one of zone 13
        // is not, and a non-reload entry of zone 12 is not either.
        const auto wanted = [&](const auto& entry) {
            if (!entry.IsReload() && m_bFirstLoadDone) return false;
            return entry.zone < 1 || entry.zone == zone;
        };
        // Place 0 of each start-up list is passed over, and so is an entry whose type and index
        // are both 0.
        for (size_t i = 1; i < lists->m_vObj.size(); ++i) {
            const StartUpObj& entry = lists->m_vObj[i];
            if (!wanted(entry) || (entry.modelType == 0 && entry.modelIndex == 0)) continue;
            AddSpriteObj(static_cast<int>(entry.modelType), static_cast<int>(entry.modelIndex), -1, -1, entry.byThread);
        }
        for (size_t i = 1; i < lists->m_vUISprite.size(); ++i)
            if (wanted(lists->m_vUISprite[i]))
                AddUISpriteFile(lists->m_vUISprite[i].file, lists->m_vUISprite[i].byThread);
        for (size_t i = 1; i < lists->m_vSprite.size(); ++i)
            if (wanted(lists->m_vSprite[i])) AddSpriteFile(lists->m_vSprite[i].file, lists->m_vSprite[i].byThread);
        for (size_t i = 1; i < lists->m_vTexture.size(); ++i)
            if (wanted(lists->m_vTexture[i])) AddTextureFile(lists->m_vTexture[i].file, lists->m_vTexture[i].byThread);
    }
    // Set after the loops, because the filter above reads it: set earlier, it would shut out the
    // non-reload entries on the very first call.
    m_bFirstLoadDone = true;
}

void CLoadManager::AddUserParts() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const int category = player->GetCategory();
    // The part number is the promotion less one, never below 0: promotions 0 and 1 both give 0,
    // promotion 3 gives 2. A player whose current index differs from the primary one needs the
    // model of that index too.
    AddSpriteObj(category, player->GetPrimaryIndex(), std::max(player->GetPromotion() - 1, 0), -1, false);
    if (player->GetIndex() != player->GetPrimaryIndex()) AddSpriteObj(category, player->GetIndex(), -1, -1, false);
}

// Must run after the new load was queued: whatever is in neither the queues nor the lasting
// start-up entries is let go. Run before the Add calls, it would drop packs that the next load has
// to read again.
void CLoadManager::Unload() {
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        for (int id : m_setPrevSounds) sound->UnloadSound(id);
    m_setPrevSounds.clear();
    std::vector<uint64_t> models;
    for (const auto& [id, thread] : m_mapSpriteObjs) models.push_back(id);
    std::set<std::string> keep;
    if (const CStartUpSprite* lists = CStartUpSprite::m_pInstance) {
        // Start-up entries not marked for reload are kept whether queued or not, since
        // AddStartUpSprite does not queue them after its first call.
        for (const StartUpObj& entry : lists->m_vObj)
            if (!entry.IsReload())
                models.push_back(
                    MakeModelId(static_cast<int>(entry.modelType), static_cast<int>(entry.modelIndex), -1, -1));
        for (const StartUpFile& entry : lists->m_vSprite)
            if (!entry.IsReload()) keep.insert(entry.file);
    }
    CModelManager2D* packs = CModelManager2D::GetInstance();
    packs->GetExcludeNameVector(models, keep);
    for (const auto& [name, thread] : m_mapSpriteFiles) keep.insert(name);
    packs->UnloadSprPackWithExcludeVector(keep);
    // UI packs and textures are released by their own lists of names, not by the set built above.
    ReleaseAllSprPackWithoutExclude();
    ReleaseAllTextureWithoutExclude();
}

void CLoadManager::AddStaticNode(const StaticNode& node, bool) {
    // Growing the list may invalidate the cursor into it, so nodes are added before StartLoad sets
    // that cursor.
    m_vecStaticNodes.push_back(node);
}

void CLoadManager::AddBackground(const std::vector<CPoint2>* points, CZoneRenderer* renderer, std::string&) {
    // The points are copied, so the caller's list need not outlive the call; a null list means no
    // tiles. The renderer is only remembered, and StepBackground compares it with the zone's own
    // before using it.
    m_vecTilePoints = points ? *points : std::vector<CPoint2>();
    m_pZoneRenderer = renderer;
    m_nTileCount = static_cast<int>(m_vecTilePoints.size());
    m_nTilesDone = 0;
}

namespace {

// The fonts of the running language (none without the table).
const std::vector<tagFONTDATA>* LanguageFonts() {
    const CLangManager* lang = CLangManager::m_pInstance;
    return lang ? &lang->GetLangData().m_arrFont : nullptr;
}

} // namespace

bool CLoadManager::IsBitmapFontRenderer(const char* name) {
    static const char* const kOldAdrenos[] = {
        "Adreno 130",      "Adreno 200",      "Adreno 203",      "Adreno 205",      "Adreno 220",
        "Adreno 225",      "Adreno(TM) 130",  "Adreno(TM) 200",  "Adreno(TM) 203",  "Adreno(TM) 205",
        "Adreno(TM) 220",  "Adreno(TM) 225",  "Adreno (TM) 130", "Adreno (TM) 200", "Adreno (TM) 203",
        "Adreno (TM) 205", "Adreno (TM) 220", "Adreno (TM) 225"};
    if (!name || !*name) return false;
    // The whole name must match: "Adreno (TM) 225" is found, while "Adreno (TM) 2250" or a name
    // with anything added is not.
    for (const char* adreno : kOldAdrenos)
        if (std::strcmp(name, adreno) == 0) return true;
    return false;
}

void CLoadManager::CheckRendererForBitmapFonts() {
    // The buffer starts zeroed and its last byte is forced to zero, so the comparison stays inside
    // it; without a platform object the name is empty and matches nothing.
    char renderer[128] = {};
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance())
        platform->GetGlRendererName(renderer, sizeof renderer);
    renderer[sizeof renderer - 1] = '\0';
    if (!IsBitmapFontRenderer(renderer)) return;
    // The flag is only ever raised here, never lowered. OnUpdate reads it and then leaves out the
    // font step.
    if (CConfig* config = CConfig::GetInstance()) config->m_bBitmapFont = true;
}

void CLoadManager::StartLoad() {
    CheckRendererForBitmapFonts();
    // Set here and not earlier, because the first entry of a list is known only once everything
    // was added.
    m_itSpriteObj = m_mapSpriteObjs.begin();
    m_itSpriteFile = m_mapSpriteFiles.begin();
    m_itUISpriteFile = m_mapUISpriteFiles.begin();
    m_itTextureFile = m_mapTextureFiles.begin();
    m_itSound = m_setSounds.begin();
    m_itStaticNode = m_vecStaticNodes.begin();
    m_nTilesDone = 0;
    m_nLoadStatus = 1;
    // Every font of the language counts until the fonts were preloaded once, whether a step loads it
    // or not. Static nodes raise the count but are not part of the total.
    m_nFontCursor = 0;
    const std::vector<tagFONTDATA>* fonts = m_bFontsDone ? nullptr : LanguageFonts();
    const int fontCount = fonts ? static_cast<int>(fonts->size()) : 0;
    // 20 tiles, 3 fonts and 10 files give a total of 33. Where the font step is left out the count
    // ends at 30, so completion is judged by the steps and not by the count reaching the total.
    m_nTotal = m_nTileCount + fontCount +
               static_cast<int>(m_mapSpriteObjs.size() + m_mapSpriteFiles.size() + m_mapUISpriteFiles.size() +
                                m_mapTextureFiles.size() + m_setSounds.size());
    m_nCount = 0;
    // The scheduler says whether the step runs already: a flag of our own would outlive a director
    // made anew.
    if (plat::scene::Director* director = plat::scene::Director::peekInstance()) {
        plat::scene::Scheduler* scheduler = director->getScheduler();
        if (!scheduler->isScheduled(kUpdateKey, this))
            scheduler->schedule([this](float dt) { OnUpdate(dt); }, this, 0, false, kUpdateKey);
    }
    // The window is needed for more than display: LoadCompleted does not finish a load while there
    // is none.
    if (!CWndLoading::GetInstance()) CFrameLayer::OpenUIFrame("CWndLoading", 0, true, true);
}

// The zone's renderer must still be the one the tiles were queued for: a zone left during its load
// takes its tables with it.
bool CLoadManager::StepBackground() {
    CZone2D* zone = CZone2D::GetInstance();
    // Returning false here gives up the tiles still waiting and lets the other steps go on; they
    // stay in the total but are not counted as done.
    if (!zone || zone->GetBkgrVersion() == 0 || !m_pZoneRenderer || zone->GetRenderer() != m_pZoneRenderer)
        return false;
    const std::string header = zone->GetImageHeaderName(zone->GetBkgrVersion());
    const int width = CZone2D::BKGR_WIDTH.load();
    for (int done = 0; done < m_nBatch; ++done) {
        if (m_nTilesDone >= m_nTileCount) return false;
        const CPoint2& p = m_vecTilePoints[static_cast<size_t>(m_nTilesDone)];
        // Tiles are numbered row by row: with a width of 10, the point x 3, y 2 is tile 23.
        m_pZoneRenderer->LoadTileNow(p.y * width + p.x, header);
        ++m_nTilesDone;
        ++m_nCount;
    }
    return true;
}

bool CLoadManager::StepStaticNodes() {
    return Step(m_vecStaticNodes, m_itStaticNode, m_nBatch, m_nCount, [](StaticNode& record) {
        CStaticNode* node = CStaticNode::Create(record);
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        // A record whose node cannot be made, or that finds no layer, is passed over and still
        // counted, so it cannot hold up the load.
        if (node && layer) layer->AddToPhasingLayerWithStaticNode(node, "", record.m_strLayerName);
    });
}

bool CLoadManager::StepSpriteObjs() {
    return Step(m_mapSpriteObjs, m_itSpriteObj, m_nBatch, m_nCount, [](const std::pair<const uint64_t, bool>& e) {
        CModelManager2D* models = CModelManager2D::GetInstance();
        const ModelIdStruct id = CModelManager2D::MakeModelIdStruct(e.first);
        // Only type 5 is preloaded by its parts and tag, and only there does the thread flag
        // matter. Another type is asked for with -1 for both, whatever its key holds.
        if (id.nType != 5)
            models->PreloadSprPack(id.nType, id.nIndex, -1, -1);
        else if (e.second)
            models->PreloadSprPackByThread(id.nType, id.nIndex, id.nParts, id.nTag);
        else
            models->PreloadSprPack(id.nType, id.nIndex, id.nParts, id.nTag);
    });
}

bool CLoadManager::StepSpriteFiles() {
    return Step(m_mapSpriteFiles, m_itSpriteFile, m_nBatch, m_nCount, [](const std::pair<const std::string, bool>& e) {
        CModelManager2D* models = CModelManager2D::GetInstance();
        if (e.second)
            models->LoadSprPackWithFileNameByThread(e.first, false, true);
        else
            models->LoadSprPackWithFileName(e.first, false, true);
    });
}

bool CLoadManager::StepUISpriteFiles() {
    return Step(m_mapUISpriteFiles, m_itUISpriteFile, m_nBatch, m_nCount,
                [](const std::pair<const std::string, bool>& e) {
                    // The queue keeps the bare name and the path is made only here; the release
                    // functions below hand on the bare names.
                    const std::string path = MakePath(e.first, true);
                    if (e.second)
                        CSprPack::LoadByThread(path.c_str(), true, true);
                    else
                        CSprPack::Load(path.c_str(), true, true);
                });
}

bool CLoadManager::StepTextureFiles() {
    return Step(m_mapTextureFiles, m_itTextureFile, m_nBatch, m_nCount,
                [](const std::pair<const std::string, bool>& e) {
                    plat::gfx::TextureCache::getInstance()->addImage(MakePath(e.first, true));
                });
}

// The font list is looked up afresh each call by its place: a new data load may have replaced the
// language table since the last frame.
bool CLoadManager::StepBitmapFonts() {
    // Fonts are preloaded once in the manager's life: ResetCount leaves this flag alone, and
    // StartLoad then counts no fonts either.
    if (m_bFontsDone) return false;
    const std::vector<tagFONTDATA>* fonts = LanguageFonts();
    const int length = fonts ? static_cast<int>(fonts->size()) : 0;
    for (int done = 0; done < m_nBatch; ++done) {
        // Without a language table the length is 0, so the step ends here before the null list is
        // read. A table that has become shorter ends it in the same way.
        if (m_nFontCursor >= length) {
            m_bFontsDone = true;
            return false;
        }
        const tagFONTDATA& font = (*fonts)[static_cast<size_t>(m_nFontCursor++)];
        // A font that is no bitmap font counts as well, to agree with the total, which takes in
        // the whole list.
        ++m_nCount;
        if (font.IsBitmapFont()) plat::text::FontAtlasCache::getFontAtlasFNT(font.m_strFile);
    }
    return true;
}

bool CLoadManager::StepSounds() {
    return Step(m_setSounds, m_itSound, m_nBatch, m_nCount, [](int id) {
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PreloadSound(id);
    });
}

void CLoadManager::OnUpdate(float) {
    // The listener may let the manager go: it stays until this step is over.
    retain();
    const int before = m_nCount;
    // Bitmap fonts are preloaded only where labels are not drawn in them anyway.
    CConfig* config = CConfig::GetInstance();
    const bool fonts = !config || (!config->IsLowDevice() && !config->m_bBitmapFont);
    // The first step that handles a full batch ends the chain for this call, so the order here is
    // the order of loading. A step that runs out part-way lets the next one start at once: with a
    // batch of 5, a call may load the last 2 models and then 5 sprite files.
    const bool busy = StepBackground() || StepSpriteObjs() || StepSpriteFiles() || StepUISpriteFiles() ||
                      StepTextureFiles() || StepSounds() || StepStaticNodes() || (fonts && StepBitmapFonts());
    if (m_nCount != before) CLogText::LogMobile(plat::core::kInfo, "loading: %d of %d", m_nCount, m_nTotal);
    if (!busy) {
        // Reached again on every call while LoadCompleted is still waiting, since the schedule
        // goes on until it is done.
        m_nLoadStatus = 2;
        LoadCompleted();
    }
    // The window is looked up afresh because the listener may have closed it during LoadCompleted.
    if (CWndLoading* window = CWndLoading::GetInstance()) window->ProgressBarAni(m_nCount, m_nTotal);
    // This may delete the manager, so no member may be touched after it.
    release();
}

void CLoadManager::LoadCompleted() {
    CWndLoading* window = CWndLoading::GetInstance();
    // Returning without unscheduling means trying again on the next call; the wait for the cut
    // scene below works the same way.
    if (!window) return;
    if (window->GetIsUseCutScene()) {
        // The cut scene is started once; later calls see the begin flag and only ask whether it
        // has ended.
        if (!window->GetCutsceneBegin()) {
            window->SetCutScene();
            window->SetCutsceneBegin(true);
        }
        if (!window->GetCutsceneEnd()) return;
    }
    // Stopped before the listener runs: it may start the next load or tear the manager down.
    Unschedule();
    // The event lives on this stack frame, so a listener may use it only during the call.
    CEvent event(0, nullptr, 0);
    if (m_fnComplete) {
        // A copy is called, because the listener may replace m_fnComplete or destroy the manager,
        // and the function being run would go with it.
        std::function<void(CEvent*)> listener = m_fnComplete;
        listener(&event);
    }
}

void CLoadManager::Unschedule() {
    if (plat::scene::Director* director = plat::scene::Director::peekInstance())
        director->getScheduler()->unschedule(kUpdateKey, this);
}

namespace {

// The queued names and the start-up files of the list that stay loaded.
std::set<std::string> NamesOf(const std::map<std::string, bool>* queued, const std::vector<StartUpFile>* startUp) {
    std::set<std::string> names;
    // Either list may be null and then adds nothing. The set takes a name found in both only once.
    if (queued)
        for (const auto& [name, thread] : *queued) names.insert(name);
    if (startUp)
        for (const StartUpFile& entry : *startUp)
            if (!entry.IsReload()) names.insert(entry.file);
    return names;
}

} // namespace

void CLoadManager::ReleaseAllSprPackWithoutExclude() {
    const CStartUpSprite* lists = CStartUpSprite::m_pInstance;
    // Works without a manager too: then no queued names are kept, only the start-up UI files not
    // marked for reload.
    CSprPack::ReleaseAllSprPackWithoutExcludeVector(
        NamesOf(m_pInstance ? &m_pInstance->m_mapUISpriteFiles : nullptr, lists ? &lists->m_vUISprite : nullptr));
}

void CLoadManager::ReleaseAllTextureWithoutExclude() {
    const CStartUpSprite* lists = CStartUpSprite::m_pInstance;
    // The same rule for textures: those queued for the coming load and the lasting start-up ones
    // form the set to keep.
    CTextureManager::GetInstance()->ReleaseTextureWithoutExcludeVector(
        NamesOf(m_pInstance ? &m_pInstance->m_mapTextureFiles : nullptr, lists ? &lists->m_vTexture : nullptr));
}
