#pragma once
// The rows of the list windows' bounds: a row of the game's, built once before the timing, described as
// the engine nodes it is made of (each a sprite with its texture and part, a label with its font, size,
// wrap width and text, or a plain node, with its place, anchor, size, scale, tag and visibility, and its
// children); the bound then makes rows of the same nodes plainly from that description, with nothing of
// the game's window machinery, and writes each row's own texts into its labels.
#include <string>
#include <vector>

#include "platform/gfx/texture2d.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"

namespace benchplain {

struct NodeShape {
    enum class Kind { Plain, Sprite, Label } kind = Kind::Plain;
    plat::gfx::Texture2D* texture = nullptr;
    plat::core::Rect rect;
    std::string text, font;
    float fontSize = 0, wrap = 0;
    plat::core::Vec2 position, anchor;
    plat::core::Size size;
    float scale = 1;
    int tag = -1, z = 0;
    bool visible = true;
    std::vector<NodeShape> children;

    // The shape of a built node and every node under it.
    static NodeShape Of(const plat::scene::Node* node) {
        NodeShape shape;
        if (const auto* label = dynamic_cast<const plat::scene::Label*>(node)) {
            shape.kind = Kind::Label;
            shape.text = label->getString();
            shape.font = label->getTTFConfig().fontFilePath;
            shape.fontSize = label->getTTFConfig().fontSize;
            shape.wrap = label->getDimensions().width;
        } else if (const auto* sprite = dynamic_cast<const plat::scene::Sprite*>(node)) {
            shape.kind = Kind::Sprite;
            shape.texture = const_cast<plat::gfx::Texture2D*>(sprite->getTexture());
            shape.rect = sprite->getTextureRect();
        }
        shape.position = node->getPosition();
        shape.anchor = node->getAnchorPoint();
        shape.size = node->getContentSize();
        shape.scale = node->getScale();
        shape.tag = node->getTag();
        shape.z = node->getLocalZOrder();
        shape.visible = node->isVisible();
        for (const plat::scene::Node* child : node->getChildren()) shape.children.push_back(Of(child));
        return shape;
    }

    // The nodes under and in this shape.
    int Count() const {
        int n = 1;
        for (const NodeShape& child : children) n += child.Count();
        return n;
    }

    // A node of this shape with its children, made plainly; each label made is appended to `labels`.
    plat::scene::Node* Make(std::vector<plat::scene::Label*>& labels) const {
        plat::scene::Node* node = nullptr;
        switch (kind) {
        case Kind::Label: {
            plat::scene::Label* label = plat::scene::Label::createWithTTF(text, font, fontSize);
            if (label && wrap > 0) label->setDimensions(wrap, 0);
            // Its text laid out now, as a control's label is when it is placed by its size.
            if (label) (void)label->getContentSize();
            if (label) labels.push_back(label);
            node = label;
            break;
        }
        case Kind::Sprite:
            node = texture ? plat::scene::Sprite::createWithTexture(texture, rect) : plat::scene::Sprite::create();
            break;
        case Kind::Plain: node = plat::scene::Node::create(); break;
        }
        if (!node) node = plat::scene::Node::create();
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        if (kind == Kind::Plain) node->setContentSize(size);
        if (scale != 1) node->setScale(scale);
        node->setTag(tag);
        if (!visible) node->setVisible(false);
        for (const NodeShape& child : children) node->addChild(child.Make(labels), child.z);
        return node;
    }
};

} // namespace benchplain
