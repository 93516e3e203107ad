#pragma once
#include "ui/BaseControl.h"

// The layer of the in-field HUD, made by the root layer after the zone and screen-effect layers
// (CRootLayer::CreateIngameLayer) and removed when the client leaves the world. It draws nothing itself:
// it places itself in the HUD design space, makes the HUD's elements in a fixed order and z order,
// walls the screen's margins round the HUD area off with four touch-swallowing layers, and has one
// master switch that hides the whole HUD whatever else asks. The root layer finds a HUD window by its
// tag (CRootLayer::GetFrameLayerAt).
class CHUDLayer : public CBaseControl {
public:
    // Tags of the four margin layers (left, right, above, below) and their z order, above every element.
    static constexpr int kMarginTags[4] = {-123, -124, -125, -126};
    static constexpr int kMarginZOrder = 999;

    // Null (and no instance) when the layer cannot be made.
    static CHUDLayer* create();
    static CHUDLayer* GetInstance() { return m_pInstance; }
    static void ClearInstance();

    bool init() override;
    // Makes the HUD's elements; an element whose making fails is left out (logged), the rest still made.
    void Make();
    ~CHUDLayer() override;

    // An element of a floor above the HUD (the chat box) that the HUD makes and clears with its own:
    // the floor registers it once, when its floor is installed.
    struct SUpperElement {
        void (*pfnMake)(CHUDLayer& hud);
        void (*pfnClear)();
    };
    static void AddUpperElement(const SUpperElement& element);

    // The master switch: while it is off the HUD stays hidden, whatever the node setter is asked.
    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool visible);
    void setVisible(bool visible) override;

    // A touch on a margin only stops touches for a moment; it reaches nothing.
    void OnCommandBegin(plat::core::Ref* sender) override;
    void OnCommand(plat::core::Ref* sender) override;

    static CHUDLayer* m_pInstance;

private:
    CHUDLayer() = default;
    bool m_bVisible = true;
};

// The same instance as CHUDLayer::GetInstance.
extern CHUDLayer* CHUDLayerInstance;
