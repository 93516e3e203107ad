#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The mailbox's layouts, as the game's tables lay them out:
//   1036 mailbox 900 x 640: tabs 1686 general, 1690 guild, 1691 account (kind 10, one group); the
//        pages' place 1087 (kind 18) 20 from the left, 70 from the top, 860 x 550
//   1037 mail page 860 x 550: list 1423 of rows, take-all 1043, the empty box's label 1371
//   1831 mail row 820 x 96: texts 1371 and 1382, expiry 1393, take 1043, slots 1350 1342 1331 1320
std::vector<UiWindow> MailLayouts();
// A row of tab buttons (kind 10, one group led by the first), 150 apart from x 20 at that top.
void AddTabRow(UiWindow& window, const std::vector<std::pair<int16_t, const char*>>& tabs, int16_t top);
// The tabs' count badge image.
std::map<std::string, std::string> MailImages();

} // namespace umbtest
