#pragma once
#include <cstdint>

#include "platform/core/geometry.h"

class CPropWndBase;
class CPropWndCtrl;
class CSprite;
class CSprPack;
namespace plat::scene {
struct FontDefinition;
class Label;
class Node;
class RenderTexture;
class Sprite;
class SpriteBatchNode;
} // namespace plat::scene

// Helpers that size and place nodes from layout records, grow touch areas, draw outlined text and put
// sprite-pack frames on sprites. Main thread only.

// Outlined text. The label is drawn 16 times in the stroke colour at `opacity` into a new render
// texture of its size padded by `stroke` on every side, once every 22.5 degrees around the padded
// centre, blended (source alpha, one); the texture is cleared to transparent first. Afterwards the label
// sits at that centre with anchor (0, 0), its own colour, opacity and visibility, and keeps the (source
// alpha, one) blend. Null without a label or for an empty size.
plat::scene::RenderTexture* CreateStrokeLabel(plat::scene::Label* label, int stroke, const plat::core::Color3B& color,
                                              uint8_t opacity);
// The same 16 passes (source alpha, one) of a batch node into a given render texture, without a clear
// and without touching the anchor; the batch then draws with normal alpha blending.
void RenderStrokeLabel(plat::scene::RenderTexture* target, plat::scene::SpriteBatchNode* batch, int stroke,
                       const plat::core::Color3B& color, uint8_t opacity);

// The font of a control record in the current language: file, size, alignments, text colour and the
// content rectangle as box. With the configuration's bitmap-font flag, a record whose font is a bitmap
// font takes font 1's file at its own font's size. False, with `def` untouched, when the language has no
// such font.
bool FillFontDifinition(const CPropWndCtrl* record, plat::scene::FontDefinition& def);
// The record's outline (size 1, in its outline colour), bold, underline and strike-through; a flag that
// is clear changes nothing.
void SetFontStyles(plat::scene::Label* label, const CPropWndBase* record);
// Where a node of its content size (at least the content rectangle's) with anchor (0, 0) sits at the
// top-left corner of the record's content rectangle, in bottom-up coordinates relative to its position.
plat::core::Vec2 ConvertMarginWithProp(plat::scene::Node* node, const CPropWndCtrl* record);

// Touch areas. The node grows (and moves) while each direct child is moved back by as much, so that the
// children stay where they were on screen; the position is taken as the node's lower-left corner. No
// clamping: a rate below 1 or negative margins shrink the area alike.
void GrowTouchRectWithRate(plat::scene::Node* node, float rate);
// Fractions of the size on each side.
void GrowTouchRectWithFRect(plat::scene::Node* node, float left, float top, float right, float bottom);
// Points on each side.
void GrowTouchRectWithRect(plat::scene::Node* node, int left, int top, int right, int bottom);

// Cascading opacity on (off) for the node and every node below it.
void SetCascadeOpacityEnabledUntilEndNode(plat::scene::Node* node, bool on);

// Shows a sprite-pack frame on a visible sprite: the pack's texture at the frame's rectangle, the
// frame's anchor, the scale, the pack's blend, and the frame's flip (a frame stored turned in its sheet
// is turned back by -90 degrees and flips vertically). An invisible sprite is left as it is. The shader
// sprite form (render/ShaderSprite.h) also keeps the frame's anchor, flip and rotated flags.
void ApplyTextureWithSprPack(plat::scene::Sprite* sprite, CSprPack* pack, CSprite* frame, float scale);
