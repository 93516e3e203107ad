#pragma once
#include <ctime>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CAr;
class CObj2D;
class CLabel;
namespace plat::scene {
class ClippingNode;
class Node;
class Sprite;
} // namespace plat::scene

// The HUD minimap (frame 1744): the zone's minimap image slid under a clipping viewport so that the
// player stands in its centre, the player's arrow turned to eight headings, icons for the objects of the
// zone the network code reports, the coordinates, the day/night indicator and its tooltip, collapse and
// expand, and the tap that asks for the map window (949). Timed instances carry the add-info panel.
class CWndMinimap : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMinimap)
public:
    static constexpr int kFrameId = 1744;
    static constexpr int kMapArea = 1018, kCollapse = 1043, kExpand = 1054, kDayNight = 1055, kOpenMap = 1056,
                         kZoneName = 1371, kX = 1404, kY = 1407, kMarkA = 1529, kMarkB = 1540, kUpperPlate = 1550,
                         kLowerPlate = 1551, kDayIcon = 1552, kNightIcon = 1553;
    static constexpr float kScale = 0.0828f;
    static constexpr int kPlayerArrow = 1000;
    static constexpr float kAddInfoGap = 45.5f;

    ~CWndMinimap() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnUpdate(float dt) override;

    void SetMapSprite(int zoneNumber);
    void AddObjInMap(CObj2D* obj);
    void RemoveObjInMap(CObj2D* obj);
    void ChangeObjInMap(CObj2D* obj);
    void RemoveObjInMapAll();
    // Every icon made again, as when the player's own party changed (members become 950, or 940 again).
    void ChangeAllInMap();
    // A party member joined or left: the icon of its player object in sight (by the member's object id)
    // is made again. The party (a floor above) passes the member's object id.
    void AddPartyMemberInMap(unsigned long objId);
    void RemovePartyMemberInMap(unsigned long objId);
    void RemovePartyMemberInMapAll() {}
    void UpdateTimeGauge();
    void MapOpen();
    void OnBnClickedButton1(); // collapse
    void OnBnClickedButton2(); // expand
    void OnBnClickedButton3(); // the day/night tooltip

    static int GetObjImageIndex(CObj2D* obj);
    plat::core::Vec2 GetObjPos(float wx, float wy) const;
    plat::core::Vec2 GetMapPos(float wx, float wy) const;
    // The arrow's rotation in degrees for a facing direction of 16.
    static float ArrowDegrees(int direction) { return static_cast<float>((direction / 2) * 45); }
    // Night in the second half of each 8-hour cycle of the game's 4-hour day and night.
    static bool IsNight(const tm& at);
    // The tooltip's text for that time: what is left until the other half.
    static std::string DayNightText(const tm& at);

    plat::scene::Sprite* GetMapSprite() const { return m_pMapSprite; }
    plat::scene::Sprite* GetArrow() const { return m_pArrow; }
    plat::scene::Node* GetIcon(int objId) const;
    size_t GetIconCount() const { return m_mapIcons.size() - m_nEmptied; }
    int GetOwnSideCount() const { return m_nOwnSide; }
    int GetOtherRaceCount() const { return m_nOtherRace; }
    const std::string& GetXText() const;
    const std::string& GetYText() const;
    int GetInstanceType() const { return m_nInstanceType; }
    // The clock the day/night reads; the server-corrected clock unless a test sets one.
    using Clock = tm (*)();
    static void SetClock(Clock clock);
    static Clock GetClock();

private:
    void CreateClippingNode();
    void HideMap();
    void VisibleMap();
    void StopSlides();
    void UpdateObjInMap();
    void UpdateObjCount();
    // Takes the icons removed since the last frame off the layer and out of the list, one pass each.
    void SweepLeavingIcons();

    int m_nZone = -1;
    plat::core::Vec2 m_posArea;
    plat::core::Size m_sizeArea;
    plat::scene::ClippingNode* m_pViewport = nullptr;
    plat::scene::ClippingNode* m_pFrameClip = nullptr;
    plat::scene::Sprite* m_pArrow = nullptr;
    plat::scene::Sprite* m_pMapSprite = nullptr;
    plat::scene::Node* m_pIconLayer = nullptr;
    // The icons by object id, sorted by id: the frame's walk looks each object up, and a search of a
    // packed array stays in the cache where a hash map's nodes do not. A removed icon leaves its entry
    // empty (null) and is hidden until the next frame sweeps the entries and the layer once: a packet
    // removing many objects costs no shift of the list or of the layer's children per icon.
    using Icon = std::pair<int, plat::scene::Node*>;
    std::vector<Icon> m_mapIcons;
    std::vector<plat::scene::Node*> m_leavingIcons; // hidden, still children of the icon layer
    size_t m_nEmptied = 0;                          // the entries left null
    // The entry of the id, shown or emptied; end() for none.
    std::vector<Icon>::iterator FindEntry(int objId);
    // The entry of the id's shown icon; end() for none.
    std::vector<Icon>::iterator FindIcon(int objId);
    std::vector<Icon>::const_iterator FindIcon(int objId) const;
    std::unordered_map<int, plat::core::Vec2> m_savedPos;
    int m_nInstanceType = 0;
    int m_nOwnSide = 0;
    int m_nOtherRace = 0;
    CLabel* m_pXLabel = nullptr;
    CLabel* m_pYLabel = nullptr;
    // What the labels show (the lowest int: nothing yet).
    int m_nShownX = std::numeric_limits<int>::min(), m_nShownY = std::numeric_limits<int>::min();
};

// The panel under the minimap in timed instances (frame 1271): the countdown or the start text, and in
// the hellgarden war the two statues' remaining hit points.
class CWndMinimapAddinfo01 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMinimapAddinfo01)
public:
    static constexpr int kFrameId = 1271;
    static constexpr int kTime = 1382, kStatueIcon1 = 1552, kStatueIcon2 = 1553, kStatue2Hp = 1371, kStatue1Hp = 1393;

    ~CWndMinimapAddinfo01() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(int type);
    // The statue message's body: u8 statue index (1 or 2), u32 maximum, u32 current. False (logged) for
    // a body cut short; an index other than 1 and 2 changes nothing.
    bool OnHellgardenStatueHp(CAr& ar);
    // The text of a statue's remaining hit points: "0%" for a maximum of 0, "100%" for a current value
    // above the maximum.
    static std::string StatueText(unsigned maximum, unsigned current);
    // MM:SS under an hour, else HH:MM, appended.
    static void GetTimeString(int seconds, std::string& out);
    void OnUpdateTimeLabel();
    // The punitive force's start signal: from now on the type-21 timer shows the start text.
    void SetFirstCheckPunitiveforce() { m_bStarted = true; }
    bool isHellgardenWar() const { return m_bWar; }
    int GetType() const { return m_nType; }
    const std::string& GetStatueText(int statue) const { return statue == 1 ? m_strStatue1 : m_strStatue2; }
    const std::string& GetTimeText() const { return m_strTime; }
    // The game clock the type-21 countdown reads; local_t unless a test sets one.
    using Clock = tm (*)();
    static void SetClock(Clock clock);
    // What the labyrinths tell the panel; the dungeons register it. RemainSeconds gives the seconds left
    // of the instance type's area (24, 25 and 28), below 0 for none; IsWar whether the hellgarden war of
    // the zone runs; UpdateStatues puts the hellgarden statues in the stance of the war state.
    struct ITimedAreas {
        virtual int RemainSeconds(int type) const = 0;
        virtual bool IsWar(int zone) const = 0;
        virtual void UpdateStatues(bool war) const = 0;

    protected:
        ~ITimedAreas() = default;
    };
    static void SetTimedAreas(const ITimedAreas* areas);
    static const ITimedAreas* GetTimedAreas();
    // The expiry (seconds since 1970, 0 for none) of the player's guild's open boss dungeon, which the
    // guild (a floor above) gives; a zone of type 30 counts down to it on the device's clock.
    using GuildBossExpiry = long long (*)();
    static void SetGuildBossExpiry(GuildBossExpiry source);
    static GuildBossExpiry GetGuildBossExpiry();
    using DeviceClock = long long (*)();
    static void SetDeviceClock(DeviceClock clock);
    static DeviceClock GetDeviceClock();
    // A war record of the zone: a change of the war state shows the statues (on) or resets the panel.
    void OnHellgardenWarInfo(int zone, bool war);

private:
    void SetText(int control, const std::string& text);

    int m_nType = 0;
    bool m_bWar = false;
    bool m_bStarted = false;
    std::string m_strStatue1, m_strStatue2, m_strTime;
};
