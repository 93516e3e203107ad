#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/FrameEvent3D.h"

// A writer of the game block of 3D model files (every version: 9 and below, 10, 11, 102 to 111, the
// single-animation and the animation forms) and of ".c3b" files carrying it, for tests, benchmarks and
// fuzz seeds.
namespace umbtest {

// One event of an entry. Kinds past 6 are written as their kind byte alone.
struct ModelEventSpec {
    int kind = FrameEvent3D::TYPE_HIT;
    bool hitFlag = true;
    float hitValue = 0.05f;
    float camera[7] = {}; // a, b, c, d, e, f, g
    int16_t cameraValue = 0;
    bool cameraFlag = false;
    std::string text; // the sound file or the text
    std::vector<AttachedSfx> sfx;
    uint8_t byteValue = 0; // trail and effect switch
};

struct ModelEntrySpec {
    uint16_t skipped = 0;
    uint16_t frame = 0; // one byte in the single-animation forms
    std::vector<ModelEventSpec> events;
    // Versions 103 to 105: bits added to those of the events (a bit without an event gets a payload of
    // zeros in 104 and 105).
    uint32_t extraFlags = 0;
};

struct ModelFileSpec {
    uint32_t header = 0xC3B0C3B0;
    uint8_t version = 107;
    uint32_t header2 = 0x01020304;
    float length = 2.0f;
    float second = 0.5f;
    // Versions 107 and later write every animation; the single-animation forms write the first.
    std::vector<std::vector<ModelEntrySpec>> animations{{}};
    int16_t bounds[4] = {-10, -20, 30, 40};
    uint16_t trailerValue = 7;
    uint8_t playMethod = 1; // versions 11 and later
    uint8_t playOnce = 0;   // version 10
    uint16_t pair[2] = {3, 4};
    uint8_t skippedFlag = 0xAA;
    bool boundsPresent = true;
    float floatBounds[4] = {-1.5f, -2.5f, 3.5f, 4.5f};
    float vector[3] = {0.25f, 0.5f, 0.75f};
};

// The model data (from the first header word to the end of the trailer).
std::string BuildModelData(const ModelFileSpec& form);
// `mesh`, then the block (the string "char" and `modelData`), then the block's offset and the byte 3
// followed by `tag`.
std::string BuildC3bFile(const std::string& mesh, const std::string& modelData, const std::string& tag = "TRA");
// The same with the tail's offset given.
std::string BuildC3bFileWithOffset(const std::string& mesh, const std::string& modelData, int32_t offset);

// The stand-in's own model format (platform/scene/model_format.h): meshes with texture, visibility and
// box, attach points, animations. BuildC3bFile takes it as the mesh part of a model file.
struct StandInMeshSpec {
    std::string name;
    std::string texture;
    bool visible = true;
    float box[6] = {-1, -1, -1, 1, 1, 1}; // min x y z, max x y z
};
struct StandInAttachSpec {
    std::string name;
    float position[3] = {0, 0, 0};
};
struct StandInKeySpec {
    uint16_t mesh = 0;
    float time = 0;
    float offset[3] = {0, 0, 0};
};
struct StandInAnimationSpec {
    std::string name;
    float duration = 1;
    std::vector<StandInKeySpec> keys{};
};
struct StandInModelSpec {
    std::vector<StandInMeshSpec> meshes;
    std::vector<StandInAttachSpec> attaches;
    std::vector<StandInAnimationSpec> animations;
};
std::string BuildStandInModel(const StandInModelSpec& model);

} // namespace umbtest
