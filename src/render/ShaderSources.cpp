#include "render/ShaderSources.h"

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
