/*
 * Defines the one shared, writable copy of each folder prefix.
 */
#include "core/PrefixPath.h"

namespace PrefixPath {
std::string sprite = "sprite";
std::string gui = "interface";
std::string zone = "zone";
} // namespace PrefixPath
