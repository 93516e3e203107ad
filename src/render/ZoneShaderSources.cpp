/*
 * Holds two fragment shaders as source text: one shifts the texture lookup to distort a picture,
 * the other lights zone tiles and animates their water or lava. In the second, USE_WATER wins if
 * both defines are set, and pixels outside the mask fall through to the plain lit tile. Lava
 * shifts its lookup sideways by an amount that shrinks to zero at the tile's left and right edges,
 * so those edges stay in place.
 */
#include "render/ZoneShaderSources.h"

// The shift grows with the square of the distance from the centre, which itself does not move, and
// is scaled by 1 - u_time. For type 1 at uv (0.75, 0.5), p is (0.5, 0) and len 0.5, so at time 0 x
// moves by 1.375 * cos(2.5) * 0.01, about -0.011; at time 0.5 the shift is half that.
const char* const distortionShader_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform float u_time;
uniform int u_Type;
void main() {
    vec2 uv = v_texCoord;
    vec2 p = -1.0 + 2.0 * uv;
    float len = length(p);
    vec2 moved;
    if (u_Type == 1) {
        moved = uv + (p * len * 5.5) * cos((len / 10.0) * 50.0 - u_time * 10.0) * 0.01 * (1.0 - u_time);
    } else {
        float n = texture2D(CC_Texture0, uv).r;
        moved = uv + (p * len * 2.5) * cos(n * 10.0 - u_time * 10.0) * 0.01 * (1.0 - u_time);
    }
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, moved);
}
)";

// The light factor is the normal-mapped tiles' one: 0.95 plus the specular times the smoothed diffuse
// term of the light seen from the pixel, in the tile's 256 x 256 local pixel space.
const char* const waterShader_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_MaskMap;
uniform sampler2D u_WaterMap;
uniform vec3 u_lightPosInLocalSpace;
#ifdef GL_ES
uniform highp float _Time;
#else
uniform float _Time;
#endif
uniform float _diffuse;
#ifdef NOR_USE_TEX
uniform sampler2D u_normalMap;
uniform sampler2D u_specMap;
#endif
void main() {
    float T = _Time;
    vec2 uv = v_texCoord;
    vec4 base = texture2D(CC_Texture0, uv);
#ifdef NOR_USE_TEX
    vec3 n = texture2D(u_normalMap, uv).rgb;
    vec3 s = texture2D(u_specMap, uv).rgb;
#else
    vec3 n = vec3(0.5019, 0.5019, 1.0);
    vec3 s = vec3(0.125, 0.125, 0.125);
#endif
    n = normalize(n * 2.0 - 1.0);
    vec3 position = vec3(uv.x * 256.0, (1.0 - uv.y) * 256.0, 0.0);
    vec3 toLight = -normalize(position - u_lightPosInLocalSpace);
    float k = smoothstep(0.3, 1.0, max(0.0, dot(n, toLight)));
    vec3 light = 0.95 + s * (k * _diffuse);
    vec3 m = texture2D(u_MaskMap, uv).rgb;
#if defined(USE_WATER)
    if (m.b > 0.0) {
        vec2 d = texture2D(u_WaterMap, vec2(uv.x + 0.01 * T, uv.y + 0.02 * T)).xz * 0.3;
        vec2 uv2 = vec2(uv.x + d.x + 0.033 * T, uv.y + d.y) - 0.022 * T;
        vec4 w = texture2D(u_WaterMap, uv2);
        vec4 glint = vec4(w.rgb * pow(w.b, 6.0) * 5.0, 1.0);
        float j = cos(d.x * 30.0 + T) * 0.03;
        vec4 c1 = mix(texture2D(CC_Texture0, uv + j), glint, 0.11);
        gl_FragColor = mix(base, c1, m.b * 2.0) * vec4(light, 1.0);
        return;
    }
#elif defined(USE_LAVA)
    if (m.r > 0.0) {
        float x = 8.0 * (uv.x + T);
        float y = 8.0 * (uv.y + T);
        float q = 10.5 / 256.0 * cos((x + y) * 3.14) * sin(y * 3.14);
        float e = uv.x > 0.5 ? 1.0 - uv.x : uv.x;
        vec4 t = texture2D(CC_Texture0, vec2(uv.x + q * e * m.r, uv.y));
        gl_FragColor = vec4(t.rgb * light, t.a);
        return;
    }
#endif
    gl_FragColor = vec4(base.rgb * light, base.a);
}
)";
