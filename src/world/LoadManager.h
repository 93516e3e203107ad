#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/core/ref.h"
#include "world/StaticNode.h"

class CEvent;
class CZoneRenderer;

// The zone loading steps: what the next zone needs is queued (models, sprite packs by file, UI
// sprite packs, textures, sounds), then loaded at most ten of a kind a frame while the loading window
// shows the progress and a game tip; when every list is done the completion listener runs once.
//
// Load status: 0 after ResetCount, 1 from StartLoad, 2 once everything is loaded. Main thread only.
// The zone's background tiles load first, ten a frame, each read and decoded here on the main thread;
// the zone's decorations (static nodes) are built last into their phasing layers. Before the load,
// Unload frees what the previous zone used and the next one does not: its sounds, and the sprite packs,
// UI sprite packs and textures that neither the queues nor the start-up lists that stay loaded name (a
// pack something still holds stays). The first load of the process also preloads the language's bitmap
// fonts (every font counts toward the total), unless the device is a low one or draws every label in
// bitmap fonts: a GPU whose renderer is an old Adreno makes it one for the rest of the run.
class CLoadManager : public plat::core::Ref {
public:
    static constexpr int kBatch = 10;

    static CLoadManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CLoadManager* m_pInstance;

    virtual bool init() { return true; }

    int GetLoadStatus() const { return m_nLoadStatus; }
    int GetCount() const { return m_nCount; }
    int GetTotal() const { return m_nTotal; }
    int GetZoneId() const { return m_nZoneId; }
    void SetZoneId(int zone) { m_nZoneId = zone; }
    const std::vector<std::string>& GetGameTips() const { return m_vecGameTips; }
    // In place of the client texts' tips (a language change reads them again).
    void SetGameTips(std::vector<std::string> tips) { m_vecGameTips = std::move(tips); }

    // A new zone load: the queues empty, the counts 0, status 0.
    void ResetCount();
    // Type 0 queues nothing; a model queued again takes the new thread flag.
    void AddSpriteObj(int type, int index, int parts, int tag, bool thread);
    void AddSpriteFile(const std::string& name, bool thread);
    void AddUISpriteFile(const std::string& name, bool thread);
    void AddTextureFile(const std::string& name, bool thread);
    // Queued once; a sound of the previous zone asked for again is not unloaded.
    void AddSoundId(int id);
    const std::set<int>& GetSounds() const { return m_setSounds; }
    // Whether a sprite pack, UI sprite pack or texture of that name waits in the queues.
    bool IsFileQueued(const std::string& name) const {
        return m_mapSpriteFiles.count(name) || m_mapUISpriteFiles.count(name) || m_mapTextureFiles.count(name);
    }
    // A decoration record of the zone file; the bool is not used. The records wait here for the field's
    // scene nodes, which build them.
    void AddStaticNode(const StaticNode& node, bool);
    const std::vector<StaticNode>& GetStaticNodes() const { return m_vecStaticNodes; }
    // The zone's first background tiles (column, row), loaded into the renderer's tables; the name is
    // not used.
    void AddBackground(const std::vector<CPoint2>* points, CZoneRenderer* renderer, std::string& name);
    int GetTileCount() const { return m_nTileCount; }
    // Queues the start-up lists' entries for the zone (from each list's second entry): those bound to
    // another zone are skipped, and after the first load those that stay loaded.
    void AddStartUpSprite(int zone);
    // Queues the local player's models (its primary look and, when it differs, its own); nothing
    // without a local player.
    void AddUserParts();
    // Frees what the previous zone used and the queued zone does not name (see above).
    void Unload();
    int GetTilesDone() const { return m_nTilesDone; }

    // Fixes the total, schedules the per-frame step and opens the loading window when none is open.
    void StartLoad();
    // The GL renderers that draw every label in bitmap fonts.
    static bool IsBitmapFontRenderer(const char* name);
    bool IsFontsDone() const { return m_bFontsDone; }
    // One frame of loading, then the window's gauge.
    void OnUpdate(float dt);
    // Everything is loaded: the per-frame step stops and the listener hears an event of value 0. Waits
    // (the step calls again) while no loading window is open.
    void LoadCompleted();
    void SetCompleteEventLister(std::function<void(CEvent*)> listener) { m_fnComplete = std::move(listener); }

    void InitGameTips();

    // Release the cached UI sprite packs (the UI textures) that nothing else holds and that neither a
    // file queued for loading nor a start-up file that stays loaded names; a low device does so after
    // every window it deletes.
    static void ReleaseAllSprPackWithoutExclude();
    static void ReleaseAllTextureWithoutExclude();

    CLoadManager();
    ~CLoadManager() override;

private:
    bool StepBackground();
    bool StepStaticNodes();
    bool StepSpriteObjs();
    bool StepSpriteFiles();
    bool StepUISpriteFiles();
    bool StepTextureFiles();
    bool StepSounds();
    bool StepBitmapFonts();
    // Asks the platform for its GL renderer's name: an old Adreno sets the bitmap-font flag for good.
    static void CheckRendererForBitmapFonts();
    void Unschedule();

    int m_nLoadStatus = 0;
    int m_nCount = 0;
    int m_nTotal = 0;
    int m_nBatch = kBatch;
    int m_nTileCount = 0;
    int m_nTilesDone = 0;
    std::vector<CPoint2> m_vecTilePoints;
    CZoneRenderer* m_pZoneRenderer = nullptr; // not owned
    std::vector<std::string> m_vecGameTips;
    std::map<uint64_t, bool> m_mapSpriteObjs;
    std::map<std::string, bool> m_mapSpriteFiles;
    std::map<std::string, bool> m_mapUISpriteFiles;
    std::map<std::string, bool> m_mapTextureFiles;
    std::set<int> m_setSounds;
    std::set<int> m_setPrevSounds; // the previous zone's sounds not asked for again
    std::vector<StaticNode> m_vecStaticNodes;
    std::map<uint64_t, bool>::iterator m_itSpriteObj;
    std::map<std::string, bool>::iterator m_itSpriteFile, m_itUISpriteFile, m_itTextureFile;
    std::set<int>::iterator m_itSound;
    std::vector<StaticNode>::iterator m_itStaticNode;
    std::function<void(CEvent*)> m_fnComplete;
    int m_nZoneId = 0;
    bool m_bFirstLoadDone = false;
    int m_nFontCursor = 0;     // into the language's font list
    bool m_bFontsDone = false; // the bitmap fonts were preloaded once
};
