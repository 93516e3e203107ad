#pragma once
#include <functional>
#include <string>

#include "core/Geometry.h"

class CEnvironmentalEff;
class CFloorEffect;
class CModelNode;
class CMover2D;
class CObj2D;
class CUser2D;
class CZone2D;
namespace plat::scene {
class Node;
}

// The visual effects the world and the combat model start (effects by id, a mover's model nodes, floor
// ring and after-images, the zone layer's weather node and its floating numbers each frame); the effects
// floor registers its maker when its floor is installed. The weather itself is told through IZoneEffects.
// Main thread only.
struct IWorldEffects {
    // The effect factory's effects, by effect id and motion.
    virtual void AddSfx(CZone2D* zone, int id, int motion, CObj2D* owner, CObj2D* other, const CVector3& position,
                        int attackIndex, int direction, int buffId, bool flag) = 0;
    virtual void AddInstantSfx(CZone2D* zone, int id, const CVector3& position) = 0;
    virtual void AddInstantSfxWithSpi(CZone2D* zone, int id, int motion, const CVector3& position) = 0;
    virtual void AddItemUseSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                               const CVector3& userPosition, int attackIndex, int direction) = 0;
    // The client-side effect of the skill `item` (a hit the server decided without an attack motion).
    virtual void AddFakeSkillSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                                 const CVector3& userPosition, int attackIndex, int direction) = 0;

    // Adds to `parent` a model node for each file of the catalogue's motion (after the first with
    // `skipFirst`; `namedFiles` as the model nodes tell it); the first, whose end calls `onEnd`, or null
    // when none was made.
    virtual CModelNode* AddModelNodes(plat::scene::Node* parent, int type, int index, int motion, int direction,
                                      bool skipFirst, bool* namedFiles, std::function<void()> onEnd) = 0;
    // Takes every model node off `parent`.
    virtual void RemoveModelNodes(plat::scene::Node* parent) = 0;
    // Adds to `parent` at z `z`, at the parent's origin, a model node of the model file `name` (a
    // studio scene, a skeleton or a pack, shown in `direction` as the model nodes take it); with
    // `seconds` above 0 the node removes itself that long after, telling `removed` first. Null when
    // none was made.
    virtual CModelNode* AddNamedModelNode(plat::scene::Node* /*parent*/, const std::string& /*name*/, int /*direction*/,
                                          int /*z*/, float /*seconds*/, std::function<void()> /*removed*/) {
        return nullptr;
    }

    // A mover's floor ring of colour `index` (guard colours 12 and 13), a pet's ring; the mover holds
    // the ring until it gives it back with DestroyFloorEffect. Null when none was made.
    virtual CFloorEffect* CreateFloorEffect(CMover2D* mover, int index) = 0;
    virtual CFloorEffect* CreatePetFloorEffect(CMover2D* pet) = 0;
    virtual void DestroyFloorEffect(CFloorEffect* ring) = 0;
    // Shows or hides a ring (a servant's follows its owner).
    virtual void SetFloorEffectVisible(CFloorEffect*, bool) {}
    // One after-image of the mover (tint 0: its own colours).
    virtual void AddAfterImage(CMover2D* mover, unsigned tint) = 0;
    // A flying sprite fragment of the model (category, index, motion, frame) in the zone at the
    // position, living `life` seconds.
    virtual void AddFragment(CZone2D*, const CVector3& /*position*/, int /*category*/, int /*index*/, int /*motion*/,
                             int /*frame*/, float /*life*/) {}

    // The zone layer's weather and day/night node, added to `parent` at `z` and held by the caller
    // until ReleaseEnvironment; null when none was made.
    virtual CEnvironmentalEff* AttachEnvironment(plat::scene::Node* parent, int z) = 0;
    virtual void ReleaseEnvironment(CEnvironmentalEff* environment) = 0;
    // The environment's weather taken off; applied again as the zone and the options say (nothing
    // while it has no weather kind); its node moved under `parent` at `z`. Nothing without one.
    virtual void RemoveWeather(CEnvironmentalEff*) {}
    virtual void ApplyWeather(CEnvironmentalEff*) {}
    virtual void MoveEnvironment(CEnvironmentalEff*, plat::scene::Node* /*parent*/, int /*z*/) {}
    // The marker of a debuff the player's own character took, over it.
    static constexpr int kDebuffAntiMove = 13, kDebuffStun = 14, kDebuffBloodDrain = 15;
    virtual void AddDebuffMark(const CVector3& position, int kind) = 0;
    // One frame of the floating numbers and front numbers.
    virtual void UpdateHitNumbers(float dt, CUser2D* activeUser) = 0;

protected:
    ~IWorldEffects() = default;
};

// The maker in use; until the effects floor registers its own, one that shows nothing.
IWorldEffects& WorldEffects();
// Installs the maker (null: the one that shows nothing); the caller keeps ownership.
void SetWorldEffects(IWorldEffects* effects);
