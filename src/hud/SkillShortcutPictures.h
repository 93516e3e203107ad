#pragma once
#include <string>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"

// The pictures of the skill panel's slots and choices, shared by its source files.
namespace skillbar {

inline std::string Gui(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// Skill and item icons are named after their record (the records carry no icon number).
inline std::string SkillIcon(int index) {
    return Gui("icon/skill/" + std::to_string(index) + ".png");
}
inline std::string ItemIcon(int index) {
    return Gui("icon/item/" + std::to_string(index) + ".png");
}

// A picture at (0, 0) with anchor (0, 0); null when the file is missing.
inline plat::scene::Sprite* Picture(const std::string& path) {
    return CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
}

} // namespace skillbar
