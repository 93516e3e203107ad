/*
 * Connects the widget factory with makers that live in higher layers, through one registered
 * object per interface. A getter returns that object, or a stand-by that logs an error and makes
 * nothing, so callers can use the reference without a null test but must expect null nodes. Makers
 * should be registered before the first widgets are built, since a request that met the stand-by
 * is not repeated later.
 */
#include "ui/FactoryNodes.h"

#include "core/LogText.h"
#include "core/Registered.h"

namespace {

// Logged on every call, so a missing registration shows up once for each widget asked for.
void NoMaker(const char* what) {
    CLogText::LogMobile(plat::core::kError, "factory: no maker of %s is registered", what);
}

struct CNoFactoryControls final : IFactoryControls {
    CTabControl* MakeTabControl(CBaseControl*, CTabControl*, const std::string&, const std::string&,
                                const plat::core::Vec2&, int, const plat::core::Size&, int) override {
        NoMaker("tabs");
        return nullptr;
    }
    void BindPanel(plat::scene::MenuItemImage*, CListControl*) override { NoMaker("list panels"); }
    CScrollControl* MakeScrollControl(const plat::core::Vec2&, const plat::core::Size&, const plat::core::Size&, int,
                                      bool, bool, const plat::core::Color4B&) override {
        NoMaker("scroll controls");
        return nullptr;
    }
    void LabelTypingEffect(CLabel*, float) override { NoMaker("typing labels"); }
    void CheckTab(CTabControl*, int) override { NoMaker("tabs"); }
};

// Both sprite-pack makers and the node form log the same words, so the log alone does not tell
// which was called.
struct CNoFactorySprites final : IFactorySprites {
    CAniSpritePack* MakeAniSpritePack(const std::string&, float, bool, bool, bool) override {
        NoMaker("sprite-pack animations");
        return nullptr;
    }
    CAniSpritePack* MakeAniSpritePackAsset(const std::string&, float, bool, bool, bool) override {
        NoMaker("sprite-pack animations");
        return nullptr;
    }
    CShaderSpriteAni* MakeShaderSpriteAni(const std::string&, float, bool, bool, bool) override {
        NoMaker("shader sprites");
        return nullptr;
    }
    plat::scene::Node* MakeAniSpritePackNode(const std::string&, bool, bool) override {
        NoMaker("sprite-pack animations");
        return nullptr;
    }
    CShaderSprite* MakeSpriteGray(plat::scene::Sprite*, int) override {
        NoMaker("shader sprites");
        return nullptr;
    }
};

struct CNoFactoryItemSlots final : IFactoryItemSlots {
    CItemControl* MakeItemControl(CBaseControl*, const plat::core::Vec2&, int, CScrollControl*, const plat::core::Vec2&,
                                  const std::string&, int) override {
        NoMaker("item slots");
        return nullptr;
    }
    CInventoryControl* MakePanelInventory(const plat::core::Vec2&, const plat::core::Size&, const plat::core::Size&,
                                          int, const plat::core::Color4B&) override {
        NoMaker("inventory grids");
        return nullptr;
    }
    void UpdateShortcut(plat::scene::Node*, CItem*, bool, bool, float, bool, bool, bool, bool, bool) override {
        NoMaker("item quick slots");
    }
};

} // namespace

// The interface's destructor is protected, so the object cannot be deleted through this pointer:
// its owner must keep it alive while it is registered.
void SetFactoryControls(IFactoryControls* makers) {
    CRegistered<IFactoryControls>::Set(makers);
}

IFactoryControls& GetFactoryControls() {
    // Created on the first call and kept until the program ends, so a reference to it does not
    // dangle in normal running.
    static CNoFactoryControls none;
    return CRegistered<IFactoryControls>::Get(none);
}

void SetFactorySprites(IFactorySprites* makers) {
    CRegistered<IFactorySprites>::Set(makers);
}

IFactorySprites& GetFactorySprites() {
    static CNoFactorySprites none;
    return CRegistered<IFactorySprites>::Get(none);
}

void SetFactoryItemSlots(IFactoryItemSlots* makers) {
    CRegistered<IFactoryItemSlots>::Set(makers);
}

// Fetch the reference anew for each use rather than storing it; one taken before registration
// would go on naming the stand-by.
IFactoryItemSlots& GetFactoryItemSlots() {
    static CNoFactoryItemSlots none;
    return CRegistered<IFactoryItemSlots>::Get(none);
}
