#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "ui/FrameLayer.h"

class CCtrl2D;
class CListControl;
class CMover2D;
class CPanelControl;
class CPanelLeftPaneTargetList;

// The left pane's target tab (frame 1058): the enemies in the player's zone, at any distance, one row
// each in list 1423 (rows tagged with the mover's object id): players of another race, and monsters of
// another race from grade 4 (the bosses) up. Enemies are remembered as they enter the zone; every half
// second the tab drops the rows of those who carry a buff of item 5032's group, gives the others back
// their rows, refreshes every row and tells the pane how many players it lists.
//
// Remembered players are keyed by user id (ascending); monsters, whose user id is 0 for all of them,
// by their object id, so that each boss keeps its own entry. Rows are found through an index by object
// id, never by a scan of the list, and are sorted once per change on a total key: monsters first, then
// nearer, then the smaller object id.
class CTabLeftPaneTargetBack : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabLeftPaneTargetBack)
public:
    static constexpr int kFrameId = 1058;
    static constexpr int kList = 1423;
    static constexpr int kHiddenBuffItem = 5032;
    static constexpr float kCheckSeconds = 0.5f;

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    static bool IsHaveTarget(const CMover2D* mover);
    // False for a hell-garden tower (mover kind 43) while its zone's war is not on.
    static bool IsHellGardenTower(const CMover2D* mover);

    void AddMover(CMover2D* mover);
    void RemoveMover(CMover2D* mover);
    void RemoveMoverAll();
    void SelectTarget(CCtrl2D* target);
    // Marks the row of that object id selected and every other one not (0: none).
    void CheckPanel(unsigned long objectId);
    // False re-sorts the list when it has rows.
    void FindTarget(bool);
    void Sort();
    // The half-second check (see the class comment).
    void OnUpdate(float dt) override;

    CListControl* GetList() const;
    // The rows in list order, and the object ids they show.
    std::vector<CPanelLeftPaneTargetList*> GetRows() const;
    size_t GetRememberedCount() const { return m_mapMover.size(); }
    int GetPlayerCount() const { return m_nPlayerCount; }

    // Tells the tab the hell-garden war state of a zone id (1: on); the dungeons register it.
    using HellgardenWarHook = int (*)(unsigned zoneId);
    static void SetHellgardenWarHook(HellgardenWarHook hook);
    static HellgardenWarHook GetHellgardenWarHook();

protected:
    ~CTabLeftPaneTargetBack() override;

private:
    void OnList_List(CEvent* event);
    // Monsters (first) by object id, players by user id.
    struct Key {
        bool player = false;
        uint64_t id = 0;
        bool operator<(const Key& other) const { return player != other.player ? !player : id < other.id; }
    };
    static Key KeyOf(const CMover2D* mover);
    void AddRow(CMover2D* mover);
    void DeleteRow(unsigned objectId);
    void ClearSelectionOf(unsigned objectId);

    std::map<Key, unsigned> m_mapMover;                    // remembered entry -> object id
    std::unordered_map<unsigned, CPanelControl*> m_mapRow; // object id -> its row in the list
    int m_nPlayerCount = 0;
};
