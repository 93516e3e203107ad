#include "render/ShaderSources.h"

#include <array>
#include <cstddef>

// t is the texel, c the colour the sprite sends (v_fragColor).
const char* const colorShader_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D sampler;
uniform vec4 v_fragColor;
uniform int i_colorType;
void main() {
    vec4 t = texture2D(sampler, v_texCoord);
    vec4 c = v_fragColor;
    if (i_colorType == 1) {
        gl_FragColor = vec4((t.rgb * c.rgb) * t.a, t.a * c.a);
    } else if (i_colorType == 2) {
        gl_FragColor = vec4((t.rgb + c.rgb) * t.a, t.a);
    } else {
        gl_FragColor = vec4(t.rgb + (t.rgb * c.rgb) * t.a, t.a * c.a);
    }
}
)";

// A texel whose neighbours u_sprWidth to the left and right are not both covered is an edge.
const char* const edgeShader_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_borderColor;
uniform vec4 v_fragColor;
uniform float u_sprWidth;
#ifdef SELEDGE
uniform vec3 u_outlineColor;
#endif
#ifdef USECOLOR
uniform int i_colorType;
#endif
void main() {
    vec4 t = texture2D(CC_Texture0, v_texCoord);
    vec4 c = v_fragColor;
#ifdef USECOLOR
    if (i_colorType == 1) {
        t.rgb = (t.rgb * c.rgb) * t.a;
    } else if (i_colorType == 2) {
        t.rgb = (t.rgb + c.rgb) * t.a;
        if (t.a != 1.0) t.a *= 0.1;
    } else {
        t.rgb = t.rgb + (t.rgb * c.rgb) * t.a;
    }
#endif
    if (t.a != 0.0) {
        float left = texture2D(CC_Texture0, vec2(v_texCoord.x - u_sprWidth, v_texCoord.y)).a;
        float right = texture2D(CC_Texture0, vec2(v_texCoord.x + u_sprWidth, v_texCoord.y)).a;
        if (left * right == 0.0) {
#ifdef SELEDGE
            t.rgb = u_outlineColor;
#else
            t.rgb = vec3(0.0, 0.5, 0.0);
#endif
        }
    }
    t.a *= c.a;
    gl_FragColor = t;
}
)";

// The ripple's length is kept off zero: the direction p / L has none at the centre.
const char* const waveShader_frag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec2 v_texCoord;
uniform float time;
uniform vec2 resolution;
uniform sampler2D tex;
void main() {
    vec4 s = texture2D(tex, v_texCoord);
    vec2 q = resolution / gl_FragCoord.xy;
    vec2 p = -1.0 + 2.0 * q;
    float len = max(length(p), 0.0001);
    vec2 uv = q + (p / len) * cos((len / 5.0) * 50.0 - time * 100.0) * 0.03;
    gl_FragColor = vec4(texture2D(tex, uv).rgb, s.a);
}
)";

// The two grey programs differ only in the weights of the texel's channels: one text, joined when
// compiled.
namespace {

constexpr char kGreyHead[] = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform int u_enable;
void main() {
    vec4 t = texture2D(CC_Texture0, v_texCoord);
    float grey = dot(t.rgb, vec3()";
constexpr char kGreyTail[] = R"());
    gl_FragColor = vec4(grey, grey, grey, t.a);
}
)";

template <size_t A, size_t B, size_t C>
constexpr std::array<char, A + B + C - 2> Join(const char (&a)[A], const char (&b)[B], const char (&c)[C]) {
    std::array<char, A + B + C - 2> out{};
    size_t n = 0;
    for (size_t i = 0; i + 1 < A; ++i) out[n++] = a[i];
    for (size_t i = 0; i + 1 < B; ++i) out[n++] = b[i];
    for (size_t i = 0; i < C; ++i) out[n++] = c[i]; // with the terminator
    return out;
}

constexpr auto kGrey = Join(kGreyHead, "0.2126, 0.7152, 0.0722", kGreyTail);
constexpr auto kGreyDark = Join(kGreyHead, "0.0726, 0.4352, 0.0192", kGreyTail);

} // namespace

const char* const grayShader_frag = kGrey.data();
const char* const grayDarkShader_frag = kGreyDark.data();

// The tile's pixel space is 256 x 256 with its origin at the bottom-left. NON_USE_TEX: flat normal
// and a fixed specular; SPE_USE_TEX: flat normal, specular from its map; else both from their maps.
const char* const normalMapShader_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_normalMap;
uniform sampler2D u_specMap;
uniform vec3 u_lightPosInLocalSpace;
uniform float _diffuse;
void main() {
    vec4 t = texture2D(CC_Texture0, v_texCoord);
#if defined(NON_USE_TEX)
    vec3 n = vec3(0.5019, 0.5019, 1.0);
    vec3 s = vec3(0.125, 0.125, 0.125);
#elif defined(SPE_USE_TEX)
    vec3 n = vec3(0.5019, 0.5019, 1.0);
    vec3 s = texture2D(u_specMap, v_texCoord).rgb;
#else
    vec3 n = texture2D(u_normalMap, v_texCoord).rgb;
    vec3 s = texture2D(u_specMap, v_texCoord).rgb;
#endif
    n = normalize(n * 2.0 - 1.0);
    vec3 position = vec3(v_texCoord.x * 256.0, (1.0 - v_texCoord.y) * 256.0, 0.0);
    vec3 toLight = -normalize(position - u_lightPosInLocalSpace);
    float k = smoothstep(0.3, 1.0, max(0.0, dot(n, toLight)));
    float diffuse = k * _diffuse;
    gl_FragColor = vec4(t.rgb * (0.95 + s * diffuse), 1.0);
}
)";

// Two samples half a hundredth apart along the diagonal make the silhouette's halo.
const char* const auraShader_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    vec4 t = texture2D(CC_Texture0, v_texCoord);
    vec4 a = (texture2D(CC_Texture0, v_texCoord - vec2(0.005, 0.005)) +
              texture2D(CC_Texture0, v_texCoord + vec2(0.005, 0.005))) * 1.35;
    a.rgb = v_fragmentColor.rgb * a.a;
    gl_FragColor = vec4(a.rgb * (1.0 - t.a) + t.rgb * t.a, min(1.0, a.a) * v_fragmentColor.a);
}
)";
