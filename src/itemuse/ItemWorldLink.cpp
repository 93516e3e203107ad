#include "item/ItemWorld.h"
#include "itemuse/ItemIcon.h"
#include "render/ModelManager2D.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

// The model type of items in the model catalogue.
constexpr int kItemModelType = 4;

// The players, the ground objects and the model catalogue as the item record asks for them.
class CItemWorldLink final : public IItemWorld {
public:
    const CUser2D* GetActiveUser() override { return CUser2D::GetActiveUser(); }
    int GetLevel(const CUser2D& user) override { return user.GetLevel(); }
    int GetRace(const CUser2D& user) override { return user.GetRace(); }
    int GetClass(const CUser2D& user) override { return user.GetClass(); }
    int GetGroundItemIndex(const CItemRes2D& res) override {
        return res.IsOwnedDrop() ? static_cast<int>(res.GetDropItemIndex()) : res.GetIndex();
    }
    int GetBuffReqLevelDown(const CItem& item) override { return CItemIcon::GetBuffReqLevelDown(&item); }
    std::string GetModelLabel(int index) override {
        const CModelManager2D* models = CModelManager2D::GetInstance();
        return models ? models->GetLabelName(kItemModelType, index) : std::string();
    }
    void SetMotionForActiveItem(CMover2D& mover) override { mover.SetMotionParam(mover.GetActiveItem()); }
};

} // namespace

// ---- Installed by the floor list.
void InstallItemWorldLink() {
    // Installs the link when its floor is installed, so that every caller (tests included) sees the world.
    {
        static CItemWorldLink link;
        SetItemWorld(&link);
    }
}
