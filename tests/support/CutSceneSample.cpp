/*
 * Writes a playable cut scene under a root folder: two copies of one script, the text it types,
 * and generated PNG pictures in place of real art. Banded draws a picture in memory, Write stores
 * the bytes and creates folders as needed, and WriteCutSceneSample gathers the results into one
 * bool.
 */
#include "support/CutSceneSample.h"

#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include "support/ImageFixtures.h"

namespace umbtest {
namespace {

// A picture of horizontal bands of two colours, opaque.
std::string Banded(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // Bands are 24 rows high: rows 0 to 23 take the full colour, rows 24 to 47 half of it.
            // For 70, 110, 190 the darker band is 35, 55, 95.
            const bool band = (y / 24) % 2 == 0;
            p[0] = band ? r : static_cast<uint8_t>(r / 2);
            p[1] = band ? g : static_cast<uint8_t>(g / 2);
            p[2] = band ? b : static_cast<uint8_t>(b / 2);
            p[3] = 255;
        }
    return encodePng(pixels, width, height, true);
}

// The error code overload keeps a failed folder creation from throwing; the file then fails to
// open, and the stream state turns that into false.
bool Write(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

std::string CutSceneSampleScript() {
    // The script spells out both file names, so a change to kCutSceneSkyPicture or
    // kCutSceneTypingFile has to be repeated here. The sky ends at 0.5 + 1 + 2 + 1 = 4.5 s.
    return "// The opening cut scene: the sky fades in and out while the first words are typed.\n"
           "> DrawBackground ( 0.5 , 0 , sky , \"intro_sky.png\" ) POSITION { 0 , 0 } , "
           "MOTION { FADEIN = [ 1 ] , DELAY = [ 2 ] , FADEOUT = [ 1 ] } , LOOPTYPE { ONCE }\n"
           "> TypeWriter ( 0 , 3 , words , \"text/cutscene_typing.txt\" ) Delay = [ 1 ] Position = [ 560 , 330 ]\n";
}

bool WriteCutSceneSample(const std::filesystem::path& root) {
    bool ok = Write(root / "cutscene/cutscenenew.txt", CutSceneSampleScript());
    // Write stands before `&& ok` so that the remaining files are still written after one has
    // failed.
    ok = Write(root / "cutscene/cutscenenew_vorn.txt", CutSceneSampleScript()) && ok;
    ok = Write(root / kCutSceneTypingFile, "abc/def") && ok;
    ok = Write(root / "interface/cutscene" / kCutSceneSkyPicture, Banded(1280, 720, 70, 110, 190)) && ok;
    // A button picture holds its three looks side by side (normal, pressed, disabled).
    ok = Write(root / "interface/butt_basic0_00.png", Banded(330, 40, 90, 90, 100)) && ok;
    const std::vector<std::pair<const char*, std::string>> gate = {
        {"0_intro_fog.png", Banded(640, 200, 200, 200, 210)},
        {"1_intro_bkg.png", Banded(1280, 720, 30, 20, 40)},
        {"2_intro_gate.png", Banded(420, 360, 120, 100, 80)},
        {"3_intro_gate_magic_s_line.png", Banded(300, 300, 230, 90, 20)},
        {"4_intro_gate_magic_s_text.png", Banded(200, 60, 250, 230, 120)},
        {"5_intro_gate_magic_s_alllight.png", Banded(320, 320, 250, 200, 80)},
        {"6_intro_open_ray.png", Banded(16, 300, 255, 250, 220)},
        {"7_intro_open_gate_l.png", Banded(150, 300, 90, 70, 60)},
        {"8_intro_open_gate_r.png", Banded(150, 300, 90, 70, 60)},
    };
    for (const auto& [name, bytes] : gate) ok = Write(root / "interface/cutscene" / name, bytes) && ok;
    return ok;
}

} // namespace umbtest
