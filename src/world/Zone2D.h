#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BitArray.h"
#include "core/Geometry.h"
#include "world/AutoPathFinder.h"
#include "world/Collision.h"
#include "world/ObjArray.h"
#include "world/Phasing.h"
#include "world/StaticNode.h"

namespace plat::scene {
class Node;
}
class CAr;
class CAreaAttribute;
class CAreaTrigger;
class CCtrl2D;
class CObj2D;
class CZoneInstance;
class CZoneRenderer;

// A type of the zone file's format mapped to another: every type maps to 0.
inline int TypeToType(int, int) {
    return 0;
}

// What every zone carries besides its objects: controls by string id, its configuration record, its
// instance type, four words of its file, the saved path-node graph and the background name.
class CZoneBase {
public:
    // The control under a string id, or null.
    CCtrl2D* GetObjWithKey(const std::string& key) const;
    void SetObjKey(const std::string& key, CCtrl2D* ctrl) { m_mapObjByKey[key] = ctrl; }
    void EraseObjKey(const std::string& key) { m_mapObjByKey.erase(key); }
    // Names over the movers; on until the HUD's switch turns them off.
    bool IsNameView() const { return m_bNameView; }
    void SetNameView(bool on) { m_bNameView = on; }
    bool IsAgitWar() const { return m_nInstanceType == 18; }
    bool IsAgitHall() const { return m_nInstanceType == 19; }
    bool IsDevilDungeon() const { return m_nInstanceType == 20; }

protected:
    bool m_bNameView = true;
    std::map<std::string, CCtrl2D*> m_mapObjByKey;
    CZoneInstance* m_pZoneInstance = nullptr;
    int m_nInstanceType = 0;
    unsigned short m_anFileWord[4] = {};
    CAutoPathFinder m_pathFinder;
    std::string m_szBkgrName; // at most 127 characters; empty: the zone name stands for it
    void* m_pContents = nullptr;
};

// The zone the player stands in. It owns every world object of the zone (one engine reference each),
// files each in one of six lists by its base type (0 static field objects, 3 effects, 5 movers and
// players, 1, 2 and 4 other controls) and in a field grid of 96-unit cells (a chain per cell through
// the objects' own links), and carries the ground maps: the collision map of 24-unit cells and the low
// map of 48-unit cells, painted from the zone file's tile bits. Exactly one zone exists at a time
// (GetInstance).
//
// Zone file (".zon", an archive; little-endian, strings with the archive's length prefix):
//   4 bytes signature (not tested), u16 version, count n + n bytes description (skipped),
//   UTF-8 title (dropped), i32 view x, i32 view y, i32 width, i32 height (world units),
//   phasing block (CPhasingManager), str background name, u32 flag, u32 value, 4 x u16,
//   path-node graph (CAutoPathFinder), count n of 24-unit tiles,
//   bool has blocked bits [ceil(n / 8) bytes], bool has cover bits [ceil(n / 8) bytes],
//   version 8 on: u32 value, i16 static node count, static node records (StaticNode)
// The tile bits run row by row over width / 24 columns, tile 0 in the low bit of the first byte.
//
// Coordinates: x east, z south, y the height; the client (view) point of a world point is
// (x - view x, (z - y) - view y).
class CZone2D : public CZoneBase, public CPhasingZone {
public:
    static constexpr int kInstanceBibleWar = 26;
    static constexpr int kTile = 24;
    static constexpr int kFieldCell = 96;
    // A side longer than this many world units (1024 tiles) is refused before it sizes any array.
    static constexpr int kMaxFieldSize = 1024 * kTile;

    // Background tile columns and rows. Loading a zone's tile table may change them on the main thread
    // while the zone worker reads them, hence atomic.
    static std::atomic<int> BKGR_WIDTH;
    static std::atomic<int> BKGR_HEIGHT;
    // Installed by the zone layer: objects entering and leaving the zone's scene, the whole field going.
    static std::function<void(plat::scene::Node*)> m_AddZoneObject;
    static std::function<void(plat::scene::Node*)> m_RemoveZoneObject;
    // Many objects leaving at once (the deletions of a frame); without it each goes through the one above.
    static std::function<void(const std::vector<plat::scene::Node*>&)> m_RemoveZoneObjects;
    static std::function<void()> m_RemoveAllZoneObjects;
    static CCtrl2D* m_selectObj;
    static plat::scene::Node* m_focusObj;

    CZone2D();
    explicit CZone2D(bool) : CZone2D() {}
    ~CZone2D() override;
    // Nothing is left to drop: the zone keeps no object it does not show.
    virtual void RemoveUnnecessaryObject() {}
    CZone2D(const CZone2D&) = delete;
    CZone2D& operator=(const CZone2D&) = delete;

    static CZone2D* GetInstance() { return m_pInstance; }
    // Goes up whenever any zone gains or loses objects (or is made or goes): a view of a zone's
    // objects kept with the count it was taken at is still whole while the count is the same.
    static unsigned GetObjChangeCount() { return s_nObjChanges; }
    static void SetFuncAddoneObject(std::function<void(plat::scene::Node*)> fn) { m_AddZoneObject = std::move(fn); }
    static void SetFuncRemoveZoneObject(std::function<void(plat::scene::Node*)> fn) {
        m_RemoveZoneObject = std::move(fn);
    }
    static void SetFuncRemoveZoneObjects(std::function<void(const std::vector<plat::scene::Node*>&)> fn) {
        m_RemoveZoneObjects = std::move(fn);
    }
    static void SetFuncRemoveAllZoneObjects(std::function<void()> fn) { m_RemoveAllZoneObjects = std::move(fn); }
    static CCtrl2D* GetSelectObj() { return m_selectObj; }
    // A change of the selected object refreshes what depends on the target (the race skills).
    static void SetSelectObj(CCtrl2D* ctrl);
    static plat::scene::Node* GetFocusObj() { return m_focusObj; }

    // ---- loading ----------------------------------------------------------------------------------
    // A new zone read from the file; null (logged) when the file cannot be opened or is refused. The
    // whole-background flag does not reach the background load: its first tiles are always those
    // around (x, z).
    static CZone2D* CreateZone(const std::string& path, const std::string& phasingZone, int x, int z,
                               bool wholeBackground, std::vector<CPoint2>* tiles);
    bool LoadZone(const std::string& path, const std::string& phasingZone, int x, int z, bool wholeBackground,
                  std::vector<CPoint2>* tiles);
    // Parses the bytes of a zone file; false (logged) for a zone refused as malformed.
    bool LoadZoneBytes(const unsigned char* bytes, unsigned length, const std::string& phasingZone);
    // The head of a zone file, as far as its background name: the version, the view point and size, the
    // phasing block (into phasing) and the name. False (logged) for a description longer than the file
    // or a phasing block past its bounds; a file that ends early reads zeros and empty strings.
    struct FileHead {
        int nVersion = 0;
        int nViewX = 0, nViewY = 0, nWidth = 0, nHeight = 0;
        std::string strBkgrName;
    };
    static bool ReadFileHead(CAr& ar, unsigned length, FileHead& head, CPhasingManager& phasing,
                             const std::string& fileName);
    // The background name of a zone file's bytes; empty when the head does not read.
    static std::string ReadBackgroundName(const unsigned char* bytes, unsigned length);
    void SetFileName(const std::string& path);
    // Reads the tile count and the two tile bit arrays, then takes the digest; false for a tile count
    // that is not columns x rows.
    bool SerializeTileLayerAry(CAr& ar);
    // Sizes the grids, paints the ground maps, files the static objects and applies the attribute
    // regions.
    void Build();
    // MD5 of the first tile bit array's bytes, stored in the zone and returned.
    const std::array<uint8_t, 16>& MakeCollisionMD5();
    // The stored digest. Reading the tile arrays only marks it for renewal: it is taken on first use.
    const std::array<uint8_t, 16>& GetCollisionMD5() const;

    // ---- identity ---------------------------------------------------------------------------------
    unsigned short GetZoneId() const { return m_wZoneId; }
    void SetZoneId(unsigned short id) { m_wZoneId = id; }
    CZoneInstance* GetZoneInstance() const { return m_pZoneInstance; }
    void SetZoneInstance(CZoneInstance* instance) { m_pZoneInstance = instance; }
    void SetContents(void* contents) { m_pContents = contents; }
    // Players of each race (0 to 2) in the zone, as the server counts them.
    void SetRaceUserCount(int race, int count) {
        if (race >= 0 && race < 3) m_anRaceUserCount[race] = count;
    }
    int GetRaceUserCount(int race) const { return race >= 0 && race < 3 ? m_anRaceUserCount[race] : 0; }
    const std::string& GetZoneName() const { return m_strZoneName; }
    const std::string& GetFileName() const { return m_strFileName; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    int GetVersion() const { return m_nVersion; }
    const std::string& GetBkgrName() const { return m_szBkgrName; }
    const unsigned short* GetFileWords() const { return m_anFileWord; }
    CAutoPathFinder& GetPathFinder() { return m_pathFinder; }
    const std::vector<StaticNode>& GetStaticNodes() const { return m_vecStaticNodes; }
    // The background's version value: greater than 0 when the tile index gives an offset and a size
    // for every tile image, inside one data file per layer (ZoneImageIndex.h).
    unsigned short GetPacking() const { return m_wPacking; }
    unsigned short GetBkgrVersion() const { return m_wPacking; }
    void SetPacking(unsigned short packing) { m_wPacking = packing; }
    int GetBkgrFormat() const { return m_nBkgrFormat; }
    // The background's name and the extension its tile files are named with.
    void SetBackground(const std::string& name, const std::string& imageExt) {
        m_szBkgrName = name;
        m_strImageExt = imageExt;
    }
    const std::string& GetImageExt() const { return m_strImageExt; }
    // The zone file's background name, else the zone name.
    std::string GetBackgroundImageName() const;
    // Resource root, zone folder, "/", background name, "/", background name, "_", image extension.
    // The argument does not change the result. Empty (logged) when the names would climb out of the
    // root.
    std::string GetImageHeaderName(int) const;
    // Image format numbers: 0 "png", 1 "pvr", 2 "jpg", 3 "pkm"; others "".
    static std::string ImageFormatToImageExt(int format);
    // The format whose extension names the index files of the next zone loads (3; the login window's
    // PVR switch sets 1).
    static int m_defaultImageFormat;

    // ---- background -------------------------------------------------------------------------------
    CZoneRenderer* GetRenderer() const { return m_pRenderer.get(); }
    // Reads the four layers' tile indexes (layer 0's is required), centres the view on (x, z) and
    // queues the first tiles on the loading steps: every listed tile with `wholeBackground`, else the
    // tiles of the keep band. `keepTiles` are loaded and never dropped.
    bool LoadBackgroundImage(int x, int z, bool wholeBackground, std::vector<CPoint2>* keepTiles);
    // Centres the view on (x, z) and loads the tiles in view at once, on this thread (the server put
    // the player elsewhere in the zone).
    bool ReadBackgroundImage(int x, int z);
    // The mini-map picture's name, "/zone/map/<background name>.jpg"; the map windows load it.
    bool LoadMiniMapImage();
    const std::string& GetMiniMapImageName() const { return m_strMiniMap; }
    bool IsBkgrLoaded() const { return m_bBkgrLoaded; }

    int GetInstanceType() const { return m_nInstanceType; }
    void SetInstanceType(int type) { m_nInstanceType = type; }
    bool IsNormalZoneInstance() const { return m_nInstanceType == 0; }
    bool IsDestroyedSanctuaryInstance() const { return m_nInstanceType == 3; }
    bool IsBattleMatchInstance() const { return m_nInstanceType == 6; }
    bool IsBattleFieldInstance() const { return m_nInstanceType == 8; }
    bool IsOneOnOneMatchInstance() const { return m_nInstanceType == 9; }
    bool IsGiantDungeonInstance() const { return m_nInstanceType == 10; }
    bool IsSiege() const { return m_nInstanceType == 12; }
    bool IsIntroInstance() const { return m_nInstanceType == 14; }
    bool IsSiegeDungeon() const { return m_nInstanceType == 16; }
    bool IsBibleWar() const { return m_nInstanceType == kInstanceBibleWar; }
    bool IsGuildDungeon() const { return m_nInstanceType == 30; }
    bool IsFiveBattle() const { return m_nInstanceType == 31; }
    // A zone of a special instance: any instance type but 0 (an ordinary field).
    bool IsSpecialInstance() const { return m_nInstanceType != 0; }
    bool IsInstanceZone() const { return m_bInstanceZone; }

    // ---- phasing ----------------------------------------------------------------------------------
    CPhasingManager* GetPhasingManager() { return &m_phasingManager; }
    // The named phasing zone of the file becomes the zone's state; an unknown name changes nothing.
    void SetCurrentPhasingZone(const std::string& name);
    const std::string& GetCurrentPhasingZoneName() const { return m_strPhasingName; }
    bool IsPhasingStatus() const { return m_bPhasingStatus; }
    // The current phasing state's music, looped; false when it names none.
    bool PlayMusic();
    void SetPhasingStatus(bool on) { m_bPhasingStatus = on; }

    // ---- objects ----------------------------------------------------------------------------------
    // Takes over the caller's reference when it answers true; refuses (false, the object untouched and
    // still the caller's) a position outside the field.
    bool AddObj(CObj2D* obj);
    bool AddSfx(CObj2D* obj);
    bool AddAnim(CCtrl2D* ctrl);
    void AddProcessObj(CObj2D* obj);
    bool RemoveObj(CObj2D* obj, bool removeId, bool leaveFlag);
    void RemoveAnim(CCtrl2D* ctrl, bool removeId, bool leaveFlag);
    bool InsObjInFld(CObj2D* obj);
    void RmvObjInFld(CObj2D* obj);
    // Takes the object out of the drops, when it is one of them.
    void ForgetDrop(CObj2D* obj);
    void ReplaceLink(CObj2D* obj, const CVector3& newPos, const CVector3& oldPos);
    void AddDestroyArray(CObj2D* obj) { m_destroyList.push_back(obj); }
    // Removes and releases the objects destroyed since the last call, in the order they were
    // destroyed. However many they are, each list is walked once.
    void UpdateDeletion();
    // Destroys every object of the list `baseType` (0 to 5), of list 5 only the movers whose class is
    // `key`; the list's count.
    int DestroyObj(int baseType, int key);
    void DelTargetLink(CCtrl2D* ctrl);
    void ClearAllTarget();
    virtual void Update(float dt);
    // Releases every object, empties the lists and the grid (sizes and maps stay).
    void Reset();
    // Drops the whole field: grid sizes 0, triggers forgotten, effects released.
    void FreeBaseField();
    // An object going away while still in the field leaves the zone's drops.
    bool CheckObj(CObj2D* obj) {
        ForgetDrop(obj);
        return false;
    }
    // The drops (objects of class OBJTYPE_ITEMRES) in the field grid, in no order: the looting check
    // looks at them alone rather than at every object around the player.
    const std::vector<CObj2D*>& GetDrops() const { return m_vecDrops; }
    int GetSumObj() const { return 0; }
    void CopyObjAttr(CObj2D*, CObj2D*) {}
    void Append(const CVector3&, CZone2D*) {}
    void LoadScript() {}
    // Every object of the six lists applies its look again; is hidden; is shown.
    void ApplySprite();
    void HideAllObj();
    void UnhideAllObj();
    // The zone layer's objects in drawing order, rebuilt by its sort every frame.
    CObjArray& GetCurObjs() { return m_sortedObjs; }
    const CObjArray& GetObjList(int baseType) const { return m_aObjList[static_cast<size_t>(baseType)]; }
    // Objects of all six lists.
    int GetObjCount() const;
    // The quest-target outlines of the controls (list 1, unless only the movers are asked) and of the
    // movers (list 5), in list order, after the player's quests changed.
    void UpdateQuestTargets(bool moversOnly);

    // ---- party sides ------------------------------------------------------------------------------
    // The living, attackable movers by their party side: side 0, side 1, and list 2 with both; a mover
    // of side 2 stands on every list.
    void MakePartySideArray();
    // Side list 0..2; null for any other side. The opposing list: 0 and 1 swap, 2 is its own.
    CObjArray* GetPartySideArray(int side);
    CObjArray* GetNegPartySideArray(int side);
    static int GetNegPartySide(int side);

    // ---- scan rectangles ----------------------------------------------------------------------------
    // The world area a view rectangle (client) covers, grown by the margins (left, top, right, bottom),
    // in world units, in 24-unit tiles and in field-grid cells; clipped to the zone, (0, 0, 0, 0) off it.
    CRectI GetScanRectInField(const CRectI& view, const CRectI& margin) const;
    CRectI GetScanRectInLgFld(const CRectI& view, const CRectI& margin) const;
    CRectI GetScanRectInLkFld(const CRectI& view, const CRectI& margin) const;
    static CRectI GetScanRect(const CRectI& rect) { return rect; }
    int GetUserCount() const { return m_nUserCount; }
    CObj2D* GetFieldGridHead(int cell) const { return m_fieldGrid.GetAt(cell); }

    // ---- triggers and attribute regions ------------------------------------------------------------
    void AddTrigger(CAreaTrigger* trigger);
    bool DelTrigger(CAreaTrigger* trigger, bool clearId);
    void AddRegion(CAreaAttribute* region) { m_regions.push_back(region); }
    bool DelRegion(CAreaAttribute* region);
    bool IsAreaAttr(const CVector2& pos, unsigned attr) const;

    // ---- maps and coordinates -----------------------------------------------------------------------
    CCollision* GetCollision() { return &m_collision; }
    CCollision* GetCollisionLow() { return &m_collisionLow; }
    int GetCollisionType() const { return 1; }
    void DrawCtrlCollision(const CRectF& rect, bool set);
    void DrawCtrlCollision(const CPoint3& point, bool set);
    const CBitArray& GetTileBits() const { return m_tileBits; }
    const CBitArray& GetCoverBits() const { return m_coverBits; }
    bool IsCover(int x, int z) const;
    const CSizeI& GetFieldSize() const { return m_sizeField; }
    const CSizeI& GetLgGridSize() const { return m_sizeLgGrid; }
    const CSizeI& GetFieldGridSize() const { return m_sizeFieldGrid; }
    bool PtInField(const CVector3& p) const {
        return p.x >= 0 && p.x < static_cast<float>(m_sizeField.cx) && p.z >= 0 &&
               p.z < static_cast<float>(m_sizeField.cy);
    }
    bool RlPtInField(const CVector3& p) const { return PtInField(p); }
    CRectI GetSafetyRect() const { return CRectI(288, 288, m_sizeField.cx - 288, m_sizeField.cy - 288); }
    // The rectangle lies wholly inside, or meets, the field (0, 0, width, height).
    bool RectInField(const CRectI& rect) const;
    bool RectIntersectField(const CRectI& rect) const;
    // Tile edges (24 units) in world units.
    static CRectI GetGridRect(int left, int top, int right, int bottom) {
        return CRectI(left * kTile, top * kTile, right * kTile, bottom * kTile);
    }
    // The view's top left becomes `center` less half the rectangle (integer halves); the client
    // position stays.
    void SetClientCenter(const CVector3& center, const CRectI& rect);
    // (width + height, (width + height) / 2).
    CSizeI GetClientFieldSize() const {
        return CSizeI(m_sizeField.cx + m_sizeField.cy, (m_sizeField.cx + m_sizeField.cy) / 2);
    }
    // A random point at least 768 units (32 tiles) in from the zone's left and top: 768 plus a random
    // value below 24 x (tile columns - 64), and the same down the rows.
    CVector3 CreateRandomUseableCPtZ() const;
    const CVector3& GetFieldPos() const { return m_vFieldPos; }
    void SetFieldPos(const CVector3& v) {
        m_vFieldPos = v;
        m_vClientPos = CVector2(v.x, v.z);
    }
    CVector2 FieldToClient(const CVector3& v) const {
        return CVector2(v.x - m_vClientPos.x, (v.z - v.y) - m_vClientPos.y);
    }
    CVector3 ClientToField(const CVector2& p) const { return CVector3(p.x + m_vFieldPos.x, 0, p.y + m_vFieldPos.z); }
    // Puts a view of w x h with `center` in its middle, clamped to the zone.
    void UpdateCenter(const CVector3& center, int w, int h);
    static CVector3 PgToLg(const CVector2& p) { return CVector3(p.x, 0, p.y); }
    static CVector2 LgToPg(const CVector3& v) { return CVector2(v.x, v.z); }
    // The background's streaming, then every object's node placed at its view position.
    void UpdatePosition(float dt);
    static CVector3 AlignLgGrid(const CVector3& v);
    static CVector3 AlignCenter(const CVector3& v);
    // Snapped down to the low map's 48 units; its cell's centre (24 more on x and z).
    static CVector3 AlignLowLgGrid(const CVector3& v);
    static CVector3 AlignLowCenter(const CVector3& v);
    // Snapped down to the free grid's cells from its origin (24 x 24 from 0, 0).
    CVector3 AlignFreeLgGrid(const CVector3& v) const;
    static int VecToDir(const CVector3& v);
    static int VecToDir16(const CVector3& v);
    static CVector3 DirToVec(int dir, int length);
    // The field number of a map sheet name ("a01" 0, "b01" 1, "a02" 16, and five named sheets).
    static int GetFieldNumber(std::string name);

    bool IsShowLabels() const { return m_bShowLabels; }
    void SetShowLabels(bool on) { m_bShowLabels = on; }

    // Whether the HUD shows in this zone (the operator's visibility command keeps it here).
    void SetHudVisibleFlag(bool visible) { m_byHudVisible = visible ? 1 : 0; }
    bool GetHudVisibleFlag() const { return m_byHudVisible != 0; }

private:
    static CZone2D* m_pInstance;
    uint8_t m_byHudVisible = 1;

    int CellOf(const CVector3& p) const;
    // Lets an object go: its reference is released.
    static void ReleaseObj(CObj2D* obj);
    // RemoveObj's and RemoveAnim's work. With `batch` the caller has taken the object out of the
    // lists already, and its node is queued there for the scene instead of handed over at once.
    void DetachObj(CObj2D* obj, bool removeId, bool leaveFlag, std::vector<plat::scene::Node*>* batch);
    void DetachAnim(CCtrl2D* ctrl, bool removeId, std::vector<plat::scene::Node*>* batch);
    static void LeaveScene(CObj2D* obj, std::vector<plat::scene::Node*>* batch);
    void EmptyLists();

    CPhasingManager m_phasingManager;
    std::vector<StaticNode> m_vecStaticNodes;
    bool m_bInstanceZone = false;
    bool m_bPhasingStatus = false;
    int m_anRaceUserCount[3] = {};
    std::vector<CObj2D*> m_destroyList;
    mutable std::array<uint8_t, 16> m_collisionMD5 = {};
    mutable bool m_bDigestStale = true;
    CVector3 m_vFieldPos;
    CPoint2 m_ptFreeGridOrigin{0, 0};
    CSizeI m_szFreeGridCell{24, 24};
    CVector2 m_vClientPos;
    CSizeI m_sizeField;
    CSizeI m_sizeLgGrid;
    CSizeI m_sizeFieldGrid;
    bool m_bBkgrLoaded = false;
    unsigned short m_wZoneId = 0;
    int m_nVersion = 0;
    static inline unsigned s_nObjChanges = 0;
    std::string m_strFilePath, m_strFileName, m_strZoneName;
    CObjArray m_aObjList[6];
    CObjArray m_aPartySide[3];
    CBitArray m_tileBits, m_coverBits;
    std::vector<CAreaAttribute*> m_regions;
    std::vector<CAreaTrigger*> m_triggers;
    int m_nUserCount = 0;
    CObjArray m_sortedObjs;
    CObjArray m_fieldGrid;
    std::vector<CObj2D*> m_vecDrops; // those of the grid's objects that are drops
    CCollision m_collision, m_collisionLow;
    bool m_bShowLabels = true;
    unsigned short m_wPacking = 0;
    int m_nBkgrFormat = 0;
    std::string m_strImageExt;
    std::string m_strMiniMap;
    std::unique_ptr<CZoneRenderer> m_pRenderer;
};
