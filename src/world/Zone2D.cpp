/*
 * Loads a zone from its file, holds the objects in it and answers questions about its ground.
 * CreateZone runs LoadZone, which reads sizes, tile bits and phasing states and then starts the
 * background; Build turns the sizes and bits into collision maps and a grid of cells, so it comes
 * after loading and before any use of cells. An object can be known in several places: the list of
 * its base type, a chain in a cell, the key map and the scene. Adding and removing keep these in
 * step, and UpdateDeletion does so for a batch it then releases.
 */
#include "world/Zone2D.h"
#include "world/HudEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/crypto/md5.h"
#include "resource/ResFile.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "world/AreaTrigger.h"
#include "world/Ctrl2D.h"
#include "world/LoadManager.h"
#include "world/Mover2D.h"
#include "world/Obj2D.h"
#include "world/ZoneImageIndex.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

// Columns and rows of the background, shared by all zones and overwritten from the base layer's
// index. A tile's number is row * width + column: with 64 columns, column 3 in row 2 is tile 131.
std::atomic<int> CZone2D::BKGR_WIDTH{64};
std::atomic<int> CZone2D::BKGR_HEIGHT{32};
// The zone reaches the scene through these four hooks and tests each before calling it, so it also
// works with none of them set.
std::function<void(plat::scene::Node*)> CZone2D::m_AddZoneObject;
std::function<void(plat::scene::Node*)> CZone2D::m_RemoveZoneObject;
std::function<void(const std::vector<plat::scene::Node*>&)> CZone2D::m_RemoveZoneObjects;
std::function<void()> CZone2D::m_RemoveAllZoneObjects;
// Holds no reference, so ReleaseObj and UpdateDeletion clear it before they release the object it
// points to.
CCtrl2D* CZone2D::m_selectObj = nullptr;

void CZone2D::SetSelectObj(CCtrl2D* ctrl) {
    if (m_selectObj == ctrl) return;
    m_selectObj = ctrl;
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnRaceSkillStateChanged();
}
plat::scene::Node* CZone2D::m_focusObj = nullptr;
CZone2D* CZone2D::m_pInstance = nullptr;
// An index into the table of ImageFormatToImageExt, so 3 stands for pkm. It names the index files,
// before the real format is known.
int CZone2D::m_defaultImageFormat = 3;

namespace {

// Base types 0 to 5 index m_aObjList directly. The code below treats list 0 as static objects, 3
// as effects and 5 as movers, users included.
constexpr int kOwnedLists = 6;
constexpr size_t kMaxBkgrName = 127;
constexpr int kMaxStaticNodes = 32767;

// Base types outside the six lists are filed as static objects would not be: they have no list.
bool HasList(int baseType) {
    return baseType >= 0 && baseType < kOwnedLists;
}

} // namespace

// AddAnim fills this map and DetachAnim erases from it. Objects of base types 0 and 3 bypass both,
// so they are not found by key.
CCtrl2D* CZoneBase::GetObjWithKey(const std::string& key) const {
    auto found = m_mapObjByKey.find(key);
    return found == m_mapObjByKey.end() ? nullptr : found->second;
}

CZone2D::CZone2D() {
    // AddObj and RemoveObj raise this counter before they check their argument, so a new value
    // means that the objects may have changed, not that they did.
    ++s_nObjChanges;
    m_pInstance = this;
}

CZone2D::~CZone2D() {
    ++s_nObjChanges;
    // Another zone may have taken the pointer in the meantime; then it has to stay as it is.
    if (m_pInstance == this) m_pInstance = nullptr;
    EmptyLists();
    m_focusObj = nullptr;
    m_selectObj = nullptr;
}

// Drops the list's reference, so the caller takes the object out of its list first. The static
// pointers, the cell chain and the field pointer are undone before release(), which may free the
// object. Unlike DetachObj, it calls neither OnLeaveZone nor the scene hooks.
void CZone2D::ReleaseObj(CObj2D* obj) {
    if (!obj) return;
    if (m_selectObj == obj) m_selectObj = nullptr;
    if (m_focusObj == obj) m_focusObj = nullptr;
    obj->DelNode();
    obj->SetField(nullptr);
    obj->release();
}

void CZone2D::EmptyLists() {
    ++s_nObjChanges;
    for (CObjArray& side : m_aPartySide) side.RemoveAll();
    m_mapObjByKey.clear();
    m_destroyList.clear();
    m_sortedObjs.RemoveAll();
    // The cells lose their heads before any object is released, so that none points to a freed
    // one.
    for (int cell = 0; cell < m_fieldGrid.GetCount(); ++cell) m_fieldGrid.SetAt(cell, nullptr);
    m_vecDrops.clear();
    for (CObjArray& list : m_aObjList) {
        CObjArray objects = list;
        // Emptied before the releases, so that nothing reached from a release finds these objects
        // listed or shifts the loop's indices.
        list.RemoveAll();
        for (int i = 0; i < objects.GetCount(); ++i) ReleaseObj(objects.GetAt(i));
    }
    // DetachAnim, which counts users down one by one, does not run on this path.
    m_nUserCount = 0;
}

// ---- loading ------------------------------------------------------------------------------------

CZone2D* CZone2D::CreateZone(const std::string& path, const std::string& phasingZone, int x, int z,
                             bool wholeBackground, std::vector<CPoint2>* tiles) {
    // The unique_ptr owns the zone until loading succeeds: a failed load destroys it and returns
    // null, a good one hands the caller a zone to own. Build is not called here.
    auto zone = std::unique_ptr<CZone2D>(new (std::nothrow) CZone2D(true));
    if (!zone) return nullptr;
    if (!zone->LoadZone(path, phasingZone, x, z, wholeBackground, tiles)) return nullptr;
    return zone.release();
}

bool CZone2D::LoadZone(const std::string& path, const std::string& phasingZone, int x, int z, bool,
                       std::vector<CPoint2>* tiles) {
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "zone: %s cannot be opened",
                            GetFileNameWithoutResourcePath(path.c_str()));
        return false;
    }
    // Has to come before the parsing: the warnings use m_strFileName, and the background falls
    // back on m_strZoneName.
    SetFileName(path);
    const int length = file.GetLength();
    // The buffer belongs to this function and goes when it returns, so the parsed zone may keep no
    // pointer into it.
    std::unique_ptr<char[]> bytes(length > 0 ? file.Read() : nullptr);
    if (!bytes) {
        CLogText::LogMobile(plat::core::kWarn, "zone: %s is empty or cannot be read", m_strFileName.c_str());
        return false;
    }
    if (!LoadZoneBytes(reinterpret_cast<unsigned char*>(bytes.get()), static_cast<unsigned>(length), phasingZone))
        return false;
    m_pathFinder.Load(m_strFilePath);
    // The first tiles are those around the start point, whatever the zone's record asks: the
    // renderer streams the rest as the view moves. A zone without its background still loads: the
    // ground stays bare.
    m_bBkgrLoaded = LoadBackgroundImage(x, z, false, tiles);
    if (!m_bBkgrLoaded)
        CLogText::LogMobile(plat::core::kWarn, "zone %s: no background tiles (%s does not read)", m_strFileName.c_str(),
                            GetFileNameWithoutResourcePath(GetImageHeaderName(0).c_str()));
    return true;
}

// Reads the fields in the order they are stored; one left out would shift all that follow. The
// signature, the description and the string after it are passed over without a check of their
// contents. LoadZoneBytes and ReadBackgroundName share this method, so both follow the same
// layout.
bool CZone2D::ReadFileHead(CAr& ar, unsigned length, FileHead& head, CPhasingManager& phasing,
                           const std::string& fileName) {
    unsigned char signature[4];
    ar.Read(signature, sizeof(signature));
    head.nVersion = ar.GetWord();
    const unsigned description = ar.ReadCount();
    // The min keeps the unsigned subtraction from wrapping. With a length of 100 and an offset of
    // 10 the description may take 90 bytes; an offset past the end leaves 0 instead of a huge
    // number.
    if (description > length - std::min(length, ar.GetOffset())) {
        CLogText::LogMobile(plat::core::kWarn, "zone %s: a description of %u bytes is longer than the file",
                            fileName.c_str(), description);
        return false;
    }
    ar.SetOffset(ar.GetOffset() + description);
    ar.GetUTF8();
    head.nViewX = ar.GetInt();
    head.nViewY = ar.GetInt();
    head.nWidth = ar.GetInt();
    head.nHeight = ar.GetInt();
    phasing.Clear();
    if (!phasing.Read(head.nVersion, ar)) return false;
    head.strBkgrName = ar.GetString();
    // A longer name is cut to 127 characters, not refused.
    if (head.strBkgrName.size() > kMaxBkgrName) head.strBkgrName.resize(kMaxBkgrName);
    return true;
}

// Parses the head into local objects, so no zone's state is touched. An empty result can mean a
// head that did not read as well as a file that names no background.
std::string CZone2D::ReadBackgroundName(const unsigned char* bytes, unsigned length) {
    CAr ar(const_cast<unsigned char*>(bytes), length, 1);
    ar.SetShortReadEnds(true);
    FileHead head;
    CPhasingManager phasing;
    if (!ReadFileHead(ar, length, head, phasing, "head")) return std::string();
    return head.strBkgrName;
}

// Follows the file's order. A refusal returns midway with some members already filled, so after
// false the zone is not fit for use; CreateZone deletes it.
bool CZone2D::LoadZoneBytes(const unsigned char* bytes, unsigned length, const std::string& phasingZone) {
    CAr ar(const_cast<unsigned char*>(bytes), length, 1);
    // Makes a file that ends early tolerable: the fields past the end read as zero, and
    // IsShortRead reports it further down.
    ar.SetShortReadEnds(true);
    FileHead head;
    if (!ReadFileHead(ar, length, head, m_phasingManager, m_strFileName)) return false;
    m_nVersion = head.nVersion;
    // Checked before the size is used, because the tile count and the grids are products of the
    // two sides.
    if (head.nWidth <= 0 || head.nHeight <= 0 || head.nWidth > kMaxFieldSize || head.nHeight > kMaxFieldSize) {
        CLogText::LogMobile(plat::core::kWarn, "zone %s: a size of %d x %d is outside 1..%d: refused",
                            m_strFileName.c_str(), head.nWidth, head.nHeight, kMaxFieldSize);
        return false;
    }
    m_sizeField = CSizeI(head.nWidth, head.nHeight);
    m_vFieldPos = CVector3(static_cast<float>(head.nViewX), static_cast<float>(head.nViewY), 0);
    m_szBkgrName = head.strBkgrName;
    // Two numbers are read and dropped so that the next field lines up.
    ar.GetUnsigned();
    ar.GetUnsigned();
    SetFieldPos(m_vFieldPos);
    for (unsigned short& word : m_anFileWord) word = ar.GetWord();
    if (!m_pathFinder.Read(ar)) return false;
    if (!SerializeTileLayerAry(ar)) return false;
    m_vecStaticNodes.clear();
    // Static nodes are stored from version 8 on; an older file leaves the list empty.
    if (m_nVersion > 7) {
        ar.GetUnsigned();
        const int count = ar.GetShort();
        if (count < 0 || count > kMaxStaticNodes) {
            CLogText::LogMobile(plat::core::kWarn, "zone %s: %d static nodes", m_strFileName.c_str(), count);
            return false;
        }
        for (int i = 0; i < count && !ar.IsShortRead(); ++i) {
            StaticNode node;
            node.m_strFileName = ar.GetString();
            node.m_strNodeName = ar.GetString();
            node.m_strLayerName = ar.GetString();
            node.m_strExtra = ar.GetString();
            node.m_nValue = ar.GetShort();
            // Read into locals one by one, because C++ does not fix the order in which function
            // arguments are evaluated: three GetShort calls inside the constructor's brackets
            // could swap the axes.
            const short x = ar.GetShort();
            const short y = ar.GetShort();
            const short z = ar.GetShort();
            node.m_vPos = CVector3(x, y, z);
            // Keeps a half-read node out of the list. If the count says 10 and the file ends
            // within the seventh, six are kept and the load still succeeds, with the warning
            // below.
            if (ar.IsShortRead()) break;
            m_vecStaticNodes.push_back(node);
            if (CLoadManager* loads = CLoadManager::m_pInstance) loads->AddStaticNode(node, false);
        }
    }
    if (ar.IsShortRead())
        CLogText::LogMobile(plat::core::kWarn, "zone %s: the file ends before its last field; the rest reads as zero",
                            m_strFileName.c_str());
    SetCurrentPhasingZone(phasingZone);
    return true;
}

// A path such as data/Town01.ext gives the file name town01.ext and the zone name town01, while
// m_strFilePath keeps its case. A name without a dot serves as both.
void CZone2D::SetFileName(const std::string& path) {
    m_strFilePath = path;
    std::string lower = path;
    MakeLower(lower);
    const size_t slash = lower.find_last_of("/\\");
    m_strFileName = slash == std::string::npos ? lower : lower.substr(slash + 1);
    const size_t dot = m_strFileName.rfind('.');
    m_strZoneName = dot == std::string::npos ? m_strFileName : m_strFileName.substr(0, dot);
}

// The bit arrays are read whole: a file shorter than its sizes say is refused (logged).
bool CZone2D::SerializeTileLayerAry(CAr& ar) {
    // Nothing is written when storing.
    if (ar.IsStoring()) return true;
    const unsigned count = ar.ReadCount();
    // Counts whole tiles only: a field 10 tiles wide and 5.5 tiles high expects 50. LoadZoneBytes
    // sets m_sizeField before it calls this.
    const unsigned expected =
        static_cast<unsigned>(m_sizeField.cx / kTile) * static_cast<unsigned>(m_sizeField.cy / kTile);
    if (count != expected) {
        CLogText::LogMobile(plat::core::kWarn, "zone %s: %u tiles where %d x %d are %u: refused", m_strFileName.c_str(),
                            count, m_sizeField.cx / kTile, m_sizeField.cy / kTile, expected);
        return false;
    }
    // The file's order: blocked bits, then cover bits, each behind a flag. With the flag unset the
    // array gets its size but no data from the file.
    CBitArray* arrays[2] = {&m_tileBits, &m_coverBits};
    const char* names[2] = {"blocked", "cover"};
    for (int i = 0; i < 2; ++i) {
        arrays[i]->SetSize(static_cast<int>(count));
        if (!ar.GetBool()) continue;
        const unsigned size = static_cast<unsigned>(arrays[i]->GetByteSize());
        const unsigned left = ar.GetLength() - std::min(ar.GetLength(), ar.GetOffset());
        const unsigned take = std::min(size, left);
        if (take) ar.Read(arrays[i]->GetData(), take);
        if (take < size) {
            // A zone with its walls cut off would let the player walk through them: the file is corrupt.
            CLogText::LogMobile(plat::core::kWarn, "zone %s: the %s bits hold %u of their %u bytes: refused as corrupt",
                                m_strFileName.c_str(), names[i], take, size);
            return false;
        }
    }
    // The cached digest was made from the bits that have just been replaced.
    m_bDigestStale = true;
    return true;
}

// Forces a new digest, for a caller that has changed the tile bits without marking the old one
// stale.
const std::array<uint8_t, 16>& CZone2D::MakeCollisionMD5() {
    m_bDigestStale = true;
    return GetCollisionMD5();
}

// Computes the digest when first asked and keeps it until m_bDigestStale is set again. It covers
// the blocked bits alone; cover bits and anything drawn into the collision maps do not count. The
// reference points into the zone, so it ends with it.
const std::array<uint8_t, 16>& CZone2D::GetCollisionMD5() const {
    if (m_bDigestStale) {
        const plat::crypto::Md5Digest digest =
            plat::crypto::md5(m_tileBits.GetData(), static_cast<size_t>(m_tileBits.GetByteSize()));
        std::copy(digest.begin(), digest.end(), m_collisionMD5.begin());
        m_bDigestStale = false;
    }
    return m_collisionMD5;
}

void CZone2D::Build() {
    m_sizeLgGrid = CSizeI(m_sizeField.cx / kTile, m_sizeField.cy / kTile);
    // A field cell spans 4 by 4 tiles, rounded up so that a remainder gets a cell too: 10 tiles
    // give 10 / 4 + 1 = 3 cells, 8 tiles give 2.
    m_sizeFieldGrid = CSizeI(m_sizeLgGrid.cx / 4 + (m_sizeLgGrid.cx % 4 ? 1 : 0),
                             m_sizeLgGrid.cy / 4 + (m_sizeLgGrid.cy % 4 ? 1 : 0));
    m_fieldGrid.RemoveAll();
    m_fieldGrid.SetCount(m_sizeFieldGrid.cx * m_sizeFieldGrid.cy);
    m_vecDrops.clear();
    m_collision.SetSize(m_sizeField, kTile, kTile, kTile / 2, kTile / 2);
    m_collisionLow.SetSize(m_sizeField, 2 * kTile, 2 * kTile, kTile, kTile);
    // Blocked tiles are drawn with the value 1 and cover with 2. The low map, whose cells are two
    // tiles wide, takes the blocked tiles alone.
    m_collision.DrawBitArray(&m_tileBits, kTile, kTile, 1);
    m_collision.DrawBitArray(&m_coverBits, kTile, kTile, 2);
    m_collisionLow.DrawBitArrayToLow(&m_tileBits, kTile, kTile, 1);
    CObjArray& statics = m_aObjList[0];
    ++s_nObjChanges;
    // The index moves on only when an object stays; after RemoveAt the next object stands at the
    // same index. Objects without a sprite or outside the grid are dropped and released.
    for (int i = 0; i < statics.GetCount();) {
        CObj2D* obj = statics.GetAt(i);
        if (!obj->GetSprite()) {
            statics.RemoveAt(i);
            ReleaseObj(obj);
            continue;
        }
        obj->OnJoinZone(this);
        if (!InsObjInFld(obj)) {
            statics.RemoveAt(i);
            ReleaseObj(obj);
            continue;
        }
        obj->ApplySprite();
        if (m_AddZoneObject) m_AddZoneObject(obj);
        obj->setScale(1.0f);
        ++i;
    }
    // Regions are drawn last, over what the file's bits and the static objects left, and in list
    // order: where kinds 1 and 2 share ground, the later one is drawn over the earlier. They go
    // into the fine map alone.
    for (CAreaAttribute* region : m_regions) {
        if (region->m_nKind == 2) m_collision.DrawCollision(region->m_rect, 1, false);
        if (region->m_nKind == 1) m_collision.DrawCollision(region->m_rect, 1, true);
    }
}

// A name the phasing manager does not know leaves the current state as it is.
void CZone2D::SetCurrentPhasingZone(const std::string& name) {
    if (const CPhasingZone* zone = m_phasingManager.GetPhasingZone(name)) CopyState(*zone);
}

// The result tells whether the zone has music, not whether it plays: it is true even without a
// sound player.
bool CZone2D::PlayMusic() {
    if (m_strMusic.empty()) return false;
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayMusicWithFileName(m_strMusic, 1.0f, true);
    return true;
}

std::string CZone2D::GetBackgroundImageName() const {
    return m_szBkgrName.empty() ? m_strZoneName : m_szBkgrName;
}

std::string CZone2D::ImageFormatToImageExt(int format) {
    static const char* const kExt[] = {"png", "pvr", "jpg", "pkm"};
    return format >= 0 && format < 4 ? kExt[format] : "";
}

// With the background town and the extension pkm this gives the resource root, the zone prefix and
// then /town/town_pkm, to which the callers add a layer's tag. It depends on the current
// m_strImageExt, so that has to be set first. An empty string means the name was refused.
std::string CZone2D::GetImageHeaderName(int) const {
    const std::string name = GetBackgroundImageName();
    const std::string relative =
        StringFormat("%s/%s/%s_%s", PrefixPath::zone.c_str(), name.c_str(), name.c_str(), m_strImageExt.c_str());
    // The names come from the world file.
    if (!IsSafeResourceName(relative)) {
        CLogText::LogMobile(plat::core::kWarn, "zone %u: the tile images \"%s\" would lie outside the resource root",
                            m_wZoneId, relative.c_str());
        return std::string();
    }
    return GetResourcePath() + relative;
}

// ---- background -----------------------------------------------------------------------------------

bool CZone2D::LoadBackgroundImage(int x, int z, bool wholeBackground, std::vector<CPoint2>* keepTiles) {
    if (!m_pRenderer) {
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        m_pRenderer = std::make_unique<CZoneRenderer>(this, layer ? layer->GetBkgrNode() : nullptr);
    }
    m_pRenderer->SetActive(true);
    // The four index files are named with the default format's extension; the index read then says
    // which format the images are in.
    m_strImageExt = ImageFormatToImageExt(m_defaultImageFormat);
    const std::string header = GetImageHeaderName(0);
    if (header.empty()) return false;
    ZoneImageIndex base;
    // The base layer is required, since its index gives the columns and rows; the other layers are
    // optional and skipped when they do not read.
    if (!ReadZoneImageIndex(header + CZoneRenderer::m_shaderTags[0] + ".dat", base)) {
        m_pRenderer->BeginBackground(wholeBackground);
        m_pRenderer->SetActive(false);
        return false;
    }
    BKGR_WIDTH = base.nColumns;
    BKGR_HEIGHT = base.nRows;
    m_pRenderer->BeginBackground(wholeBackground);
    // Each index that reads overwrites both fields, so the last one decides the extension set
    // after the loop.
    auto take = [this](const ZoneImageIndex& index) {
        m_wPacking = index.wVersion;
        m_nBkgrFormat = index.wFormat;
    };
    take(base);
    m_pRenderer->SetLayerIndex(0, base.records, base.wVersion > 0);
    // The tiles the base index lists, in its order, without those outside the grid. They are used
    // only when the whole background is asked for.
    std::vector<CPoint2> listed;
    for (const ZoneImageRecord& record : base.records)
        if (record.column < base.nColumns && record.row < base.nRows) listed.emplace_back(record.column, record.row);
    for (int layer = 1; layer < CZoneRenderer::kLayers; ++layer) {
        ZoneImageIndex index;
        if (!ReadZoneImageIndex(header + CZoneRenderer::m_shaderTags[layer] + ".dat", index)) continue;
        take(index);
        m_pRenderer->SetLayerIndex(layer, index.records, index.wVersion > 0);
    }
    m_strImageExt = ImageFormatToImageExt(m_nBkgrFormat);
    // The column is tested before it becomes part of a tile number: in a grid of 64 columns,
    // column 64 of row 0 would otherwise turn into number 64, the first tile of row 1.
    if (keepTiles)
        for (const CPoint2& tile : *keepTiles)
            if (tile.x >= 0 && tile.y >= 0 && tile.x < base.nColumns && tile.y < base.nRows)
                m_pRenderer->GetTile(0, tile.y * base.nColumns + tile.x)->SetKeep(true);
    UpdateCenter(CVector3(static_cast<float>(x), 0, static_cast<float>(z)), RES_ZONE.width, RES_ZONE.height);
    std::vector<CPoint2> first;
    if (wholeBackground)
        first = listed;
    else
        m_pRenderer->GetLoadableTilePos(&first, false);
    if (CLoadManager* loads = CLoadManager::m_pInstance) {
        std::string name = GetBackgroundImageName();
        loads->AddBackground(&first, m_pRenderer.get(), name);
    }
    LoadMiniMapImage();
    return true;
}

// Loads the tiles around a point at once through LoadTileNow, where LoadBackgroundImage hands them
// to the load manager. Without a base layer there is nothing to load, which counts as success.
bool CZone2D::ReadBackgroundImage(int x, int z) {
    UpdateCenter(CVector3(static_cast<float>(x), 0, static_cast<float>(z)), RES_ZONE.width, RES_ZONE.height);
    if (!m_pRenderer || !m_pRenderer->HasLayer(0)) return true;
    std::vector<CPoint2> tiles;
    m_pRenderer->GetLoadableTilePos(&tiles, true);
    const std::string header = GetImageHeaderName(0);
    const int width = BKGR_WIDTH.load();
    for (const CPoint2& tile : tiles) m_pRenderer->LoadTileNow(tile.y * width + tile.x, header);
    return true;
}

// Only sets the path; no image is read here.
bool CZone2D::LoadMiniMapImage() {
    m_strMiniMap = StringFormat("/zone/map/%s.jpg", GetBackgroundImageName().c_str());
    return true;
}

void CZone2D::UpdatePosition(float dt) {
    if (m_pRenderer) m_pRenderer->UpdateBackground(dt);
    for (CObjArray& list : m_aObjList)
        for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->UpdateNodeSprite();
}

// ---- objects ------------------------------------------------------------------------------------

int CZone2D::CellOf(const CVector3& p) const {
    // Cells are numbered row by row, and -1 stands for outside the grid. With 10 columns, column 3
    // in row 2 is cell 23.
    const int column = static_cast<int>(p.x) / kFieldCell, row = static_cast<int>(p.z) / kFieldCell;
    if (column < 0 || row < 0 || column >= m_sizeFieldGrid.cx || row >= m_sizeFieldGrid.cy) return -1;
    return row * m_sizeFieldGrid.cx + column;
}

bool CZone2D::AddObj(CObj2D* obj) {
    ++s_nObjChanges;
    // A null object or a position outside the field is refused before the object is touched.
    if (!obj || !PtInField(obj->GetPosition())) return false;
    obj->SetField(this);
    // A mover's joining applies its model first thing: once is enough.
    if (!obj->ToMover()) obj->ApplySprite();
    obj->OnJoinZone(this);
    const int baseType = obj->GetBaseType();
    if (baseType == 3) return AddSfx(obj);
    if (baseType == 0) {
        InsObjInFld(obj);
        AddProcessObj(obj);
        if (m_AddZoneObject) m_AddZoneObject(obj);
        obj->setScale(1.0f);
        return true;
    }
    if (!HasList(baseType)) {
        CLogText::LogMobile(plat::core::kWarn, "zone: object %u of base type %d has no list: refused", obj->GetId(),
                            baseType);
        obj->SetField(nullptr);
        return false;
    }
    // Only base types 1, 2, 4 and 5 get this far, and the cast takes them all to be CCtrl2D. A new
    // type in this range has to be one as well.
    return AddAnim(static_cast<CCtrl2D*>(obj));
}

bool CZone2D::AddSfx(CObj2D* obj) {
    if (!obj || !PtInField(obj->GetPosition())) return false;
    obj->SetField(this);
    obj->OnJoinZone(this);
    InsObjInFld(obj);
    m_aObjList[3].Add(obj);
    // Effects carry no id, which is why UpdateDeletion leaves RemoveGlobalId out for base type 3.
    obj->SetId(0);
    if (m_AddZoneObject) m_AddZoneObject(obj);
    return true;
}

// If two controls share a key, the later one takes the earlier one's place in the map. The
// position check and the field pointer are AddObj's work.
bool CZone2D::AddAnim(CCtrl2D* ctrl) {
    if (!ctrl->GetStrId().empty()) m_mapObjByKey[ctrl->GetStrId()] = ctrl;
    ctrl->AddToGlobalId();
    if (ctrl->GetBaseType() == 5 && ctrl->IsPlayer()) ++m_nUserCount;
    InsObjInFld(ctrl);
    AddProcessObj(ctrl);
    if (m_AddZoneObject) m_AddZoneObject(ctrl);
    return true;
}

void CZone2D::AddProcessObj(CObj2D* obj) {
    const int baseType = obj->GetBaseType();
    if (HasList(baseType)) m_aObjList[baseType].Add(obj);
}

// Detaches the object but does not call release() on it; that is left to the caller.
bool CZone2D::RemoveObj(CObj2D* obj, bool removeId, bool leaveFlag) {
    ++s_nObjChanges;
    if (!obj) return false;
    DetachObj(obj, removeId, leaveFlag, nullptr);
    return true;
}

void CZone2D::RemoveAnim(CCtrl2D* ctrl, bool removeId, bool) {
    DetachAnim(ctrl, removeId, nullptr);
}

// With no batch the object leaves its list and the scene right here. With one, the caller has
// already cleared the lists, and the node is only collected for a common removal. OnLeaveZone runs
// first, while the object still has its field and its cell.
void CZone2D::DetachObj(CObj2D* obj, bool removeId, bool leaveFlag, std::vector<plat::scene::Node*>* batch) {
    obj->OnLeaveZone(this, leaveFlag);
    const int baseType = obj->GetBaseType();
    if (baseType == 0 || baseType == 3 || !HasList(baseType)) {
        if (HasList(baseType) && !batch) m_aObjList[baseType].RemoveObj(obj);
        RmvObjInFld(obj);
        LeaveScene(obj, batch);
    } else {
        DetachAnim(static_cast<CCtrl2D*>(obj), removeId, batch);
    }
    obj->SetField(nullptr);
}

void CZone2D::DetachAnim(CCtrl2D* ctrl, bool removeId, std::vector<plat::scene::Node*>* batch) {
    ++s_nObjChanges;
    if (!ctrl->GetStrId().empty()) m_mapObjByKey.erase(ctrl->GetStrId());
    const int baseType = ctrl->GetBaseType();
    if (!batch) {
        if (HasList(baseType)) m_aObjList[baseType].RemoveObj(ctrl);
        // The side lists hold no reference: a mover leaving the zone leaves them too.
        if (baseType == 5)
            for (CObjArray& side : m_aPartySide) side.RemoveObj(ctrl);
    }
    RmvObjInFld(ctrl);
    if (ctrl->GetId() != 0 && removeId) ctrl->RemoveGlobalId();
    // Pairs with the count in AddAnim, so the two conditions have to stay the same.
    if (baseType == 5 && ctrl->IsPlayer()) --m_nUserCount;
    ctrl->SetField(nullptr);
    LeaveScene(ctrl, batch);
}

void CZone2D::LeaveScene(CObj2D* obj, std::vector<plat::scene::Node*>* batch) {
    if (batch)
        batch->push_back(obj);
    else if (m_RemoveZoneObject)
        m_RemoveZoneObject(obj);
}

// False means that the position has no cell and the object was not linked, though its collision
// has been drawn by then. Build acts on this; AddObj has already tested the position against the
// field.
bool CZone2D::InsObjInFld(CObj2D* obj) {
    obj->DrawCollision(true);
    const int cell = CellOf(obj->GetPosition());
    if (cell < 0) return false;
    // A cell stores only the head of a linked chain, and a newcomer goes in behind it. The test
    // against obj keeps the head from being linked to itself.
    CObj2D* head = m_fieldGrid.GetAt(cell);
    if (!head)
        m_fieldGrid.SetAt(cell, obj);
    else if (head != obj)
        head->InsNextNode(obj);
    if (obj->GetClassType() == OBJTYPE_ITEMRES &&
        std::find(m_vecDrops.begin(), m_vecDrops.end(), obj) == m_vecDrops.end())
        m_vecDrops.push_back(obj);
    return true;
}

// Fills the gap with the last entry, which saves shifting but changes the order, so nothing may
// rely on the order of m_vecDrops.
void CZone2D::ForgetDrop(CObj2D* obj) {
    if (obj->GetClassType() != OBJTYPE_ITEMRES) return;
    const auto at = std::find(m_vecDrops.begin(), m_vecDrops.end(), obj);
    if (at == m_vecDrops.end()) return;
    *at = m_vecDrops.back();
    m_vecDrops.pop_back();
}

// Looks for the cell by the object's current position, so that has to be in the cell where it is
// linked; otherwise the cell would go on pointing to it. ReplaceLink keeps this true for objects
// that move.
void CZone2D::RmvObjInFld(CObj2D* obj) {
    ForgetDrop(obj);
    obj->DrawCollision(false);
    const int cell = CellOf(obj->GetPosition());
    // The next object becomes head before DelNode cuts the links.
    if (cell >= 0 && m_fieldGrid.GetAt(cell) == obj) m_fieldGrid.SetAt(cell, obj->GetNextNode());
    obj->DelNode();
}

void CZone2D::ReplaceLink(CObj2D* obj, const CVector3& newPos, const CVector3& oldPos) {
    const int oldCell = CellOf(oldPos), newCell = CellOf(newPos);
    if (oldCell == newCell) return;
    const bool head = oldCell >= 0 && m_fieldGrid.GetAt(oldCell) == obj;
    // An object that has no neighbours and heads no cell is in no chain, so a move must not put it
    // into one.
    if (!obj->GetNextNode() && !obj->GetPrevNode() && !head) return;
    if (head) m_fieldGrid.SetAt(oldCell, obj->GetNextNode());
    obj->DelNode();
    if (newCell < 0) {
        ForgetDrop(obj); // out of the field
        return;
    }
    if (CObj2D* newHead = m_fieldGrid.GetAt(newCell))
        newHead->InsNextNode(obj);
    else
        m_fieldGrid.SetAt(newCell, obj);
}

void CZone2D::UpdateDeletion() {
    // Triggers let go of their targets first, so that none holds an object freed below.
    ClearAllTarget();
    std::vector<CObj2D*> listed;
    // Swapped out, so that objects queued while this pass runs land in a fresh list and wait for
    // the next call.
    listed.swap(m_destroyList);
    // Null entries and objects no longer marked for destruction are passed over.
    std::erase_if(listed, [](CObj2D* obj) { return !obj || !obj->IsDestroy(); });
    if (listed.empty()) return;
    // The leaving objects by address, for the list passes to look up; they are freed in the order
    // their deletions came, whatever their addresses.
    std::vector<CObj2D*> gone = listed;
    // std::less orders any two pointers consistently, which the plain operator does not promise
    // for unrelated objects.
    std::sort(gone.begin(), gone.end(), std::less<>());
    if (std::adjacent_find(gone.begin(), gone.end()) != gone.end()) {
        // Each object once: a second entry would release it twice.
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        // Keeps the first entry of each object in its place: for B, A, B the sorted gone holds A,
        // B, the flags let B and A through, and the second B is dropped.
        std::vector<bool> seen(gone.size());
        std::erase_if(listed, [&](CObj2D* obj) {
            const auto at = std::lower_bound(gone.begin(), gone.end(), obj, std::less<>()) - gone.begin();
            if (seen[static_cast<size_t>(at)]) return true;
            seen[static_cast<size_t>(at)] = true;
            return false;
        });
    }
    ++s_nObjChanges;
    // The lists first, one pass each: nothing the leaving objects' hooks reach finds them listed.
    const auto isGone = [&gone](const CObj2D* obj) {
        return std::binary_search(gone.begin(), gone.end(), obj, std::less<>());
    };
    for (CObjArray& list : m_aObjList) list.RemoveWhere(isGone);
    for (CObjArray& side : m_aPartySide) side.RemoveWhere(isGone);
    std::vector<plat::scene::Node*> nodes;
    nodes.reserve(listed.size());
    for (CObj2D* obj : listed) {
        if (m_focusObj == obj) m_focusObj = nullptr;
        if (m_selectObj == obj) m_selectObj = nullptr;
        if (obj->GetBaseType() != 3) obj->RemoveGlobalId();
        DetachObj(obj, true, true, &nodes);
    }
    // The nodes leave the scene before the first release, while all of them are still alive.
    if (m_RemoveZoneObjects)
        m_RemoveZoneObjects(nodes);
    else if (m_RemoveZoneObject)
        for (plat::scene::Node* node : nodes) m_RemoveZoneObject(node);
    // Each release asks for the next object's lines first: its freeing overlaps their coming in.
    for (size_t i = 0; i < listed.size(); ++i) {
        // The prefetches are hints and change no result. PrefetchRelease is a real call, but
        // listed[i + 1] still has its reference at this point because the releases run in order.
        if (i + 2 < listed.size()) __builtin_prefetch(listed[i + 2]);
        if (i + 1 < listed.size()) listed[i + 1]->PrefetchRelease();
        listed[i]->release();
    }
}

// The movers are picked by the byte their surrounding record carries before the level: their
// attribute set's class.
int CZone2D::DestroyObj(int baseType, int key) {
    // Only marks the objects; the freeing is left to UpdateDeletion. The key counts for base type
    // 5 alone, and the result is the length of the whole list, not the number marked.
    if (!HasList(baseType)) return 0;
    CObjArray& list = m_aObjList[baseType];
    const CObjArray objects = list;
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj2D* obj = objects.GetAt(i);
        if (baseType == 5) {
            const CMover2D* mover = obj->ToMover();
            if (!mover || mover->GetAttr()->GetClass() != key) continue;
        }
        obj->SetDestroy();
    }
    return list.GetCount();
}

void CZone2D::UpdateQuestTargets(bool moversOnly) {
    for (int type : {1, 5}) {
        if (moversOnly && type != 5) continue;
        const CObjArray& list = m_aObjList[type];
        for (int i = 0; i < list.GetCount(); ++i)
            if (auto* ctrl = dynamic_cast<CCtrl2D*>(list.GetAt(i))) ctrl->UpdateQuestTarget();
    }
}

// Objects name their neighbours by key, so links to this control are cleared by comparing strings.
// Lists 0 and 3 are left out because their objects need not be CCtrl2D, which the cast relies on.
void CZone2D::DelTargetLink(CCtrl2D* ctrl) {
    if (!ctrl) return;
    const std::string key = ctrl->GetStrId();
    for (int type : {1, 2, 4, 5}) {
        const CObjArray& list = m_aObjList[type];
        for (int i = 0; i < list.GetCount(); ++i) {
            auto* other = static_cast<CCtrl2D*>(list.GetAt(i));
            if (other->GetStrNextId() == key) other->EmptyStrNextId();
            if (other->GetStrPrevId() == key) other->EmptyStrPrevId();
        }
    }
    for (CAreaTrigger* trigger : m_triggers)
        if (trigger->GetStrTargetId() == key) trigger->EmptyStrTargetId();
}

void CZone2D::ClearAllTarget() {
    for (CAreaTrigger* trigger : m_triggers) trigger->ClearTarget();
}

// The count is read again on each turn, so an object appended during an update still gets its own.
// One that has to go is better marked with SetDestroy: removing it here would shift the next one
// past the index.
void CZone2D::Update(float dt) {
    for (CObjArray& list : m_aObjList)
        for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->OnUpdate(dt);
}

void CZone2D::ApplySprite() {
    for (CObjArray& list : m_aObjList)
        for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->ApplySprite();
}

void CZone2D::HideAllObj() {
    for (CObjArray& list : m_aObjList)
        for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->setVisible(false);
}

// Shows objects that were hidden before HideAllObj as well, since no earlier state is kept.
void CZone2D::UnhideAllObj() {
    for (CObjArray& list : m_aObjList)
        for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->setVisible(true);
}

// The grid keeps the size Build gave it, so objects can be added again without another Build.
void CZone2D::Reset() {
    EmptyLists();
    m_fieldGrid.RemoveAll();
    m_fieldGrid.SetCount(m_sizeFieldGrid.cx * m_sizeFieldGrid.cy);
    m_vecDrops.clear();
    m_focusObj = nullptr;
    m_selectObj = nullptr;
}

// With the grid size at zero CellOf gives -1 for every point, so no object gets a cell until Build
// runs again. Of the objects only the effects are released; the other lists keep theirs.
void CZone2D::FreeBaseField() {
    m_sizeLgGrid = CSizeI();
    m_sizeFieldGrid = CSizeI();
    m_fieldGrid.RemoveAll();
    m_vecDrops.clear();
    m_triggers.clear();
    if (m_RemoveAllZoneObjects) m_RemoveAllZoneObjects();
    CObjArray effects = m_aObjList[3];
    m_aObjList[3].RemoveAll();
    for (int i = 0; i < effects.GetCount(); ++i) ReleaseObj(effects.GetAt(i));
    m_selectObj = nullptr;
}

int CZone2D::GetObjCount() const {
    int count = 0;
    for (const CObjArray& list : m_aObjList) count += list.GetCount();
    return count;
}

// ---- triggers and regions -------------------------------------------------------------------------

void CZone2D::AddTrigger(CAreaTrigger* trigger) {
    if (!trigger) return;
    trigger->SetField(this);
    m_triggers.push_back(trigger);
}

// True even for a trigger that was not listed: the result says that it is gone, not that it was
// there. The trigger itself is not freed.
bool CZone2D::DelTrigger(CAreaTrigger* trigger, bool clearId) {
    auto found = std::find(m_triggers.begin(), m_triggers.end(), trigger);
    if (found == m_triggers.end()) return true;
    m_triggers.erase(found);
    if (clearId && trigger->GetId() != 0) trigger->SetId(0);
    return true;
}

// Only takes the region off the list; what Build drew for it in the collision map stays.
bool CZone2D::DelRegion(CAreaAttribute* region) {
    auto found = std::find(m_regions.begin(), m_regions.end(), region);
    if (found != m_regions.end()) m_regions.erase(found);
    return true;
}

// Merges the attributes of all regions under the point, then asks for at least one of the wanted
// bits, not all. Regions with 1 and 4 give 5, and asking for 6 finds the shared 4.
bool CZone2D::IsAreaAttr(const CVector2& pos, unsigned attr) const {
    unsigned bits = 0;
    for (const CAreaAttribute* region : m_regions)
        if (region->m_rect.PtInRect(pos)) bits |= region->m_dwAttr;
    return (bits & attr) != 0;
}

// ---- maps and coordinates -------------------------------------------------------------------------

void CZone2D::DrawCtrlCollision(const CRectF& rect, bool set) {
    const CRectI cells(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                       static_cast<int>(rect.bottom));
    m_collision.DrawCtrlCollision(cells, set);
    m_collisionLow.DrawCtrlCollision(cells, set);
}

// Takes a snapshot of the living, vulnerable movers: side 0 or 1 goes into its own list and list
// 2, side 2 into all three, any other side into none. It has to be called again after a mover dies
// or changes sides.
void CZone2D::MakePartySideArray() {
    for (CObjArray& side : m_aPartySide) side.RemoveAll();
    const CObjArray& movers = m_aObjList[5];
    for (int i = 0; i < movers.GetSize(); ++i) {
        CObj2D* obj = movers.GetAt(i);
        if (!obj || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER)) continue;
        auto* mover = static_cast<CMover2D*>(obj);
        if (mover->IsDeath() || mover->IsInvincible()) continue;
        const int side = mover->GetPartySide();
        if (side == 0 || side == 1) {
            m_aPartySide[side].Add(mover);
            m_aPartySide[2].Add(mover);
        } else if (side == 2) {
            for (CObjArray& list : m_aPartySide) list.Add(mover);
        }
    }
}

CObjArray* CZone2D::GetPartySideArray(int side) {
    return side >= 0 && side <= 2 ? &m_aPartySide[side] : nullptr;
}

// Sides 0 and 1 swap, and side 2 faces its own list, which holds everyone. Any other side gives
// null, whereas GetNegPartySide answers 0.
CObjArray* CZone2D::GetNegPartySideArray(int side) {
    return side >= 0 && side <= 2 ? &m_aPartySide[side == 2 ? 2 : 1 - side] : nullptr;
}

int CZone2D::GetNegPartySide(int side) {
    return side == 0 ? 1 : side == 2 ? 2 : 0;
}

namespace {

// The view's corners in the world, divided by `unit` and grown by the margins, clipped to `bounds`.
CRectI ScanRect(const CVector3& field, const CRectI& view, const CRectI& margin, float unit, const CSizeI& bounds) {
    const float x0 = static_cast<float>(view.left) + field.x, x1 = static_cast<float>(view.right) + field.x;
    const float z0 = static_cast<float>(view.top) + field.z, z1 = static_cast<float>(view.bottom) + field.z;
    // The margins are added after the division, so they count in units, not pixels. A view from 0
    // to 480 at field.x 240, with unit 48 and margins of 2, runs from 5 - 2 = 3 to 15 + 2 = 17
    // before clipping.
    CRectI rect(static_cast<int>(x0 / unit - static_cast<float>(margin.left)),
                static_cast<int>(z0 / unit - static_cast<float>(margin.top)),
                static_cast<int>(x1 / unit + static_cast<float>(margin.right)),
                static_cast<int>(z1 / unit + static_cast<float>(margin.bottom)));
    const CClipRect clip(0, 0, bounds.cx, bounds.cy);
    if (!clip.Clipping(rect)) return CRectI(0, 0, 0, 0);
    return rect;
}

} // namespace

// This method and the next two differ only in their unit: pixels here, then tiles, then field
// cells. The margin is given in the same unit as the result.
CRectI CZone2D::GetScanRectInField(const CRectI& view, const CRectI& margin) const {
    return ScanRect(m_vFieldPos, view, margin, 1.0f, m_sizeField);
}

CRectI CZone2D::GetScanRectInLgFld(const CRectI& view, const CRectI& margin) const {
    return ScanRect(m_vFieldPos, view, margin, static_cast<float>(kTile),
                    CSizeI(m_sizeField.cx / kTile, m_sizeField.cy / kTile));
}

CRectI CZone2D::GetScanRectInLkFld(const CRectI& view, const CRectI& margin) const {
    return ScanRect(m_vFieldPos, view, margin, static_cast<float>(kFieldCell), m_sizeFieldGrid);
}

void CZone2D::DrawCtrlCollision(const CPoint3& point, bool set) {
    m_collision.DrawCtrlCollision(point, set);
    m_collisionLow.DrawCtrlCollision(point, set);
}

// The 12 moves the border between tiles: column 1 starts at x = kTile - 12. The column is checked
// because one past the width would read a bit of the next row.
bool CZone2D::IsCover(int x, int z) const {
    const int width = m_sizeField.cx / kTile;
    const int column = (x + 12) / kTile, row = (z + 12) / kTile;
    if (column < 0 || column >= width) return false;
    return m_coverBits.GetAt(row * width + column);
}

void CZone2D::UpdateCenter(const CVector3& center, int w, int h) {
    // A provisional position, needed because ClientToField measures the corners from it. They are
    // then used to push the view back: in a field 1000 wide, a view of 400 centred on 900 reaches
    // 1100, so its left edge moves from 700 to 600.
    SetFieldPos(CVector3(center.x - static_cast<float>(w / 2), center.y, center.z - static_cast<float>(h / 2)));
    const int left = static_cast<int>(ClientToField(CVector2(0, 0)).x);
    const int top = static_cast<int>(ClientToField(CVector2(static_cast<float>(w), 0)).z);
    const int bottom = static_cast<int>(ClientToField(CVector2(0, static_cast<float>(h))).z);
    const int right = static_cast<int>(ClientToField(CVector2(static_cast<float>(w), static_cast<float>(h))).x);
    CVector3 pos = m_vFieldPos;
    if (left < 0) pos.x -= static_cast<float>(left);
    if (top < 0) pos.z -= static_cast<float>(top);
    if (bottom >= m_sizeField.cy) pos.z -= static_cast<float>(bottom - m_sizeField.cy);
    if (right >= m_sizeField.cx) pos.x -= static_cast<float>(right - m_sizeField.cx);
    SetFieldPos(pos);
}

// Integer division drops the fraction: a point two and a half tiles in goes to 2 * kTile. The
// height is kept.
CVector3 CZone2D::AlignLgGrid(const CVector3& v) {
    return CVector3(static_cast<float>(static_cast<int>(v.x) / kTile * kTile), v.y,
                    static_cast<float>(static_cast<int>(v.z) / kTile * kTile));
}

CVector3 CZone2D::AlignLowLgGrid(const CVector3& v) {
    return CVector3(static_cast<float>(static_cast<int>(v.x) / (2 * kTile) * (2 * kTile)), v.y,
                    static_cast<float>(static_cast<int>(v.z) / (2 * kTile) * (2 * kTile)));
}

// One kTile is half of a low cell, which is two tiles wide.
CVector3 CZone2D::AlignLowCenter(const CVector3& v) {
    CVector3 aligned = AlignLowLgGrid(v);
    aligned.x += kTile;
    aligned.z += kTile;
    return aligned;
}

// Snaps to a grid with its own origin and cell size: with origin 10 and cells of 50, 137 becomes
// 127 / 50 * 50 + 10 = 110. Both cell sizes are divisors and must not be zero.
CVector3 CZone2D::AlignFreeLgGrid(const CVector3& v) const {
    const int ox = m_ptFreeGridOrigin.x, oz = m_ptFreeGridOrigin.y;
    const int cx = m_szFreeGridCell.cx, cz = m_szFreeGridCell.cy;
    return CVector3(static_cast<float>(static_cast<int>(v.x - static_cast<float>(ox)) / cx * cx + ox), v.y,
                    static_cast<float>(static_cast<int>(v.z - static_cast<float>(oz)) / cz * cz + oz));
}

bool CZone2D::RectInField(const CRectI& rect) const {
    return CClipRect(0, 0, m_sizeField.cx, m_sizeField.cy).RectInRect(rect);
}

bool CZone2D::RectIntersectField(const CRectI& rect) const {
    return CClipRect(0, 0, m_sizeField.cx, m_sizeField.cy).RectIntersectRect(rect);
}

// Unlike UpdateCenter, this does not hold the view inside the field, and it writes m_vFieldPos
// without going through SetFieldPos.
void CZone2D::SetClientCenter(const CVector3& center, const CRectI& rect) {
    m_vFieldPos = center - CVector3(static_cast<float>(rect.Width() / 2), 0, static_cast<float>(rect.Height() / 2));
}

// Needs the sizes from Build and more than 64 tiles on each axis, or the range handed to Random is
// not positive. The point is not tested for collision.
CVector3 CZone2D::CreateRandomUseableCPtZ() const {
    const int x = CRandom::Random(kTile * (m_sizeLgGrid.cx - 64));
    const int z = CRandom::Random(kTile * (m_sizeLgGrid.cy - 64));
    return CVector3(static_cast<float>(768 + x), 0, static_cast<float>(768 + z));
}

CVector3 CZone2D::AlignCenter(const CVector3& v) {
    CVector3 aligned = AlignLgGrid(v);
    // Written out as a number, not derived from kTile, so a change of kTile has to be carried over
    // here and into IsCover.
    aligned.x += 12;
    aligned.z += 12;
    return aligned;
}

// Both take the movers' one angle helper, so that a vector on a sector's edge falls where the movers'
// own turns put it.
int CZone2D::VecToDir(const CVector3& v) {
    // The eight sectors are not equal: 0 and 8 span 49 degrees, 4 and 12 span 39, and the
    // diagonals 46. Sector 0 runs through the wrap at 360, hence its two-sided test. An angle of
    // 45 gives 2, one of 90 gives 4.
    const float a = GetAngleXZ(v.x, v.z);
    if (a >= 335.5 || a < 24.5) return 0;
    if (a < 70.5) return 2;
    if (a < 109.5) return 4;
    if (a < 155.5) return 6;
    if (a < 204.5) return 8;
    if (a < 250.5) return 10;
    if (a < 289.5) return 12;
    return 14;
}

int CZone2D::VecToDir16(const CVector3& v) {
    // Sixteen sectors of 22.5 degrees, turned by 11 so that sector 0 lies around angle 0. An angle
    // of 90 gives 101 * 16 / 360, cut to 4; 350 becomes 361, wraps to 1 and gives 0.
    float a = GetAngleXZ(v.x, v.z) + 11;
    if (a >= 360) a -= 360;
    return static_cast<int>(a * 16 / 360);
}

// A diagonal gets the full length on both axes, so it is longer than a straight step: direction 2
// with length 10 is (10, 0, -10). Odd or unknown directions give the default vector.
CVector3 CZone2D::DirToVec(int dir, int length) {
    const auto n = static_cast<float>(length);
    switch (dir) {
    case 0: return {0, 0, -n};
    case 8: return {0, 0, n};
    case 4: return {n, 0, 0};
    case 12: return {-n, 0, 0};
    case 2: return {n, 0, -n};
    case 6: return {n, 0, n};
    case 10: return {-n, 0, n};
    case 14: return {-n, 0, -n};
    default: return {};
    }
}

// Apart from the fixed names, the first letter gives the offset and the last two characters a step
// of 16: b12 is 1 + 11 * 16 = 177. Other names under three characters give 0, which is also the
// number of a01.
int CZone2D::GetFieldNumber(std::string name) {
    MakeLower(name);
    if (name == "mj") return 252;
    if (name == "bg") return 253;
    if (name == "nd1") return 254;
    if (name == "crypt") return 255;
    if (name == "cd1") return 251;
    if (name.size() < 3) return 0;
    const int number = std::atoi(name.substr(name.size() - 2).c_str());
    return (name[0] - 'a') + (number - 1) * 16;
}
