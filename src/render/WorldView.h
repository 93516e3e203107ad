#pragma once

namespace plat::scene {
class Node;
class NodeGrid;
} // namespace plat::scene

// What the sprites and screen effects ask of the world drawn under them (the zone layer's nodes, the
// shown zone, the player's character); the world registers its view when its floor is installed.
struct IWorldView {
    // The zone layer and its nodes; all null while no zone layer is shown.
    struct SZoneNodes {
        plat::scene::Node* pLayer = nullptr;
        plat::scene::Node* pBkgr = nullptr;
        plat::scene::Node* pObjLayer = nullptr;
        plat::scene::Node* pPhasing = nullptr;
        plat::scene::NodeGrid* pGrid = nullptr;
    };
    virtual SZoneNodes GetZoneNodes() = 0;
    // The instance type of the shown zone, 0 without one.
    virtual int GetZoneInstanceType() = 0;
    // Whether the player's character is there with its attributes.
    virtual bool HasActiveMover() = 0;
    // Stops the player's character where it stands.
    virtual void StopActiveMover() = 0;
    // Turns the player's automatic hunt on or off.
    virtual void SetAutoHunt(bool on) = 0;

protected:
    ~IWorldView() = default;
};

// The view in use; until the world registers its own, one that sees no world.
IWorldView& WorldView();
// Installs the view (null: the one that sees no world); the caller keeps ownership.
void SetWorldView(IWorldView* view);
