/*
 * Draws one row of the target list and turns a tap on it into a target selection. SetMover stores
 * the mover's object id and fills in name, level, gauges and tier icon; OnUpdate then refreshes
 * all but the icon. Everything after binding goes through GetMover, which resolves the id anew, so
 * a row whose mover has gone keeps its last texts and ignores taps.
 */
#include "menus/PanelLeftPaneTargetList.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "controls/GaugeSprite.h"
#include "controls/LabelControl.h"
#include "core/Geometry.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "hud/SkillShortcut.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "world/Attr.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CPanelLeftPaneTargetList, CFrameLayer)

namespace {
constexpr const char* kHpGaugeImage = "main_ui/party/mainui_party_member_status_gaugebar.png";
constexpr const char* kSilverGaugeImage = "main_ui/party/mainui_party_member_silver_gaugebar.png";

// `head`, the value in decimal, then `tail`: the row's "%dM" and "Lv.%d " without a printf, which
// every row of the list runs twice a check.
std::string WithNumber(std::string_view head, int value, std::string_view tail) {
    // to_chars writes no terminating zero, so the text is appended by length below.
    // WithNumber("Lv.", 57, " ") gives "Lv.57 ".
    char digits[16]; // an int's sign and ten digits
    const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    std::string text;
    text.reserve(head.size() + length + tail.size());
    text.append(head).append(digits, length).append(tail);
    return text;
}
} // namespace

CPanelLeftPaneTargetList* CPanelLeftPaneTargetList::create() {
    // Gives null when memory runs out, so the caller must check the result.
    return new (std::nothrow) CPanelLeftPaneTargetList;
}

CPanelLeftPaneTargetList::~CPanelLeftPaneTargetList() {
    // A row that still shows its mover goes with the whole list (a new zone): the selection goes too.
    CCtrl2D* selected = CZone2D::GetSelectObj();
    if (m_idMover != 0 && selected && selected->GetId() == m_idMover) CZone2D::SetSelectObj(nullptr);
    // Several rows live at once, so the shared pointer may belong to another row and is cleared
    // only by its holder.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelLeftPaneTargetList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pName = Control<CLabelControl>(kName);
    m_pDistance = Control<CLabelControl>(kDistance);
    m_pLevel = Control<CLabelControl>(kLevel);
    plat::scene::Node* place = Control<plat::scene::Node>(kGaugePlace);
    const plat::core::Vec2 at = place ? place->getPosition() : plat::core::Vec2(0, 0);
    // Both gauges start at the place node's position, or at 0,0 without one. The sizes kept here
    // are the full widths that DrawGauges scales from.
    m_pHpGauge = AddGaugeSprite(this, kHpGaugeImage, at, m_sizeHpGauge);
    m_pSilverGauge = AddGaugeSprite(this, kSilverGaugeImage, at, m_sizeSilverGauge);
    if (m_pSilverGauge) m_posSilverGauge = m_pSilverGauge->getPosition();
    return built;
}

CMover2D* CPanelLeftPaneTargetList::GetMover() const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    // Id 0 means unbound and is never looked up.
    return m_idMover != 0 && ids ? static_cast<CMover2D*>(ids->GetMover(m_idMover)) : nullptr;
}

void CPanelLeftPaneTargetList::SetText(CLabelControl* label, const std::string& text) {
    if (label) label->SetString(text);
}

void CPanelLeftPaneTargetList::SetMover(CMover2D* mover) {
    // The id is set first, so a null mover unbinds the row and leaves its drawn content as it was.
    m_idMover = mover ? mover->GetId() : 0;
    if (!mover) return;
    SetText(m_pName, mover->GetName(true));
    SetText(m_pLevel, WithNumber("Lv.", mover->GetLevel(), " "));
    const CAttrMover* attr = mover->GetAttr();
    DrawGauges(*mover, static_cast<int>(attr->GetValue(ATTR_HP)), static_cast<int>(attr->GetMaxHP()));
    // The rest is the tier mark, which only players have; the cast below relies on this check.
    if (!mover->IsPlayer()) return;
    const auto* user = static_cast<const CUser2D*>(mover);
    const std::string file = CUser2D::TierMarkFile(mover->GetRace() == 1 ? 1 : 2, user->GetTierLevel().GetGroup(),
                                                   user->GetTierLevel().GetLevel());
    auto* icon = Control<plat::scene::Sprite>(kTierIcon);
    if (file.empty() || !icon) return;
    // The sprite is made only to load the image: its texture and rectangle are copied to the icon
    // already placed in the frame.
    if (plat::scene::Sprite* tier = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file),
                                                                plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
        icon->setTexture(tier->getTexture());
        icon->setTextureRect(tier->getTextureRect());
        icon->setScale(0.8f);
    }
}

void CPanelLeftPaneTargetList::SetHpGauge(int hp, int maxHp) {
    // Does nothing once the bound mover is gone.
    if (CMover2D* mover = GetMover()) DrawGauges(*mover, hp, maxHp);
}

void CPanelLeftPaneTargetList::DrawGauges(const CMover2D& mover, int hp, int maxHp) {
    // A maximum below 1 would make the gauge ratios meaningless, so the old drawing stays.
    if (maxHp < 1 || !m_pHpGauge || !m_pSilverGauge) return;
    const int full = static_cast<int>(mover.GetAttr()->GetValue(ATTR_MAX_HP));
    // A full maximum below the effective one (or none) is drawn as no loss.
    const int whole = std::max(full, maxHp);
    // Back to the built position before each draw, so that a shift from an earlier one cannot add
    // up.
    m_pSilverGauge->setPositionX(m_posSilverGauge.x);
    CScript::SetGaugeRect(m_pSilverGauge, m_sizeSilverGauge, whole - maxHp, whole, true, 0);
    // The HP bar is narrowed to the effective maximum and then filled against it. With a full
    // maximum of 1000, an effective one of 800 and 400 HP, silver shows 200 of 1000, the HP bar is
    // 80% wide and half of that is filled.
    const float width = m_sizeHpGauge.width * static_cast<float>(maxHp) / static_cast<float>(whole);
    CScript::SetGaugeRect(m_pHpGauge, plat::core::Size(width, m_sizeHpGauge.height), hp, maxHp, false, 0);
}

std::string CPanelLeftPaneTargetList::GetDistanceText() const {
    return m_pDistance ? m_pDistance->GetString() : "";
}

void CPanelLeftPaneTargetList::OnUpdate(float) {
    CMover2D* mover = GetMover();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!mover || !player) return;
    const CAttrMover* attr = mover->GetAttr();
    DrawGauges(*mover, static_cast<int>(attr->GetValue(ATTR_HP)), static_cast<int>(attr->GetMaxHP()));
    SetText(m_pName, mover->GetName(true));
    const float distance = GetDistanceWithPoint(player->GetPosition(), mover->GetPosition());
    // Two map units count as one hundredth of this doubled distance, cut to whole numbers: 150
    // gives 3M, and so does 199.
    SetText(m_pDistance, WithNumber("", static_cast<int>((distance + distance) / 100.0f), "M"));
    SetText(m_pLevel, WithNumber("Lv.", mover->GetLevel(), " "));
}

void CPanelLeftPaneTargetList::OnClickPanel() {
    CMover2D* mover = GetMover();
    if (!mover) return;
    // The target is set before the race skills are refreshed, so that the refresh comes with the
    // new selection in place.
    CHudEvents::SetTarget(mover);
    if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->UpdateRaceSkill();
}

// ---- Installed by the floor list.
void InstallPanelLeftPaneTargetList() {
    INSTALL_RTTI_CLASS(CPanelLeftPaneTargetList);
}
