#pragma once

// The fragment shaders of the game's own programs, GLSL ES 1.00. The engine puts its header in front
// (default precision mediump, the built-in matrices and CC_Texture0, the sprite's texture on unit 0)
// and the compile-time defines after it. They run behind the engine's standard position / texture /
// colour vertex shader, which passes on v_fragmentColor and v_texCoord. Float literals everywhere:
// strict drivers refuse an int where a float is expected.
extern const char* const colorShader_frag;     // i_colorType 0 add tint, 1 multiply, 2 add a flash
extern const char* const edgeShader_frag;      // outline; USECOLOR adds the tint, SELEDGE the colour
extern const char* const waveShader_frag;      // screen-space ripple over `tex`
extern const char* const grayShader_frag;      // luminance
extern const char* const grayDarkShader_frag;  // darker luminance
extern const char* const normalMapShader_frag; // per-pixel light from normal and specular maps
extern const char* const auraShader_frag;      // the node colour as a glow around the silhouette
