#pragma once
#include <array>
#include <cstdint>
#include <map>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CLabelControl;
struct BibleWarBibleInfo;
namespace plat::scene {
class Sprite;
class SpriteBatchNode;
}

// The bible-war zone's small map drawn over a map image of the deriving window: the player's arrow, the
// regen towers by holding race, the twelve bibles where they are, the tower the carried bible must be
// brought to, the boss and the player's race's other players. World (x, y) is drawn at
// (x * 0.0304, H - y * 0.0304), H the map image's content height: the world's y runs down the map.
class CWndBibleMap : public CFrameLayer {
public:
    enum { kMapImage = 1521, kBossImage = 1200, kLabelX = 1371, kLabelY = 1382 };
    static constexpr float kScale = 0.0304f;

    ~CWndBibleMap() override;

    static plat::core::Vec2 MapPoint(float mapHeight, float x, float y);
    // The arrow's turn for a mover's direction: (direction / 2) x 45 degrees, the division truncating.
    static float ArrowDegrees(int direction);

    // Binds the map image and builds the layers (tower, player, regen, arrow, bible, later on top).
    void Init(plat::scene::Node* map);
    void OnUpdate(float dt) override;
    // The blinking delivery marker of a bible for the player's race; -1 takes it away.
    void UpdateBibleTower(int itemIndex);
    // The icon of a bible, or null without its setting or picture.
    static plat::scene::Sprite* CreateBibleImg(int itemIndex);
    void CreateBibleImg(int itemIndex, int x, int y);
    void UpdateRegenTower();
    void UpdateBossImg();
    void UpdateSameRaceUserImg(uint64_t userId, int x, int y, bool remove);

    plat::core::Vec2 ToMap(float x, float y) const { return MapPoint(m_mapSize.height, x, y); }
    plat::scene::Node* GetMapImage() const { return m_pMap; }
    plat::scene::Node* GetTowerLayer() const { return m_pTowerLayer; }
    plat::scene::Node* GetPlayerLayer() const { return m_pPlayerLayer; }
    plat::scene::Node* GetBibleLayer() const { return m_pBibleLayer; }
    plat::scene::Node* GetRegenLayer() const { return m_pRegenLayer; }
    plat::scene::Node* GetArrowLayer() const { return m_pArrowLayer; }
    const std::map<uint64_t, plat::scene::Sprite*>& GetUserMarkers() const { return m_mapUser; }

protected:
    // Hides the bible's icon; returns it (null when there is none yet).
    plat::scene::Node* HideBible(int itemIndex);
    // The map point of the bible setting's tower position of a race, with each coordinate truncated.
    bool TowerPoint(int itemIndex, int race, int& x, int& y) const;

    plat::core::Size m_mapSize;
    plat::scene::Sprite* m_pArrow = nullptr;
    plat::scene::Node* m_pMap = nullptr;
    plat::scene::Node* m_pTowerLayer = nullptr;
    plat::scene::Node* m_pPlayerLayer = nullptr;
    plat::scene::Node* m_pBibleLayer = nullptr;
    plat::scene::Node* m_pRegenLayer = nullptr;
    plat::scene::Node* m_pArrowLayer = nullptr;
    std::map<uint64_t, plat::scene::Sprite*> m_mapUser;
};

// The HUD map (frame 1518), the HUD panel's half-size sub-window; its two buttons slide it out of
// sight and back.
class CWndBibleHudMap : public CWndBibleMap {
    FRAME_INSTANCE_DECLARE(CWndBibleHudMap)
public:
    enum { kBtnSlideOut = 1043, kBtnSlideIn = 1054 };
    ~CWndBibleHudMap() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // One slot (0-11) or all (-1).
    void UpdateBibleInfo(int slot);
    void UpdateBibleState(const BibleWarBibleInfo* bible);

private:
    void OnButton_SlideOut();
    void OnButton_SlideIn();
    // The window slides out of the screen or back in, its two buttons with it, the other one shown.
    void Slide(bool out);
};

// The war's result popup (frame 1464): the result page and, unless the war runs, the ranking page. One
// opened after the war finished asks the server to leave the war when it closes.
class CWndBibleWarResultPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleWarResultPopup)
public:
    enum { kTabResult = 1686, kTabRanking = 1690, kPagePlace = 1087 };
    static constexpr const char* kResultSound = "sound_biblewar_result.mp3";
    ~CWndBibleWarResultPopup() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    bool IsLeaveOnClose() const { return m_bLeaveOnClose; }

private:
    plat::core::Vec2 m_pagePos;
    bool m_bLeaveOnClose = false;
};

// The result page (frame 1462): times, both races' totals and buff counts, the player's figures, the
// twelve bibles' names, icons and states, and the map.
class CWndBibleWarResultInfo : public CWndBibleMap {
    FRAME_INSTANCE_DECLARE(CWndBibleWarResultInfo)
public:
    enum { kLabelWar = 1400, kLabelBoss = 1401, kPopupPlace = 1087 };
    struct Slot {
        int button, name, icon, state[3];
    };
    static const Slot kSlots[12];

    ~CWndBibleWarResultInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo();
    void UpdateBibleInfo(int slot);
    void UpdateRemaminTime(float dt);

private:
    void ResetData();
    int UpdateBibleState(const BibleWarBibleInfo& bible, CLabelControl* name);
    void OpenInfoPop(int slot);

    plat::core::Vec2 m_popupPos;
    float m_fWarLeft = 0;
    float m_fBossLeft = 0;
    bool m_bTimer = false;
};

// The revival map (frame 1504), the death window's sub-window in the bible-war zone: twelve regen
// towers, each one of three buttons by holding race, and the race's other players. Only a tower of the
// player's own race revives there.
class CWndRevivalBiblewarMap : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRevivalBiblewarMap)
public:
    static constexpr int kTowers = 12;
    static constexpr int kMapArea = 1529;
    static const int kButtons[kTowers][3]; // neutral, race 1, race 2

    ~CWndRevivalBiblewarMap() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateMap();
    void SetBtnEnable(bool enabled);
    void UpdateUserPoint(uint64_t userId, const plat::core::Vec2& point, bool remove);

    CButtonControl* GetTowerButton(int tower, int race) const;
    plat::scene::Node* GetMapNode() const { return m_pMapNode; }
    const std::map<uint64_t, plat::scene::Sprite*>& GetUserMarkers() const { return m_mapUser; }

private:
    std::map<uint64_t, plat::scene::Sprite*> m_mapUser;
    plat::scene::SpriteBatchNode* m_pBatch = nullptr;
    bool m_bEnabled = true;
    std::array<std::array<CButtonControl*, 3>, kTowers> m_apButton{};
    plat::scene::Node* m_pMapNode = nullptr;
};
