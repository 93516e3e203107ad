/*
 * Runs the helpers that carry layout data onto scene nodes and compares the results with worked
 * numbers. A CPropWndCtrl goes in with its rectangle, margins, font number and flags, and a
 * position, a FontDefinition or a styled Label comes out. The last test takes the same path but
 * starts from a binary layout file loaded through CUIXmlManager. Other tests cover touch areas,
 * stroke outlines, file reads, opacity and sprite pack frames. Font lookups go to a shared table,
 * so UseFonts must have filled it before FillFontDifinition runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/scene/font_definition.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_batch_node.h"
#include "render/ShaderSprite.h"
#include "support/SpriteFixtures.h"
#include "ui/FileData.h"
#include "ui/NodeHelper.h"
#include "ui/PropWnd.h"
#include "ui_node_fixture.h"

using plat::core::Color3B;
using plat::core::Color4B;
using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

using NodeHelperTest = UiNodeTest;

// Growth on the left and at the bottom moves the button's origin, because y runs upwards, and the
// children move the opposite way by the same amount. Growth on the right and at the top only adds
// to the size.
TEST_F(NodeHelperTest, TouchAreasGrowAroundTheirChildren) {
    struct Case {
        const char* name{};
        void (*grow)(Node*) = nullptr;
        Vec2 position;
        Size size;
        Vec2 childShift;
    };
    // A rate splits the change evenly: 1.5 adds 50 x 20 to 100 x 40, so the origin moves by (-25,
    // -10). The four values run left, top, right, bottom: 5, 6, 7, 8 give a width of 100 + 5 + 7 =
    // 112, a height of 40 + 6 + 8 = 54 and an origin of (-5, -8).
    const Case cases[] = {
        {"rate 1.5", [](Node* n) { GrowTouchRectWithRate(n, 1.5f); }, {-25, -10}, {150, 60}, {25, 10}},
        {"rate 1", [](Node* n) { GrowTouchRectWithRate(n, 1.0f); }, {0, 0}, {100, 40}, {0, 0}},
        {"rate 0.5 shrinks", [](Node* n) { GrowTouchRectWithRate(n, 0.5f); }, {25, 10}, {50, 20}, {-25, -10}},
        // left 0.1, top 0.25, right 0.2, bottom 0.5 of 100 x 40
        {"fractions",
         [](Node* n) { GrowTouchRectWithFRect(n, 0.1f, 0.25f, 0.2f, 0.5f); },
         {-10, -20},
         {130, 70},
         {10, 20}},
        {"points", [](Node* n) { GrowTouchRectWithRect(n, 5, 6, 7, 8); }, {-5, -8}, {112, 54}, {5, 8}},
        {"negative points", [](Node* n) { GrowTouchRectWithRect(n, -5, 0, 0, -2); }, {5, 2}, {95, 38}, {-5, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* button = Node::create();
        button->setContentSize(Size(100, 40));
        Node* caption = Node::create();
        caption->setPosition(30, 12);
        button->addChild(caption);
        scene->addChild(button);
        // Taken before the growth, since the call changes both the button's position and the
        // caption's.
        const Vec2 captionOnScreen = caption->convertToWorldSpace(Vec2(0, 0));

        c.grow(button);
        EXPECT_EQ(button->getPosition(), c.position);
        EXPECT_EQ(button->getContentSize(), c.size);
        EXPECT_EQ(caption->getPosition(), Vec2(30, 12) + c.childShift);
        EXPECT_EQ(caption->convertToWorldSpace(Vec2(0, 0)), captionOnScreen) << "the child stays put on screen";
        // Detached so that the scene does not collect the buttons of earlier cases.
        button->removeFromParent();
    }
    GrowTouchRectWithRate(nullptr, 2); // nothing to grow
}

// Margins count from the top but the node's y from the bottom, so y is record height - top margin
// - content height: 50 - 5 - 40 = 5 in the second case.
TEST_F(NodeHelperTest, MarginsPlaceANodeAtTheContentCorner) {
    struct Case {
        int margins[4]{}; // left, top, right, bottom
        Size node;
        CTRect<tagRECTI, int> content;
        Vec2 position;
    };
    // A node taller than the box is lowered by the excess: 60 in a box 40 high gives 5 + 40 - 60 =
    // -15, so the upper edges still meet. The empty box lies at height 50 - 40 = 10, and a node 10
    // high hangs below it at 0.
    const Case cases[] = {
        {{0, 0, 0, 0}, {20, 10}, {0, 0, 200, 50}, {0, 0}},
        {{10, 5, 10, 5}, {20, 10}, {10, 5, 190, 45}, {10, 5}},
        // A node taller than the content box is kept inside at the top.
        {{10, 5, 10, 5}, {20, 60}, {10, 5, 190, 45}, {10, -15}},
        // Margins wider than the rectangle leave an empty box at (left, top), never a negative size.
        {{150, 40, 150, 40}, {20, 10}, {150, 40, 150, 40}, {150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margins[0]);
        CPropWndCtrl record(0, 0, 200, 50, 7);
        record.m_rcMargin.SetRect(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
        // The content rectangle holds edges, not sizes: margins of 10 on both sides of a width of
        // 200 give left 10 and right 190.
        EXPECT_EQ(record.GetContentRect(), c.content);
        Node* node = Node::create();
        node->setContentSize(c.node);
        EXPECT_EQ(ConvertMarginWithProp(node, &record), c.position);
    }
}

// The font number picks file and size from the table, and the file name gets the font/ folder in
// front. Colour and dimensions come from the record, whichever font is chosen.
TEST_F(NodeHelperTest, FontDefinitionFromTheLanguageFonts) {
    UseFonts({{1, "plain.ttf", 14}, {2, "big.ttf", 22}, {3, "digits.fnt", 18}});
    CPropWndCtrl record(0, 0, 120, 40, 7);
    record.m_rcMargin.SetRect(10, 5, 10, 5);
    record.m_clrText = Color3B(1, 2, 3);

    struct Case {
        int font;
        bool bitmapFlag;
        int alignH, alignV;
        const char* file;
        int size;
        plat::scene::TextHAlignment h;
        plat::scene::TextVAlignment v;
    };
    using H = plat::scene::TextHAlignment;
    using V = plat::scene::TextVAlignment;
    // Bytes 0, 1 and 2 stand for left, centre, right across and for top, centre, bottom down. The
    // second row shows the defaults, CENTER and TOP.
    const Case cases[] = {
        {2, false, 2, 0, "font/big.ttf", 22, H::RIGHT, V::TOP},
        // An alignment byte outside 0 to 2 leaves the definition's own.
        {2, false, 3, 7, "font/big.ttf", 22, H::CENTER, V::TOP},
        {3, false, 0, 2, "font/digits.fnt", 18, H::LEFT, V::BOTTOM},
        // Bitmap fonts draw with font 1's file at their own size; TrueType fonts are left alone.
        {3, true, 1, 1, "font/plain.ttf", 18, H::CENTER, V::CENTER},
        {2, true, 1, 1, "font/big.ttf", 22, H::CENTER, V::CENTER},
    };
    for (const Case& c : cases) {
        // Font times ten plus the flag, so 31 in a failure message is font 3 with the bitmap flag
        // on.
        SCOPED_TRACE(c.font * 10 + c.bitmapFlag);
        // The flag is kept outside the record, so it is set for each case; otherwise the value of
        // the case before would still apply.
        SetBitmapFontFlag(c.bitmapFlag);
        record.m_nFont = c.font;
        record.m_nAlignH = static_cast<unsigned char>(c.alignH);
        record.m_nAlignV = static_cast<unsigned char>(c.alignV);
        // A new definition for each case, so that an alignment left alone shows its default and
        // not the last case's value.
        plat::scene::FontDefinition def;
        ASSERT_TRUE(FillFontDifinition(&record, def));
        EXPECT_EQ(def.fontName, c.file);
        EXPECT_EQ(def.fontSize, c.size);
        EXPECT_EQ(def.alignment, c.h);
        EXPECT_EQ(def.vertAlignment, c.v);
        EXPECT_EQ(def.fontFillColor, Color3B(1, 2, 3));
        // 120 x 40 less the margins, 10 + 10 across and 5 + 5 down.
        EXPECT_EQ(def.dimensions, Size(100, 30));
    }
    // The fourth case joined font 1's file with font 3's size of 18. If that size had been written
    // into the shared entry of font 1, this would read 18.
    EXPECT_EQ(CLangManager::GetInstance()->GetCurrentFontData(1)->m_nSize, 14) << "the font table is not changed";

    record.m_nFont = 9; // outside the table
    plat::scene::FontDefinition untouched;
    untouched.fontName = "kept";
    // A failed lookup must not touch the name, so a caller that gets false still has the
    // definition it passed in.
    EXPECT_FALSE(FillFontDifinition(&record, untouched));
    EXPECT_EQ(untouched.fontName, "kept");
}

TEST_F(NodeHelperTest, FontStylesAddWhatTheRecordSets) {
    CPropWndCtrl record;
    record.m_bOutline = true;
    record.m_clrOutline = Color4B(9, 8, 7, 200);
    record.m_bUnderline = true;
    plat::scene::Label* label = plat::scene::Label::createWithTTF("x", "font/a.ttf", 12);
    // Bold is switched on by hand and the record does not ask for it, which shows that styles are
    // added to those the label already has.
    label->enableBold();
    SetFontStyles(label, &record);
    // The test gives the record a flag and a colour but no width; the label ends up with a width
    // of 1.
    EXPECT_EQ(label->getOutlineSize(), 1);
    EXPECT_EQ(label->getOutlineColor(), Color4B(9, 8, 7, 200));
    EXPECT_TRUE(label->isUnderline());
    EXPECT_TRUE(label->isBold()) << "a clear flag removes nothing";
    EXPECT_FALSE(label->isStrikethrough());
}

// The label itself is drawn into the texture again and again, moved round a circle with the stroke
// as radius. Its colour, opacity and visibility are back afterwards, but position, anchor and
// blend are not, so a caller that goes on using the label must set those again.
TEST_F(NodeHelperTest, StrokeLabelDrawsSixteenPassesAroundThePaddedCentre) {
    // Stroke 0 still makes 16 passes, all of them on the centre.
    for (int stroke : {2, 0}) {
        SCOPED_TRACE(stroke);
        plat::scene::Label* label = plat::scene::Label::createWithTTF("stroke", "font/a.ttf", 12);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(300, 200);
        label->setColor(Color3B(10, 20, 30));
        label->setOpacity(128);
        // Hidden beforehand to show that the passes are drawn all the same and that the label is
        // hidden again at the end.
        label->setVisible(false);
        const Size size = label->getContentSize();

        plat::scene::RenderTexture* outline = CreateStrokeLabel(label, stroke, Color3B(0, 0, 0), 200);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->getContentSize(), Size(size.width + 2 * stroke, size.height + 2 * stroke));
        EXPECT_TRUE(outline->isCaptureCleared());
        ASSERT_EQ(outline->capture().size(), 16u);
        // The texture is padded by one stroke on each side, so its middle is half the text size
        // plus one stroke.
        const Vec2 centre(size.width * 0.5f + stroke, size.height * 0.5f + stroke);
        for (size_t pass = 0; pass < 16; ++pass) {
            // Steps of 360 / 16 = 22.5 degrees. Sine goes to x and cosine to y, so the circle
            // starts straight up and runs clockwise: with stroke 2, pass 0 is (0, 2) away from the
            // centre and pass 4 is (2, 0).
            const float angle = static_cast<float>(pass) * 22.5f * 3.14159265f / 180;
            const auto& drawn = outline->capture()[pass];
            EXPECT_NEAR(drawn.corners[0].x, centre.x + std::sin(angle) * stroke, 1e-3);
            EXPECT_NEAR(drawn.corners[0].y, centre.y + std::cos(angle) * stroke, 1e-3);
            EXPECT_EQ(drawn.color, Color3B(0, 0, 0));
            EXPECT_EQ(drawn.opacity, 200);
            EXPECT_EQ(drawn.blend, plat::scene::BlendFunc::ADDITIVE) << "the passes add up";
        }
        EXPECT_EQ(label->getBlendFunc(), plat::scene::BlendFunc::ADDITIVE) << "the blend stays";
        EXPECT_EQ(label->getPosition(), centre);
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
        EXPECT_EQ(label->getOpacity(), 128);
        EXPECT_FALSE(label->isVisible());
    }
    EXPECT_EQ(CreateStrokeLabel(nullptr, 2, Color3B(), 255), nullptr);
}

// Unlike CreateStrokeLabel, this helper draws into a texture made by the caller, which it resizes
// but does not clear.
TEST_F(NodeHelperTest, BatchStrokeAddsToTheGivenTexture) {
    WriteImage("interface/glyphs.png", 16, 8);
    auto* batch = plat::scene::SpriteBatchNode::create(Ui("glyphs.png"));
    ASSERT_NE(batch, nullptr);
    batch->setContentSize(Size(16, 8));
    batch->addChild(plat::scene::Sprite::createWithTexture(batch->getTexture()));
    auto* target = plat::scene::RenderTexture::create(40, 40);
    // Clearing to red first leaves a known colour on the texture, which a second clear inside the
    // helper would replace.
    target->beginWithClear(1, 0, 0, 1);
    target->end();

    RenderStrokeLabel(target, batch, 3, Color3B(255, 0, 0), 255);
    // 16 + 2 * 3 = 22 and 8 + 2 * 3 = 14, so the texture shrinks from its 40 x 40.
    EXPECT_EQ(target->getContentSize(), Size(22, 14));
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(22, 14));
    EXPECT_TRUE(target->isCaptureCleared()) << "the earlier clear stays: no new one";
    EXPECT_EQ(target->getCapturedClearColor(), plat::core::Color4F(1, 0, 0, 1));
    ASSERT_EQ(target->capture().size(), 16u);
    for (const auto& drawn : target->capture()) EXPECT_EQ(drawn.blend, plat::scene::BlendFunc::ADDITIVE);
    // The batch ends with the normal alpha blend, where a label given to CreateStrokeLabel stays
    // additive.
    EXPECT_EQ(batch->getBlendFunc(), plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(batch->getAnchorPoint(), Vec2(0, 0));
}

// A whole file through the packs or the engine: its length, and what a missing one leaves in it.
TEST_F(NodeHelperTest, FileDataReadsWholeFilesAndAMissingOneThroughThePacksKeepsTheLength) {
    dir.write("config_ui/table.dat", std::string("\x01\x02\x03", 3));
    struct Case {
        const char* path;
        bool throughEngine;
        bool found;
        int length; // after the call, which starts at 77
    };
    const Case cases[] = {
        {"config_ui/table.dat", false, true, 3},
        {"config_ui/table.dat", true, true, 3},
        {"config_ui/missing.dat", false, false, 77},
        {"config_ui/missing.dat", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << (c.throughEngine ? " through the engine" : " through the packs"));
        // 77 is neither the file's length nor zero, so a length left alone can be told from one
        // that was set.
        int length = 77;
        // The pointer owns the array and frees it at the end of each case.
        const std::unique_ptr<unsigned char[]> data = GetFileData(c.path, &length, c.throughEngine);
        EXPECT_EQ(data != nullptr, c.found);
        EXPECT_EQ(length, c.length);
        // The last of the three bytes, which shows that the data reach the end of the file.
        if (data && c.found) { EXPECT_EQ(data[2], 3); }
    }
}

TEST_F(NodeHelperTest, CascadeOpacityReachesEveryNodeBelow) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    SetCascadeOpacityEnabledUntilEndNode(root, true);
    for (Node* n : {root, child, grandchild}) EXPECT_TRUE(n->isCascadeOpacityEnabled());
    // Started from the middle of the chain, the change must go down only and leave the parent as
    // it was.
    SetCascadeOpacityEnabledUntilEndNode(child, false);
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_FALSE(grandchild->isCascadeOpacityEnabled());
}

TEST_F(NodeHelperTest, SpritePackFramesOnSprites) {
    // Two frames with the same flip flag, one stored upright and one turned, so that the two
    // results can be compared.
    umbtest::SprPackSpec frames = umbtest::GridSprPack(2, 1, 64);
    frames.frames[0].flags = 0x08; // flipped
    frames.frames[0].blend = 1;
    frames.frames[1].region.rotated = true;
    frames.frames[1].flags = 0x08;
    dir.write("sprite/pack.bin", umbtest::BuildSprPack(frames));
    CSprPack* pack = CSprPack::Load(Root("sprite/pack.bin").c_str(), true, false);
    ASSERT_NE(pack, nullptr);

    CShaderSprite* sprite = CShaderSpriteColor::create();
    ApplyTextureWithSprPack(sprite, pack, pack->GetAt(0), 2.0f);
    EXPECT_EQ(sprite->getTexture(), pack->GetTexture());
    EXPECT_EQ(sprite->getTextureRect(), pack->GetAt(0)->GetTextureRect());
    EXPECT_EQ(sprite->getAnchorPoint(), pack->GetAt(0)->GetAnchor());
    EXPECT_EQ(sprite->getScale(), 2.0f);
    EXPECT_EQ(sprite->getBlendFunc(), plat::scene::BlendFunc::ADDITIVE) << "the blend of the pack's first frame";
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getRotation(), 0);
    EXPECT_TRUE(sprite->m_bSprFlip);
    EXPECT_FALSE(sprite->m_bSprRotated);

    // A frame stored turned in its sheet is turned back, its flip vertical.
    ApplyTextureWithSprPack(sprite, pack, pack->GetAt(1), 1.0f);
    // The sprite is reused, so the horizontal flip of the first frame has to be cleared here. A
    // quarter turn swaps the axes, which is why the same flag 0x08 now gives a vertical flip.
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getRotation(), -90);
    EXPECT_TRUE(sprite->m_bSprRotated);

    // An invisible sprite is left as it is, texture and all.
    plat::scene::Sprite* hidden = plat::scene::Sprite::create();
    // Must come before the call, since visibility decides whether anything is applied; the scale
    // of 3 is dropped as well.
    hidden->setVisible(false);
    ApplyTextureWithSprPack(hidden, pack, pack->GetAt(0), 3.0f);
    EXPECT_EQ(hidden->getTexture(), nullptr);
    EXPECT_EQ(hidden->getScale(), 1.0f);
}

TEST_F(NodeHelperTest, FontsAndMarginsOfARecordReadFromTheLayoutTable) {
    UseFonts({{1, "plain.ttf", 14}, {2, "big.ttf", 22}});
    umbtest::UiControl control;
    control.id = 10;
    control.font = 2;
    // Colours are packed with alpha in the top byte, then red, green and blue: 0xFF102030 gives
    // (0x10, 0x20, 0x30), and 0x80010203 below gives (1, 2, 3) with alpha 0x80.
    control.textColour = 0xFF102030;
    control.outline = true;
    control.outlineColour = 0x80010203;
    control.alignH = 2;
    control.left = 20, control.top = 30, control.right = 220, control.bottom = 80; // 200 x 50
    // Left, top, right, bottom: 200 - 8 - 12 = 180 across and 50 - 4 - 6 = 40 down remain for the
    // text.
    control.margin[0] = 8, control.margin[1] = 4, control.margin[2] = 12, control.margin[3] = 6;
    umbtest::UiWindow window;
    window.id = 1404;
    window.controls = {control};
    umbtest::UiFormFile form;
    form.windows = {window};
    // The file has to be written before LoadBinary, which fills the table that GetAtControl
    // searches by window id and control id.
    dir.write(CUIXmlManager::kFormFile, umbtest::BuildGuiForm(form));
    ASSERT_TRUE(CUIXmlManager::GetInstance()->LoadBinary(false));
    CPropWndCtrl* record = CUIXmlManager::GetInstance()->GetAtControl(1404, 10);
    ASSERT_NE(record, nullptr);

    plat::scene::FontDefinition def;
    ASSERT_TRUE(FillFontDifinition(record, def));
    EXPECT_EQ(def.fontName, "font/big.ttf");
    EXPECT_EQ(def.fontSize, 22);
    EXPECT_EQ(def.alignment, plat::scene::TextHAlignment::RIGHT);
    EXPECT_EQ(def.fontFillColor, Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(def.dimensions, Size(180, 40)) << "the rectangle inside the margins";

    plat::scene::Label* label = plat::scene::Label::createWithTTF("x", def.fontName, 22);
    SetFontStyles(label, record);
    EXPECT_EQ(label->getOutlineColor(), Color4B(0x01, 0x02, 0x03, 0x80));
    Node* caption = Node::create();
    caption->setContentSize(Size(30, 10));
    // y comes to 6, the bottom margin: the caption is only 10 high, so it fits the box and sits on
    // its lower edge.
    EXPECT_EQ(ConvertMarginWithProp(caption, record), Vec2(8, 50 - 40 - 4));
}
