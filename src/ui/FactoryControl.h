#pragma once
#include <functional>
#include <string>

#include "platform/core/geometry.h"
#include "resource/NetPicDownLoadNode.h"
#include "ui/Scale9SpriteEx.h"

class CAniSpritePack;
class CPropWndBase;
class CBaseControl;
class CButtonControl;
class CComboControl;
class CInventoryControl;
class CItemControl;
class CShaderSpriteAni;
class CTabControl;
class CEditControl;
class CListControl;
class CDrawBox;
class CDrawLine;
class CMenuEx;
class CScrollControl;
class CItem;
class CLabel;
class CShaderSprite;
class FRKParticleNode3D;
namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class ControlSlider;
class Layer;
class MenuItemImage;
class MenuItemToggle;
class MenuItem;
class MenuItemSprite;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Sprite;
class SpriteBatchNode;
} // namespace plat::scene

// Makers of the widgets that windows build in code: labels in the current language's fonts, sprites,
// image-strip cuts, nine-slice sprites, number sprites, animations, particles and the special nodes.
// Static functions, no state. Every node returned is autoreleased and belongs to whatever the caller
// adds it to. Image paths are used as given unless a maker says that it puts the UI folder
// (PrefixPath::gui) in front; images are read through the resource packs and the texture cache
// (ui/TextureManager.h). Bad arguments (a font the language lacks, a missing image, a negative number
// for the digit makers) give null with a log line.
class CFactoryControl {
public:
    // The pixel-format code the makers hand the texture loaders (16-bit RGBA 4-4-4-4, not applied).
    static constexpr int kPixelFormat = 8;

    // --- controls -------------------------------------------------------------------------------
    // A button control built from a record made here: the caption key (one blank when empty), the image
    // under the UI folder and the record's font number, with the size of its image; then placed and
    // anchored. Inside a scroll control it takes its touches through a scroll menu bound to it.
    static CButtonControl* MakeButtonControl(CBaseControl* parent, const std::string& caption, const std::string& image,
                                             const plat::core::Vec2& position, int id, CScrollControl* scroll,
                                             const plat::core::Vec2& anchor, int font);
    // An edit field of the size: the caption key (one blank when empty) as its placeholder, the image
    // under the UI folder as a nine-slice background, the text left-aligned 10 points in, in the font
    // number; then placed and anchored. The scroll control is not used.
    static CEditControl* MakeEditControl(CBaseControl* parent, const std::string& caption, const std::string& image,
                                         const plat::core::Vec2& position, int id, const plat::core::Size& size,
                                         CScrollControl* scroll, const plat::core::Vec2& anchor, int font);
    // A combo box of the size with the caption key (empty stays empty) and the entry image under the UI
    // folder, in the font number; then placed and anchored. The scroll control is not used.
    static CComboControl* MakeComboControl(CBaseControl* parent, const std::string& caption, const std::string& image,
                                           const plat::core::Vec2& position, int id, const plat::core::Size& size,
                                           CScrollControl* scroll, const plat::core::Vec2& anchor, int font);

    // A tab of the size with the caption key (one blank when empty) centred, the image under the UI folder
    // and the font number, at the position with anchor (0, 0). Without a group head it heads a group of its
    // own under the parent; with one it joins the head's group (the head is its owner). The scroll
    // control and the anchor argument are not used.
    static CTabControl* MakeTabControl(CBaseControl* parent, CTabControl* head, const std::string& caption,
                                       const std::string& image, const plat::core::Vec2& position, int id,
                                       const plat::core::Size& size, CScrollControl* scroll,
                                       const plat::core::Vec2& anchor, int font);
    // An item slot with the image under the UI folder and all four margins `margin`; inside a scroll
    // control it takes its touches through the scroll control's menu. Placed and anchored.
    static CItemControl* MakeItemControl(CBaseControl* parent, const plat::core::Vec2& position, int id,
                                         CScrollControl* scroll, const plat::core::Vec2& anchor,
                                         const std::string& image, int margin);

    // --- buttons --------------------------------------------------------------------------------
    // Menu-item buttons for a parent control: a press calls the parent's OnCommand with the item (whose
    // tag tells the buttons apart), and a touch beginning on it the parent's OnCommandBegin. Images are
    // read like sprites (CreateGameSprite). A cell is an equal slice of an image across its width, from
    // its texture rectangle's left edge, the image's full height. The makers that cut cells need their
    // image: without it they give null with a log line.

    // n = 3: cells 0, 1, 2 normal, pressed, disabled; n = 1: the whole image for all three; any other
    // count an item without images.
    static plat::scene::MenuItemImage* MakeButton3Image(CBaseControl* parent, const std::string& image,
                                                        const plat::core::Vec2& position, int tag, int cells,
                                                        const plat::core::Vec2& anchor);
    // The same with each state image stretched to the size; null for a count other than 1 and 3 (no state
    // images to stretch), with a log line.
    static plat::scene::MenuItemImage* MakeButtonStretching3Image(CBaseControl* parent, const std::string& image,
                                                                  const plat::core::Vec2& position,
                                                                  const plat::core::Size& size, int tag, int cells,
                                                                  const plat::core::Vec2& anchor);
    // Four cells: 0 normal, 2 pressed, 3 disabled (cell 1 is never shown), with the caption centred on
    // the item in font 1 at size 15.
    static plat::scene::MenuItemImage* MakeButton(CBaseControl* parent, const std::string& caption,
                                                  const std::string& image, const plat::core::Vec2& position, int tag,
                                                  const plat::core::Vec2& anchor);
    // One image per state; an empty name (a null sprite) leaves that state without one.
    static plat::scene::MenuItemImage* MakeButton(CBaseControl* parent, const std::string& normal,
                                                  const std::string& pressed, const std::string& disabled,
                                                  const plat::core::Vec2& position, int tag,
                                                  const plat::core::Vec2& anchor);
    static plat::scene::MenuItemImage* MakeButton(CBaseControl* parent, plat::scene::Sprite* normal,
                                                  plat::scene::Sprite* pressed, plat::scene::Sprite* disabled,
                                                  const plat::core::Vec2& position, int tag,
                                                  const plat::core::Vec2& anchor);
    // A quick-slot button: the three-image button.
    static plat::scene::MenuItemImage* MakeShortcut(CBaseControl* parent, const std::string& normal,
                                                    const std::string& pressed, const std::string& disabled,
                                                    const plat::core::Vec2& position, int tag,
                                                    const plat::core::Vec2& anchor);
    // An invisible item of the size whose press goes to the parent's OnListClick.
    static plat::scene::MenuItemImage* MakeTouchButton(CBaseControl* parent, int tag, const plat::core::Size& size,
                                                       const plat::core::Vec2& position,
                                                       const plat::core::Vec2& anchor);
    // An invisible item of the size whose press goes to the list's OnPanelControl.
    static plat::scene::MenuItemImage* MakePanel(CListControl* list, int tag, const plat::core::Size& size,
                                                 const plat::core::Vec2& position, const plat::core::Vec2& anchor);
    // A toggle of three states from six cells (about a sixth of the image each): state k shows cell 2k,
    // and cell 2k + 1 while pressed; no disabled image. A size other than (0, 0) sizes each state. Each
    // state is made when the toggle first needs it (the first with the toggle), then given to `finish`.
    static plat::scene::MenuItemToggle*
    MakeToggleButtton(CBaseControl* parent, const std::string& image, int tag, const plat::core::Vec2& position,
                      const plat::core::Vec2& anchor, const plat::core::Size& size,
                      const std::function<void(plat::scene::MenuItem*)>& finish = nullptr);
    // The same from a record's image under the interface folder, its texture kept by the record
    // (RecordImageTexture).
    static plat::scene::MenuItemToggle*
    MakeToggleButtton(CBaseControl* parent, const CPropWndBase& record, int tag, const plat::core::Vec2& position,
                      const plat::core::Vec2& anchor, const plat::core::Size& size,
                      const std::function<void(plat::scene::MenuItem*)>& finish = nullptr);
    // A toggle of two states from four images: (normal, pressed) of state 0, then of state 1.
    static plat::scene::MenuItemToggle* MakeToggleButtton(CBaseControl* parent, const std::string& normal0,
                                                          const std::string& pressed0, const std::string& normal1,
                                                          const std::string& pressed1, int tag,
                                                          const plat::core::Vec2& position,
                                                          const plat::core::Vec2& anchor, const plat::core::Size& size);
    // A tab: a toggle of three states, each one nine-slice cell (0, 1, 2 of 3) of the image at the size,
    // insets from the texture-info table; the float is not used.
    static plat::scene::MenuItemToggle* MakeTabButtton(CBaseControl* parent, const std::string& image,
                                                       const plat::core::Vec2& position, int tag,
                                                       const plat::core::Vec2& anchor, float,
                                                       const plat::core::Size& size);
    // The button of a window layout by its style: 0 MakeButton3Image, 1 MakeButtonStretching3Image, 2 to
    // 5 MakeScale9SpriteButtonEx (the sheet flag false for style 3 only); null for other styles.
    static plat::scene::MenuItemImage* MakeStyleButton(CBaseControl* parent, const std::string& image,
                                                       const plat::core::Vec2& position, const plat::core::Size& size,
                                                       int style, int cells, int tag, const plat::core::Vec2& anchor);
    // The same from a record's image under the interface folder in its style and cell count, its texture
    // kept by the record (RecordImageTexture).
    static plat::scene::MenuItemImage* MakeStyleButton(CBaseControl* parent, const CPropWndBase& record,
                                                       const plat::core::Vec2& position, const plat::core::Size& size,
                                                       int tag, const plat::core::Vec2& anchor);
    // Normal, pressed and disabled from nine-slice cells 0, 1, 2 of 3 of the image at the size.
    static plat::scene::MenuItemImage* MakeScale9SpriteButtonEx(CBaseControl* parent, const std::string& image,
                                                                const plat::core::Vec2& position,
                                                                const plat::core::Size& size, int tag,
                                                                const plat::core::Vec2& anchor, bool sheet);
    // An item of the size without a callback, showing cell 0 of the UI image by the style as its child.
    static plat::scene::MenuItemImage* MakeItemImage(const std::string& image, const plat::core::Size& size, int style);
    // The engine slider from three images; a width other than 0 stretches the background to it. Null,
    // with a log line, when an image cannot be had.
    static plat::scene::ControlSlider* MakeSlider(const std::string& background, const std::string& progress,
                                                  const std::string& thumb, const plat::core::Vec2& position,
                                                  float width, int tag, const plat::core::Vec2& anchor);
    // A touch menu at (0, 0) of the size whose one image-less item (tagged) takes every touch inside it,
    // so that nothing under it gets any; with a control the presses go to its OnCommand.
    static CMenuEx* MakeBlockTouchLayer(const plat::core::Size& size, CBaseControl* control, int tag);

    // A scroll control at `position` whose view (at (0, 0) inside it) has the view size and direction and
    // whose content layer has the content size and colour, with a scroll bar and the "more" arrows when
    // asked; not yet in the node tree. Null when it cannot be made.
    static CScrollControl* MakeScrollControl(const plat::core::Vec2& position, const plat::core::Size& content,
                                             const plat::core::Size& view, int direction, bool bar, bool arrows,
                                             const plat::core::Color4B& colour);
    // The inventory grid's scroll control, set up as MakeScrollControl's without bar or arrows. The bool is
    // not used.
    static CInventoryControl* MakePanelInventory(const plat::core::Vec2& position, const plat::core::Size& content,
                                                 const plat::core::Size& view, int direction, bool unused,
                                                 const plat::core::Color4B& colour);

    // --- labels ---------------------------------------------------------------------------------
    // Bitmap-font mode (a low-end device, or the configuration's bitmap-font flag) draws every label
    // in font 1 of the current language; a label whose own font is a bitmap font keeps that font's size.
    // The first flag has no effect; the second turns the label's markup on.

    // By font file: anchored at `anchor`, as wide as its text. A size of 0 takes the font's record size.
    static CLabel* MakeLabel(const std::string& text, const plat::core::Vec2& position, const std::string& font,
                             float size, const plat::core::Vec2& anchor, bool flag, bool markup);
    // By font number of the current language (0 means 1); a size of 0 takes the font's size.
    static CLabel* MakeLabel(const std::string& text, const plat::core::Vec2& position, int font, float size,
                             const plat::core::Vec2& anchor, bool flag, bool markup);
    // In a box with alignments (0 left / top, 1 centre, 2 right / bottom), anchor (0, 0).
    static CLabel* MakeLabel(const std::string& text, const plat::core::Vec2& position, int font, float size,
                             const plat::core::Size& box, int hAlign, int vAlign, bool flag, bool markup);
    static CLabel* MakeLabel(const std::string& text, const plat::core::Vec2& position, const std::string& font,
                             float size, const plat::core::Size& box, int hAlign, int vAlign, bool flag, bool markup);
    // Underlines every letter of an item link with a strip of "px.png" on the bottom of its line, and
    // colours the label link blue.
    static void MakeLabelBMDrawLine(CLabel* label, const plat::core::Vec2& offset);
    // Shows the label's text again one character after another.
    static void LabelTypingEffect(CLabel* label, float interval);

    // --- item slots ------------------------------------------------------------------------------
    // Refreshes a quick slot that shows an item: hidden for no item or an item without a table record;
    // else shown with the icon images when asked (CItemIcon::MakeIcon, grey when asked), the count
    // label, the borders (when asked; `levelCheck` adds the required-level label), the enhance badge
    // and the equipped mark, the hunt's damage-crystal mark when asked, and the new-item mark when asked
    // (else it goes). With `hideWhenEmpty` a count of 0 hides the slot after its decoration is made.
    // Sockets add nothing.
    static void UpdateShortcut(plat::scene::Node* slot, CItem* item, bool border, bool levelCheck, float scale,
                               bool makeIcon, bool sockets, bool hideWhenEmpty, bool grey, bool crystalMark,
                               bool newMark);

    // --- sprites --------------------------------------------------------------------------------
    // Null when the image cannot be had.
    static plat::scene::Sprite* MakeSprite(const std::string& path, const plat::core::Vec2& position,
                                           const plat::core::Vec2& anchor);
    static plat::scene::Sprite* MakeSprite(plat::gfx::Texture2D* texture, const plat::core::Vec2& position,
                                           const plat::core::Vec2& anchor);
    // Cell `index` of `count` side-by-side cells of the image, at (0, 0) with anchor (0, 0); null when
    // the index is not below the count or the image cannot be had.
    static plat::scene::Sprite* MakeSpriteCut(const std::string& path, int index, int count);
    static plat::scene::Sprite* MakeSpriteCut(plat::gfx::Texture2D* texture, int index, int count);
    // The same with the cells one above the other (index 0 topmost).
    static plat::scene::Sprite* MakeSpriteCutVertical(const std::string& path, int index, int count);
    // Cell `index` of `count` of an image strip as a nine-slice sprite of `size`; insets (0, 0) take
    // the texture-info table's insets of the image.
    static CScale9SpriteEx* MakeScale9SpriteEx(const std::string& path, const plat::core::Vec2& position,
                                               const plat::core::Size& size, const plat::core::Vec2& insets,
                                               const plat::core::Vec2& anchor, int index, int count, bool flag,
                                               int direction);
    // The same with the insets, cell count and direction from the texture-info table.
    static CScale9SpriteEx* MakeScale9SpriteExInfo(const std::string& path, const plat::core::Vec2& position,
                                                   const plat::core::Size& size, const plat::core::Vec2& anchor,
                                                   int index, bool flag);
    // A frame image by style: 0 a cut, 1 a cut stretched to `size`, 2 to 5 a nine-slice sprite of `size`
    // from the table's insets; null for other styles. The position is not applied.
    static plat::scene::Node* MakeStyleSprite(const std::string& path, const plat::core::Vec2& position,
                                              const plat::core::Size& size, int style, int index, int count);
    // The same from a record's image under the interface folder in its style, cell 0 of 1, its texture
    // kept by the record (RecordImageTexture).
    static plat::scene::Node* MakeStyleSprite(const CPropWndBase& record, const plat::core::Size& size);
    // A new sprite of the picture tinted with the colour where it has alpha, drawn through an off-screen
    // texture; null for a sprite of no size.
    static plat::scene::Sprite* MaskedSpriteWithColorSprite(plat::scene::Sprite* sprite,
                                                            const plat::core::Color3B& color);
    // A grey (dark grey) shader sprite of what the sprite shows, at (0, 0) with anchor (0, 0).
    static CShaderSprite* MakeSpriteGray(plat::scene::Sprite* sprite);
    static CShaderSprite* MakeSpriteGrayDark(plat::scene::Sprite* sprite);
    // The text without its last n characters (at most 255 kept); empty when it is not longer than n.
    static std::string CutLastFileName(const std::string& text, int n);

    // --- numbers --------------------------------------------------------------------------------
    // The value drawn from a digit strip (10 cells 0-9, or 11 with the comma in cell 10 when `commas`),
    // `spacing` points between digits (one less with commas), sized to its digits. Null for a negative
    // value or a missing strip.
    static plat::scene::Node* MakeSpriteNumber(const std::string& strip, int value, bool commas, int spacing,
                                               const plat::core::Vec2& position, const plat::core::Vec2& anchor);
    // A sign mark (cell 0 plus, cell 1 minus of a two-cell strip) centred on the digits' height, then the
    // absolute value with commas from an 11-cell strip; the node keeps no size, its width goes to `width`.
    static plat::scene::Node* MakeSpriteNumberMark(const std::string& digits, const std::string& marks, int value,
                                                   int& width, const plat::core::Vec2& position,
                                                   const plat::core::Vec2& anchor);
    // The value from one image per character: base + "_<digit>.png", base + "_comma.png". Null for a
    // negative value or a missing image.
    static plat::scene::Node* MakeSpriteNumberEach(const std::string& base, int value, bool commas,
                                                   const plat::core::Vec2& position, const plat::core::Vec2& anchor);

    // --- animations, particles and special nodes ------------------------------------------------
    // A sprite playing every frame of the sprite pack, `delay` seconds each, forever or once (then it
    // removes itself); sized to the first frame. Null with a log line when the pack cannot be loaded or
    // has no frames.
    static plat::scene::Sprite* MakeAnimateSprite(const std::string& pack, float delay, bool repeat, bool rgba4444);
    // The same; the first frame's size goes to `size` and the sprite keeps its own.
    static plat::scene::Sprite* MakeAnimateSpriteEx(const std::string& pack, float delay, bool repeat,
                                                    plat::core::Size& size, bool rgba4444);
    // An animated sprite-pack node playing the pack at the path (shared cache on), sized to its first
    // frame; null when the pack cannot be loaded. The float is not used.
    static CAniSpritePack* MakeAniSpritePack(const std::string& path, float delay, bool repeat, bool scheduled,
                                             bool rgba4444);
    // The same node over a pack read from the app's packaged assets (never cached), with no blend function
    // of the first frame's; null when the pack cannot be read.
    static CAniSpritePack* MakeAniSpritePackAsset(const std::string& path, float delay, bool repeat, bool scheduled,
                                                  bool rgba4444);
    // A shader sprite playing the pack at the path (shared cache on), its shader installed and rebuilt
    // with the renderer; null when the pack cannot be loaded. The float and the first flag are not used.
    static CShaderSpriteAni* MakeShaderSpriteAni(const std::string& path, float delay, bool unused, bool autoUpdate,
                                                 bool rgba4444);
    // A line node from `from` to `to`, and a box node outlining origin to origin + size; colours on a
    // 0 to 255 scale (ui/DrawShape.h).
    static CDrawLine* MakeLine(const plat::core::Vec2& from, const plat::core::Vec2& to,
                               const plat::core::Color4F& color, float width);
    static CDrawBox* MakeBoxLine(const plat::core::Vec2& origin, const plat::core::Vec2& size,
                                 const plat::core::Color4F& color, float width);
    // A batch node over the image's texture (capacity 29, sized to the texture, anchor (0, 0)); null when
    // the image cannot be had.
    static plat::scene::SpriteBatchNode* MakeBatchNode(const std::string& path);
    // A sprite of the batch node's texture, added to it.
    static plat::scene::Sprite* MakeBatchNodeChild(plat::scene::SpriteBatchNode* batch,
                                                   const plat::core::Vec2& position, const plat::core::Vec2& anchor);
    // A meteor trail of `count` stars added to the node at z order `z`, running round it inside the insets
    // once every `duration` seconds, forever.
    static plat::scene::ParticleSystemQuad* MakeAroundMovingPaticle(plat::scene::Node* node, float duration, int count,
                                                                    float insetX, float insetY, int z);
    // A burst of stars added to the parent, removing itself when it has finished.
    static plat::scene::ParticleSystemQuad* MakeExplosionPaticle(plat::scene::Node* parent);
    // A particle-kit effect in 2D mode at the scale; null when the file cannot be loaded.
    static FRKParticleNode3D* MakeForkParticle(const std::string& file, float scale);
    // An engine particle system from its file, removing itself when it has finished; null when the file
    // cannot be loaded.
    static plat::scene::ParticleSystemQuad* MakeParticle(const std::string& file, const plat::core::Vec2& position,
                                                         float scale);
    // The 3D model drawn once into a render texture of the UI resolution, placed at the centre; null when
    // the model cannot be loaded.
    static plat::scene::RenderTexture* Make3dObject(const std::string& file, const plat::core::Vec2& position);
    // A node holding a picture download node for the address (see resource/NetPicDownLoadNode.h: the
    // cache file name must be a plain file name).
    static plat::scene::Node* MakeImageUrl(const std::string& address, bool forceDownload, bool saveToCache,
                                           const std::string& fileName, RUNetPicDownLoadNode::Callback callback,
                                           int width, int height);
    // The patcher's notice: background, message and one or two buttons (tags > 0) whose presses go to the
    // parent's command handler with their tags; images from "updater/".
    static plat::scene::Layer* MakeAssetPopup(CBaseControl* parent, const std::string& message, int tag1, int tag2,
                                              const std::string& caption1, const std::string& caption2);
    // The touch-effect node of a control by kind: 0 a sprite-pack animation, 1 a studio node, 3 a
    // particle file (".psb" particle kit, ".plist" engine particles), under the UI folder; null for
    // other kinds and extensions.
    static plat::scene::Node* MakeEffectAnimation(int kind, const std::string& file, const plat::core::Vec2& position,
                                                  const plat::core::Vec2& anchor);
};
