#pragma once
#include <filesystem>
#include <string>

namespace umbtest {

// The opening cut scene of the sample folder, as the loading window plays it: "cutscene/cutscenenew.txt"
// (and the Vorn edition's "cutscenenew_vorn.txt") with a sky picture that fades in at 0.5 s, holds 2 s
// and fades out (ending at 4.5 s), and the typed words "abc" of "abc/def" (0 to 3 s, delay 1 s); the
// ten pictures of the intro gate and the skip button's image.
inline constexpr const char* kCutSceneSkyPicture = "intro_sky.png";
inline constexpr const char* kCutSceneTypingFile = "text/cutscene_typing.txt";
std::string CutSceneSampleScript();
bool WriteCutSceneSample(const std::filesystem::path& root);

} // namespace umbtest
