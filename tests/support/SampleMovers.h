#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/SpriteDatWriter.h"

// The sample's movers: their mover-table records, their models in the model catalogue and the sprite
// packs that draw them, each kind in a look of its own so that a screenshot tells them apart: a
// player of each sex, monsters of grades 1 to 5 (bigger and redder as the grade rises), NPCs, a
// scarecrow that shots and explosions hit; and the images around them (the mover icons, the shadow image, the HP bar,
// the guide arrow).
namespace umbtest {

enum class SampleLook { PlayerMale, PlayerFemale, Slime, Wolf, Golem, Drake, Lich, Elder, Merchant, Scarecrow };

struct SampleMover {
    uint16_t index = 0; // the mover-table record and the model index (model type 5)
    std::string model;  // the model's name: packs "mover_<model>_<motion>.bin" under sprite/
    std::string name;
    SampleLook look = SampleLook::Slime;
    int grade = 0; // monsters: the rank 1..5
    int width = 48, height = 64;
    // Its standing, walking and attack frames are collision frames: what a shot or an explosion hits
    // (the others' frames have none, so that they never block a path).
    bool hittable = false;
};

// Mover-table indices of the sample's kinds (the local game server's records name them).
enum SampleMoverIndex : uint16_t {
    kSamplePlayerMale = 1,
    kSampleSlime = 2,
    kSampleWolf = 3,
    kSampleGolem = 4,
    kSampleElder = 5,
    kSamplePlayerFemale = 6,
    kSampleDrake = 7,
    kSampleLich = 8,
    kSampleMerchant = 9,
    kSampleScarecrow = 10,
};

// The frame of the attack motions (14 to 16, four frames) on which the blow lands: its action point.
constexpr int kAttackBlowFrame = 2;

// The effect id of the sample's arrow: a shot, which flies to its target turned to its heading.
constexpr int kSampleArrowSfx = 200;
// The effect id of the sample's lightning strike: a bolt, which comes down on its target in chains of
// segments, each a frame of the lightning model's pack (frame k points k * 11.25 degrees round from
// east, y down).
constexpr int kSampleBoltSfx = 308;
constexpr int kSampleLightningModel = 57;

// The sample player's hit points (the local game server sends them after the login record).
constexpr float kSamplePlayerHp = 320;

const std::vector<SampleMover>& SampleMovers();

// The body's colour of a look: what a screenshot finds at the body's middle.
void SampleLookColour(SampleLook look, uint8_t rgb[3]);

// "configure/sprite.dat": type 4 "item" (the sample's items, model i "drop<i>"), type 5 "mover" with
// the sample's movers, each with motions 10 "stand", 11 "walk", 14 to 16 "attack" and 19 "dead"; type 3
// "sfx" with the touch marker (model 10 "touch", no sheet), the lightning segments (model
// kSampleLightningModel "lightning"), the arrow (model kSampleArrowSfx "arrow", flying as motion 5
// "fly") and the bolt (model kSampleBoltSfx "bolt", motion 5 "strike"); type 7 "gate", controls, with
// model 1 "portal" (no sheet). Type 5 also holds the pets' model kSamplePetModel "pet" (motion 10
// "stand").
SpriteDatSpec SampleSpriteDat(int items);

// "configure/propmover.dat" with the sample's movers (names from its own sheet).
std::string SampleMoverTable();

// The packs and images, by resource-relative name: sprite/mover_*.bin (stand, walk, dead, attack),
// sprite/sfx_arrow_fly.bin, sprite/sfx_bolt_strike.bin, sprite/sfx_lightning.bin (32 segment frames)
// and sprite/item_*.bin (eight directions of four frames), interface/sprite/ui_movericon.bin (icon n in frame n),
// interface/shadow/char_shadow_image.png, interface/progress_bar/first_strike_hp_{back,prgs}.png,
// interface/ui_guide_arrow_03_south.png.
std::map<std::string, std::string> SampleMoverFiles(int items);

} // namespace umbtest
