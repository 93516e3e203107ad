/*
 * Helpers that work on scene nodes on behalf of layout records and sprite packs. The stroke
 * functions draw a node 16 times in a circle into a render texture, the font functions turn a
 * record and the language's font table into label settings, and the grow functions enlarge a touch
 * area around its children. The last one dresses a sprite with a frame of a pack. Most of them
 * change the node they are given, and null arguments make them return without doing anything.
 */
#include "ui/NodeHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/font_definition.h"
#include "platform/scene/label.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite_batch_node.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "ui/LangManager.h"
#include "ui/PropWnd.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

// Has to match the step below: 16 passes of 22.5 degrees make one full circle.
constexpr int kStrokePasses = 16;
constexpr float kStrokeStep = 22.5f; // degrees between two passes
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// What the stroke passes change on the drawn node, put back afterwards.
struct SavedLook {
    explicit SavedLook(Node* node)
        : position(node->getPosition()), color(node->getColor()), opacity(node->getOpacity()),
          visible(node->isVisible()) {}
    // Puts back colour, visibility and opacity only. The blend function is not saved, and the
    // callers leave the node at the padded centre.
    void Restore(Node* node) const {
        node->setColor(color);
        node->setVisible(visible);
        node->setOpacity(opacity);
    }
    Vec2 position;
    Color3B color;
    uint8_t opacity;
    bool visible;
};

// Room for the stroke on both sides: a 100 by 20 node with a stroke of 2 needs 104 by 24.
Size Padded(const Node* node, int stroke) {
    const Size& size = node->getContentSize();
    return Size(size.width + 2.0f * static_cast<float>(stroke), size.height + 2.0f * static_cast<float>(stroke));
}

// Where the node's anchor point falls inside the padded area: for a 100 by 20 node anchored in its
// middle, with a stroke of 2, it is (52, 12).
Vec2 PaddedCentre(const Node* node, int stroke) {
    const Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    return Vec2(size.width * anchor.x + static_cast<float>(stroke),
                size.height * anchor.y + static_cast<float>(stroke));
}

// The 16 passes around the centre; `beforeDraw` runs ahead of each one.
template <class BeforeDraw> void StrokePasses(Node* node, const Vec2& centre, int stroke, BeforeDraw beforeDraw) {
    const float s = static_cast<float>(stroke);
    for (int pass = 0; pass < kStrokePasses; ++pass) {
        const float angle = static_cast<float>(pass) * kStrokeStep * kDegreesToRadians;
        // Sine goes to x and cosine to y, so pass 0 lies straight above the centre and pass 4, at
        // 90 degrees, straight to its right.
        node->setPosition(centre.x + std::sin(angle) * s, centre.y + std::cos(angle) * s);
        beforeDraw();
        // Draws the node at once instead of waiting for the scene's own pass, so this has to run
        // between the target's begin and end.
        node->visit();
    }
}

} // namespace

plat::scene::RenderTexture* CreateStrokeLabel(plat::scene::Label* label, int stroke, const Color3B& color,
                                              uint8_t opacity) {
    if (!label) return nullptr;
    const Size padded = Padded(label, stroke);
    plat::scene::RenderTexture* target =
        plat::scene::RenderTexture::create(static_cast<int>(padded.width), static_cast<int>(padded.height));
    if (!target) return nullptr;
    target->setContentSize(padded);

    // Has to be taken before the setters below, or the stroke's look would be what is put back.
    const SavedLook saved(label);
    label->setColor(color);
    label->setOpacity(opacity);
    // A hidden node would draw nothing when visited, so it is shown for the passes and its own
    // state restored later.
    label->setVisible(true);
    // The passes add up; the label keeps this blend afterwards.
    label->setBlendFunc(plat::scene::BlendFunc::ADDITIVE);
    const Vec2 centre = PaddedCentre(label, stroke);

    // Starts from full transparency, so that only the stroke ends up in the texture.
    target->beginWithClear(0, 0, 0, 0);
    StrokePasses(label, centre, stroke, [label] { label->setAnchorPoint(Vec2(0, 0)); });
    target->end();

    label->setPosition(centre);
    saved.Restore(label);
    return target;
}

void RenderStrokeLabel(plat::scene::RenderTexture* target, plat::scene::SpriteBatchNode* batch, int stroke,
                       const Color3B& color, uint8_t opacity) {
    if (!target || !batch) return;
    const Size padded = Padded(batch, stroke);
    target->setContentSize(padded);
    // The sprite that shows the texture has a size of its own and must follow the target's.
    if (plat::scene::Sprite* sprite = target->getSprite()) sprite->setContentSize(padded);

    const SavedLook saved(batch);
    batch->setColor(color);
    batch->setOpacity(opacity);
    batch->setVisible(true);
    batch->setBlendFunc(plat::scene::BlendFunc::ADDITIVE);
    const Vec2 centre = PaddedCentre(batch, stroke);

    // Draws into the caller's target and, unlike CreateStrokeLabel, asks for no clearing first.
    target->begin();
    StrokePasses(batch, centre, stroke, [] {});
    // The batch keeps this blend afterwards, whatever it had before the call.
    batch->setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    target->end();

    batch->setPosition(centre);
    saved.Restore(batch);
}

// Both failures, a null record and a font number without a valid entry, return before the first
// write to the definition, so false leaves it unchanged.
bool FillFontDifinition(const CPropWndCtrl* record, plat::scene::FontDefinition& def) {
    if (!record) return false;
    const CLangManager* lang = CLangManager::GetInstance();
    int type = record->m_nFont;
    bool bitmap = false;
    int bitmapSize = 0;
    if (CConfig::m_pInstance && CConfig::m_pInstance->m_bBitmapFont) {
        const tagFONTDATA* own = lang->GetCurrentFontData(type);
        if (own && own->m_strFile.find(".fnt") != std::string::npos) {
            // With the bitmap font setting on, a record whose font is a \".fnt\" takes the file of
            // font 1 but keeps its own size: if font 7 is a \".fnt\" of size 14, the label gets
            // font 1's file at size 14.
            type = 1;
            bitmap = true;
            bitmapSize = own->m_nSize;
        }
    }
    const tagFONTDATA* font = lang->GetCurrentFontData(type);
    if (!font) return false;

    def.fontName = font->m_strFile;
    def.fontSize = bitmap ? bitmapSize : font->m_nSize;
    // Alignments above 2 have no matching value here, so the definition keeps the one it came
    // with.
    if (record->m_nAlignH <= 2) def.alignment = static_cast<plat::scene::TextHAlignment>(record->m_nAlignH);
    if (record->m_nAlignV <= 2) def.vertAlignment = static_cast<plat::scene::TextVAlignment>(record->m_nAlignV);
    def.fontFillColor = record->m_clrText;
    const CTRect<tagRECTI, int> content = record->GetContentRect();
    def.dimensions = Size(static_cast<float>(content.Width()), static_cast<float>(content.Height()));
    return true;
}

// Styles are only switched on: a label that already has one keeps it when the record's flag is
// off.
void SetFontStyles(plat::scene::Label* label, const CPropWndBase* record) {
    if (!label || !record) return;
    if (record->m_bOutline) label->enableOutline(record->m_clrOutline, 1);
    if (record->m_bBold) label->enableBold();
    if (record->m_bUnderline) label->enableUnderline();
    if (record->m_bStrike) label->enableStrikethrough();
}

Vec2 ConvertMarginWithProp(Node* node, const CPropWndCtrl* record) {
    if (!node || !record) return {};
    const CTRect<tagRECTI, int> content = record->GetContentRect();
    const Size& own = node->getContentSize();
    // The record measures its top margin downwards while the scene's y grows upwards, hence the
    // subtraction from the record's height. With a record 50 high, content 30 high, a node 20 high
    // and a top margin of 5, the offset is 50 - 30 - 5 = 15. The node itself is not moved; the
    // caller gets the position.
    const float height = std::max(own.height, static_cast<float>(content.Height()));
    return node->getPosition() +
           Vec2(static_cast<float>(record->m_rcMargin.left),
                static_cast<float>(record->m_rect.Height()) - height - static_cast<float>(record->m_rcMargin.top));
}

namespace {

// Moves the node's lower-left corner by -shift, adds `grow` to its size and moves its direct children
// by +shift.
void GrowBy(Node* node, const Vec2& shift, const Size& grow) {
    if (!node) return;
    // The children's opposite shift cancels this move, so they stay in place on the screen as long
    // as the node is neither scaled nor rotated and is anchored at its lower-left corner.
    node->setPosition(node->getPosition() - shift);
    const Size& size = node->getContentSize();
    node->setContentSize(Size(size.width + grow.width, size.height + grow.height));
    // A copy: a child's setter may not touch the list, but nothing here relies on that.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) child->setPosition(child->getPosition() + shift);
}

} // namespace

void GrowTouchRectWithRate(Node* node, float rate) {
    if (!node) return;
    const Size size = node->getContentSize();
    const float d = rate - 1.0f;
    // Half of the growth goes to each side: a rate of 1.5 on a 100 by 40 node shifts it by (25,
    // 10) and makes it 150 by 60. A rate of 1 changes nothing.
    GrowBy(node, Vec2(size.width * d / 2, size.height * d / 2), Size(size.width * d, size.height * d));
}

// The four values are fractions of the present size: left 0.1 and right 0.2 on a width of 100 move
// the corner 10 to the left and make the width 130. The bottom value, not the top one, moves the
// corner, since y grows upwards.
void GrowTouchRectWithFRect(Node* node, float left, float top, float right, float bottom) {
    if (!node) return;
    const Size size = node->getContentSize();
    GrowBy(node, Vec2(size.width * left, size.height * bottom),
           Size(size.width * (left + right), size.height * (top + bottom)));
}

// The same growth in whole units instead of fractions; GrowBy does the null check.
void GrowTouchRectWithRect(Node* node, int left, int top, int right, int bottom) {
    GrowBy(node, Vec2(static_cast<float>(left), static_cast<float>(bottom)),
           Size(static_cast<float>(left + right), static_cast<float>(top + bottom)));
}

// Walks the whole subtree, because the setting acts on one node at a time and a single node
// without it would stop the opacity from reaching those below.
void SetCascadeOpacityEnabledUntilEndNode(Node* node, bool on) {
    if (!node) return;
    node->setCascadeOpacityEnabled(on);
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) SetCascadeOpacityEnabledUntilEndNode(child, on);
}

void ApplyTextureWithSprPack(plat::scene::Sprite* sprite, CSprPack* pack, CSprite* frame, float scale) {
    // A hidden sprite is skipped and keeps its old picture, so the call has to be repeated once it
    // is shown.
    if (!sprite || !pack || !frame || !sprite->isVisible()) return;
    sprite->setTexture(pack->GetTexture());
    sprite->setTextureRect(frame->GetTextureRect());
    sprite->setAnchorPoint(frame->GetAnchor());
    sprite->setScale(scale);
    const CSprite* check = pack->GetCheckAt(0);
    // The blend comes from the pack's check at index 0, not from the frame; a pack without one
    // uses the first entry of the shared table.
    sprite->setBlendFunc(check ? check->GetBlendFunc() : CSprite::blendFunc[0]);
    const COrgSpr* region = frame->GetOrgSpr();
    if (region && region->IsRotated()) {
        // The picture lies turned in the texture and is turned back by -90 degrees. The flip works
        // on the unturned picture, so a horizontal flip of the frame has to be made as a vertical
        // one.
        sprite->setFlippedX(false);
        sprite->setFlippedY(frame->IsFlipX());
        sprite->setRotation(-90);
    } else {
        // Sets all three values again, so that a sprite that last showed a rotated frame does not
        // keep its turn or its vertical flip.
        sprite->setFlippedX(frame->IsFlipX());
        sprite->setFlippedY(false);
        sprite->setRotation(0);
    }
}
