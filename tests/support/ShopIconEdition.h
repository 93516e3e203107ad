#pragma once
// An edition with shop icons of its own, for as long as it lives: a path under "icon/shop/" asked with
// the replacement kind "icon" ends in "_edition.png" in place of ".png".
#include <string>

#include "edition/TargetPlatform.h"

namespace umbtest {

class ScopedShopIconEdition final : public CTargetPlatform {
public:
    ScopedShopIconEdition() : m_pSaved(CTargetPlatform::GetInstance()) { CTargetPlatform::SetInstance(this); }
    ~ScopedShopIconEdition() override { CTargetPlatform::SetInstance(m_pSaved); }
    ScopedShopIconEdition(const ScopedShopIconEdition&) = delete;
    ScopedShopIconEdition& operator=(const ScopedShopIconEdition&) = delete;

    std::string ReplacePathName(const std::string& name, std::string& path) override {
        const std::string png = ".png";
        if (name == "icon" && path.find("icon/shop/") != std::string::npos && path.size() > png.size() &&
            path.compare(path.size() - png.size(), png.size(), png) == 0)
            path.insert(path.size() - png.size(), "_edition");
        return path;
    }

private:
    CTargetPlatform* m_pSaved;
};

} // namespace umbtest
