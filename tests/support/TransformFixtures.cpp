/*
 * Builds the transform screens' sample data as in-memory files and window layouts, and offers one
 * check on a running page. The card table, the price table and the figure files are separate
 * results tied together by numbers: price list ids, model and skin numbers and card ids must agree
 * among them. The layouts are tied by size in the same way, since many places measure exactly what
 * another window here measures. Grade effect ids and the particle path appear in more than one
 * function and have to change together.
 */
#include "support/TransformFixtures.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "shell/FRKParticleNode3D.h"
#include "ui/FrameLayer.h"

#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/PetLayouts.h"
#include "support/SkeletonFixtures.h"
#include "support/WindowStage.h"

namespace umbtest {

namespace {

// Written without the "interface/" folder, as the info page's effect controls name it;
// TransformFigureFiles puts the folder in front when it stores the file.
constexpr const char* kGradeParticle = "_particle/transform_grade.psb";

// Fills classes from the front and leaves the remaining entries at their defaults, so the list
// must not be longer than card.classes. A 0 inside the list keeps its position: {3, 0, 7} leaves a
// gap at index 1. The item id follows from the card id (card 12 is item 51012), and the sort order
// starts out as the id.
PropTransform Card(int id, const char* name, int grade, int race, std::initializer_list<int> classes) {
    PropTransform card;
    card.transformId = id;
    card.itemId = static_cast<unsigned>(51000 + id);
    card.race = race;
    int c = 0;
    for (int value : classes) card.classes[c++] = value;
    card.modelIndex = 1;
    card.grade = grade;
    card.sortOrder = static_cast<unsigned>(id);
    card.name = name;
    return card;
}

// The steps keep the order of the list, and only their base cost is set.
CashItemFile::Price Prices(int id, std::initializer_list<int> steps) {
    CashItemFile::Price price;
    price.record.id = id;
    for (int cost : steps) {
        CashItemFile::Step step;
        step.base = cost;
        price.steps.push_back(step);
    }
    return price;
}

// Goes on searching behind the text it has just put in, so a replacement that contains the
// searched text is not replaced again. The searched text must not be empty: it would match at
// every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string TransformTableFile(int moreCollections) {
    TransformFile file;
    file.redraw = 3;
    // The two coin numbers are the ids of the price lists that TransformPriceFile builds; change
    // them in both places.
    file.grade5Coin = 1301;
    file.grade6Coin = 1302;
    file.cards = {Card(1, "Wolf", 5, 1, {3, 0, 7}), Card(2, "Drake", 6, 1, {1}), Card(3, "Imp", 2, 1, {1, 2, 0}),
                  Card(4, "Bat", 7, 2, {6})};
    // Cards of class 3 for the lists' pages: grades 7, 6, 5, 4, 3, 2, 7; card 12 of grade 3 is of race 2.
    const int grades[] = {7, 6, 5, 4, 3, 2, 7};
    // Adds ids 5 to 11 at indexes 4 to 10, so a card's index is its id less one. The lines below
    // pick cards by index, so a card inserted before these would shift what they change.
    for (int i = 0; i < 7; ++i) file.cards.push_back(Card(5 + i, "Tiger", grades[i], 1, {3}));
    file.cards.push_back(Card(12, "Gull", 3, 2, {3}));
    // Sort orders that differ from the ids: card 11 lists before card 5; cards 1 and 7 tie.
    file.cards[10].sortOrder = 1;
    file.cards[0].sortOrder = 1;
    // Sort order 1 now belongs to cards 1, 7 and 11 and to no other, as the rest keep their own
    // ids.
    file.cards[6].sortOrder = 1;
    // The values are attribute, value type and value. Index 1 is left untouched, so this card has
    // an empty option between two filled ones.
    file.cards[0].bonuses[0] = {10, 0, 5};
    file.cards[0].bonuses[2] = {12, 1, 2.5};
    // Skeleton 12 and skin 3 match the "12_tran" files and the skin name "03" in
    // TransformFigureFiles. The card still has model 1 from Card, but TransformSkeletonFiles
    // prefers the skeleton.
    file.cards[1].skeletonId = 12;
    file.cards[1].skinNumber = 3;
    // Members are card ids, filled from the front like a card's classes; the list must fit
    // c.members. Both options are always assigned, and {} gives an empty one.
    auto collection = [](int id, const char* name, std::initializer_list<int> members, ItemAttrModif first,
                         ItemAttrModif second) {
        PropTransformCollection c;
        c.collectionId = id;
        c.race = 1;
        int m = 0;
        for (int member : members) c.members[m++] = member;
        c.bonuses[0] = first;
        c.bonuses[1] = second;
        c.name = name;
        return c;
    };
    // The three cover different option patterns: both set, the first alone and the second alone.
    file.collections = {collection(1, "Pack", {1, 3}, {10, 0, 2}, {12, 1, 1.5}),
                        collection(2, "Trio", {1, 2, 5}, {10, 0, 3}, {}), collection(3, "Solo", {9}, {}, {11, 0, 4})};
    // Ids go on from 4, so a count of 3 adds 4, 5 and 6. Zero or a negative count adds none.
    for (int i = 0; i < moreCollections; ++i) file.collections.push_back(collection(4 + i, "More", {1}, {}, {}));
    return BuildTransformFile(file);
}

// List 1302 has two steps although the table allows three redraws, so the third redraw of a grade
// 6 card finds no price step.
std::string TransformPriceFile() {
    CashItemFile file;
    file.prices = {Prices(1301, {100, 200, 300}), Prices(1302, {600, 700})};
    return BuildCashItemFile(file);
}

std::map<std::string, std::string> TransformFigureFiles() {
    std::map<std::string, std::string> files;
    // Card gives each card model 1, which is the number in this file name.
    const std::string plain = "interface/spine/tran/1_tran";
    files[plain + ".json"] = skeletonJson({{"idle", 1.0f}});
    // The atlas names its page by the bare file name, while the map key needs the whole path.
    files[plain + ".atlas"] = skeletonAtlas("1_tran.png");
    files[plain + ".png"] = skeletonPagePng();
    // A skeleton with skins; the first of them under the card's skin name.
    for (const auto& [name, bytes] : enhanceSkinnedSkeletonFiles("interface/spine/tran/12_tran"))
        files[name] = ReplaceAll(bytes, "\"enhance_fx_none\"", "\"03\"");
    // The icons share one plain grey picture, so a test can see that an icon is there but not
    // which one it is.
    for (const char* icon : {"slayer_assault_image.png", "slayer_chaser_image.png", "slayer_titan_image.png",
                             "vampire_bloodwalker_image.png", "vampire_darkeye_image.png"})
        files[std::string("interface/buddy/") + icon] = encodePng(std::vector<uint8_t>(40 * 30 * 4, 200), 40, 30, true);
    // The info page's grade effects glow for as long as the card shows.
    files[std::string("interface/") + kGradeParticle] =
        "duration 0\n\nemitter glow\nrate 40\nlife 1\nsize 14 4\n"
        "velocity 0 40 0 60 20 0\ncolour 255 220 120 255 255 120 40 0\n";
    return files;
}

// Files are keyed by path, so cards with the same model write the same entries again with equal
// bytes. Where cards share a skeleton but differ in skin number, the last one in the list decides
// the skin name.
std::map<std::string, std::string> TransformSkeletonFiles(const std::vector<PropTransform>& cards) {
    std::map<std::string, std::string> files;
    for (const PropTransform& card : cards) {
        // The skeleton number wins over the model when it is set: card 2 gives "12_tran", card 1
        // gives "1_tran".
        const std::string name = std::to_string(card.skeletonId > 0 ? card.skeletonId : card.modelIndex) + "_tran";
        const std::string stem = "interface/spine/tran/" + name;
        // Without a skeleton number the plain figure is enough, and no skin has to be renamed.
        if (card.skeletonId == 0) {
            files[stem + ".json"] = skeletonJson({{"idle", 1.0f}});
            files[stem + ".atlas"] = skeletonAtlas(name + ".png");
            files[stem + ".png"] = skeletonPagePng();
            continue;
        }
        char skin[16];
        // The quotes are part of the text, so skin 3 becomes "03" with its quotes, ready to take
        // the place of a quoted name. 16 characters hold the quotes, ten digits and the end mark.
        std::snprintf(skin, sizeof skin, "\"%02u\"", card.skinNumber);
        // The searched name carries its quotes too, so a longer name that merely contains it stays
        // as it is.
        for (const auto& [file, bytes] : enhanceSkinnedSkeletonFiles(stem))
            files[file] = ReplaceAll(bytes, "\"enhance_fx_none\"", skin);
    }
    return files;
}

// Windows are copied into the result, so each must be finished before its push_back. The variables
// left, y, places and grades are shared by several windows further down.
std::vector<UiWindow> TransformLayouts() {
    std::vector<UiWindow> all;
    // Appends the five controls that windows 1479, 1484 and 1491 have in common. Their right edge
    // is 470, which fits the narrowest of these windows at 500. A caller must add its own controls
    // by push_back, since assigning the list afterwards would drop these.
    auto cardView = [](std::vector<UiControl>& c) {
        c.push_back(CardPlace(1087, 10, 10, 140, 140));
        c.push_back(LeftLabel(1371, 170, 10, 300));
        c.push_back(CardMark(1529, 170, 50, 40, 30));
        c.push_back(CardMark(1518, 400, 50, 30, 30));
        c.push_back(CardMark(1540, 440, 50, 30, 30));
    };

    // The list is 880 wide for rows of 860 (window 1479), and its height of 530 has room for three
    // whole rows of 160 and part of a fourth.
    UiWindow window = CardFrame(1481, 900, 600);
    UiControl rows = Control(1423, 12, 10, 60, 880, 530, "", "");
    rows.image = "";
    window.controls = {CardButton(1043, 10, 10, "상점"),
                       CardButton(1054, 130, 10, "루비"),
                       CardButton(1055, 250, 10, "골드"),
                       Control(1080, 21, 400, 14, 160, 24, "", ""),
                       Control(1278, 22, 580, 14, 160, 24, "", ""),
                       rows};
    all.push_back(window);

    UiWindow row = CardFrame(1479, 860, 160);
    row.image = "";
    cardView(row.controls);
    row.controls.push_back(LeftLabel(1382, 170, 100, 100));
    row.controls.push_back(LeftLabel(1393, 300, 100, 160));
    row.controls.push_back(CardButton(1043, 600, 20, "교체"));
    row.controls.push_back(CardButton(1054, 600, 90, "선택"));
    all.push_back(row);

    UiWindow change = CardFrame(1484, 500, 360);
    // The same bit as kDimBackdrop in the tier layouts, but assigned here, so it replaces the
    // style that CardFrame set.
    change.style = 0x4000;
    cardView(change.controls);
    change.controls.push_back(LeftLabel(1407, 170, 100, 100));
    change.controls.push_back(Control(1080, 21, 170, 140, 160, 24, "", ""));
    change.controls.push_back(CardButton(1043, 60, 300, "교체"));
    change.controls.push_back(CardButton(1054, 330, 300, "취소"));
    all.push_back(change);

    // Its 120 x 140 is the size of the card places in windows 1405, 1414, 1416 and 1396, so
    // resizing a card means resizing those places too.
    UiWindow card = CardFrame(1390, 120, 140);
    card.image = "";
    card.controls = {CardMark(1518, 0, 0, 120, 140), CardMark(1529, 4, 40, 40, 30), LeftLabel(1371, 80, 110, 40),
                     Control(1144, 8, 0, 0, 30, 30, "check_alert.png", "")};
    all.push_back(card);

    // Place 1035 is 800 x 160, the size of pages 1424 and 1427 below, with a margin of 10 at the
    // left, right and bottom.
    UiWindow popup = CardFrame(1421, 820, 220);
    popup.style = 0x4000;
    popup.controls = {CardTab(1686, 10, 5, "퀵", true),    CardTab(1690, 120, 5, "등급", false),
                      CardButton(1043, 460, 5, "변신 창"), CardButton(1054, 580, 5, "뒤로"),
                      CardButton(1055, 700, 5, "닫기"),    CardPlace(1035, 10, 50, 800, 160)};
    all.push_back(popup);

    UiWindow gradePage = CardFrame(1424, 800, 160);
    gradePage.image = "";
    // Also used for the tabs of list page 1405, so both screens give a grade the same id. After
    // the first entry the captions run from 7 down to 2.
    const std::pair<int16_t, const char*> grades[] = {{1686, "전체"}, {1690, "7"}, {1691, "6"}, {1692, "5"},
                                                      {1693, "4"},    {1694, "3"}, {1695, "2"}};
    int16_t left = 10;
    for (const auto& [id, caption] : grades) {
        gradePage.controls.push_back(CardButton(id, left, 40, caption));
        // The addition yields an int, hence the cast. Seven buttons start at 10, 122 and so on up
        // to 682.
        left = static_cast<int16_t>(left + 112);
    }
    all.push_back(gradePage);

    UiWindow listPage = CardFrame(1427, 800, 160);
    listPage.image = "";
    // The paging controls start at 120 or lower, just under the six select buttons, which are 120
    // high.
    listPage.controls = {CardButton(1043, 0, 120, "<"), CardButton(1054, 680, 120, ">"), LeftLabel(1371, 360, 125, 80)};
    for (int i = 0; i < 6; ++i)
        listPage.controls.push_back(Control(static_cast<int16_t>(1055 + i), 7, static_cast<int16_t>(10 + 130 * i), 0,
                                            120, 120, "butt_pet_select.png", ""));
    all.push_back(listPage);

    // Place 1087 is 1220 x 630, the size of both pages 1405 and 1393, and leaves 10 free at the
    // left, right and bottom.
    UiWindow transform = CardFrame(1387, 1240, 700);
    // The filters' places stand left of the close button in the top right corner.
    transform.controls = {CardTab(1686, 10, 10, "변신", true),
                          CardTab(1690, 120, 10, "컬렉션", false),
                          CardButton(1043, 600, 10, "상점"),
                          CardButton(1054, 720, 10, "골드"),
                          CardButton(1055, 840, 10, "루비"),
                          Control(1080, 21, 240, 14, 160, 24, "", ""),
                          Control(1278, 22, 410, 14, 160, 24, "", ""),
                          CardMark(1150, 955, 10, 200, 40),
                          CardMark(1186, 955, 10, 200, 40),
                          CardPlace(1087, 10, 60, 1220, 630)};
    all.push_back(transform);

    UiWindow list = CardFrame(1405, 1220, 630);
    list.image = "";
    // Still holds the end position from the grade page, so it must be set back before the tabs are
    // placed.
    left = 10;
    for (const auto& [id, caption] : grades) {
        // True for the first tab alone, as in the other tab rows.
        list.controls.push_back(CardTab(id, left, 0, caption, id == 1686));
        left = static_cast<int16_t>(left + 90);
    }
    // A second row of tabs with a first tab of its own, separate from the grade tabs to its left.
    list.controls.push_back(CardTab(1696, 700, 0, "정보", true));
    list.controls.push_back(CardTab(1697, 810, 0, "퀵", false));
    list.controls.push_back(CardTab(1687, 920, 0, "합성", false));
    list.controls.push_back(CardButton(1043, 20, 520, "<"));
    list.controls.push_back(CardButton(1054, 280, 520, ">"));
    list.controls.push_back(LeftLabel(1371, 170, 530, 80));
    // Measures 500 x 560, as do the pages 1412, 1414 and 1416.
    list.controls.push_back(CardPlace(1087, 700, 60, 500, 560));
    // The ids do not follow one another, so they are listed in reading order. This page takes all
    // nine, the quick page the first six, and the synthesis page and member row the first four; a
    // new order changes all four windows.
    const int16_t places[9] = {1035, 1011, 1065, 1066, 1067, 1074, 1075, 1416, 1417};
    // The remainder gives the column and the quotient the row: i = 5 is id 1074 in column 2 of row
    // 1, at (280, 210). The third row ends at 500, above the buttons at 520.
    for (int i = 0; i < 9; ++i)
        list.controls.push_back(CardPlace(places[i], static_cast<int16_t>(20 + 130 * (i % 3)),
                                          static_cast<int16_t>(60 + 150 * (i / 3)), 120, 140));
    all.push_back(list);

    UiWindow info = CardFrame(1412, 500, 560);
    info.image = "";
    info.controls = {CardPlace(1087, 100, 20, 300, 240), CardButton(1043, 360, 500, "변신"),
                     LeftLabel(1376, 300, 510, 50), CardMark(1518, 260, 505, 30, 30)};
    // A running top: the three labels stand at 270, 298 and 326 and leave 354 for the first option
    // row.
    int16_t y = 270;
    for (int16_t id : {1371, 1382, 1393}) {
        info.controls.push_back(LeftLabel(id, 20, y, 300));
        y = static_cast<int16_t>(y + 28);
    }
    // Caption and value ids in pairs. 1376 is skipped because it is the label beside the transform
    // button on this page; the quick page has no such label and uses 1376 in its own pairs.
    const int16_t optionRows[7][2] = {{1404, 1407}, {1408, 1409}, {1410, 1411}, {1372, 1373},
                                      {1374, 1375}, {1377, 1378}, {1379, 1380}};
    for (const auto& row : optionRows) {
        info.controls.push_back(LeftLabel(row[0], 20, y, 200));
        info.controls.push_back(LeftLabel(row[1], 240, y, 150));
        y = static_cast<int16_t>(y + 26);
    }
    // The grade effects of grades 2 to 6 over the skeleton's view.
    for (int16_t id : {1296, 1297, 1263, 1041, 1071}) {
        // All five effects lie on the same spot, centred in the 300 x 240 view.
        // PlayingGradeEffects looks up the same five ids, so the two lists must match.
        UiControl effect = Control(id, 31, 150, 60, 200, 160, "", "");
        effect.effectBlock = true, effect.effect = kGradeParticle, effect.effectType = 3;
        info.controls.push_back(effect);
    }
    all.push_back(info);

    // The pages 1412 and 1414 have the same size, but two rows of cards take more height here, so
    // the text starts lower and its lines are closer together.
    UiWindow quick = CardFrame(1414, 500, 560);
    quick.image = "";
    for (int i = 0; i < 6; ++i)
        quick.controls.push_back(CardPlace(places[i], static_cast<int16_t>(20 + 150 * (i % 3)),
                                           static_cast<int16_t>(10 + 150 * (i / 3)), 120, 140));
    // The second card row ends at 300. Labels stand at 320, 346 and 372, and the option rows run
    // from 398 in steps of 24 to 542, within the 560 of the page.
    y = 320;
    for (int16_t id : {1371, 1382, 1393}) {
        quick.controls.push_back(LeftLabel(id, 20, y, 300));
        y = static_cast<int16_t>(y + 26);
    }
    const int16_t quickRows[7][2] = {{1404, 1407}, {1408, 1409}, {1410, 1411}, {1372, 1373},
                                     {1374, 1375}, {1376, 1377}, {1378, 1379}};
    for (const auto& row : quickRows) {
        quick.controls.push_back(LeftLabel(row[0], 20, y, 200));
        quick.controls.push_back(LeftLabel(row[1], 240, y, 150));
        y = static_cast<int16_t>(y + 24);
    }
    all.push_back(quick);

    UiWindow synthesis = CardFrame(1416, 500, 560);
    synthesis.image = "";
    // Four cards fit only with gaps of 2: they start at 10, 132, 254 and 376, and the last ends at
    // 496 of 500.
    for (int i = 0; i < 4; ++i)
        synthesis.controls.push_back(CardPlace(places[i], static_cast<int16_t>(10 + 122 * i), 60, 120, 140));
    synthesis.controls.push_back(CardButton(1043, 40, 480, "합성"));
    synthesis.controls.push_back(CardButton(1054, 300, 480, "자동"));
    synthesis.controls.push_back(Control(1144, 8, 40, 420, 30, 30, "check_alert.png", ""));
    all.push_back(synthesis);

    // The list is 700 wide, like its rows 1401 and 1396, and place 1035 is 400 x 300, like the
    // options panel 1399.
    UiWindow collections = CardFrame(1393, 1220, 630);
    collections.image = "";
    UiControl collectionRows = Control(1423, 12, 10, 10, 700, 560, "", "");
    collectionRows.image = "";
    collections.controls = {collectionRows,
                            CardButton(1043, 740, 10, "활성 옵션 보기"),
                            CardButton(1054, 20, 580, "<"),
                            CardButton(1055, 280, 580, ">"),
                            LeftLabel(1382, 170, 590, 80),
                            LeftLabel(1371, 760, 580, 300),
                            CardPlace(1035, 740, 60, 400, 300),
                            CardPlace(1087, 760, 300, 300, 240)};
    all.push_back(collections);

    UiWindow top = CardFrame(1401, 700, 60);
    top.image = "";
    UiControl box = Control(1704, 20, 300, 5, 380, 50, "", "");
    box.image = "";
    top.controls = {LeftLabel(1371, 10, 15, 280), box};
    all.push_back(top);

    UiWindow down = CardFrame(1396, 700, 150);
    down.image = "";
    // Uses the first four place ids at the list page's spacing of 130; the last card ends at 520
    // of 700.
    for (int i = 0; i < 4; ++i)
        down.controls.push_back(CardPlace(places[i], static_cast<int16_t>(10 + 130 * i), 5, 120, 140));
    all.push_back(down);

    UiWindow options = CardFrame(1399, 400, 300);
    UiControl text = Control(1703, 20, 10, 10, 380, 280, "", "");
    text.image = "";
    options.controls = {text};
    all.push_back(options);

    // Built like change popup 1484, with the same size, style, card view and button places, but
    // without the redraw label and the price.
    UiWindow select = CardFrame(1491, 500, 360);
    select.style = 0x4000;
    cardView(select.controls);
    select.controls.push_back(CardButton(1043, 60, 300, "선택"));
    select.controls.push_back(CardButton(1054, 330, 300, "취소"));
    all.push_back(select);
    return all;
}

// Returns the ids in the order of the list below, which is not numeric, so an expected result has
// to use that order.
std::vector<int> PlayingGradeEffects(CFrameLayer* page) {
    std::vector<int> ids;
    for (int id : {1296, 1297, 1263, 1041, 1071}) {
        // A null page, a missing node and a node of another type all end as null here, so each is
        // reported in the same way.
        auto* effect = page ? dynamic_cast<FRKParticleNode3D*>(page->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        // The failure does not stop the function: the other ids are still checked, and a null page
        // reports all five and returns an empty list.
        if (!effect) ADD_FAILURE() << "no grade effect " << id;
        // Both conditions are needed: an effect that runs while hidden, or is shown but stopped,
        // does not count.
        if (effect && effect->isVisible() && effect->GetState() == FRKParticleNode3D::STATE_RUNNING) ids.push_back(id);
    }
    return ids;
}

} // namespace umbtest
