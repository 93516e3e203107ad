#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/FrameLayer.h"

struct PropWorldMapGroupName;

// A zone's description row on a region page (frame 1166): its name and description, the marker of the
// zone the player is in, and the one detail button its map kind shows, which asks for the zone's detail
// map.
class CPanelMapnavLocalDecs : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMapnavLocalDecs)
public:
    static constexpr int kFrameId = 1166;
    static constexpr int kName = 1371, kDescription = 1382, kMarker = 1518;
    static constexpr int kDetailButtons[3] = {1043, 1054, 1055};

    ~CPanelMapnavLocalDecs() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    // Fills the row from the zone's world-map name record; a zone without a group shows its texts only.
    void SetData(const PropWorldMapGroupName& record);
    int GetMapId() const { return m_nMapId; }

private:
    int m_nMapId = 0;
};

// A region page of the map window: the region's drawing with a description row on each zone's button,
// and the particle effects restarted whenever a region tab shows. The region classes differ only in
// which zone sits on which button.
class CTabMapnavLocal : public CFrameLayer {
public:
    using Places = std::vector<std::pair<int, int>>; // (button control, zone number), in page order

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetLocalMap(plat::scene::Node* button, int zoneNumber);
    void RefreshBaseAni();
    virtual const Places& GetPlaces() const = 0;
    // The rows made, in page order.
    const std::vector<CPanelMapnavLocalDecs*>& GetRows() const { return m_vecRows; }

private:
    std::vector<CPanelMapnavLocalDecs*> m_vecRows;
};

#define MAPNAV_LOCAL_PAGE(cls)                                                                                         \
    class cls : public CTabMapnavLocal {                                                                               \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    public:                                                                                                            \
        ~cls() override;                                                                                               \
        int GetFrameId() const override;                                                                               \
        const Places& GetPlaces() const override;                                                                      \
    };

MAPNAV_LOCAL_PAGE(CTabMapnavLocalEslania)
MAPNAV_LOCAL_PAGE(CTabMapnavLocalLimbo)
MAPNAV_LOCAL_PAGE(CTabMapnavLocalDrobeta)
MAPNAV_LOCAL_PAGE(CTabMapnavLocalVranco)
MAPNAV_LOCAL_PAGE(CTabMapnavLocalPerona)
MAPNAV_LOCAL_PAGE(CTabMapnavLocalTimore)
MAPNAV_LOCAL_PAGE(CTabMapnavLocalRodin)

// The world map page (frame 1127): a button per region that opens its tab, the other race's home region
// locked, the region names and the bobbing marker of the region the player is in.
class CTabMapnavWorldmap : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabMapnavWorldmap)
public:
    static constexpr int kFrameId = 1127;
    static constexpr int kCloudAnchor = 1121;
    struct Region {
        int nButton, nLabel, nTextIndex, nMarker, nTab; // tab 0: none
    };
    // In region-type order (1 to 8).
    static constexpr Region kRegions[8] = {
        {1054, 1133, 1, 1529, 1014}, {1043, 1122, 2, 1518, 1021}, {1055, 1135, 3, 1540, 1030},
        {1056, 1137, 4, 1548, 1031}, {1057, 1140, 5, 1549, 1032}, {1058, 1141, 6, 1550, 1039},
        {1059, 1166, 7, 1551, 1063}, {1060, 1170, 8, 1552, 0},
    };

    ~CTabMapnavWorldmap() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // Leaving the page takes the cloud's image out of the texture cache.
    void onExit() override;
    plat::scene::Node* GetCloud() const { return m_pCloudAni; }
    const std::string& GetCloudTexture() const { return m_strCloudTexture; }

private:
    // The looping cloud skeleton over the map, at the anchor control's place.
    void MakeCloud();

    plat::scene::Node* m_pCloudAni = nullptr;
    std::string m_strCloudTexture;
};
