#pragma once
#include <vector>

#include "support/UiTableWriter.h"

namespace umbtest {

// The layouts of the field's windows that the HUD opens, each with its caption and the controls its
// window reads (a window with a caption and no 0x40 style gets its close button):
//   1062 potion pane 460 x 140, caption: the strip 1609 (kind 26), the empty-strip notice 1371 and
//        the settings button 1043
//   1088 promotion popup 760 x 480, caption: class name 1371, description 1382, the tabs 1686 (their leader),
//        1690 and 1691, the skill list 1423 (kind 12), the skill button 1043 and the reward button
//        1054, the model's place 1035 and the particles 1072, 1297, 1041 and 1081 (effect-only
//        controls of the particle kit file kPromoParticle); 1091 its skill row 400 x 70: icon place
//        1518, name 1371, description 1382, cool-down 1404, cost 1408 with the captions "MP" 1407
//        and "HP" 1409
//   1186 battle-power notice 360 x 120 without caption: the total 1382, the change 1393, the arrow
//        image 1518 (kind 5) and the particle effects 1296, 1297 and 1263 (kPromoParticle)
//   1859 buff popup 440 x 320: the row list 1423 (kind 12) and the close button 1043; 1861 its row
//        400 x 70: icon 1518 (kind 5), description 1703 (kind 20), time 1371, delete 1043
//   1349 quick-slot settings 1000 x 600, caption: the bag grid 1718 (kind 30), the ten slots' item
//        controls (kind 27), automatic-use boxes (kind 8) and remove buttons
//   1470 better-equipment prompt 320 x 170, caption without a close button: the item slot 1320
//        (kind 27), Equip 1605 and Cancel 1017
//   1487 another player's information 900 x 600, caption: name 1404, level 1382, combat power 1407
//        with its image 1408, the back 1551 and the first page's mark 1552 (kind 5), the page tabs
//        1686 (their leader) and 1690, and both pages' slots: item controls (kind 27) over their
//        empty-slot images (kind 5), two columns of five right of the figure
std::vector<UiWindow> FieldWindowLayouts();
UiWindow TargetPlayerInfoLayout();
// The promotion popup's particle file (under the UI folder), and a short effect it may hold.
constexpr const char* kPromoParticle = "_particle/promotion.psb";
constexpr const char* kPromoParticleText = "duration 1\n\nemitter spark\nrate 20\nlife 0.5\n";
// The window's caption style: a caption label and (without kNoCloseStyle) a close button.
constexpr uint32_t kCaptionStyle = 0x2000000;
constexpr uint32_t kNoCloseStyle = 0x40;

} // namespace umbtest
