#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "platform/scene/node.h"

namespace plat::scene {
class Sprite;
}
class CAniSpritePack;
class CMover2D;
struct PropPet;

// A ring under a mover: one or two tinted images, flattened to an ellipse and turning on the ground,
// that follow the mover every frame, take over its opacity and disappear for good when it dies. Pets
// of tier 4 and above get two animated sections of "sprite/s_it_pet_tier.bin" instead, one on the
// ground, one in front of the pet. The mover holds the floor effect and calls Destroy when it goes;
// the floor effect does not own the mover.
class CFloorEffect : public plat::scene::Node {
public:
    static constexpr const char* kPetPack = "s_it_pet_tier.bin";
    static constexpr const char* kUpdateKey = "CFloorEffect::OnUpdate";
    static constexpr const char* kPetUpdateKey = "CFloorEffect::OnUpdatePet";

    // Autoreleased, with one more reference of its own that Destroy gives back.
    static CFloorEffect* create();
    static plat::core::Color3B GetColorFromIndex(int index);
    // Null for no mover, a pet without a pet record, or a pet of tier 3 or below.
    static CFloorEffect* CreatePetEffect(CMover2D* pet);

    // The two-image ring under the mover, on the zone's floor layer.
    void SetEffect(const std::string& basePath, const std::string& subPath, int colorIndex, CMover2D* mover);
    // The single-image ring.
    void SetEffect(const std::string& path, int colorIndex, CMover2D* mover);
    // A bare turning image; the caller places it.
    void SetEffect(const std::string& path, int unused);
    void SetPetEffect(CMover2D* pet, const PropPet* record);
    // Tints the base image with the palette colour of `index` when it differs from the one given at set-up.
    void SetColor(int index);

    virtual void OnUpdate(float dt);
    virtual void OnUpdatePet(float dt);
    void Destroy();
    void UpdateStatus() {}

    CMover2D* GetMover() const { return m_mover; }
    plat::scene::Sprite* GetBaseSprite() const { return m_baseSprite; }
    plat::scene::Sprite* GetSubSprite() const { return m_subSprite; }
    CAniSpritePack* GetPetGround() const { return m_petGround; }
    CAniSpritePack* GetPetFront() const { return m_petFront; }

    CFloorEffect() = default;
    ~CFloorEffect() override;

private:
    // The holder both ring images sit in: anchor (0, 0) at (-32, -12), flattened to half its height.
    plat::scene::Node* MakeHolder();
    void PlaceOnFloor(bool pet);
    void Follow();

    CMover2D* m_mover = nullptr;
    plat::scene::Sprite* m_baseSprite = nullptr;
    plat::scene::Sprite* m_subSprite = nullptr;
    int m_colorIndex = 0;
    CAniSpritePack* m_petGround = nullptr;
    CAniSpritePack* m_petFront = nullptr;
    bool m_bDestroyed = false;
};
