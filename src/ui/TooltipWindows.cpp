/*
 * Hands callers whichever tooltip windows are registered, or a fallback object when there are
 * none, so they can open or close tooltips without testing for null.
 */
#include "ui/TooltipWindows.h"

#include "core/LogText.h"
#include "core/Registered.h"

namespace {

struct CNoTextTooltip final : ITextTooltip {
    void Open(unsigned popupId, const std::string&, plat::scene::Node*, plat::scene::Node*, bool,
              const plat::core::Vec2&, int, int) override {
        CLogText::LogMobile(plat::core::kWarn, "tooltip %u: no tooltip window is registered", popupId);
    }
};

struct CNoItemTooltips final : IItemTooltips {
    void CloseAll() override {}
};

} // namespace

void SetTextTooltip(ITextTooltip* tooltip) {
    CRegistered<ITextTooltip>::Set(tooltip);
}

ITextTooltip& GetTextTooltip() {
    // Static, since the reference returned may be this object and must outlive the call.
    static CNoTextTooltip none;
    return CRegistered<ITextTooltip>::Get(none);
}

void SetItemTooltips(IItemTooltips* tooltips) {
    CRegistered<IItemTooltips>::Set(tooltips);
}

IItemTooltips& GetItemTooltips() {
    static CNoItemTooltips none;
    return CRegistered<IItemTooltips>::Get(none);
}
