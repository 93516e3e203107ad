#pragma once

// The fragment shaders of the game's own programs, GLSL ES 1.00. The engine puts its header in front
// (default precision mediump, the built-in matrices and CC_Texture0, the sprite's texture on unit 0)
// and the compile-time defines after it. They run behind the engine's standard position / texture /
// colour vertex shader, which passes on v_fragmentColor and v_texCoord. Float literals everywhere:
// strict drivers refuse an int where a float is expected.
extern const char* const normalMapShader_frag;  // per-pixel light from normal and specular maps
