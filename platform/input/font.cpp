/*
 * Sets a label's font from a file or from the system, chosen by the last four characters of the
 * name regardless of case, so "Title.TTF" counts as a file.
 */
#include "platform/input/font.h"

#include <algorithm>
#include <cctype>

#include "platform/scene/label.h"

namespace plat::input {

bool isFontFile(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf";
}

bool applyFont(scene::Label* label, const std::string& name, float size) {
    if (!label || name.empty() || size <= 0) return false;
    if (isFontFile(name)) {
        label->setTTFConfig(scene::TTFConfig(name, size));
    } else {
        label->setSystemFontName(name);
        label->setSystemFontSize(size);
    }
    return true;
}

} // namespace plat::input
