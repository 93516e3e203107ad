#pragma once
// The pictures of the item views for the sample folder and the item tests: the empty slot, icon 0, the
// lock button, the check and new marks, the grade borders and the five filter tabs, each a small drawn
// PNG under interface/ (name -> bytes).
#include <map>
#include <string>

namespace umbtest {

std::map<std::string, std::string> ItemViewImages();

} // namespace umbtest
