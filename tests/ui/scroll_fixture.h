#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/ScrollControl.h"
#include "platform/core/ref.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "ui/FactoryControl.h"
#include "ui/ScrollViewEx.h"
#include "ui_node_fixture.h"

// A control that keeps the ids its buttons report, as a window's click handler would see them.
class ClickRecorder : public CBaseControl {
public:
    static ClickRecorder* create() {
        return plat::scene::createWith<ClickRecorder>([](ClickRecorder* c) { return c->init(); });
    }
    void OnButtonClick(plat::core::Ref*, int tag) override { clicks.push_back(tag); }
    std::vector<int> clicks;
};

// Scroll controls in a window at (200, 100) drawn at half size on an unscaled scene, with the images
// the controls use under the UI folder. Gestures go through the host in frame pixels; offsets are read
// back from the inspector's line of the named scroll view.
class ScrollFixture : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        WriteImage("interface/scrollbar/barh.png", 20, 8);
        WriteImage("interface/ui_scroll_drag_bar.png", 8, 20);
        WriteImage("interface/ui_item_tooltip_scroll_icon.png", 16, 10);
        // Windows scale about their lower-left corner, as the UI bases set them up.
        window = plat::scene::Layer::create();
        window->setAnchorPoint(plat::core::Vec2(0, 0));
        window->setPosition(plat::core::Vec2(200, 100));
        window->setScale(0.5f);
        scene->addChild(window);
    }
    // A control made by the factory at (100, 50) in the window; its scroll view is named "list".
    CScrollControl* AddScroll(const plat::core::Size& content, const plat::core::Size& view, int direction,
                              bool bar = false, bool arrows = false) {
        CScrollControl* control = CFactoryControl::MakeScrollControl(
            plat::core::Vec2(100, 50), content, view, direction, bar, arrows, plat::core::Color4B(0, 0, 0, 0));
        EXPECT_NE(control, nullptr);
        if (!control) return nullptr;
        control->GetScrollView()->setName("list");
        window->addChild(control);
        host.frame(0);
        return control;
    }

    // Where a point of the control's view shows on the frame (pixels, top-left origin).
    plat::core::Vec2 Pixel(CScrollControl* control, const plat::core::Vec2& inView) const {
        const plat::core::Vec2 world = control->GetScrollView()->convertToWorldSpace(inView);
        return {world.x, 720 - world.y};
    }
    void tap(const plat::core::Vec2& pixel) { host.tap(pixel.x, pixel.y); }
    // A finger put down at a point of the view, moved by (dx, dy) view units in `steps` moves, lifted.
    void DragInView(CScrollControl* control, const plat::core::Vec2& from, float dx, float dy, int steps = 4) {
        const plat::core::Vec2 start = Pixel(control, from);
        const plat::core::Vec2 end = Pixel(control, plat::core::Vec2(from.x + dx, from.y + dy));
        host.drag(start, end, steps);
    }

    // The offset that the inspector shows for the scroll view of that name.
    plat::core::Vec2 Offset(const std::string& name = "list") const {
        const auto found = host.inspector().findByName(name);
        if (found.empty()) {
            ADD_FAILURE() << "no node named " << name;
            return {};
        }
        const std::string line = host.inspector().treeText(found.front());
        float x = 0, y = 0;
        const size_t at = line.find("offset=(");
        if (at == std::string::npos || std::sscanf(line.c_str() + at, "offset=(%f,%f)", &x, &y) != 2)
            ADD_FAILURE() << "no offset in " << line;
        return {x, y};
    }

    plat::scene::Layer* window = nullptr;
};
