#include <gtest/gtest.h>

#include "platform/core/log.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui_tables_fixture.h"

using umbtest::UiControl;
using umbtest::UiFormFile;
using umbtest::UiWindow;

namespace {

// One window with every field set apart from its default, and controls with and without the optional
// blocks.
UiFormFile FullForm() {
    UiFormFile form;
    form.toolTipFrame = 900;
    form.gap = "gap!";
    UiWindow window;
    window.id = 1404;
    window.text = "길드";
    window.font = 3;
    window.textColour = 0x7F102030;
    window.image = "  frame_guild.png  ";
    window.imageStyle = 4;
    window.imageIndex = 2;
    window.width = 800;
    window.height = 600;
    window.style = 0x2004000;
    window.alignH = 2;
    window.alignV = 0;
    window.fontSize = 18;
    window.bold = window.strike = true;
    window.margin[0] = 1, window.margin[1] = 24, window.margin[2] = 3, window.margin[3] = 4;

    UiControl plain; // no optional block, vertical alignment 0, spacing 150
    plain.id = 10;
    plain.text = "확인";
    plain.toolTip = "눌러서 확인";
    plain.defaultToolTip = true;
    plain.font = 2;
    plain.textColour = 0x11AABBCC;
    plain.outlineColour = 0x80010203;
    plain.fontSize = 14;
    plain.outline = plain.underline = true;
    plain.kind = 7;
    plain.image = " butt_ok.png";
    plain.imageStyle = 3;
    plain.imageIndex = 1;
    plain.left = 10, plain.top = 20, plain.right = 110, plain.bottom = 60;
    plain.style = 0x40000;
    plain.visible = false, plain.group = true, plain.disabled = true, plain.flag3 = true;
    plain.alignH = 2, plain.alignV = 0, plain.extra = 9;
    plain.margin[0] = 5, plain.margin[1] = 6, plain.margin[2] = 7, plain.margin[3] = 8;
    plain.lineSpacing = 150;

    UiControl blocks; // every optional block, vertical alignment 2
    blocks.id = 11;
    blocks.alignV = 2;
    blocks.touchGrowBlock = true;
    blocks.touchGrow[0] = 1.5f, blocks.touchGrow[1] = 2.5f, blocks.touchGrow[2] = 3.5f, blocks.touchGrow[3] = 4.5f;
    blocks.badgeBlock = true;
    blocks.badgeImage = "badge_red.png";
    blocks.badgeMax = 0x1263; // only the low 8 bits count
    blocks.badgeType = 2;
    blocks.badgeRatio[0] = 0.25f, blocks.badgeRatio[1] = 0.75f;
    blocks.effectBlock = true;
    blocks.effect = "fx_glow.psb";
    blocks.effectType = 3;
    blocks.effectParam = -7;
    blocks.effectParam2 = 12;
    blocks.effectOpacity = 128;
    blocks.effectAnchor[0] = 0.1f, blocks.effectAnchor[1] = 0.9f;
    blocks.effectScale[0] = 2, blocks.effectScale[1] = 3;
    blocks.effectFlag = false, blocks.effectPlay = false, blocks.effectLoop = true;

    UiControl again = plain; // a second control with the first one's id
    again.text = "second";
    window.controls = {plain, blocks, again};
    form.windows.push_back(window);
    return form;
}

} // namespace

TEST_F(UiTablesTest, WindowAndControlRecordsReadBackFromTheFile) {
    Write({{"config_ui/guiform.dat", umbtest::BuildGuiForm(FullForm())}});
    CUIXmlManager& tables = Load();

    const CPropWndFrame* frame = tables.GetPropXML(1404);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(tables.GetAt(1404), frame);
    EXPECT_EQ(frame->m_strText, "길드");
    EXPECT_EQ(frame->m_nFont, 3);
    EXPECT_EQ(frame->m_clrText, plat::core::Color3B(0x10, 0x20, 0x30)) << "alpha dropped";
    EXPECT_EQ(frame->m_strImage, "frame_guild.png") << "a window's image is trimmed";
    EXPECT_EQ(frame->m_nImageStyle, 4);
    EXPECT_EQ(frame->m_nImageIndex, 2);
    EXPECT_EQ(frame->m_size, (CTSize<tagSIZEI, int>(800, 600)));
    EXPECT_TRUE(frame->IsWndStyle(0x4000));
    EXPECT_TRUE(frame->IsWndStyle(0x2000000 | 0x40));
    EXPECT_FALSE(frame->IsWndStyle(0x40));
    EXPECT_EQ(frame->m_nAlignH, 2);
    EXPECT_EQ(frame->m_nAlignV, 0) << "a window keeps its vertical alignment";
    EXPECT_EQ(frame->m_nFontSize, 18);
    EXPECT_TRUE(frame->m_bBold && frame->m_bStrike);
    EXPECT_FALSE(frame->m_bOutline || frame->m_bItalic || frame->m_bUnderline);
    EXPECT_EQ(frame->m_rcMargin, (CTRect<tagRECTI, int>(1, 24, 3, 4)));
    ASSERT_EQ(frame->m_arrCtrl.size(), 3u);

    const CPropWndCtrl* plain = tables.GetAtControl(1404, 10);
    ASSERT_EQ(plain, frame->m_arrCtrl[0]) << "the first control of an id is found";
    EXPECT_EQ(plain->m_strText, "확인");
    EXPECT_EQ(plain->m_strToolTip, "눌러서 확인");
    EXPECT_TRUE(plain->m_bDefaultToolTip);
    EXPECT_EQ(plain->m_nFont, 2);
    EXPECT_EQ(plain->m_clrText, plat::core::Color3B(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(plain->m_clrOutline, plat::core::Color4B(0x01, 0x02, 0x03, 0x80)) << "outline keeps its alpha";
    EXPECT_EQ(plain->m_nFontSize, 14);
    EXPECT_TRUE(plain->m_bOutline && plain->m_bUnderline);
    EXPECT_FALSE(plain->m_bBold || plain->m_bItalic || plain->m_bStrike);
    EXPECT_EQ(plain->m_nKind, 7);
    EXPECT_EQ(plain->m_strImage, " butt_ok.png") << "a control's image is not trimmed";
    EXPECT_EQ(plain->m_nImageStyle, 3);
    EXPECT_EQ(plain->m_nImageIndex, 1);
    EXPECT_EQ(plain->m_rect, (CTRect<tagRECTI, int>(10, 20, 110, 60)));
    EXPECT_EQ(plain->m_dwStyle, 0x40000u);
    EXPECT_FALSE(plain->m_bVisible);
    EXPECT_TRUE(plain->m_bGroup && plain->m_bDisabled && plain->m_bFlag3);
    EXPECT_EQ(plain->m_nAlignH, 2);
    EXPECT_EQ(plain->m_nAlignV, 1) << "vertical alignment 0 in the file";
    EXPECT_EQ(plain->m_nExtra, 9);
    EXPECT_EQ(plain->m_rcMargin, (CTRect<tagRECTI, int>(5, 6, 7, 8)));
    EXPECT_FLOAT_EQ(plain->m_fLineSpacing, 1.5f);
    EXPECT_TRUE(plain->m_rcTouchGrow.IsRectEmpty());
    EXPECT_EQ(plain->m_nBadgeMax, 0) << "no badge block: no badge";
    EXPECT_EQ(plain->m_nBadgeType, 99);
    EXPECT_TRUE(plain->m_strEffect.empty());
    EXPECT_TRUE(plain->m_bEffectPlay);
    EXPECT_EQ(plain->GetContentRect(), (CTRect<tagRECTI, int>(5, 6, 93, 32)));

    const CPropWndCtrl* blocks = tables.GetAtControl(1404, 11);
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->m_nAlignV, 1) << "vertical alignment 2 in the file";
    EXPECT_FLOAT_EQ(blocks->m_fLineSpacing, 1.0f);
    EXPECT_FLOAT_EQ(blocks->m_rcTouchGrow.left, 1.5f);
    EXPECT_FLOAT_EQ(blocks->m_rcTouchGrow.bottom, 4.5f);
    EXPECT_EQ(blocks->m_strBadgeImage, "badge_red.png");
    EXPECT_EQ(blocks->m_nBadgeMax, 0x63);
    EXPECT_EQ(blocks->m_nBadgeType, 2);
    EXPECT_FLOAT_EQ(blocks->m_vBadgeRatio.x, 0.25f);
    EXPECT_FLOAT_EQ(blocks->m_vBadgeRatio.y, 0.75f);
    EXPECT_EQ(blocks->m_strEffect, "fx_glow.psb");
    EXPECT_EQ(blocks->m_nEffectType, 3);
    EXPECT_EQ(blocks->m_nEffectParam, -7);
    EXPECT_EQ(blocks->m_nEffectParam2, 12);
    EXPECT_EQ(blocks->m_nEffectOpacity, 128);
    EXPECT_FLOAT_EQ(blocks->m_vEffectAnchor.y, 0.9f);
    EXPECT_FLOAT_EQ(blocks->m_vEffectScale.x, 2.0f);
    EXPECT_FALSE(blocks->m_bEffectFlag || blocks->m_bEffectPlay);
    EXPECT_TRUE(blocks->m_bEffectLoop);

    EXPECT_EQ(tables.GetPropXML(1405), nullptr);
    EXPECT_EQ(tables.GetAtControl(1405, 10), nullptr);
    EXPECT_EQ(tables.GetAtControl(1404, 12), nullptr);
    EXPECT_EQ(tables.GetDefaultToolTipFrame(), 900);
}

TEST_F(UiTablesTest, TheFirstRecordOfADuplicateWinsAndTheDefaultTooltipWindowFillsTheTooltips) {
    UiFormFile form;
    form.toolTipFrame = 2;
    UiWindow first, second, tips;
    first.id = second.id = 1;
    first.text = "first";
    second.text = "second";
    tips.id = 2;
    for (auto [kind, tip] : std::vector<std::pair<int16_t, std::string>>{
             {7, "a button"}, {7, "another button"}, {8, ""}, {8, "a check box"}, {14, "a combo box"}}) {
        UiControl control;
        control.kind = kind;
        control.toolTip = tip;
        tips.controls.push_back(control);
    }
    UiWindow after; // read in step after the dropped duplicate
    after.id = 3;
    form.windows = {first, second, tips, after};
    Write({{"config_ui/guiform.dat", umbtest::BuildGuiForm(form)}});
    CUIXmlManager& tables = Load();

    ASSERT_NE(tables.GetPropXML(1), nullptr);
    EXPECT_EQ(tables.GetPropXML(1)->m_strText, "first");
    EXPECT_NE(tables.GetPropXML(3), nullptr);
    EXPECT_EQ(tables.GetFrameCount(), 3);
    EXPECT_EQ(tables.GetDefaultTooltip(7), "a button");
    EXPECT_EQ(tables.GetDefaultTooltip(8), "a check box");
    EXPECT_EQ(tables.GetDefaultTooltip(14), "a combo box");
    EXPECT_EQ(tables.GetDefaultTooltip(2), "");
    EXPECT_FALSE(tables.SetDefaultTooltip(77));
}

// Windows listed out of id order, a duplicate far from its first, and a second form read into the same
// tables: every id is found with the record read first, whatever the order.
TEST_F(UiTablesTest, WindowsOutOfOrderAreFoundAndTheFirstReadOfAnIdStays) {
    const auto form = [](std::vector<std::pair<int16_t, std::string>> windows) {
        UiFormFile file;
        for (const auto& [id, text] : windows) {
            UiWindow window;
            window.id = id;
            window.text = text;
            UiControl control;
            control.id = static_cast<int16_t>(id + 1);
            control.text = text + " control";
            window.controls = {control};
            file.windows.push_back(window);
        }
        const std::string bytes = umbtest::BuildGuiForm(file);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    };
    CUIXmlManager tables;
    const auto first = form({{30, "thirty"}, {10, "ten"}, {20, "twenty"}, {10, "ten again"}, {5, "five"}});
    tables.ReadBinary(first.data(), static_cast<unsigned>(first.size()));
    const auto second = form({{40, "forty"}, {20, "twenty again"}, {35, "thirty-five"}});
    tables.ReadBinary(second.data(), static_cast<unsigned>(second.size()));

    const std::pair<unsigned, const char*> expected[] = {{5, "five"},    {10, "ten"},         {20, "twenty"},
                                                         {30, "thirty"}, {35, "thirty-five"}, {40, "forty"}};
    EXPECT_EQ(tables.GetFrameCount(), 6);
    for (const auto& [id, text] : expected) {
        SCOPED_TRACE(id);
        const CPropWndFrame* frame = tables.GetPropXML(id);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_strText, text);
        const CPropWndCtrl* control = tables.GetAtControl(id, id + 1);
        ASSERT_NE(control, nullptr) << "the controls of the record that stays";
        EXPECT_EQ(control->m_strText, std::string(text) + " control");
    }
    for (unsigned missing : {0u, 4u, 6u, 25u, 41u, 65535u}) EXPECT_EQ(tables.GetPropXML(missing), nullptr) << missing;
}

// Damaged forms: every cut of a small form, and headers and counts that point nowhere. The reader
// stays inside the bytes (the sanitizer build checks each read) and reads on past a cut as 0 and empty.
TEST_F(UiTablesTest, ADamagedFormIsReadAsFarAsItGoesAndNeverPast) {
    const std::string whole = umbtest::BuildGuiForm(FullForm());
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<unsigned char> bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
        CUIXmlManager tables;
        tables.ReadBinary(bytes.data(), static_cast<unsigned>(bytes.size()));
        ASSERT_LE(tables.GetFrameCount(), 1);
        if (const CPropWndFrame* frame = tables.GetPropXML(1404)) { ASSERT_LE(frame->m_arrCtrl.size(), 3u); }
        // A frame record only for the frame id the file holds, or for id 0 when the cut falls in the id.
        if (tables.GetFrameCount() == 1) {
            ASSERT_TRUE(tables.GetPropXML(1404) != nullptr || tables.GetPropXML(0) != nullptr);
        }
    }

    struct Case {
        const char* what;
        std::string bytes;
        int frames;
    };
    std::string pastEnd = whole;
    pastEnd[0] = static_cast<char>(0xF0), pastEnd[1] = static_cast<char>(0xFF); // list offset past the end
    std::string negative = whole;
    negative[8] = static_cast<char>(0xFF), negative[9] = static_cast<char>(0xFF); // window count -1
    UiFormFile many;                                                              // claims 3 windows, holds 1
    many.windows.resize(1);
    many.windows[0].id = 7;
    std::string claims = umbtest::BuildGuiForm(many);
    claims[4] = 3;
    const Case cases[] = {
        {"list offset past the end", pastEnd, 0},
        {"negative window count", negative, 0},
        {"more windows counted than written", claims, 2}, // the two past the end: one record of id 0
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUIXmlManager tables;
        tables.ReadBinary(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                          static_cast<unsigned>(c.bytes.size()));
        EXPECT_EQ(tables.GetFrameCount(), c.frames);
    }
}

// A form cut inside its controls: the cut control and the ones its window still counts read on as 0
// and empty (the Part's rule for every layout table), instead of the reading stopping at the cut.
TEST_F(UiTablesTest, AFormCutShortReadsItsCountedControlsOnAsZeroAndEmpty) {
    const std::string whole = umbtest::BuildGuiForm(FullForm());
    UiFormFile firstOnly = FullForm();
    firstOnly.windows[0].controls.resize(1);
    const size_t firstEnds = umbtest::BuildGuiForm(firstOnly).size();
    // The cut falls three bytes into the second control: its id is whole, nothing else of it.
    const std::string cut = whole.substr(0, firstEnds + 3);
    plat::core::Log::clear();
    CUIXmlManager tables;
    tables.ReadBinary(reinterpret_cast<const unsigned char*>(cut.data()), static_cast<unsigned>(cut.size()));
    const CPropWndFrame* frame = tables.GetPropXML(1404);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->m_arrCtrl.size(), 3u) << "every control the window counts";
    EXPECT_EQ(frame->m_arrCtrl[0]->m_strText, FullForm().windows[0].controls[0].text) << "whole, as written";
    EXPECT_EQ(frame->m_arrCtrl[1]->m_nId, 11) << "the cut control keeps what the file holds of it";
    for (size_t i : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame->m_arrCtrl[i]->m_strImage, "");
        EXPECT_EQ(frame->m_arrCtrl[i]->m_nKind, 0);
        EXPECT_EQ(frame->m_arrCtrl[i]->m_dwStyle, 0u);
    }
    EXPECT_EQ(frame->m_arrCtrl[2]->m_nId, 0);
}

// Many controls counted past the end of the data: each is the same zero record, read once and copied
// for the rest, and each copy is still one of the tables' records (read in place, never freed alone).
TEST_F(UiTablesTest, ControlsCountedPastTheEndAreAllTheZeroRecord) {
    UiFormFile form = FullForm();
    form.windows[0].controls.resize(1);
    const size_t firstEnds = umbtest::BuildGuiForm(form).size();
    form.windows[0].controls.resize(40, form.windows[0].controls[0]);
    const std::string cut = umbtest::BuildGuiForm(form).substr(0, firstEnds);
    CUIXmlManager tables;
    tables.ReadBinary(reinterpret_cast<const unsigned char*>(cut.data()), static_cast<unsigned>(cut.size()));
    const CPropWndFrame* frame = tables.GetPropXML(1404);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->m_arrCtrl.size(), 40u) << "every control the window counts";
    EXPECT_EQ(frame->m_arrCtrl[0]->m_nId, 10) << "the whole one, as written";
    const CPropWndCtrl& zero = *frame->m_arrCtrl[1];
    EXPECT_EQ(zero.m_nId, 0);
    EXPECT_EQ(zero.m_strText, "");
    EXPECT_EQ(zero.m_nKind, 0);
    for (size_t i = 1; i < frame->m_arrCtrl.size(); ++i) {
        SCOPED_TRACE(i);
        const CPropWndCtrl& control = *frame->m_arrCtrl[i];
        EXPECT_TRUE(control.IsTableRecord());
        EXPECT_EQ(control.m_nId, zero.m_nId);
        EXPECT_EQ(control.m_strText, "");
        EXPECT_EQ(control.m_strImage, "");
        EXPECT_EQ(control.m_nFont, zero.m_nFont);
        EXPECT_EQ(control.m_nFontSize, zero.m_nFontSize);
        EXPECT_EQ(control.m_nAlignH, zero.m_nAlignH);
        EXPECT_EQ(control.m_rect, zero.m_rect);
        EXPECT_EQ(control.m_fLineSpacing, zero.m_fLineSpacing);
        EXPECT_EQ(control.m_bVisible, zero.m_bVisible);
    }
}

// A record's texts: set in code they are the record's own, and a copy of the record owns copies of
// them; a text viewed from kept bytes is shared by the copy.
TEST(UiRecords, RecordTextsOwnedAndViewed) {
    CPropWndCtrl own(0, 0, 10, 10, 1, std::string("caption"), "image.png", 0);
    CPropWndCtrl copy = own;
    own.m_strText = "changed";
    EXPECT_EQ(copy.m_strText, "caption");
    EXPECT_EQ(copy.m_strImage, "image.png");
    const CPropWndCtrl& same = copy;
    copy = same; // assigned to itself, it keeps its texts
    EXPECT_EQ(copy.m_strText, "caption");

    const std::string kept = "kept bytes";
    CPropWndCtrl viewing;
    viewing.m_strToolTip = CLayoutText::Kept(kept.data(), 4);
    CPropWndCtrl shared;
    shared.Copy(&viewing);
    EXPECT_EQ(shared.m_strToolTip.data(), kept.data());
    EXPECT_EQ(shared.m_strToolTip, "kept");

    CLayoutText moved = std::move(own.m_strText);
    EXPECT_EQ(moved, "changed");
    EXPECT_TRUE(own.m_strText.empty()); // NOLINT: a moved-from text is empty
    EXPECT_EQ(std::string(moved) + "!", "changed!");
    EXPECT_EQ(CLayoutText(std::string()).size(), 0u);
}

// A text of a record in blocks that are let go unread sets its block's mark whenever it comes to own a
// copy, however the copy is written: set from a string, assigned an owned text, moved one, or with the
// whole record assigned. A view never marks, and a copy or a move of a marked text marks nothing.
TEST(UiRecords, ARecordTextMarksItsBlockWhenItOwnsACopy) {
    struct Block {
        unsigned char mark = 0;
        CPropWndCtrl record;
    };
    const std::string kept = "kept";
    const CPropWndCtrl owning(0, 0, 1, 1, 3, std::string("own"));
    const struct Case {
        const char* name;
        void (*write)(CPropWndCtrl& record, const std::string& kept, const CPropWndCtrl& owning);
        bool marks;
    } cases[] = {
        {"a view",
         [](CPropWndCtrl& r, const std::string& k, const CPropWndCtrl&) {
             r.m_strText = CLayoutText::Kept(k.data(), k.size());
             r.m_strImage.SetKept(k.data(), 2);
         },
         false},
        {"an empty text", [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl&) { r.m_strToolTip = ""; }, false},
        {"a string", [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl&) { r.m_strEffect = "fx.psb"; }, true},
        {"an owned text",
         [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl& o) { r.m_strBadgeImage = o.m_strText; }, true},
        {"a moved text",
         [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl&) {
             CLayoutText moved(std::string("moved"));
             r.m_strToolTip = std::move(moved);
         },
         true},
        {"the whole record", [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl& o) { r = o; }, true},
        {"a copied record",
         [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl& o) { r.Copy(const_cast<CPropWndCtrl*>(&o)); },
         true},
        {"into a copy",
         [](CPropWndCtrl& r, const std::string&, const CPropWndCtrl&) {
             CPropWndCtrl copy = r;
             copy.m_strText = "copy's";
             CLayoutText moved = std::move(r.m_strImage);
             moved = "moved's";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto block = std::make_unique<Block>();
        block->record.KeepBlockMark(&block->mark);
        EXPECT_EQ(block->mark, 0);
        c.write(block->record, kept, owning);
        EXPECT_EQ(block->mark != 0, c.marks);
        EXPECT_EQ(block->mark != 0, block->record.OwnsTexts()) << "the mark says what the record holds";
    }
    // A record that owns a copy when it is told its mark sets it at once.
    auto block = std::make_unique<Block>();
    block->record = owning;
    block->record.KeepBlockMark(&block->mark);
    EXPECT_NE(block->mark, 0);
}

// Texts set in code on the tables' records in every block of them (a few hundred controls fill
// several) are freed with the tables: the sanitizer build's leak checker sees any left.
TEST_F(UiTablesTest, TextsSetOnTheTablesRecordsOfEveryBlockAreFreedWithThem) {
    UiFormFile form = FullForm();
    form.windows.resize(1);
    form.windows[0].controls.resize(300, form.windows[0].controls[0]);
    for (size_t i = 0; i < form.windows[0].controls.size(); ++i)
        form.windows[0].controls[i].id = static_cast<int16_t>(100 + i);
    const std::string bytes = umbtest::BuildGuiForm(form);
    const CPropWndCtrl codeBuilt(1, 2, 3, 4, 5, std::string("built in code"));
    for (const size_t at : {size_t{0}, size_t{255}, size_t{256}, size_t{299}}) {
        SCOPED_TRACE(at);
        auto tables = std::make_unique<CUIXmlManager>();
        tables->ReadBinary(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        const CPropWndFrame* frame = tables->GetPropXML(form.windows[0].id);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->m_arrCtrl.size(), 300u);
        CPropWndCtrl& record = *frame->m_arrCtrl[at];
        if (at % 2 == 0)
            record.m_strText = std::string(40, 't');
        else
            record = codeBuilt;
        EXPECT_TRUE(record.IsTableRecord()) << "written over, it stays the tables'";
        EXPECT_TRUE(record.OwnsTexts());
        tables.reset();
    }
}

TEST(UiRecords, CodeBuiltRecordsAndTheirCopies) {
    const CPropWndCtrl close(4, 5, 30, 20, 1, "", "butt_close.png", 0);
    EXPECT_EQ(close.m_rect, (CTRect<tagRECTI, int>(4, 5, 34, 25)));
    EXPECT_EQ(close.m_nAlignH, 1);
    EXPECT_EQ(close.m_nAlignV, 1);
    EXPECT_EQ(close.m_nImageCount, 3);
    EXPECT_TRUE(close.m_bVisible);

    CPropWndCtrl squeezed(0, 0, 10, 10, 2, "", "", 0);
    squeezed.m_rcMargin.SetRect(6, 7, 8, 9);
    EXPECT_EQ(squeezed.GetContentRect(), (CTRect<tagRECTI, int>(6, 7, 6, 7))) << "edges raised, not crossed";

    CPropWndFrame frame(7, 300, 200, "caption", "frame.png", 2);
    CPropWndCtrl control(1, 2, 3, 4, 9, "ok", "b.png", 5);
    frame.m_arrCtrl.push_back(&control);
    CPropWndFrame copy;
    copy.Copy(&frame);
    EXPECT_EQ(copy.m_nId, 7);
    EXPECT_EQ(copy.m_size, (CTSize<tagSIZEI, int>(300, 200)));
    EXPECT_EQ(copy.GetAt(9), &control) << "the copy shares the control records";
    CPropWndCtrl other;
    other.Copy(&frame); // a window record is not copied into a control record
    EXPECT_EQ(other.m_nId, 0);
}

namespace {

// Every field of a control record, as text, for comparing records read apart.
std::string ControlFields(const CPropWndCtrl& c) {
    std::ostringstream out;
    out << c.m_nId << '|' << c.m_strText << '|' << c.m_strToolTip << '|' << c.m_bDefaultToolTip << '|' << c.m_nFont
        << '|' << int{c.m_clrText.r} << ',' << int{c.m_clrText.g} << ',' << int{c.m_clrText.b} << '|'
        << int{c.m_clrOutline.r} << ',' << int{c.m_clrOutline.g} << ',' << int{c.m_clrOutline.b} << ','
        << int{c.m_clrOutline.a} << '|' << c.m_nFontSize << '|' << c.m_bBold << c.m_bOutline << c.m_bItalic
        << c.m_bUnderline << c.m_bStrike << '|' << c.m_nKind << '|' << c.m_strImage << '|' << int{c.m_nImageStyle}
        << ',' << int{c.m_nImageIndex} << ',' << c.m_nImageCount << '|' << c.m_rect.left << ',' << c.m_rect.top << ','
        << c.m_rect.right << ',' << c.m_rect.bottom << '|' << c.m_dwStyle << '|' << c.m_bVisible << c.m_bGroup
        << c.m_bDisabled << c.m_bFlag3 << '|' << int{c.m_nAlignH} << int{c.m_nAlignV} << '|' << int{c.m_nExtra} << '|'
        << c.m_rcMargin.left << ',' << c.m_rcMargin.top << ',' << c.m_rcMargin.right << ',' << c.m_rcMargin.bottom
        << '|' << c.m_rcTouchGrow.left << ',' << c.m_rcTouchGrow.top << ',' << c.m_rcTouchGrow.right << ','
        << c.m_rcTouchGrow.bottom << '|' << c.m_fLineSpacing << '|' << c.m_strBadgeImage << '|' << int{c.m_nBadgeMax}
        << ',' << c.m_nBadgeType << ',' << c.m_vBadgeRatio.x << ',' << c.m_vBadgeRatio.y << '|' << c.m_strEffect << '|'
        << int{c.m_nEffectType} << ',' << c.m_nEffectParam << ',' << c.m_nEffectParam2 << ',' << int{c.m_nEffectOpacity}
        << ',' << c.m_vEffectAnchor.x << ',' << c.m_vEffectAnchor.y << ',' << c.m_vEffectScale.x << ','
        << c.m_vEffectScale.y << ',' << c.m_bEffectFlag << c.m_bEffectPlay << c.m_bEffectLoop << '|' << c.m_sizeBase.cx
        << ',' << c.m_sizeBase.cy;
    return out.str();
}

} // namespace

// A control entry reads the same wherever it lies: alone in a small form (read with a check of every
// field) and well inside a large one (read without them, falling back to the checks for a text the
// archive must decode), with every text in turn long, holding a dropped character, or empty; the
// windows after it are found where the file has them.
TEST_F(UiTablesTest, AControlEntryReadsTheSameInsideALargeFormAndAtItsEnd) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            std::string(254, 'm'),
                                            std::string(255, 'l'),
                                            std::string(700, 'w'),
                                            "ok" + emoji + "!",
                                            std::string(31, 'k') + emoji};
    const UiControl full = FullForm().windows[0].controls[1]; // every optional block
    const UiControl plain = FullForm().windows[0].controls[0];
    std::vector<UiControl> entries;
    for (const UiControl& base : {plain, full}) {
        for (const std::string& text : texts) {
            for (int slot = 0; slot < 5; ++slot) {
                UiControl control = base;
                std::string* field[] = {&control.text, &control.toolTip, &control.image, &control.badgeImage,
                                        &control.effect};
                *field[slot] = text;
                entries.push_back(control);
            }
        }
    }
    // A window of filler controls puts every entry before it far from the end of the data.
    UiWindow filler;
    filler.id = 2000;
    for (int i = 0; i < 40; ++i) {
        UiControl control;
        control.id = static_cast<int16_t>(i);
        control.text = std::string(60, 'f');
        filler.controls.push_back(control);
    }
    for (size_t e = 0; e < entries.size(); ++e) {
        SCOPED_TRACE(e);
        UiWindow window;
        window.id = 7;
        window.controls = {entries[e], entries[e]};
        window.controls[1].id = 12;
        UiFormFile alone;
        alone.windows = {window};
        UiFormFile inside;
        inside.windows = {window, filler};
        CUIXmlManager small;
        const std::string smallBytes = umbtest::BuildGuiForm(alone);
        small.ReadBinary(reinterpret_cast<const unsigned char*>(smallBytes.data()),
                         static_cast<unsigned>(smallBytes.size()));
        CUIXmlManager large;
        const std::string largeBytes = umbtest::BuildGuiForm(inside);
        large.ReadBinary(reinterpret_cast<const unsigned char*>(largeBytes.data()),
                         static_cast<unsigned>(largeBytes.size()));
        const CPropWndFrame* one = small.GetPropXML(7);
        const CPropWndFrame* two = large.GetPropXML(7);
        ASSERT_TRUE(one && two);
        ASSERT_EQ(one->m_arrCtrl.size(), 2u);
        ASSERT_EQ(two->m_arrCtrl.size(), 2u);
        for (size_t c = 0; c < 2; ++c)
            EXPECT_EQ(ControlFields(*two->m_arrCtrl[c]), ControlFields(*one->m_arrCtrl[c])) << "control " << c;
        const CPropWndFrame* after = large.GetPropXML(2000);
        ASSERT_NE(after, nullptr) << "the window after the entries";
        ASSERT_EQ(after->m_arrCtrl.size(), 40u);
        EXPECT_EQ(after->m_arrCtrl[39]->m_nId, 39);
        EXPECT_EQ(after->m_arrCtrl[39]->m_strText, std::string(60, 'f'));
    }
}

// A window's controls are read at its first lookup, from the bytes the tables keep: a caller's bytes
// may be gone by then, and a window looked up again gives the same records.
TEST_F(UiTablesTest, ControlsReadAtTheFirstLookupFromTheKeptBytes) {
    CUIXmlManager tables;
    {
        UiFormFile form = FullForm();
        form.windows.push_back(form.windows[0]);
        form.windows[1].id = 1405;
        std::string bytes = umbtest::BuildGuiForm(form);
        tables.ReadBinary(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        bytes.assign(bytes.size(), '\0');
    }
    const CPropWndFrame* first = tables.GetPropXML(1405);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->m_arrCtrl.size(), 3u);
    EXPECT_EQ(first->m_arrCtrl[0]->m_strToolTip, "눌러서 확인");
    EXPECT_EQ(first->m_arrCtrl[1]->m_strEffect, "fx_glow.psb");
    EXPECT_EQ(first->m_arrCtrl[2]->m_strText, "second");
    const CPropWndCtrl* found = tables.GetAtControl(1405, 11);
    EXPECT_EQ(found, first->m_arrCtrl[1]) << "the same record on every lookup";
    EXPECT_EQ(tables.GetPropXML(1405)->m_arrCtrl.size(), 3u);
    EXPECT_EQ(ControlFields(*tables.GetAtControl(1404, 11)), ControlFields(*found));
}
