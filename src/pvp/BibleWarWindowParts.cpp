#include "pvp/BibleWarWindowParts.h"

#include "controls/LabelControl.h"
#include "data/LocalText.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace biblewar {

void SetLabel(CFrameLayer* window, int id, const std::string& text) {
    if (auto* label = dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))))
        label->SetString(text);
}

void Show(CFrameLayer* window, int id, bool shown) {
    if (plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id))) node->setVisible(shown);
}

std::string MinutesSeconds(float seconds) {
    const int t = static_cast<int>(seconds);
    return LocalText("%d분 %d초", t / 60, t % 60);
}

int PlayerRace() {
    const CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetRace() : 0;
}

} // namespace biblewar
