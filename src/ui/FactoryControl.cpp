// The widget factory's buttons, toggles, tabs, touch items, the slider and the touch-blocking layer.
#include "ui/FactoryControl.h"

#include <functional>
#include <memory>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "ui/BaseControl.h"
#include "ui/ButtonControl.h"
#include "ui/ComboControl.h"
#include "ui/DrawShape.h"
#include "ui/EditControl.h"
#include "ui/FactoryNodes.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/TextureManager.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItem;
using plat::scene::MenuItemImage;
using plat::scene::MenuItemSprite;
using plat::scene::MenuItemToggle;
using plat::scene::Node;
using plat::scene::Sprite;

namespace {

// A press goes to the parent's command handler, the beginning of a touch to its begin handler.
void BindCommands(MenuItem* item, CBaseControl* parent) {
    // Without a parent the item is left with no callbacks. The lambdas hold the parent as a raw
    // pointer, so it must outlive every touch the item can still report.
    if (!item || !parent) return;
    item->setCallback([parent](plat::core::Ref* sender) { parent->OnCommand(sender); });
    item->setTouchBeganCallback([parent](plat::core::Ref* sender) { parent->OnCommandBegin(sender); });
}

void Place(Node* item, const Vec2& position, int tag, const Vec2& anchor) {
    item->setTag(tag);
    item->setPosition(position);
    item->setAnchorPoint(anchor);
}

Sprite* LoadImage(const std::string& path) {
    Sprite* sprite = CreateGameSprite(path, CFactoryControl::kPixelFormat);
    // A sprite without a texture counts as missing, so callers need to test only one pointer.
    // Nothing is logged here, which suits callers for whom an image is optional; LoadStrip adds
    // the log line.
    return sprite && sprite->getTexture() ? sprite : nullptr;
}

// The image a cell-cutting maker needs; null with a log line when it cannot be had.
Sprite* LoadStrip(const char* maker, const std::string& path) {
    Sprite* sprite = LoadImage(path);
    if (!sprite) CLogText::LogMobile(plat::core::kWarn, "%s: no image %s", maker, path.c_str());
    return sprite;
}

// What a strip's cells are cut from: its texture, its rectangle in it and its shown size, as the strip's
// sprite has them.
struct StripSource {
    // Borrowed, not retained. Makers that cut their cells at once can use it as it is;
    // CStripStates, which cuts some cells later, takes its own reference.
    plat::gfx::Texture2D* texture = nullptr;
    Rect rect;
    // Cell widths are derived from this size, while the cells' starting point comes from rect.
    Size size;
};

StripSource SourceOf(const Sprite* strip) {
    // Reads through the pointer without a test, so the strip must already have passed LoadImage or
    // LoadStrip.
    return {strip->getTexture(), strip->getTextureRect(), strip->getContentSize()};
}

// The same as the image's sprite (LoadImage) would have them, without making the sprite: a sprite
// frame of the name first, else the texture whole. False, with a log line, when there is no picture.
bool FindStrip(const char* maker, const std::string& path, StripSource& strip) {
    // The frame is looked up by the name without its resource path, while the texture below is
    // loaded by the full path.
    if (plat::gfx::SpriteFrame* frame =
            plat::gfx::SpriteFrameCache::getInstance()->getSpriteFrameByName(GetFileNameWithoutResourcePath(path))) {
        strip.texture = frame->getTexture();
        // A frame can begin anywhere inside a larger sheet, which is why Cell adds the rectangle's
        // origin to each offset.
        strip.rect = frame->getRect();
        strip.size = frame->getOriginalSize();
        // A size with either side at zero or below is unusable, since the cell width would come
        // out as zero or negative; the rectangle's own size takes its place.
        if (strip.size.width <= 0 || strip.size.height <= 0) strip.size = strip.rect.size;
    } else if ((strip.texture = CreateGameTexture2D(path, CFactoryControl::kPixelFormat))) {
        strip.size = strip.texture->getContentSize();
        strip.rect = Rect(0, 0, strip.size.width, strip.size.height);
    }
    // Catches both routes: a frame that has no texture and a texture that failed to load.
    if (!strip.texture) CLogText::LogMobile(plat::core::kWarn, "%s: no image %s", maker, path.c_str());
    return strip.texture != nullptr;
}

// A texture whole as a strip, as its sprite has it.
StripSource WholeOf(plat::gfx::Texture2D* texture) {
    // Requires a texture that is not null; the callers get theirs from RecordImageTexture and test
    // it first.
    const Size size = texture->getContentSize();
    return {texture, Rect(0, 0, size.width, size.height), size};
}

// Cell `index` of a strip cut into cells of `width` from its texture rectangle's left edge.
Sprite* Cell(const StripSource& strip, float width, int index) {
    // For a strip at x = 100 in its texture, cut into cells 30 wide, cell 2 starts at 100 + 30 * 2
    // = 160. The index is not checked against the strip's width, so callers keep it within the
    // number of cells they divided by.
    const Rect& r = strip.rect;
    return Sprite::createWithTexture(
        strip.texture, Rect(r.origin.x + width * static_cast<float>(index), r.origin.y, width, strip.size.height));
}

Sprite* Cell(const Sprite* strip, float width, int index) {
    return Cell(SourceOf(strip), width, index);
}

// The three state images of a one-image button: cells 0, 1, 2 of 3, or the whole image three times.
bool StateImages(const StripSource& strip, int cells, Sprite* (&images)[3]) {
    // For any other count the images are left untouched, so callers must start from null pointers
    // and decide themselves whether that is a failure.
    if (cells != 1 && cells != 3) return false;
    const float width = strip.size.width / static_cast<float>(cells);
    // A strip 90 wide with 3 cells gives widths of 30 at offsets 0, 30 and 60. With 1 cell the
    // width is 90 and each state gets a sprite of its own showing cell 0.
    for (int k = 0; k < 3; ++k) images[k] = Cell(strip, width, cells == 3 ? k : 0);
    return true;
}

bool StateImages(Sprite* strip, int cells, Sprite* (&images)[3]) {
    return StateImages(SourceOf(strip), cells, images);
}

MenuItemImage* ItemOf(Sprite* normal, Sprite* pressed, Sprite* disabled) {
    return MenuItemImage::createWithImages(normal, pressed, disabled);
}

MenuItemToggle* ToggleOf(CBaseControl* parent, const std::vector<MenuItem*>& states, const Size& size, int tag,
                         const Vec2& position, const Vec2& anchor) {
    // Size (0, 0) keeps the states' own sizes. One side other than zero is enough to apply both,
    // so (80, 0) would set the height to 0.
    if (size.width != 0 || size.height != 0)
        for (MenuItem* state : states) state->setContentSize(size);
    // Made with no callback; BindCommands sets it afterwards, and only when there is a parent.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(nullptr, states);
    if (!toggle) return nullptr;
    BindCommands(toggle, parent);
    Place(toggle, position, tag, anchor);
    return toggle;
}

// An invisible item of the size: touches land on it and go to the callback given.
MenuItemImage* TouchItem(int tag, const Size& size, const Vec2& position, const Vec2& anchor) {
    MenuItemImage* item = MenuItemImage::create();
    if (!item) return nullptr;
    // The item has no picture to take a size from, so its touch area has to be set here.
    item->setContentSize(size);
    Place(item, position, tag, anchor);
    return item;
}

} // namespace

CButtonControl* CFactoryControl::MakeButtonControl(CBaseControl* parent, const std::string& caption,
                                                   const std::string& image, const Vec2& position, int id,
                                                   CScrollControl* scroll, const Vec2& anchor, int font) {
    CButtonControl* button = CButtonControl::create();
    if (!button) return nullptr;
    // No rectangle: the button takes its image's size.
    CPropWndCtrl record(0, 0, 0, 0, id, caption.empty() ? " " : caption, image, 0);
    // The record must be complete before InitWithProp reads it, so the font goes in first.
    record.m_nFont = font;
    button->InitWithProp(&record, parent, scroll);
    // Position and anchor are set after InitWithProp, so that the caller's values replace whatever
    // placement the record produced.
    button->setPosition(position);
    button->setAnchorPoint(anchor);
    return button;
}

CEditControl* CFactoryControl::MakeEditControl(CBaseControl* parent, const std::string& caption,
                                               const std::string& image, const Vec2& position, int id, const Size& size,
                                               CScrollControl*, const Vec2& anchor, int font) {
    CEditControl* edit = CEditControl::create();
    if (!edit) return nullptr;
    // The size loses its fractions on the way into the record: a width of 120.7 becomes 120. An
    // empty caption becomes a space, which CEditControl then treats as a placeholder text because
    // it is not empty. The last argument is the image style used for the field's background.
    CPropWndCtrl record(0, 0, static_cast<int>(size.width), static_cast<int>(size.height), id,
                        caption.empty() ? " " : caption, image, 2);
    record.m_nFont = font;
    record.m_nAlignH = 0;
    record.m_rcMargin.left = 10;
    edit->InitWithProp(&record, parent);
    edit->setPosition(position);
    edit->setAnchorPoint(anchor);
    return edit;
}

CComboControl* CFactoryControl::MakeComboControl(CBaseControl* parent, const std::string& caption,
                                                 const std::string& image, const Vec2& position, int id,
                                                 const Size& size, CScrollControl*, const Vec2& anchor, int font) {
    CComboControl* combo = CComboControl::create();
    if (!combo) return nullptr;
    // An empty caption goes in as it is, unlike in the button and edit makers, which put a space
    // in its place.
    CPropWndCtrl record(0, 0, static_cast<int>(size.width), static_cast<int>(size.height), id, caption, image, 0);
    record.m_nFont = font;
    combo->InitWithProp(&record, parent);
    combo->setPosition(position);
    combo->setAnchorPoint(anchor);
    return combo;
}

CTabControl* CFactoryControl::MakeTabControl(CBaseControl* parent, CTabControl* head, const std::string& caption,
                                             const std::string& image, const Vec2& position, int id, const Size& size,
                                             CScrollControl*, const Vec2&, int font) {
    // The result is returned untested, so a null from the maker reaches the caller.
    return GetFactoryControls().MakeTabControl(parent, head, caption, image, position, id, size, font);
}

CItemControl* CFactoryControl::MakeItemControl(CBaseControl* parent, const Vec2& position, int id,
                                               CScrollControl* scroll, const Vec2& anchor, const std::string& image,
                                               int margin) {
    return GetFactoryItemSlots().MakeItemControl(parent, position, id, scroll, anchor, image, margin);
}

namespace {

MenuItemImage* Button3Of(CBaseControl* parent, const StripSource& strip, const Vec2& position, int tag, int cells,
                         const Vec2& anchor) {
    // Starts as nulls because StateImages writes nothing for an unsupported cell count, and ItemOf
    // then receives three null images.
    Sprite* states[3] = {};
    StateImages(strip, cells, states); // any other cell count: an item without images
    MenuItemImage* item = ItemOf(states[0], states[1], states[2]);
    if (!item) return nullptr;
    BindCommands(item, parent);
    Place(item, position, tag, anchor);
    return item;
}

} // namespace

MenuItemImage* CFactoryControl::MakeButton3Image(CBaseControl* parent, const std::string& image, const Vec2& position,
                                                 int tag, int cells, const Vec2& anchor) {
    Sprite* strip = LoadStrip("three-state button", image);
    // A missing picture gives no button at all, while an unsupported cell count still gives an
    // item, so the two cases look different to the caller.
    if (!strip) return nullptr;
    return Button3Of(parent, SourceOf(strip), position, tag, cells, anchor);
}

MenuItemImage* CFactoryControl::MakeButtonStretching3Image(CBaseControl* parent, const std::string& image,
                                                           const Vec2& position, const Size& size, int tag, int cells,
                                                           const Vec2& anchor) {
    Sprite* strip = LoadStrip("stretched button", image);
    if (!strip) return nullptr;
    Sprite* states[3] = {};
    // Unlike Button3Of, this maker has to stop here: the states would still be null and the loop
    // below calls a method on each of them.
    if (!StateImages(strip, cells, states)) {
        CLogText::LogMobile(plat::core::kWarn, "stretched button: %d cells of %s cannot be stretched", cells,
                            image.c_str());
        return nullptr;
    }
    // Each cell is stretched on its own, and before the item is built, so the item receives its
    // images at their final size.
    for (Sprite* state : states) state->setContentSize(size);
    MenuItemImage* item = ItemOf(states[0], states[1], states[2]);
    if (!item) return nullptr;
    BindCommands(item, parent);
    Place(item, position, tag, anchor);
    return item;
}

MenuItemImage* CFactoryControl::MakeButton(CBaseControl* parent, const std::string& caption, const std::string& image,
                                           const Vec2& position, int tag, const Vec2& anchor) {
    Sprite* strip = LoadStrip("caption button", image);
    if (!strip) return nullptr;
    // The strip holds four cells, of which 0, 2 and 3 become the normal, pressed and disabled
    // images. A strip 200 wide gives cells of 50, taken at offsets 0, 100 and 150.
    const float width = strip->getContentSize().width / 4.0f;
    MenuItemImage* item = ItemOf(Cell(strip, width, 0), Cell(strip, width, 2), Cell(strip, width, 3));
    if (!item) return nullptr;
    BindCommands(item, parent);
    Place(item, position, tag, anchor);
    // The caption is centred on one cell, not on the whole strip: an item of 50 by 40 puts the
    // label at (25, 20). If the label cannot be made, the button is returned without a caption.
    const Size& size = item->getContentSize();
    if (CLabel* label =
            MakeLabel(caption, Vec2(size.width * 0.5f, size.height * 0.5f), 1, 15, Vec2(0.5f, 0.5f), true, true))
        item->addChild(label);
    return item;
}

MenuItemImage* CFactoryControl::MakeButton(CBaseControl* parent, const std::string& normal, const std::string& pressed,
                                           const std::string& disabled, const Vec2& position, int tag,
                                           const Vec2& anchor) {
    // An empty name means that the state has no image. A name that fails to load ends the same
    // way, as a null sprite and without a log line from this function.
    auto load = [](const std::string& name) { return name.empty() ? nullptr : LoadImage(name); };
    return MakeButton(parent, load(normal), load(pressed), load(disabled), position, tag, anchor);
}

MenuItemImage* CFactoryControl::MakeButton(CBaseControl* parent, Sprite* normal, Sprite* pressed, Sprite* disabled,
                                           const Vec2& position, int tag, const Vec2& anchor) {
    // Null sprites are passed on as they are; only a failure to make the item itself returns null.
    MenuItemImage* item = ItemOf(normal, pressed, disabled);
    if (!item) return nullptr;
    BindCommands(item, parent);
    Place(item, position, tag, anchor);
    return item;
}

MenuItemImage* CFactoryControl::MakeShortcut(CBaseControl* parent, const std::string& normal,
                                             const std::string& pressed, const std::string& disabled,
                                             const Vec2& position, int tag, const Vec2& anchor) {
    // Follows the same route as the button of three separate images, so an empty name again stands
    // for a state without one.
    return MakeButton(parent, normal, pressed, disabled, position, tag, anchor);
}

MenuItemImage* CFactoryControl::MakeTouchButton(CBaseControl* parent, int tag, const Size& size, const Vec2& position,
                                                const Vec2& anchor) {
    MenuItemImage* item = TouchItem(tag, size, position, anchor);
    if (item && parent) {
        // The press goes to OnListClick instead of OnCommand, which is why BindCommands is not
        // used here. The beginning of the touch still goes to OnCommandBegin. As there, the parent
        // is held as a raw pointer and must outlive the item's touches.
        item->setCallback([parent](plat::core::Ref* sender) { parent->OnListClick(sender); });
        item->setTouchBeganCallback([parent](plat::core::Ref* sender) { parent->OnCommandBegin(sender); });
    }
    return item;
}

MenuItemImage* CFactoryControl::MakePanel(CListControl* list, int tag, const Size& size, const Vec2& position,
                                          const Vec2& anchor) {
    MenuItemImage* item = TouchItem(tag, size, position, anchor);
    // Without a list the panel keeps its size and place but gets no binding.
    if (item && list) GetFactoryControls().BindPanel(item, list);
    return item;
}

namespace {

// What the states of a strip toggle are made from, each when the toggle first needs it: the strip (its
// texture held while a state may still be made), the cell width, the states' size and what is done to
// each state once it is made.
struct CStripStates {
    StripSource strip;
    float fWidth = 0;
    Size size;
    // Empty while the toggle is being created and filled in afterwards by ToggleOfStrip, so Make
    // has to test it before each call.
    std::function<void(MenuItem*)> finish;

    CStripStates(const StripSource& from, const Size& states) : strip(from), size(states) {
        // The small addition keeps six cells of a width that does not divide evenly inside the image.
        fWidth = strip.size.width / 6.0f + 0.0001f;
        // The states are cut after the maker function has returned, when the caller's texture
        // might otherwise be gone; this reference is given back in the destructor.
        if (strip.texture) strip.texture->retain();
    }
    // A copy would share the texture without retaining it, and the second destructor would release
    // a reference that was never taken.
    CStripStates(const CStripStates&) = delete;
    CStripStates& operator=(const CStripStates&) = delete;
    ~CStripStates() {
        if (strip.texture) strip.texture->release();
    }
    MenuItem* Make(unsigned state) const {
        // Each state owns two neighbouring cells, normal then pressed: state 0 uses cells 0 and 1,
        // state 1 uses 2 and 3, state 2 uses 4 and 5. On a strip 240 wide, where a cell is about
        // 40, state 1 therefore starts near offset 80.
        const int cell = 2 * static_cast<int>(state);
        MenuItemSprite* item = MenuItemSprite::create(Cell(strip, fWidth, cell), Cell(strip, fWidth, cell + 1));
        if (!item) return nullptr;
        // The size is applied before finish runs, so finish can rely on the state's final size
        // when it adds something to it.
        if (size.width != 0 || size.height != 0) item->setContentSize(size);
        if (finish) finish(item);
        return item;
    }
};

MenuItemToggle* ToggleOfStrip(CBaseControl* parent, const StripSource& strip, int tag, const Vec2& position,
                              const Vec2& anchor, const Size& size, const std::function<void(MenuItem*)>& finish) {
    // Shared with the maker lambda below, which keeps the strip and its texture reference alive
    // for as long as the toggle holds that lambda.
    auto states = std::make_shared<CStripStates>(strip, size);
    MenuItemToggle* toggle =
        MenuItemToggle::createWithMaker(nullptr, 3, [states](unsigned state) { return states->Make(state); });
    if (!toggle) return nullptr;
    BindCommands(toggle, parent);
    Place(toggle, position, tag, anchor);
    if (finish) {
        // The first state is made with the toggle, before the rest; the others as they are made.
        states->finish = finish;
        // Setting finish before the toggle was created would treat the first state twice, once in
        // Make and once here. In this order each state is treated once. The call also comes after
        // Place, so finish finds the toggle with its tag and position set.
        toggle->forEachMadeItem(finish);
    }
    return toggle;
}

} // namespace

MenuItemToggle* CFactoryControl::MakeToggleButtton(CBaseControl* parent, const std::string& image, int tag,
                                                   const Vec2& position, const Vec2& anchor, const Size& size,
                                                   const std::function<void(MenuItem*)>& finish) {
    // Every row of a list makes one: its cells come from the picture without a sprite of the whole.
    StripSource strip;
    // FindStrip has already logged the missing picture, so the null needs no message of its own.
    if (!FindStrip("toggle button", image, strip)) return nullptr;
    return ToggleOfStrip(parent, strip, tag, position, anchor, size, finish);
}

MenuItemToggle* CFactoryControl::MakeToggleButtton(CBaseControl* parent, const CPropWndBase& record, int tag,
                                                   const Vec2& position, const Vec2& anchor, const Size& size,
                                                   const std::function<void(MenuItem*)>& finish) {
    // A texture that belongs to the record is preferred and taken whole. Without one the image
    // name is looked up under the gui directory by the overload above, which can also find it as a
    // sprite frame.
    if (plat::gfx::Texture2D* texture = RecordImageTexture(record))
        return ToggleOfStrip(parent, WholeOf(texture), tag, position, anchor, size, finish);
    return MakeToggleButtton(parent, MakePathWithDir(PrefixPath::gui, record.m_strImage), tag, position, anchor, size,
                             finish);
}

MenuItemToggle* CFactoryControl::MakeToggleButtton(CBaseControl* parent, const std::string& normal0,
                                                   const std::string& pressed0, const std::string& normal1,
                                                   const std::string& pressed1, int tag, const Vec2& position,
                                                   const Vec2& anchor, const Size& size) {
    // Ordered as two pairs, so that state s finds its normal image at 2 * s and its pressed one at
    // 2 * s + 1: state 1 uses entries 2 and 3.
    Sprite* images[4] = {LoadImage(normal0), LoadImage(pressed0), LoadImage(normal1), LoadImage(pressed1)};
    // Only the two normal images are required; a missing pressed image is passed on as null. When
    // both normal images are missing, the log names the first one alone.
    if (!images[0] || !images[2]) {
        CLogText::LogMobile(plat::core::kWarn, "toggle button: no image %s", (!images[0] ? normal0 : normal1).c_str());
        return nullptr;
    }
    std::vector<MenuItem*> states;
    for (int state = 0; state < 2; ++state) {
        MenuItemSprite* item = MenuItemSprite::create(images[2 * state], images[2 * state + 1]);
        if (!item) return nullptr;
        states.push_back(item);
    }
    return ToggleOf(parent, states, size, tag, position, anchor);
}

MenuItemToggle* CFactoryControl::MakeTabButtton(CBaseControl* parent, const std::string& image, const Vec2& position,
                                                int tag, const Vec2& anchor, float, const Size& size) {
    std::vector<MenuItem*> states;
    for (int cell = 0; cell < 3; ++cell) {
        // Insets (0, 0): the texture-info table's insets of the image (5 on each side when it lacks it).
        CScale9SpriteEx* slices =
            MakeScale9SpriteEx(image, Vec2(0, 0), size, Vec2(0, 0), Vec2(0, 0), cell, 3, true, SCALE9EX_HORIZONTAL);
        // One missing cell gives up the whole tab, so a toggle never comes out with fewer than
        // three states.
        if (!slices) {
            CLogText::LogMobile(plat::core::kWarn, "tab button: no image %s", image.c_str());
            return nullptr;
        }
        // The three cells are three toggle states here, not normal, pressed and disabled; no state
        // has a separate pressed image.
        MenuItemSprite* item = MenuItemSprite::create(slices, nullptr);
        if (!item) return nullptr;
        states.push_back(item);
    }
    // The slices were already made at the wanted size, so (0, 0) tells ToggleOf to leave them
    // alone.
    return ToggleOf(parent, states, Size(0, 0), tag, position, anchor);
}

MenuItemImage* CFactoryControl::MakeStyleButton(CBaseControl* parent, const std::string& image, const Vec2& position,
                                                const Size& size, int style, int cells, int tag, const Vec2& anchor) {
    switch (style) {
    // Style 0 keeps the picture's own size, so the size argument has no effect there; style 1
    // stretches the cells to it.
    case 0: return MakeButton3Image(parent, image, position, tag, cells, anchor);
    case 1: return MakeButtonStretching3Image(parent, image, position, size, tag, cells, anchor);
    case 2:
    case 3:
    case 4:
    // Styles 2 to 5 share the nine-slice maker, and only style 3 passes sheet as false. That maker
    // is fixed at three cells, so the cells argument does not reach it.
    case 5: return MakeScale9SpriteButtonEx(parent, image, position, size, tag, anchor, style != 3);
    default:
        CLogText::LogMobile(plat::core::kWarn, "button %d: no button style %d (image %s)", tag, style, image.c_str());
        return nullptr;
    }
}

MenuItemImage* CFactoryControl::MakeStyleButton(CBaseControl* parent, const CPropWndBase& record, const Vec2& position,
                                                const Size& size, int tag, const Vec2& anchor) {
    // A three-state button's cells come from the picture without a sprite of the whole.
    if (record.m_nImageStyle == 0)
        if (plat::gfx::Texture2D* texture = RecordImageTexture(record))
            return Button3Of(parent, WholeOf(texture), position, tag, record.m_nImageCount, anchor);
    // Reached by every style other than 0, and also by style 0 when the record has no texture; the
    // picture is then loaded by name, and a failure is logged on that path.
    return MakeStyleButton(parent, MakePathWithDir(PrefixPath::gui, record.m_strImage), position, size,
                           record.m_nImageStyle, record.m_nImageCount, tag, anchor);
}

MenuItemImage* CFactoryControl::MakeScale9SpriteButtonEx(CBaseControl* parent, const std::string& image,
                                                         const Vec2& position, const Size& size, int tag,
                                                         const Vec2& anchor, bool sheet) {
    CScale9SpriteEx* states[3] = {};
    for (int cell = 0; cell < 3; ++cell) {
        states[cell] =
            MakeScale9SpriteEx(image, Vec2(0, 0), size, Vec2(0, 0), Vec2(0, 0), cell, 3, sheet, SCALE9EX_HORIZONTAL);
        // All three pictures are made before the item, so a failure returns without a half-filled
        // button.
        if (!states[cell]) {
            CLogText::LogMobile(plat::core::kWarn, "nine-slice button: no image %s", image.c_str());
            return nullptr;
        }
    }
    MenuItemImage* item = MenuItemImage::create();
    if (!item) return nullptr;
    // Cells 0, 1 and 2 become the normal, selected and disabled images. They are set one by one on
    // an empty item, whereas the cut-strip buttons pass theirs to createWithImages.
    item->setNormalImage(states[0]);
    item->setSelectedImage(states[1]);
    item->setDisabledImage(states[2]);
    BindCommands(item, parent);
    Place(item, position, tag, anchor);
    return item;
}

MenuItemImage* CFactoryControl::MakeItemImage(const std::string& image, const Size& size, int style) {
    MenuItemImage* item = MenuItemImage::create();
    if (!item) return nullptr;
    // The picture is added as a child, not as a state image, so it stays the same when the item is
    // pressed. If it cannot be made, the item is still returned with its size. No callback is
    // bound, which leaves that to the caller.
    if (Node* picture = MakeStyleSprite(MakePathWithDir(PrefixPath::gui, image), Vec2(0, 0), size, style, 0, 1)) {
        picture->setPosition(0, 0);
        item->addChild(picture);
    }
    item->setPosition(0, 0);
    // Set explicitly because a child picture does not give the item a size.
    item->setContentSize(size);
    return item;
}

plat::scene::ControlSlider* CFactoryControl::MakeSlider(const std::string& background, const std::string& progress,
                                                        const std::string& thumb, const Vec2& position, float width,
                                                        int tag, const Vec2& anchor) {
    Sprite* track = LoadStrip("slider", background);
    Sprite* bar = LoadStrip("slider", progress);
    Sprite* knob = LoadStrip("slider", thumb);
    // Tested only after all three loads, so the log names every missing picture at once and not
    // just the first.
    if (!track || !bar || !knob) return nullptr;
    // Only the track is widened, and its height is kept: width 300 on a track of 120 by 16 gives
    // 300 by 16. Zero leaves the picture's own width.
    if (width != 0) track->setContentSize(Size(width, track->getContentSize().height));
    plat::scene::ControlSlider* slider = plat::scene::ControlSlider::create(track, bar, knob);
    if (!slider) return nullptr;
    Place(slider, position, tag, anchor);
    return slider;
}

CMenuEx* CFactoryControl::MakeBlockTouchLayer(const Size& size, CBaseControl* control, int tag) {
    CMenuEx* menu = CMenuEx::create();
    if (!menu) return nullptr;
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(0, 0);
    // The menu and its single item get the same size and both start at (0, 0), so the item covers
    // the whole layer.
    menu->setContentSize(size);
    MenuItemImage* item = TouchItem(tag, size, Vec2(0, 0), Vec2(0, 0));
    // The menu is returned even without its item, so a result that is not null does not prove that
    // the touch area exists.
    if (!item) return menu;
    // With a null control the item is still added and takes up the area, but reports its touches
    // to no one.
    BindCommands(item, control);
    menu->addChild(item);
    return menu;
}

CAniSpritePack* CFactoryControl::MakeAniSpritePack(const std::string& path, float delay, bool repeat, bool scheduled,
                                                   bool rgba4444) {
    return GetFactorySprites().MakeAniSpritePack(path, delay, repeat, scheduled, rgba4444);
}

CAniSpritePack* CFactoryControl::MakeAniSpritePackAsset(const std::string& path, float delay, bool repeat,
                                                        bool scheduled, bool rgba4444) {
    return GetFactorySprites().MakeAniSpritePackAsset(path, delay, repeat, scheduled, rgba4444);
}

CShaderSpriteAni* CFactoryControl::MakeShaderSpriteAni(const std::string& path, float delay, bool unused,
                                                       bool autoUpdate, bool rgba4444) {
    return GetFactorySprites().MakeShaderSpriteAni(path, delay, unused, autoUpdate, rgba4444);
}

CDrawLine* CFactoryControl::MakeLine(const plat::core::Vec2& from, const plat::core::Vec2& to,
                                     const plat::core::Color4F& color, float width) {
    CDrawLine* line = CDrawLine::create();
    // The endpoints are in the line node's own space, so moving the node later moves the line with
    // it.
    if (line) line->SetLine(from, to, color, width);
    return line;
}

CDrawBox* CFactoryControl::MakeBoxLine(const plat::core::Vec2& origin, const plat::core::Vec2& size,
                                       const plat::core::Color4F& color, float width) {
    CDrawBox* box = CDrawBox::create();
    // The second argument is a size, not a corner; CDrawBox adds it to the origin when it draws.
    if (box) box->SetBoxLine(origin, size, color, width);
    return box;
}

void CFactoryControl::UpdateShortcut(plat::scene::Node* slot, CItem* item, bool border, bool levelCheck, float scale,
                                     bool makeIcon, bool, bool hideWhenEmpty, bool grey, bool crystalMark,
                                     bool newMark) {
    // One flag of this signature, the one between makeIcon and hideWhenEmpty, is not passed on.
    // From there the two argument lists are a place apart, and since the neighbours are all bool,
    // the compiler would not notice a swapped pair.
    GetFactoryItemSlots().UpdateShortcut(slot, item, border, levelCheck, scale, makeIcon, hideWhenEmpty, grey,
                                         crystalMark, newMark);
}
