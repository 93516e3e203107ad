/*
 * Keeps the fragment shader sources as string constants, pairs each with its relative path and
 * writes them to disk on request. The texts use CC_Texture0 without declaring it, so whatever
 * compiles them must put a declaration in front. Nothing is cached: the list is built anew at each
 * call.
 */
#include "support/PostProcessShaders.h"

#include <filesystem>
#include <fstream>

namespace umbtest {

namespace {

// The mean of the nine taps must exceed 0.6 to give any light, and the factor 2.5 stretches the
// remaining 0.4 back to the full range. A mean of 0.8 gives 0.5, a mean of 1.0 gives 1.0, before
// u_BloomIntensity.
const char* const kBlurring = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
uniform float u_BloomIntensity;
void main() {
    vec2 step = 1.0 / resolution;
    vec3 sum = vec3(0.0);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            sum += texture2D(CC_Texture0, v_texCoord + vec2(float(i), float(j)) * step).rgb;
    vec3 bright = max(sum / 9.0 - vec3(0.6), vec3(0.0)) * 2.5;
    gl_FragColor = vec4(bright * u_BloomIntensity, 1.0);
}
)";

// Nine taps along one axis (`step` is two texels along it): weights of a gaussian with sigma of about
// 4 texels, read in pairs by linear filtering.
std::string Bloom(const char* step) {
    // The argument is spliced in as GLSL source, so it may name the uniform `resolution`. The
    // weights add up to about 1 (0.227027 + 2 * 0.316216 + 2 * 0.070270), so a flat picture keeps
    // its brightness at intensity 1.
    return std::string(R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec2 resolution;
uniform float intensity;
void main() {
    vec2 step = )") +
           step + R"(;
    vec3 sum = texture2D(CC_Texture0, v_texCoord).rgb * 0.227027;
    sum += texture2D(CC_Texture0, v_texCoord + step * 1.384615).rgb * 0.316216;
    sum += texture2D(CC_Texture0, v_texCoord - step * 1.384615).rgb * 0.316216;
    sum += texture2D(CC_Texture0, v_texCoord + step * 3.230769).rgb * 0.070270;
    sum += texture2D(CC_Texture0, v_texCoord - step * 3.230769).rgb * 0.070270;
    gl_FragColor = vec4(sum * intensity, 1.0);
}
)";
}

// Screening brightens without passing 1: 0.5 over 0.5 gives 0.75, and a black glow leaves the
// picture as it was.
const char* const kToneMapping = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_sampler1;
void main() {
    vec4 picture = texture2D(CC_Texture0, v_texCoord);
    vec3 glow = texture2D(u_sampler1, v_texCoord).rgb;
    vec3 screened = vec3(1.0) - (vec3(1.0) - picture.rgb) * (vec3(1.0) - glow);
    gl_FragColor = v_fragmentColor * vec4(screened, picture.a);
}
)";

// The shift grows with the distance from the centre and fades to nothing as u_time reaches 1. Type
// 1 makes rings, any other value horizontal bands. Picture and glow are read at the same shifted
// place, so they stay aligned.
const char* const kDistortion = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_sampler1;
uniform float u_time;
uniform int u_Type;
void main() {
    vec2 p = -1.0 + 2.0 * v_texCoord;
    float len = length(p);
    float wave = u_Type == 1 ? cos(len * 5.0 - u_time * 10.0) : cos(p.y * 12.0 - u_time * 10.0);
    vec2 uv = v_texCoord + p * len * wave * 0.02 * (1.0 - u_time);
    vec4 picture = texture2D(CC_Texture0, uv);
    vec3 glow = texture2D(u_sampler1, uv).rgb;
    vec3 screened = vec3(1.0) - (vec3(1.0) - picture.rgb) * (vec3(1.0) - glow);
    gl_FragColor = v_fragmentColor * vec4(screened, picture.a);
}
)";

} // namespace

std::vector<std::pair<std::string, std::string>> PostProcessShaderFiles() {
    return {{"model/Shaders3D/blurring.fsh", kBlurring},
            {"model/Shaders3D/example_Bloom_v.fsh", Bloom("vec2(0.0, 2.0 / resolution.y)")},
            {"model/Shaders3D/example_Bloom.fsh", Bloom("vec2(2.0 / resolution.x, 0.0)")},
            {"model/Shaders3D/tonemapping.fsh", kToneMapping},
            {"model/Shaders3D/distortion.fsh", kDistortion}};
}

bool WritePostProcessShaders(const std::string& root) {
    for (const auto& [name, text] : PostProcessShaderFiles()) {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        std::error_code error;
        // The error is not looked at here: without the folder the file cannot be opened, and the
        // stream check below returns false. Files written before that stay on disk.
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    return true;
}

} // namespace umbtest
