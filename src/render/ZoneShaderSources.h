#pragma once

// The fragment shaders of the zone's own effects, GLSL ES 1.00, behind the engine's standard
// position / texture / colour vertex shader (v_fragmentColor, v_texCoord) and the engine's header
// (default precision mediump, CC_Texture0 the node's texture on unit 0). Float literals throughout.
//
// distortionShader_frag: uniforms u_time (seconds, 0 to 1) and u_Type. Type 1 is a radial wave from the
// centre; any other type a shimmer driven by the picture's red channel. Both fade to nothing as u_time
// reaches 1.
extern const char* const distortionShader_frag;
// waterShader_frag: the zone tiles' water (USE_WATER, where the mask's blue is set) or lava (USE_LAVA,
// where the mask's red is set), lit like the normal-mapped tiles; NOR_USE_TEX takes the normal and
// specular maps, else a flat normal and specular 0.125. Uniforms u_MaskMap, u_WaterMap,
// u_lightPosInLocalSpace, _Time (high precision), _diffuse, and u_normalMap, u_specMap with NOR_USE_TEX.
extern const char* const waterShader_frag;
