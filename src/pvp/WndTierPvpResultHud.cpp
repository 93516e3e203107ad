/*
 * Makes the kill lines of the quick menu, each with two names, two class icons and a race banner,
 * which fade and remove themselves. The installed hook creates a line, builds its layout under the
 * menu's container and then fills it through Make. That order matters, because Make looks up
 * controls the layout provides. Initialize starts the fades, so no caller has to close a line.
 */
#include "pvp/WndTierPvpResultHud.h"

#include <new>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "menus/WndConvenientMenu.h"
#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

namespace act = plat::scene;

CWndTierPvpResultHud* CWndTierPvpResultHud::create() {
    auto* line = new (std::nothrow) CWndTierPvpResultHud;
    if (!line || !line->init()) {
        // Also reached when the allocation gave null, where delete does nothing.
        delete line;
        m_pInstance = nullptr;
        return nullptr;
    }
    // From here the parent the line is added to keeps it alive, so callers must not delete it.
    line->autorelease();
    m_pInstance = line;
    return line;
}

CWndTierPvpResultHud::~CWndTierPvpResultHud() {
    m_pInstance = nullptr;
}

bool CWndTierPvpResultHud::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Fade in, fade out, then the node leaves its parent (after the action's step, not inside a call of
    // its own).
    auto fades = [] {
        // Built anew for each node, since one action object cannot run on several nodes at once.
        // Half of kSeconds goes to each fade: a total of 2 would give 1 second in and 1 second
        // out.
        return act::Sequence::create(act::FadeTo::create(kSeconds * 0.5f, 255), act::FadeOut::create(kSeconds * 0.5f),
                                     act::RemoveSelf::create(true), nullptr);
    };
    for (int id : {kRaceOneBanner, kKillerIcon, kVictimIcon, kBand, kOtherBanner})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->runAction(fades());
    // The fade runs on the label inside the control, not on the control itself.
    for (int id : {kKillerName, kVictimName})
        if (auto* label = Control<CLabelControl>(id))
            if (CLabel* text = label->GetLabel()) text->runAction(fades());
    runAction(fades());
    return true;
}

// Any class not listed, such as 1 or 4, gets the assault icon, so the result is never null.
const char* CWndTierPvpResultHud::ClassIconFile(int cls) {
    switch (cls) {
    case 2: return "tier/ui_tier_chaser_icon.png";
    case 3: return "tier/ui_tier_titan_icon.png";
    case 6: return "tier/ui_tier_bloody_walker_icon.png";
    case 7: return "tier/ui_tier_dark_eye_icon.png";
    case 8: return "tier/ui_tier_demonica_icon.png";
    default: return "tier/ui_tier_assault_icon.png";
    }
}

void CWndTierPvpResultHud::Make(const std::string& killerName, int killerClass, const std::string& victimName,
                                int victimClass) {
    plat::scene::Node* raceOne = GetNodeAt(kRaceOneBanner);
    plat::scene::Node* other = GetNodeAt(kOtherBanner);
    // Both banners are hidden first, so at most one shows. Race 1 takes the first and every other
    // race the second.
    if (raceOne) raceOne->setVisible(false);
    if (other) other->setVisible(false);
    if (auto* label = Control<CLabelControl>(kKillerName)) label->SetString(killerName);
    if (auto* label = Control<CLabelControl>(kVictimName)) label->SetString(victimName);
    if (plat::scene::Node* banner = CScript::GetRace(killerClass) == 1 ? raceOne : other) banner->setVisible(true);
    for (const auto& [id, cls] : {std::pair{kKillerIcon, killerClass}, std::pair{kVictimIcon, victimClass}}) {
        auto* icon = Control<plat::scene::Sprite>(id);
        if (!icon) continue;
        // This sprite only lends its texture and rectangle and is never added to a parent. If the
        // picture is missing, the layout's icon stays.
        plat::scene::Sprite* picture = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, ClassIconFile(cls)),
                                                                   plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
        if (!picture || !picture->getTexture()) continue;
        icon->setTexture(picture->getTexture());
        icon->setTextureRect(picture->getTextureRect());
    }
}

// ---- Installed by the floor list.
void InstallWndTierPvpResultHud() {
    // The quick menu's kill lines are made here, each under the menu's line container.
    CWndConvenientMenu::SetPvpLineHook([](plat::scene::Node* container, const std::string& killer, int killerRace,
                                          const std::string& victim, int victimRace) -> plat::scene::Node* {
        CWndTierPvpResultHud* line = CWndTierPvpResultHud::create();
        // Null tells the menu that no line was made.
        if (!line) return nullptr;
        if (!line->InitializeFrame(container, false, nullptr)) {
            // No layout for the line: it does not stay in the container.
            line->removeFromParentAndCleanup(true);
            return nullptr;
        }
        line->setAnchorPoint(plat::core::Vec2(0, 0));
        line->Make(killer, killerRace, victim, victimRace);
        return line;
    });
}
