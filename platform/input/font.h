#pragma once
#include <string>

namespace plat::scene {
class Label;
}

// Fonts of the input controls, named as the engine names them: a name ending in ".ttf" or ".otf" is a
// font file, any other a system font.
namespace plat::input {

bool isFontFile(const std::string& name);
// False (the label unchanged) for an empty name or a size that is not above 0.
bool applyFont(scene::Label* label, const std::string& name, float size);

} // namespace plat::input
