#pragma once
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Geometry.h"
#include "shell/InstanceLayer.h"

namespace plat::scene {
class Event;
class Node;
class NodeGrid;
class Touch;
}
class CAniSpritePack;
class CCtrl2D;
class CDistortionLayer;
class CEvent;
class CEnvironmentalEff;
class CObj2D;
class CZone2D;

// The layer the zone is drawn on, made by the root layer when the server's zone environment arrives
// (CRootLayer::CreateIngameLayer) and removed when the client leaves the world (CRootLayer::Reset).
// Every frame with a zone, a player and no load running it runs the zone's objects, places the view
// on the player, streams the background, deletes what was destroyed, sorts the objects for drawing
// and hands the delayed HUD updates their turn.
//
// Node tree (local z in brackets): the zone root holds the grid node [-2] (a node with a vertex grid
// the shock wave bends), which holds the ground layer (background tiles, shadows, floor effects); the
// object layer [2] with one empty node per phasing zone, then the object node (every zone object's
// node, put in draw order each frame) and the two focus sprites [-1]; the phasing root [2], drawn over
// the objects, with one node per phasing layer holding its static nodes [1000]; the balloon layer [4];
// the effect layer [5]; the weather and day/night node (CEnvironmentalEff) [3]; and, while one
// runs, the distortion layer [2].
class CZoneObjectNode;

class CZoneLayer2D : public TInstanceLayer<CZoneLayer2D> {
public:
    static constexpr const char* kDistortionName = "DistortionLayer";
    static constexpr int kDelaySlots = 6;
    // A floor above that follows every zone frame (the summoned pet's cool-time buff); null for none.
    using CompanionFrameHook = void (*)(float dt);
    static void SetCompanionFrameHook(CompanionFrameHook hook);
    static constexpr int kStaticNodeZ = 1000;
    // A selected boss (record rank 5) this far from the player or farther is let go.
    static constexpr float kFarBossDistance = 1000;
    static constexpr int kBossRank = 5;
    // The frames of the HUD parts the update runs at their place in it, each while the part exists:
    // the cool-time holder and the quest tracker; their floors set them when installed.
    enum EFrameStep { FRAME_COOL_TIME, FRAME_QUEST_HUD, kFrameSteps };
    using FrameStepHook = void (*)(float dt);
    static void SetFrameStep(EFrameStep step, FrameStepHook hook);

    // One delayed HUD update's clock: it runs at most once per period, and is handed the time
    // gathered since it last ran.
    struct DelayUpdateTime {
        float fElapsed = 0;
        float fPeriod = 0;
        float fAccumulated = 0;
    };
    // What a delay slot runs: the singleton it updates (null while it does not exist: the slot's time
    // keeps gathering) and its update.
    struct DelayTarget {
        std::string strName;
        std::function<void*()> instance;
        std::function<void(float)> update;
    };

    bool init() override;
    void cleanup() override;

    // Whether the interface leaves the zone free to take new touches: a touch menu holding a touch
    // clears it, and the end of that touch sets it again (ui/MenuEx.h).
    void SetTouchableMenuEx(bool touchable) { m_bTouchableMenuEx = touchable; }
    bool IsTouchableMenuEx() const { return m_bTouchableMenuEx; }
    bool GetTouchableMenuEx() const { return m_bTouchableMenuEx; }
    void SetTouchableOneAndOne(bool touchable) { m_bTouchableOneAndOne = touchable; }
    bool GetTouchableOneAndOne() const { return m_bTouchableOneAndOne; }
    // ---- touches on the field ------------------------------------------------------------------------
    // The first finger of a touch that begins picks an object or a ground point and acts on it.
    void onTouchesBegan(const std::vector<plat::scene::Touch*>& touches, plat::scene::Event* event) override;
    // The object to act on at a client point (a control that may be picked, the one standing highest),
    // or null.
    CCtrl2D* PickingSelectObj(const CVector2& client);
    // The field position of a client point.
    CVector3 ClientToField(const CVector2& client);
    // A ground touch: the player walks there.
    void UpdateTouchDown(const CVector3& field);
    // An object touch: it is selected, then attacked, talked to or walked to for use.
    void UpdateTouchDown(CCtrl2D* target);

    void SetSelectedVisible(bool visible) { m_bSelectedVisible = visible; }
    bool IsSelectedVisible() const { return m_bSelectedVisible; }
    void VisibleSelectSprite(bool visible);

    plat::scene::Node* GetRootNode() const { return m_pRootNode; }
    plat::scene::NodeGrid* GetGridNode() const { return m_pGridNode; }
    plat::scene::Node* GetBkgrNode() const { return m_pBkgrNode; }
    plat::scene::Node* GetObjLayer() const { return m_pObjLayer; }
    plat::scene::Node* GetObjNode() const;
    plat::scene::Node* GetPhasingNode() const { return m_pPhasingNode; }
    plat::scene::Node* GetBalloonLayer() const { return m_pBalloonLayer; }
    plat::scene::Node* GetEffectLayer() const { return m_pEffectLayer; }
    int GetBasePosX() const { return m_nBasePosX; }
    int GetBasePosY() const { return m_nBasePosY; }

    // A zone is active and its player is alive and not frozen; each failing condition leaves a trace
    // line. IsActivePlayer: the same without the freeze and the traces.
    bool IsActiveZone();
    bool IsActivePlayer() const;
    CZone2D* GetZone() const;

    // ---- per frame ---------------------------------------------------------------------------------
    // Without a zone, a player or while loading: nothing. Else the profiles are reset, then the zone's
    // objects, the positions, the deletions, the draw order, the selection's marks, the delayed
    // updates' clocks, the speech balloons, the HUD's and the effects' frames, one turn of the delayed
    // updates, the joystick and the render count; last a selected boss that is far away is let go.
    void OnUpdate(float dt);
    void ReleaseFarBoss();
    // The view follows the player (while the camera follows), the zone places its background and
    // objects, and the static nodes of the current phasing zone's layers get their frame.
    void UpdatePosition(float dt);
    // Puts the object node's children in draw order (below).
    void SortOrder();
    // Runs `update` with the slot's gathered time once the slot's period has passed (never while
    // `instance` is null), inside the profile of `name` (CProfile::Begin / End); before the period the
    // profile is only begun and ended. OnUpdate starts every update with CProfile::InitAll, so the
    // profiles cover one update.
    void DelayUpdate(const std::string& name, int slot, float dt, void* instance,
                     const std::function<void(float)>& update);
    const DelayUpdateTime& GetDelayTime(int slot) const { return m_delay[slot]; }
    int GetDelayTurn() const { return m_nDelayTurn; }
    // The HUD singletons register what their slot runs (slots 1, 3, 4, 5; slot 2 is never driven). Slot 0
    // is the auto-play driver's (CPlayerBot::OnUpdate): it runs on the first of every three updates.
    // Each run is measured under the slot's name (CProfile).
    static void SetDelayTarget(int slot, DelayTarget target);
    // What a slot runs before anything is registered (and after ClearDelayTargets): the driver in slot
    // 0, nothing elsewhere.
    static DelayTarget DefaultDelayTarget(int slot);
    static void ClearDelayTargets();

    // Draw order of two objects: the order the key gives is a total one, and agrees with the pairwise
    // rule wherever that rule orders the two. By depth (z), then x, for objects at different spots;
    // on one spot (x and z equal) two mover-table movers go by player last, then id; other objects go
    // by category with effects (category 3) last. Objects always on top go after all others.
    struct SortKey {
        int nTop = 0;
        float fZ = 0, fX = 0;
        unsigned nCategoryRank = 0;
        unsigned nPlayer = 0;
        unsigned nId = 0;
        int nIndex = 0; // the child's place before the sort: equal keys keep it
        bool operator<(const SortKey& o) const;
    };
    static SortKey MakeSortKey(const CObj2D* obj, int index);
    // What the draw order keeps of each child of the object node, in the children's order: the node
    // and the local z it stands at; for an object, its slot, its key (its place in the list as the
    // index) and whether its global z is -1.
    struct SortEntry {
        SortKey key;
        int nLocalZ = 0;
        plat::scene::Node* pNode = nullptr;
        int nSlot = -1;     // an object's slot, else -1
        bool bFlat = false; // global z -1: keeps its place
        CObj2D* Obj() const;
    };
    // The object node's child as an object, null for another node: the cast's answer is kept by the
    // child's dynamic type, as the order's entries ask it of every child whenever the children change
    // and a cast across the libraries compares type names.
    CObj2D* AsZoneObject(plat::scene::Node* child);

    // ---- scene building ----------------------------------------------------------------------------
    // Hangs the active zone's objects under a new object node, named "ZoneObj ID NAME" after the zone.
    // `full` (another zone) also empties the ground layer and rebuilds the phasing layers' nodes.
    void CreateZoneObjects(bool full);
    void CreatePhasingZone(CZone2D* zone);
    void CreatePhasingLayer(CZone2D* zone);
    // Takes every object node off the object node.
    void RemoveAllZoneObjects();
    void AddZoneObject(plat::scene::Node* node);
    void RemoveZoneObject(plat::scene::Node* node);
    // Many at once, with one pass over the object node's children.
    void RemoveZoneObjects(const std::vector<plat::scene::Node*>& nodes);
    // The leave buttons of the HUD menu bar: at most one shows, the one the zone asks for.
    enum EExitButton {
        EXIT_NONE,
        EXIT_PHASING_ZONE,
        EXIT_INSTANCE_DUNGEON,
        EXIT_VIRTUAL_DUNGEON,
        EXIT_PUNITIVE_FORCE,
        EXIT_SPECIAL_DUNGEON,
        EXIT_LABYRINTH,
        EXIT_GUILD_DUNGEON,
        EXIT_ZONE,
    };
    // The first rule that holds: the bible war's zone exit; a phasing status's own exit when its
    // record shows one (else none); then by the zone's kind and instance type. The labyrinth's button
    // is never asked for here.
    static EExitButton GetExitButton(const CZone2D* zone);
    // The menu bar hides its leave buttons and shows the one named; it registers itself.
    using ExitButtonHook = void (*)(EExitButton button);
    static void SetExitButtonHook(ExitButtonHook hook);
    // Finishes a zone entry or a phasing change: the weather is applied anew, the exit target is
    // forgotten, the menu bar shows the zone's leave button and the phasing layers are shown, at once
    // (`zoneChanged`) or fading (0.5 s, 0.2 s with `quickFade` or a scene effect).
    void BuildZone(CZone2D* zone, bool zoneChanged, const std::string& previousPhasingZone, bool quickFade,
                   int sceneEffectType);
    // Switches to the zone's phasing zone of that name and plays its music (an unknown name changes
    // nothing); false only for an empty name.
    bool ChangePhasingZone(const std::string& name, int sceneEffectType);
    void UpdatePhasingEnvironment(bool immediate, const std::string& previousPhasingZone, float fadeTime);
    // Puts a static node into the named phasing layer's node at local z 1000; nothing without that
    // layer.
    void AddToPhasingLayerWithStaticNode(plat::scene::Node* node, const std::string& nodeName,
                                         const std::string& layerName);
    plat::scene::Node* GetChildFromPhasingLayer(const std::string& name) const;
    // Static nodes of other kinds are not put into the phasing layers.
    void AddToPhasingLayerWithSprite(plat::scene::Node*, const std::string&, const std::string&) {}
    void AddToPhasingLayerWithFRK(plat::scene::Node*, const std::string&, const std::string&) {}
    // The current weather removed and applied again by the zone and the options (the node plays no
    // part).
    void UpdateWeather(plat::scene::Node* node);
    // Moves the weather node into the phasing root (z 9999999), its weather removed, and applies the
    // weather again 0.1 s later.
    void CreateEnvironmentalEff();
    static constexpr int kEnvironmentInPhasingZ = 9999999;
    // The portal a touch in a phasing zone asked about (its id; 0: none), walked to on the yes.
    unsigned GetExitPhasingTarget() const { return m_dwExitPhasingTarget; }
    void SetExitPhasingTarget(unsigned id) { m_dwExitPhasingTarget = id; }
    // The answer of the leave-the-phasing-zone box.
    static void OnExitPhasingAnswer(CEvent* event);
    // The last fade time BuildZone chose.
    float GetLastFadeTime() const { return m_fLastFadeTime; }

    // Shows the zone through the distortion of the type (0 shimmer, 1 radial wave) for one second,
    // restarting one that runs. With the environment-effect option at 0 a running distortion ends and
    // none starts.
    void StartDistortion(int type);
    // The frame-rate overlay's switch: kept only, nothing draws it.
    void SetFPSInfo(bool on) { m_bFPSInfo = on; }
    bool IsFPSInfo() const { return m_bFPSInfo; }
    // The distortion layer once made (kept for later distortions), or null.
    CDistortionLayer* GetDistortionLayer() const { return m_pDistortionLayer; }
    // The weather and day/night node, made with the layer.
    CEnvironmentalEff* GetEnvironment() const { return m_pEnvironment; }

    ~CZoneLayer2D() override;

private:
    bool m_bFPSInfo = false;
    void RunDelayTurn(float dt);

    int m_nBasePosX = 0;
    int m_nBasePosY = 0;
    int m_nDelayTurn = 0;
    unsigned m_dwExitPhasingTarget = 0;
    DelayUpdateTime m_delay[kDelaySlots];
    bool m_bSelectedVisible = true;
    bool m_bTouchableOneAndOne = true;
    bool m_bTouchableMenuEx = true;
    float m_fLastFadeTime = 0;
    plat::scene::Node* m_pRootNode = nullptr;
    plat::scene::NodeGrid* m_pGridNode = nullptr;
    plat::scene::Node* m_pBkgrNode = nullptr;
    plat::scene::Node* m_pObjLayer = nullptr;
    CZoneObjectNode* m_pObjNode = nullptr;
    plat::scene::Node* m_pPhasingNode = nullptr;
    plat::scene::Node* m_pBalloonLayer = nullptr;
    plat::scene::Node* m_pEffectLayer = nullptr;
    CAniSpritePack* m_pSelectFocus = nullptr;       // retained
    CAniSpritePack* m_pObjectiveFocus = nullptr;    // retained
    CDistortionLayer* m_pDistortionLayer = nullptr; // retained
    std::vector<SortKey> m_vSortKeys;
    std::vector<std::pair<plat::scene::Node*, int>> m_vSortOrder;
    std::vector<SortEntry> m_vSortedEntries;
    std::vector<std::pair<const std::type_info*, bool>> m_vObjectTypes; // a dynamic type: is it an object

    // The object node's entries taken again from its children, each object's key from the object.
    void TakeSortEntries();

    static DelayTarget s_delayTargets[kDelaySlots];
    CEnvironmentalEff* m_pEnvironment = nullptr; // retained
};

// The zone layer's object node: it keeps, in one flat array in its children's order, the draw order's
// key of each object child, so that the order of a frame reads that array and no object. Whatever
// changes a key's fields notes it (CObj2D::NoteSortKey); any change of the children marks the array
// to be taken again from them.
class CZoneObjectNode : public plat::scene::Node {
public:
    static CZoneObjectNode* create();
    CZoneObjectNode();
    ~CZoneObjectNode() override;
    // The object's key taken again where its parent, an object node, keeps it.
    static void NoteKey(CObj2D* obj);

    std::vector<CZoneLayer2D::SortEntry>& Entries() { return m_vEntries; }
    // An object's slot: its entry's place.
    std::vector<int>& SlotPlaces() { return m_vSlotPlaces; }
    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool changed) { m_bChanged = changed; }

private:
    void onChildrenChanged() override { m_bChanged = true; }

    bool m_bChanged = true;
    std::vector<CZoneLayer2D::SortEntry> m_vEntries;
    std::vector<int> m_vSlotPlaces;
};
