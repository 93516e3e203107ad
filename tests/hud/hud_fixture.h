#pragma once
#include "shell/Resolution.h"
#include "support/HudImages.h"
#include "ui/ui_node_fixture.h"

// A running scene with the default fonts, the HUD's pictures under the resource root and the HUD's
// design area at 1280 x 720, put back at the end.
class HudUiTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        m_savedHud = g_hudResolution;
        g_hudResolution.SetResolution(1280, 720, true);
        for (const auto& [name, bytes] : umbtest::HudImages()) dir.write(name, bytes);
    }
    void TearDown() override {
        g_hudResolution = m_savedHud;
        UiNodeTest::TearDown();
    }

private:
    CResolution m_savedHud;
};
