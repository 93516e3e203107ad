#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the field's windows that the HUD opens, each with its caption and the controls its
// window reads (a window with a caption and no 0x40 style gets its close button):
//   1062 potion pane 460 x 140, caption: the strip 1609 (kind 26), the empty-strip notice 1371 and
//        the settings button 1043
//   1088 promotion popup 760 x 480, caption: class name 1371, description 1382, the tab buttons 1686,
//        1690 and 1691, the skill list 1423 (kind 12), the skill button 1043 and the reward button
//        1054, and the model's place 1035
//   1470 better-equipment prompt 320 x 170, caption without a close button: the item slot 1320
//        (kind 27), Equip 1605 and Cancel 1017
std::vector<UiWindow> FieldWindowLayouts();
// The window's caption style: a caption label and (without kNoCloseStyle) a close button.
constexpr uint32_t kCaptionStyle = 0x2000000;
constexpr uint32_t kNoCloseStyle = 0x40;

} // namespace umbtest
