#pragma once
#include <string>
#include <utility>
#include <vector>

namespace umbtest {

// The bloom chain's five fragment shaders as the game data ship them (GLSL ES 1.00 behind the
// engine's header), by their path under the resource root: model/Shaders3D/blurring.fsh (a bright
// pass, 3 x 3 taps, times u_BloomIntensity), example_Bloom_v.fsh and example_Bloom.fsh (a 9-tap
// gaussian, vertical and horizontal, over `resolution`, times `intensity`), tonemapping.fsh (the
// picture screened with the blur of u_sampler1) and distortion.fsh (the picture wobbled by u_time and
// u_Type, screened with u_sampler1).
std::vector<std::pair<std::string, std::string>> PostProcessShaderFiles();

// Writes them below `root`; false when one cannot be written.
bool WritePostProcessShaders(const std::string& root);

} // namespace umbtest
