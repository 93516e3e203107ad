/*
 * Holds the registered label controls and supplies a fallback that refuses every call, so callers
 * get a reference without testing for null.
 */
#include "ui/LabelControls.h"

#include "core/Registered.h"

namespace {

struct CNoLabelControls final : ILabelControls {
    bool SetString(plat::scene::Node*, const std::string&) override { return false; }
    bool GetString(plat::scene::Node*, std::string&) override { return false; }
    bool SetAlign(plat::scene::Node*, plat::scene::TextHAlignment, plat::scene::TextVAlignment) override {
        return false;
    }
};

} // namespace

void SetLabelControls(ILabelControls* labels) {
    CRegistered<ILabelControls>::Set(labels);
}

ILabelControls& GetLabelControls() {
    // Built on the first call, so it is ready even during static initialisation.
    static CNoLabelControls none;
    return CRegistered<ILabelControls>::Get(none);
}
