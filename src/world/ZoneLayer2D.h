#pragma once
#include "app/InstanceLayer.h"

namespace plat::scene {
class Node;
class NodeGrid;
}
class CDistortionLayer;

// The layer the zone is drawn on, made by the root layer when the server's zone environment arrives
// (CRootLayer::CreateIngameLayer) and removed when the client leaves the world (CRootLayer::Reset).
// Its node tree: the root node holds the grid node (z -2, a node with a vertex grid that the shock wave
// bends), which holds the background-tile node; then the object node (zone objects and focus markers)
// and the phasing node (the static nodes of the phasing layers). The zone's objects hang under the
// object node; drawing the field, touches and the per-frame update come with the field.
class CZoneLayer2D : public TInstanceLayer<CZoneLayer2D> {
public:
    static constexpr const char* kDistortionName = "DistortionLayer";

    bool init() override;

    // Whether the interface leaves the zone free to take new touches: a touch menu holding a touch
    // clears it, and the end of that touch sets it again (ui/MenuEx.h).
    void SetTouchableMenuEx(bool touchable) { m_bTouchableMenuEx = touchable; }
    bool IsTouchableMenuEx() const { return m_bTouchableMenuEx; }

    plat::scene::Node* GetRootNode() const { return m_pRootNode; }
    plat::scene::NodeGrid* GetGridNode() const { return m_pGridNode; }
    plat::scene::Node* GetBkgrNode() const { return m_pBkgrNode; }
    plat::scene::Node* GetObjNode() const { return m_pObjNode; }
    plat::scene::Node* GetPhasingNode() const { return m_pPhasingNode; }

    // Hangs the active zone's objects under the object node from now on: the zone's add, remove and
    // remove-all callbacks point here, and the object node is named "ZoneObj ID NAME" after the zone.
    // `fresh` (a newly loaded zone) also empties the object node.
    void CreateZoneObjects(bool fresh);
    // Takes every object node off the object node.
    void RemoveAllZoneObjects();

    // Shows the zone through the distortion of the type (0 shimmer, 1 radial wave) for one second,
    // restarting one that runs. With the environment-effect option at 0 a running distortion ends and
    // none starts.
    void StartDistortion(int type);
    // The distortion layer once made (kept for later distortions), or null.
    CDistortionLayer* GetDistortionLayer() const { return m_pDistortionLayer; }

    ~CZoneLayer2D() override;

private:
    bool m_bTouchableMenuEx = true;
    plat::scene::Node* m_pRootNode = nullptr;
    plat::scene::NodeGrid* m_pGridNode = nullptr;
    plat::scene::Node* m_pBkgrNode = nullptr;
    plat::scene::Node* m_pObjNode = nullptr;
    plat::scene::Node* m_pPhasingNode = nullptr;
    CDistortionLayer* m_pDistortionLayer = nullptr; // retained
};
