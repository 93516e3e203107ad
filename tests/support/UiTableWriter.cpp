/*
 * Turns plain structs into the bytes of the UI tables. Each Build function writes its records
 * field by field in the order a reader takes them, with list counts ahead of the lists, and
 * returns the result as a string that can hold zero bytes. BuildUiTables sits on top: it generates
 * structs from a few counts and passes them to the other builders, giving a map from file name to
 * contents. Nothing here touches the disk or keeps state between calls. The order of the Put calls
 * is the file format, so a field that is moved, added or resized shifts all that follows it.
 */
#include "support/UiTableWriter.h"

#include <algorithm>
#include <cstdio>

#include "core/Ar.h"

namespace umbtest {

namespace {

std::string Bytes(CAr& ar) {
    int length = 0;
    unsigned char* buffer = ar.GetBuffer(&length);
    // The length is passed along because the bytes are binary: building the string from the
    // pointer alone would stop at the first zero byte.
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

// Windows and controls share this run of five flags; outline stands second, between bold and
// italic.
void PutFontStyle(CAr& ar, bool bold, bool outline, bool italic, bool underline, bool strike) {
    ar.PutBool(bold);
    ar.PutBool(outline);
    ar.PutBool(italic);
    ar.PutBool(underline);
    ar.PutBool(strike);
}

// Writes one control record. Its length varies with the strings and with three optional blocks, so
// a reader can reach the next control only by reading this one through.
void PutControl(CAr& ar, const UiControl& c) {
    ar.PutShort(c.id);
    ar.PutString(c.text.c_str());
    ar.PutString(c.toolTip.c_str());
    ar.PutBool(c.defaultToolTip);
    ar.PutShort(c.font);
    ar.PutUnsigned(c.textColour);
    ar.PutUnsigned(c.outlineColour);
    ar.PutShort(c.fontSize);
    PutFontStyle(ar, c.bold, c.outline, c.italic, c.underline, c.strike);
    ar.PutShort(c.kind);
    ar.PutString(c.image.c_str());
    ar.PutByte(c.imageStyle);
    ar.PutByte(c.imageIndex);
    for (int16_t v : {c.left, c.top, c.right, c.bottom}) ar.PutShort(v);
    ar.PutUnsigned(c.style);
    for (bool v : {c.visible, c.group, c.disabled, c.flag3}) ar.PutBool(v);
    for (uint8_t v : {c.alignH, c.alignV, c.extra}) ar.PutByte(v);
    for (int16_t v : c.margin) ar.PutShort(v);
    ar.PutBool(c.touchGrowBlock);
    // An optional block is a flag followed by its fields only when the flag is set. Values filled
    // in while the flag is false never reach the file.
    if (c.touchGrowBlock)
        for (float v : c.touchGrow) ar.PutFloat(v);
    ar.PutWord(c.lineSpacing);
    ar.PutBool(c.badgeBlock);
    if (c.badgeBlock) {
        ar.PutString(c.badgeImage.c_str());
        ar.PutShort(c.badgeMax);
        ar.PutShort(c.badgeType);
        for (float v : c.badgeRatio) ar.PutFloat(v);
    }
    ar.PutBool(c.effectBlock);
    if (c.effectBlock) {
        ar.PutString(c.effect.c_str());
        ar.PutByte(c.effectType);
        ar.PutInt(c.effectParam);
        ar.PutShort(c.effectParam2);
        ar.PutByte(c.effectOpacity);
        for (float v : c.effectAnchor) ar.PutFloat(v);
        for (float v : c.effectScale) ar.PutFloat(v);
        for (bool v : {c.effectFlag, c.effectPlay, c.effectLoop}) ar.PutBool(v);
    }
}

} // namespace

std::string BuildGuiForm(const UiFormFile& file) {
    CAr head;
    // The first word is the offset of the window count from the start of the file: 4 bytes for the
    // two header words plus the gap. A gap of 6 bytes gives 10. The sum must fit 16 bits, so a gap
    // can be at most 65531 bytes.
    head.PutWord(static_cast<uint16_t>(4 + file.gap.size()));
    head.PutWord(file.toolTipFrame);
    if (!file.gap.empty()) head.Write(file.gap.data(), static_cast<unsigned>(file.gap.size()));
    head.PutShort(static_cast<int16_t>(file.windows.size()));
    std::string bytes = Bytes(head);
    // One archive per window: an archive grows a kilobyte at a time.
    for (const UiWindow& w : file.windows) {
        CAr ar;
        ar.PutShort(w.id);
        ar.PutString(w.text.c_str());
        ar.PutShort(w.font);
        ar.PutUnsigned(w.textColour);
        ar.PutString(w.image.c_str());
        ar.PutByte(w.imageStyle);
        ar.PutByte(w.imageIndex);
        ar.PutShort(w.width);
        ar.PutShort(w.height);
        ar.PutUnsigned(w.style);
        ar.PutByte(w.alignH);
        ar.PutByte(w.alignV);
        ar.PutShort(w.fontSize);
        PutFontStyle(ar, w.bold, w.outline, w.italic, w.underline, w.strike);
        for (int16_t v : w.margin) ar.PutShort(v);
        ar.PutShort(static_cast<int16_t>(w.controls.size()));
        for (const UiControl& c : w.controls) PutControl(ar, c);
        bytes += Bytes(ar);
    }
    return bytes;
}

std::string BuildGuiInit(const UiInitFile& file) {
    CAr ar;
    for (int i = 0; i < 3; ++i) ar.PutShort(0);
    // The file has exactly 18 texture names and no count for them, so a short list is padded with
    // empty strings and names past the eighteenth are dropped.
    for (size_t i = 0; i < 18; ++i) ar.PutString(i < file.textures.size() ? file.textures[i].c_str() : "");
    // The table size is written as given and is not derived from the entries; the caller keeps it
    // above the highest entry index.
    ar.PutShort(file.tableSize);
    ar.PutShort(static_cast<int16_t>(file.entries.size()));
    for (const UiInitEntry& e : file.entries) {
        ar.PutShort(e.index);
        ar.PutShort(e.paramA);
        ar.PutString(e.name.c_str());
        ar.PutUnsigned(e.paramC);
        ar.PutShort(0);
        ar.PutShort(e.paramD);
        ar.PutShort(e.paramE);
        // The file order differs from the struct's: paramB comes after paramE, and paramF after
        // the position.
        ar.PutShort(e.paramB);
        for (uint32_t colour : e.colours) ar.PutUnsigned(colour);
        ar.PutShort(e.x);
        ar.PutShort(e.y);
        ar.PutShort(e.paramF);
        for (int16_t v : e.rect) ar.PutShort(v);
        for (int i = 0; i < 4; ++i) ar.PutFloat(0);
    }
    return Bytes(ar);
}

std::string BuildGuiText(uint8_t columns, const std::vector<std::vector<std::string>>& rows) {
    CAr head;
    head.PutByte(columns);
    head.PutWord(static_cast<uint16_t>(rows.size()));
    std::string bytes = Bytes(head);
    for (const auto& row : rows) {
        CAr ar;
        // Rows carry no length of their own, so each must have exactly the header's number of
        // strings: a short row is padded with empty ones, a long one is cut.
        for (size_t column = 0; column < columns; ++column)
            ar.PutString(column < row.size() ? row[column].c_str() : "");
        bytes += Bytes(ar);
    }
    return bytes;
}

std::string BuildTextureInfoCsv(const std::vector<UiInset>& rows) {
    std::string text = "// image, cap width, cap height, centre width, centre height\r\n";
    char line[64];
    for (const UiInset& r : rows) {
        // Only the numbers go through the buffer: four ints of up to 11 characters with commas,
        // line end and terminator take 51 bytes. The name is joined outside it and may have any
        // length. The four fields fill the heading's columns in turn, so right and bottom carry
        // the centre's width and height.
        std::snprintf(line, sizeof line, ",%d,%d,%d,%d\r\n", r.left, r.top, r.right, r.bottom);
        text += r.name + line;
    }
    return text;
}

std::string BuildLangDat(const std::vector<LangEntry>& languages) {
    CAr ar;
    ar.PutWord(1);
    ar.PutShort(static_cast<int16_t>(languages.size()));
    for (const LangEntry& l : languages) {
        ar.PutShort(l.code);
        ar.PutString(l.name.c_str());
        ar.PutUnsigned(l.value1);
        ar.PutUnsigned(l.value2);
        // Slots and the number of font records are separate values: font numbers may have holes,
        // so there can be more slots than fonts.
        ar.PutShort(l.slots);
        ar.PutShort(static_cast<int16_t>(l.fonts.size()));
        for (const LangFont& f : l.fonts) {
            ar.PutShort(f.number);
            ar.PutString(f.file.c_str());
            ar.PutShort(f.size);
            ar.PutUnsigned(f.value);
            ar.PutUnsigned(f.colour);
            ar.PutUnsigned(f.colour2);
            ar.PutShort(f.param);
        }
    }
    return Bytes(ar);
}

// Generates all the tables from counts alone, so equal sizes give equal bytes and benchmark runs
// can be compared. A count of zero leaves its list empty.
std::map<std::string, std::string> BuildUiTables(const UiTableSize& size) {
    char name[96];
    UiFormFile form;
    form.toolTipFrame = 1000;
    for (int w = 0; w < size.windows; ++w) {
        UiWindow window;
        // The ids run 37, 53, 1000, 1001 and so on: the third window (w = 2) gets 998 + 2 = 1000,
        // the tool-tip frame named in the header. With fewer than three windows that frame exists
        // only if one is passed in `more`.
        window.id = static_cast<int16_t>(w == 0 ? 37 : w == 1 ? 53 : 998 + w);
        // A laid-out window of the same id takes the generated one's place.
        if (std::any_of(size.more.begin(), size.more.end(), [&](const UiWindow& more) { return more.id == window.id; }))
            continue;
        std::snprintf(name, sizeof name, "창 %d", window.id);
        window.text = name;
        window.width = 640;
        window.height = 480;
        window.style = 0x2000000;
        window.margin[1] = 20;
        for (int c = 0; c < size.controls; ++c) {
            UiControl control;
            control.id = static_cast<int16_t>(1000 + c);
            // Kinds cycle through 7, 4 and 2, so a window with three or more controls has all of
            // them.
            control.kind = static_cast<int16_t>(c % 3 == 0 ? 7 : c % 3 == 1 ? 4 : 2);
            std::snprintf(name, sizeof name, "버튼 %d", c);
            control.text = name;
            if (window.id == form.toolTipFrame && c < 3) control.toolTip = "도움말 " + std::to_string(c);
            // Ten controls to a row, 20 apart, rows 30 apart. Control 13 gets left 10 + 20 * 3 =
            // 70 and top 40 + 30 * 1 = 70, hence right 190 and bottom 98. Neighbours overlap,
            // being 120 wide.
            control.left = static_cast<int16_t>(10 + 20 * (c % 10));
            control.top = static_cast<int16_t>(40 + 30 * (c / 10));
            control.right = static_cast<int16_t>(control.left + 120);
            control.bottom = static_cast<int16_t>(control.top + 28);
            control.image = c % 2 ? "butt_default1_00.png" : "frame_list_bg_01.png";
            // Controls 0, 7, 14 and so on write a badge block, and 0, 11, 22 and so on an effect
            // block; control 0 has both. The names below are set on the others too but are not
            // written.
            control.badgeBlock = c % 7 == 0;
            control.badgeImage = "icon_badge.png";
            control.badgeMax = 99;
            control.effectBlock = c % 11 == 0;
            control.effect = "effect_button.bin";
            window.controls.push_back(control);
        }
        form.windows.push_back(window);
    }
    form.windows.insert(form.windows.end(), size.more.begin(), size.more.end());
    UiInitFile init;
    for (int i = 0; i < 18; ++i) {
        std::snprintf(name, sizeof name, "init_texture_%02d.png", i);
        init.textures.push_back(name);
    }
    init.textures[3] = "butt_close_00.png";
    init.textures[7] = "combo_arrow_00.png";
    init.tableSize = 4;
    for (int16_t i = 0; i < 4; ++i) {
        UiInitEntry entry;
        entry.index = i;
        entry.name = "init_" + std::to_string(i);
        entry.paramC = 0x100u + static_cast<uint32_t>(i);
        init.entries.push_back(entry);
    }
    std::vector<std::vector<std::string>> texts;
    for (int t = 0; t < size.texts; ++t) {
        std::vector<std::string> row;
        std::snprintf(name, sizeof name, "문구 %d", t);
        row.push_back(name);
        // The key and languages 1 to 11 make 12 strings, the column count given to BuildGuiText
        // below.
        for (int language = 1; language < 12; ++language) {
            std::snprintf(name, sizeof name, "text %d in language %d", t, language);
            row.push_back(name);
        }
        texts.push_back(row);
    }
    std::vector<UiInset> insets;
    for (int i = 0; i < size.insets; ++i) {
        std::snprintf(name, sizeof name, "frame\\inset_%04d.png", i);
        // The first inset cycles through 8, 9, 10 and 11, so row 5 gets 9.
        insets.push_back({name, 8 + i % 4, 8, 16, 16});
    }
    std::vector<LangEntry> languages;
    for (int16_t code = 0; code < 2; ++code) {
        LangEntry language;
        language.code = code;
        language.name = code == 0 ? "kor" : "eng";
        language.slots = static_cast<int16_t>(size.fonts);
        for (int16_t f = 0; f < size.fonts; ++f)
            language.fonts.push_back({f, f == 4 ? "Number.FNT" : "NanumGothic.ttf",
                                      static_cast<int16_t>(f < 5 ? 18 + f : 16), 0, 0xFFFFFF, 0x000000, 0});
        for (int16_t f : size.moreFonts) {
            language.fonts.push_back({f, "NanumGothic.ttf", 16, 0, 0xFFFFFF, 0x000000, 0});
            // Slots must reach past the highest number: with 5 fonts and an extra font 9 they grow
            // from 5 to 10. An extra number below the current slots leaves them as they are.
            language.slots = std::max<int16_t>(language.slots, static_cast<int16_t>(f + 1));
        }
        languages.push_back(language);
    }
    return {
        {"config_ui/guiform.dat", BuildGuiForm(form)},
        {"config_ui/guiinit.dat", BuildGuiInit(init)},
        {"config_ui/guitext.dat", BuildGuiText(12, texts)},
        {"config_ui/guitextureinfo.csv", BuildTextureInfoCsv(insets)},
        {"config_ui/lang.dat", BuildLangDat(languages)},
    };
}

UiWindow Window(int16_t id, int16_t width, int16_t height, std::vector<UiControl> controls, std::string image) {
    UiWindow window;
    window.id = id;
    window.width = width;
    window.height = height;
    // The image is set even when empty, which replaces the struct's default frame picture; fields
    // not named here keep their defaults.
    window.image = std::move(image);
    window.controls = std::move(controls);
    return window;
}

} // namespace umbtest
