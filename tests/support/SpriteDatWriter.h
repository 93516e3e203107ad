#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A writer of the model catalogue "configure/sprite.dat" for tests, benchmarks, fuzz seeds and the
// sample folder. Every count is written from the records given unless a claimed count overrides it
// (hostile files); names are text ids of the catalogue's text table (Text hands them out).
namespace umbtest {

struct SpriteDatMotion {
    uint16_t nameId = 0;
    bool fullName = false;
    uint16_t index = 0;
    bool heightPercent = false;
    int16_t heightOffset = 0;
    uint32_t colour = 0;
    float scale = 1.0f;
    uint16_t soundId = 0;
    bool envEffect = false;
};

struct SpriteDatModel {
    uint16_t nameId = 0;
    bool fullName = false;
    bool unused = false;
    uint32_t index = 0;
    uint8_t objType = 5;
    bool heightPercent = false;
    int16_t heightOffset = 0;
    uint32_t colour = 0;
    float scale = 1.0f;
    uint16_t soundId = 0;
    uint16_t motionSlots = 0;
    std::vector<SpriteDatMotion> motions;
    long long claimedMotions = -1; // written in place of motions.size() when not -1
};

struct SpriteDatType {
    uint16_t nameId = 0;
    uint16_t index = 0;
    uint8_t objType = 5;
    uint32_t modelSlots = 0;
    std::vector<SpriteDatModel> models;
    long long claimedModels = -1;
};

struct SpriteDatSpec {
    std::vector<std::pair<uint16_t, std::string>> texts; // written in this order
    long long claimedTexts = -1;
    uint16_t typeSlots = 0;
    std::vector<SpriteDatType> types;
    long long claimedTypes = -1;

    // The id of a text, appended to the table the first time it is asked for (ids from 1).
    uint16_t Text(const std::string& text);
    // A type, model or motion record named by a text of the table.
    SpriteDatType Type(uint16_t index, const std::string& name, uint32_t modelSlots);
    SpriteDatModel Model(uint32_t index, const std::string& name, bool fullName = false, uint16_t motionSlots = 0);
    SpriteDatMotion Motion(uint16_t index, const std::string& name, bool fullName = false);
};

// Where the records of a built file start, in file order.
struct SpriteDatLayout {
    std::string bytes;
    size_t typesAt = 0; // the u16 type slot count
    std::vector<size_t> modelAt;
    std::vector<size_t> motionAt;
};

SpriteDatLayout BuildSpriteDatLayout(const SpriteDatSpec& catalogue);
std::string BuildSpriteDat(const SpriteDatSpec& catalogue);

// Type 5 "mon" with `models` models "m<i>_00", each with `motions` motions "act<k>" (motion 0 left
// empty, as motion 0 names the model), every motion with a sound file.
SpriteDatSpec ManyModelsSpriteDat(int models, int motions);

} // namespace umbtest
