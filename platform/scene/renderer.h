#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

// The recording renderer: nothing is drawn, each frame's visit leaves an ordered list of what would be
// drawn. Commands keep their visit order, then are sorted (stably) by global z when the frame ends.
namespace plat::scene {

class Node;

struct DrawCommand {
    const Node* node = nullptr; // valid until the frame's autorelease pool drains
    std::string texture;        // the texture's debug name; empty for plain colour
    core::Rect rect;            // world-space box of what is drawn
    core::Rect textureRect;     // the part of the texture shown
    core::Color3B color;
    uint8_t opacity = 255;
    float globalZ = 0;
    std::string text; // labels: the text drawn
};

class Renderer {
public:
    void clear() { m_commands.clear(); }
    void addCommand(DrawCommand command) { m_commands.push_back(std::move(command)); }
    // Sorts by global z, keeping the visit order among equal values.
    void finish();
    const std::vector<DrawCommand>& drawList() const { return m_commands; }

private:
    std::vector<DrawCommand> m_commands;
};

} // namespace plat::scene
