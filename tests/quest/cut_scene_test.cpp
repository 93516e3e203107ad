// The cut-scene player: its script readers on hand-written script lines, and its items' timings played
// on the host's stepped frames (pictures, animation, slide show, music, typed text, the intro gate).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "guide/CutScene.h"
#include "guide/SceneItem.h"
#include "guide/SceneItemDirection.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/actions.h"
#include "platform/scene/grid.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "shell/SoundPlayer.h"
#include "support/HostScene.h"
#include "support/ImageFixtures.h"
#include "support/TableWriter.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/CutScenePlayer.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"

namespace {

// Hands the raw bytes and their count straight to the reader, so the script tests need no file, no
// player and no scene. A test of reading rules can fail here without anything having been played.
std::vector<scene_unit> Units(const std::string& script) {
    return CCutScene::ReadUnits(script.data(), script.size());
}

// ---- readers -----------------------------------------------------------------------------------

TEST(CutSceneScript, DrawBackgroundReadsItsHeadFileAndSections) {
    // One unit carries each section and nine MOTION keys, with distinct values for most of them,
    // so that a value landing in the wrong field shows. The values are loose tokens parted by
    // spaces, which is the form the readers take most plainly; other tests cover glued and missing
    // tokens.
    const std::vector<scene_unit> units = Units(
        "// opening\n"
        "> DrawBackground ( 0.5 , 10 , sky , \"bg/sky.png\" ) POSITION { 12 , -34 } , "
        "MOTION { FADEIN = [ 1 ] , MOVEIN = [ 5 , 6 ] , MOVETIME = [ 2.5 ] , CHANGERATE = [ 1 ] , "
        "SCALE = [ 0.5 , 2 ] , SCALETIME = [ 3 ] , ANCHORPOINT = [ 0.5 , 1 ] , DELAY = [ 2 ] , FADEOUT = [ 1.5 ] } , "
        "LOOPTYPE { LOOP }\n");
    // The leading comment line makes no unit of its own: text before the ">" is passed over.
    ASSERT_EQ(units.size(), 1u);
    const scene_unit& u = units[0];
    EXPECT_EQ(u.m_nType, SCENE_UNIT_BACKGROUND);
    EXPECT_FLOAT_EQ(u.m_fStartTime, 0.5f);
    EXPECT_FLOAT_EQ(u.m_fEndTime, 10);
    EXPECT_EQ(u.m_strName, "sky");
    EXPECT_EQ(u.m_strFile, "bg/sky.png");
    EXPECT_FLOAT_EQ(u.m_Position.m_fX, 12);
    EXPECT_FLOAT_EQ(u.m_Position.m_fY, -34);
    EXPECT_FLOAT_EQ(u.m_fFadeIn, 1);
    EXPECT_FLOAT_EQ(u.m_fFadeOut, 1.5f);
    EXPECT_FLOAT_EQ(u.m_Position.m_fMoveX, 5);
    EXPECT_FLOAT_EQ(u.m_Position.m_fMoveY, 6);
    EXPECT_FLOAT_EQ(u.m_Position.m_fMoveTime, 2.5f);
    // CHANGERATE holds a number in the script but is kept as a flag, so [ 1 ] reads as true.
    EXPECT_TRUE(u.m_bChangeRate);
    EXPECT_FLOAT_EQ(u.m_fScaleFrom, 0.5f);
    EXPECT_FLOAT_EQ(u.m_fScaleTo, 2);
    EXPECT_FLOAT_EQ(u.m_fScaleTime, 3);
    EXPECT_FLOAT_EQ(u.m_fAnchorX, 0.5f);
    EXPECT_FLOAT_EQ(u.m_fAnchorY, 1);
    EXPECT_FLOAT_EQ(u.m_fDelay, 2);
    EXPECT_TRUE(u.m_bLoop);
    // Nine keys were read but five are listed. MOVETIME, CHANGERATE, SCALETIME and ANCHORPOINT
    // only set values that qualify the others, while the listed keys are steps to play. Their
    // order matters, because the steps are later strung together in the order of this list.
    EXPECT_EQ(u.m_vecMotion, (std::vector<std::string>{"FADEIN", "MOVEIN", "SCALE", "DELAY", "FADEOUT"}))
        << "only the listed keys, in script order";
}

// A unit is made as soon as its type word is known; what follows can be absent. Without "(" the
// numbers are not read at all, so "1 , 2" leaves the start time at 0.
TEST(CutSceneScript, TheSmallestUnitsKeepTheirDefaults) {
    // A type word and nothing else, and a head without its "(".
    for (const char* script : {"> DrawAnimation", "> DrawAnimation 1 , 2", ">DrawAnimation)"}) {
        SCOPED_TRACE(script);
        const std::vector<scene_unit> units = Units(script);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0].m_nType, SCENE_UNIT_ANIMATION);
        EXPECT_EQ(units[0].m_fStartTime, 0);
        EXPECT_EQ(units[0].m_strPackFile, "");
        // Move time and scale default to 1, not 0. A script that gives MOVEOUT without MOVETIME
        // therefore moves over one second, and one without SCALE keeps its picture at full size.
        EXPECT_EQ(units[0].m_Position.m_fMoveTime, 1.0f);
        EXPECT_EQ(units[0].m_fScaleFrom, 1.0f);
    }
    // Neither an empty text nor a ">" with no type word after it makes a unit, so callers must be
    // ready for an empty list.
    EXPECT_TRUE(Units("").empty());
    EXPECT_TRUE(Units(">").empty());
}

TEST(CutSceneScript, TokensTakenByPosition) {
    // One script line with the values expected in its first unit; units is the number expected
    // from the whole text.
    struct Case {
        const char* label;
        const char* script;
        int units;
        const char* pack;
        float start, end, x, y;
    };
    // The reader takes tokens by their place and does not check that a separator is the one
    // expected, so one slip moves later values into other fields. In the last row the pack is
    // missing: "10" becomes the pack file, 20 the x, and y finds no number and stays 0. In the row
    // on signs, "- - 4" negates twice and gives 4.
    const Case cases[] = {
        {"quoted pack", "> DrawAnimation ( 1 , 5 , a , \"ani/x.bin\" , 10 , 20 )", 1, "ani/x.bin", 1, 5, 10, 20},
        // "/" ends the word: the x and y reads meet "/" and "x" instead of their commas.
        {"unquoted pack", "> DrawAnimation ( 1 , 5 , a , ani/x.bin , 10 , 20 )", 1, "ani", 1, 5, 0, 0},
        {"= reads -1, - negates", "> DrawAnimation ( - 2 , = , a , p , -3 , - - 4 )", 1, "p", -2, -1, -3, 4},
        {"+ is skipped", "> DrawAnimation ( +2 , 3 , a , p , + 7 , 8 )", 1, "p", 2, 3, 7, 8},
        {"missing end time", "> DrawAnimation ( 2 a , p , 7 , 8 )", 1, "7", 2, 0, 8, 0},
        {"a glued ] stays in the number", "> DrawAnimation ( 1] , 5 , a , p , 3 , 4 )", 1, "p", 1, 5, 3, 4},
        {"text between units and unknown types skipped",
         "hello ( 1 ) > Drawanimation ( 9 ) > Nothing > DrawAnimation ( 1 , 2 , a , p , 3 , 4 ) trailing", 1, "p", 1, 2,
         3, 4},
        {"a missing pack shifts the line",
         "> DrawAnimation ( 1 , 5 , a , 10 , 20 )\n> DrawAnimation ( 2 , 3 , b , q , 1 , 1 )", 2, "10", 1, 5, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<scene_unit> units = Units(c.script);
        // This must stop the test before units[0] is touched, as a reader fault could leave the
        // list empty. In the last row it also shows that a shifted line still leaves the next unit
        // whole.
        ASSERT_EQ(static_cast<int>(units.size()), c.units);
        const scene_unit& u = units[0];
        EXPECT_EQ(u.m_strPackFile, c.pack);
        EXPECT_FLOAT_EQ(u.m_fStartTime, c.start);
        EXPECT_FLOAT_EQ(u.m_fEndTime, c.end);
        EXPECT_FLOAT_EQ(u.m_Position.m_fX, c.x);
        EXPECT_FLOAT_EQ(u.m_Position.m_fY, c.y);
    }
}

TEST(CutSceneScript, KeywordsAreCaseSensitivePerType) {
    // The loop flag and delay expected from one unit; a keyword in the wrong case must leave them
    // at false and 0.
    struct Case {
        const char* script;
        bool loop;
        float delay;
    };
    // The spelling differs by type: LOOPTYPE wants LOOP, while CrossFade and BackGroundSound want
    // Loop, and TypeWriter wants Delay where MOTION wants DELAY. A word in the wrong case raises
    // no error and is passed over. In the fourth row the unknown "delay" key does not keep the
    // LOOPTYPE after it from being read.
    const Case cases[] = {
        {"> DrawBackground ( 0 , 1 , n , f ) LOOPTYPE { LOOP }", true, 0},
        {"> DrawBackground ( 0 , 1 , n , f ) LOOPTYPE { Loop }", false, 0},
        {"> DrawBackground ( 0 , 1 , n , f ) looptype { LOOP }", false, 0},
        {"> DrawBackground ( 0 , 1 , n , f ) MOTION { delay = [ 3 ] } , LOOPTYPE { LOOP }", true, 0},
        {"> CrossFade ( 0 , 1 , n , [ a , b ] Loop , 1 , 2 )", true, 0},
        {"> CrossFade ( 0 , 1 , n , [ a , b ] LOOP , 1 , 2 )", false, 0},
        {"> BackGroundSound ( 0 , 1 , n , \"bgm/a.mp3\" ) Loop", true, 0},
        {"> BackGroundSound ( 0 , 1 , n , \"bgm/a.mp3\" ) ONCE", false, 0},
        {"> TypeWriter ( 0 , 1 , n , t.txt ) Delay = [ 2 ] Position = [ 1 , 2 ]", false, 2},
        {"> TypeWriter ( 0 , 1 , n , t.txt ) DELAY = [ 2 ] Position = [ 1 , 2 ]", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::vector<scene_unit> units = Units(c.script);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0].m_bLoop, c.loop);
        EXPECT_FLOAT_EQ(units[0].m_fDelay, c.delay);
    }
}

// The six units stand in one text on purpose: each reader must stop exactly at the end of its own
// tail, or the unit after it would be lost and the count of six would fail.
TEST(CutSceneScript, EachTypeReadsItsOwnTail) {
    const std::vector<scene_unit> units =
        Units("> DrawScroll ( 1 , 2 , s , \"text/roll.txt\" , 300 , 200 )\n"
              "> CrossFade ( 3 , 4 , c , [ a.png , \"b-2.png\" , c.png ] Once , 5 , 6 )\n"
              "> TypeWriter ( 7 , 8 , t , \"text/type.txt\" ) Delay = [ 1.5 ] Position = [ 40 , 50 ]\n"
              "> BackGroundSound ( 9 , 10 , m , \"bgm/intro.mp3\" ) Once\n"
              "> ActionRuntimeClass ( 2 , 0 , gate , CSceneItemDirection )\n"
              "> DrawText ( 1 , 2 , d , \"sub\" ) POSITION { 3 , 4 } , MOTION { CHANGERATE = [ 1 ] , FADEIN = [ 2 ] } "
              ", LOOPTYPE { LOOP }\n");
    ASSERT_EQ(units.size(), 6u);
    EXPECT_EQ(units[0].m_nType, SCENE_UNIT_SCROLL);
    EXPECT_EQ(units[0].m_strTextFile, "text/roll.txt");
    EXPECT_FLOAT_EQ(units[0].m_fScrollWidth, 300);
    EXPECT_FLOAT_EQ(units[0].m_fScrollHeight, 200);
    // Quoted and bare names can be mixed in one list, and the closing "]" ends it however many
    // names it holds.
    EXPECT_EQ(units[1].m_vecCrossFadeImage, (std::vector<std::string>{"a.png", "b-2.png", "c.png"}));
    EXPECT_FALSE(units[1].m_bLoop);
    EXPECT_FLOAT_EQ(units[1].m_Position.m_fX, 5);
    EXPECT_FLOAT_EQ(units[1].m_Position.m_fY, 6);
    EXPECT_EQ(units[2].m_strTextFile, "text/type.txt");
    EXPECT_FLOAT_EQ(units[2].m_fDelay, 1.5f);
    EXPECT_FLOAT_EQ(units[2].m_Position.m_fX, 40);
    EXPECT_FLOAT_EQ(units[2].m_Position.m_fY, 50);
    EXPECT_EQ(units[3].m_strFile, "bgm/intro.mp3");
    EXPECT_FLOAT_EQ(units[3].m_fEndTime, 10);
    EXPECT_EQ(units[4].m_nType, SCENE_UNIT_RUNTIMECLASS);
    EXPECT_EQ(units[4].m_strClassName, "CSceneItemDirection");
    // The gate's class is named by the script as plain text here; whether such a class exists is
    // settled later, when the player makes its items.
    EXPECT_FLOAT_EQ(units[4].m_fStartTime, 2);
    EXPECT_EQ(units[5].m_nType, SCENE_UNIT_TEXT);
    EXPECT_EQ(units[5].m_strSubText, "sub");
    EXPECT_FALSE(units[5].m_bChangeRate) << "DrawText has no CHANGERATE key";
    // The key that DrawText does not know is passed over with its brackets, and FADEIN after it is
    // still read.
    EXPECT_EQ(units[5].m_vecMotion, std::vector<std::string>{"FADEIN"});
    EXPECT_TRUE(units[5].m_bLoop);
}

TEST(CutSceneScript, KeptQuirksOfTheReaders) {
    // A unit ending after POSITION or MOTION takes the next unit's ">" with its two reads; after
    // LOOPTYPE nothing is read and the next unit survives.
    EXPECT_EQ(Units("> DrawBackground ( 0 , 1 , n , f ) POSITION { 1 , 2 }\n> DrawAnimation ( 1 , 2 , a , p , 3 , 4 )")
                  .size(),
              1u);
    EXPECT_EQ(
        Units("> DrawBackground ( 0 , 1 , n , f ) MOTION { FADEIN = [ 1 ] }\n> DrawAnimation ( 1 , 2 , a , p , 3 , 4 )")
            .size(),
        1u);
    EXPECT_EQ(Units("> DrawBackground ( 0 , 1 , n , f )\n> DrawAnimation ( 1 , 2 , a , p , 3 , 4 )").size(), 1u)
        << "the first section keyword read takes the \">\"";
    // Of the four endings tried here this is the one that leaves the next unit whole. The playing
    // tests that put another unit after a picture or a DrawText therefore close it with LOOPTYPE;
    // dropping that section would silently lose the following unit.
    EXPECT_EQ(
        Units("> DrawBackground ( 0 , 1 , n , f ) LOOPTYPE { ONCE }\n> DrawAnimation ( 1 , 2 , a , p , 3 , 4 )").size(),
        2u);

    // MOVEIN and MOVEOUT share one point: the later key's values serve both.
    const std::vector<scene_unit> moves = Units(
        "> DrawBackground ( 0 , 1 , n , f ) MOTION { MOVEIN = [ 1 , 2 ] , MOVEOUT = [ 30 , 40 ] } , LOOPTYPE { ONCE }");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].m_Position.m_fMoveX, 30);
    EXPECT_FLOAT_EQ(moves[0].m_Position.m_fMoveY, 40);
    // Both keys stay in the list though they share a point, so both are played. By the reference
    // actions further down, MOVEIN would go to (30, 40) and MOVEOUT would then shift by another
    // (30, 40), ending at (60, 80).
    EXPECT_EQ(moves[0].m_vecMotion, (std::vector<std::string>{"MOVEIN", "MOVEOUT"}));

    // A "]" glued to a number stays in its token: the reader takes the next token as the bracket, so
    // "Position" is passed over and the position is not read.
    const std::vector<scene_unit> glued = Units("> TypeWriter ( 0 , 3 , t , f.txt ) Delay = [ 1] Position = [ 5 , 6 ]");
    ASSERT_EQ(glued.size(), 1u);
    // The number itself survives, since reading stops at the glued "]" and "1]" gives 1. What is
    // lost is the step after it: the x stays at its default 0 although the script says 5.
    EXPECT_FLOAT_EQ(glued[0].m_fDelay, 1);
    EXPECT_FLOAT_EQ(glued[0].m_Position.m_fX, 0);
}

TEST(CutSceneScript, ReadsStopAtTheTextsEndAndAtItsLimit) {
    // Unfinished brackets and braces end with the text, never in a loop.
    for (const char* script :
         {"> CrossFade ( 0 , 1 , n , [ a , b", "> DrawBackground ( 0 , 1 , n , f ) POSITION { 1 , 2",
          "> DrawBackground ( 0 , 1 , n , f ) MOTION { FADEIN = [ 1 ] ,",
          "> DrawBackground ( 0 , 1 , n , f ) LOOPTYPE { LOOP", "> TypeWriter ( 0 , 1 , n , f ) Delay = ["}) {
        SCOPED_TRACE(script);
        // The unit is still handed back with whatever was read before the text ran out. A reader
        // that waited for its closing bracket would hang here and not merely fail.
        EXPECT_EQ(Units(script).size(), 1u);
    }
    // The text is cut after its 4,095th byte: a last digit at byte 4,096 is not seen.
    const std::string line = "> DrawAnimation ( 1 , 5 , a , p , 10 , 27";
    // Spaces in front push the line to the very end of the allowed text, so its last digit, the 7
    // of 27, is the last byte that can be read. The padding is harmless because text before ">" is
    // skipped.
    const std::string whole = std::string(CCutScene::kMaxScriptBytes - line.size(), ' ') + line;
    ASSERT_EQ(whole.size(), 4095u);
    ASSERT_EQ(Units(whole).size(), 1u);
    EXPECT_FLOAT_EQ(Units(whole)[0].m_Position.m_fY, 27);
    // One more space moves the 7 to byte 4,096. The number is then cut in the middle and reads as
    // 2, with no sign to the caller that anything is missing.
    const std::string longer = " " + whole;
    ASSERT_EQ(Units(longer).size(), 1u);
    EXPECT_FLOAT_EQ(Units(longer)[0].m_Position.m_fY, 2) << "the 4,096th byte is lost";
}

// The map has one letter for each character shown: "e" for a one-byte character and "h" for a
// three-byte one. Its length is thus the number of typing steps, whatever the number of bytes:
// "가나/다" has ten bytes, yet its map is two letters long.
TEST(CutSceneScript, TheTypewritersCharacterMapStopsAtTheFirstSlash) {
    struct Case {
        std::string text;
        const char* map;
    };
    // The rows cover a slash at the start, in the middle and at the end, no text at all, and both
    // widths mixed. A leading slash and an empty text give the same empty map.
    const Case cases[] = {
        {"abc/def", "eee"}, {"aaaaaaaaaa/", "eeeeeeeeee"}, {"/abc", ""}, {"", ""}, {"가나/다", "hh"}, {"a가b", "ehe"},
        {"\xea\xb0", "h"}, // a cut three-byte character still counts once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSceneItemTypeWriter::CharMap(c.text), c.map);
    }
}

TEST(CutSceneScript, RisingTextLinesAreCutAt259Bytes) {
    const std::string longLine(600, 'x');
    const std::vector<std::string> lines = CSceneItemScroll::SplitLines("one\ntwo\n" + longLine + "\nend");
    // The long line of 600 bytes becomes three pieces of 259, 259 and 82 bytes, which with "one",
    // "two" and "end" makes six. A newline stays with the piece it closes, the pieces cut at the
    // limit have none, and "end" has none because the text stops there.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "one\n");
    EXPECT_EQ(lines[2].size(), 259u);
    EXPECT_EQ(lines[3].size(), 259u);
    EXPECT_EQ(lines[4], std::string(600 - 518, 'x') + "\n");
    EXPECT_EQ(lines[5], "end");
}

// ---- playing -----------------------------------------------------------------------------------

class CutScenePlayTest : public HostSceneTest {
protected:
    // The order matters. The base set-up comes first, then the resource path is pointed at the
    // test's folder and the window files are written there, and after that the language data is
    // loaded by its relative name.
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        PrefixPath::gui = "interface";
        // The labels' fonts.
        ASSERT_TRUE(umbtest::WriteConfigureFolder(dir.path(), umbtest::BuildWindowFiles()));
        // The shared manager is thrown away before loading, so that nothing an earlier test loaded
        // stays in it.
        CLangManager::DestroyInstance();
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        // A picture 8 by 4 with four bytes a pixel, 128 bytes in all. It is encoded once and
        // written under as many names as a test asks for.
        m_picture = umbtest::encodePng(std::vector<uint8_t>(8 * 4 * 4, 200), 8, 4, true);
    }
    // Undoes the set-up from the top down: the shared player and language data, then the nodes,
    // then the textures those nodes were showing. The base goes last because its host and scene
    // are still used by the steps before it.
    void TearDown() override {
        CCutScene::ClearInstance();
        CLangManager::DestroyInstance();
        for (plat::scene::Node* node : scene->getChildren()) node->removeFromParentAndCleanup(true);
        // A frame of no time lets the removed nodes be freed without moving any clock.
        host.frame(0);
        CTextureManager::GetInstance()->ReleaseTexture();
        ClearResourcePath();
        HostSceneTest::TearDown();
    }
    void Picture(const std::string& name) { dir.write("interface/cutscene/" + name, m_picture); }
    // Each call overwrites the same file. It has to come before Start(), because SetCutScene reads
    // the script and makes the items at once.
    void Script(const std::string& text) { dir.write("cutscene/test.txt", text); }

    // A player on the scene, listening, playing "cutscene/test.txt".
    CCutScene* Start() {
        CCutScene* player = CCutScene::create();
        // The listener is set before the script is read, so no notice can be missed. It counts the
        // notices and keeps the last one's numbers, with the time the test's own clock showed.
        player->SetEventTarget([this](CEvent* event) {
            ++notices;
            lastControl = event->GetControlId();
            lastValue = event->GetEventValue();
            noticeAt = elapsed;
        });
        player->SetCutScene(0, "test.txt");
        // The items exist by now, but their times run on frames, so time 0 is the moment the
        // player joins the scene.
        scene->addChild(player);
        return player;
    }
    // Frames of dt until the first end notice or the limit; the time of the notice, or -1.
    double RunUntilNotice(double limit, float dt = 1.0f / 60) {
        while (notices == 0 && elapsed < limit) Step(dt);
        // The time is that of the frame in which the notice came, so it can lag the exact end by
        // up to a frame. A test that plays several scripts must set notices back to 0 first, or
        // the previous time is returned at once.
        return notices ? noticeAt : -1;
    }
    // The clock moves before the frame runs, so a notice sent inside the frame reads the time at
    // that frame's end.
    void Step(float dt) {
        elapsed += dt;
        host.frame(dt);
    }
    void RunFor(double seconds, float dt = 1.0f / 60) {
        // The small margin keeps a rounding error in the summed steps from costing an extra frame.
        // The run may still overshoot by less than one step when dt does not divide the time.
        for (const double end = elapsed + seconds; elapsed < end - 1e-9;) Step(dt);
    }

    std::string m_picture;
    int notices = 0;
    int lastControl = 0;
    int lastValue = 0;
    // Seconds stepped through Step() since the test began or last set it to 0; calls to
    // host.frame() elsewhere do not count.
    double elapsed = 0;
    double noticeAt = -1;
};

// Each row plays a script with one item, so the end notice marks that item's own end.
TEST_F(CutScenePlayTest, EachItemEndsAtItsOwnTime) {
    Picture("a.png");
    Picture("b.png");
    dir.write("text/ten.txt", "aaaaaaaaaa/never shown");
    struct Case {
        const char* label;
        std::string script;
        double end; // seconds after the scene is shown
    };
    // The ends follow from the scripts. The plain picture takes 1 + 2 + 1 = 4 s; the looping one
    // takes the same 4 s and then holds for 10 - 0, giving 14. The animation runs 5 s from its
    // start at 1, and its end of 100 is ignored. A second slide adds 6 s to the show. The typed
    // text takes (12 - 2) / 10 = 1 s a character.
    const Case cases[] = {
        {"picture once",
         "> DrawBackground ( 0 , 0 , p , a.png ) MOTION { FADEIN = [ 1 ] , DELAY = [ 2 ] , FADEOUT = [ 1 ] } , LOOPTYPE { ONCE }",
         4.0},
        {"picture loop holds end - start",
         "> DrawBackground ( 0 , 10 , p , a.png ) MOTION { FADEIN = [ 1 ] , DELAY = [ 2 ] , FADEOUT = [ 1 ] } , LOOPTYPE { LOOP }",
         14.0},
        {"picture from 1.5 s", "> DrawBackground ( 1.5 , 0 , p , a.png ) MOTION { FADEIN = [ 1 ] } , LOOPTYPE { ONCE }",
         2.5},
        {"missing picture keeps its timing",
         "> DrawBackground ( 0 , 0 , p , none.png ) MOTION { DELAY = [ 2 ] } , LOOPTYPE { ONCE }", 2.0},
        {"animation 5 s whatever its end", "> DrawAnimation ( 1 , 100 , a , \"ani/none.bin\" , 0 , 0 )", 6.0},
        {"slide show once, one picture", "> CrossFade ( 0 , 0 , c , [ a.png ] Once , 0 , 0 )", 9.0},
        {"slide show once, two pictures", "> CrossFade ( 0 , 0 , c , [ a.png , b.png ] Once , 0 , 0 )", 15.0},
        {"music ends after end - start", "> BackGroundSound ( 1 , 4 , m , \"bgm/none.mp3\" ) Once", 4.0},
        {"typed text: 10 characters a second apart and the delay",
         "> TypeWriter ( 0 , 12 , t , \"text/ten.txt\" ) Delay = [ 2 ] Position = [ 0 , 0 ]", 13.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both are set back for each row, because RunUntilNotice stops on the count and measures
        // its limit against this clock.
        notices = 0;
        elapsed = 0;
        Script(c.script);
        CCutScene* player = Start();
        ASSERT_EQ(player->GetItems().size(), 1u);
        // The two seconds of grace bound the wait. An item that does not end gives -1 and a failed
        // comparison, not a test that hangs.
        const double end = RunUntilNotice(c.end + 2);
        EXPECT_NEAR(end, c.end, 0.1);
        EXPECT_EQ(lastControl, CCutScene::kEndNotice);
        EXPECT_EQ(lastValue, 2);
        EXPECT_TRUE(player->GetItems().empty());
        // The player stays on the scene with no items for another second: an empty list must not
        // be reported again in each frame.
        RunFor(1);
        EXPECT_EQ(notices, 1) << "one notice per ending";
        // The player is freed before the next row makes its own, so two players do not run on the
        // scene together.
        player->removeFromParentAndCleanup(true);
        host.frame(0);
    }
}

// The first picture has a fade but no SCALETIME, the second a SCALETIME but no fade, so each shows
// what the other's missing key does. Their DELAY of 5 s keeps both alive while they are measured.
TEST_F(CutScenePlayTest, ThePictureFadesInFromNothingAndScalesOnlyWithAScaleTime) {
    Picture("a.png");
    Script("> DrawBackground ( 0 , 0 , p , a.png ) POSITION { 100 , 50 } , "
           "MOTION { FADEIN = [ 1 ] , SCALE = [ 2 , 4 ] , MOVEOUT = [ 10 , 20 ] , DELAY = [ 5 ] } , LOOPTYPE { ONCE }\n"
           "> DrawBackground ( 0 , 0 , q , a.png ) POSITION { 0 , 0 } , "
           "MOTION { SCALE = [ 2 , 4 ] , SCALETIME = [ 1 ] , MOVEIN = [ 300 , 200 ] , DELAY = [ 5 ] } , LOOPTYPE { "
           "ONCE }\n");
    CCutScene* player = Start();
    ASSERT_EQ(player->GetItems().size(), 2u);
    CSceneItem* still = player->GetItems()[0];
    CSceneItem* moving = player->GetItems()[1];
    EXPECT_EQ(still->GetPicture()->getOpacity(), 0);
    RunFor(0.5);
    // Half of 255 is 127.5. One frame changes the opacity by about 4, so the allowance of 8 covers
    // roughly two frames.
    EXPECT_NEAR(still->GetPicture()->getOpacity(), 128, 8);
    RunFor(1.0);
    EXPECT_EQ(still->GetPicture()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(still->GetLayer()->getScale(), 2) << "no SCALETIME: the starting scale only";
    // From (100, 50) the offset (10, 20) leads to (110, 70). No MOVETIME is given, so the default
    // of one second applies, and 1.5 s have passed.
    EXPECT_NEAR(still->GetLayer()->getPositionX(), 110, 0.01) << "MOVEOUT moves by its offset over 1 s";
    EXPECT_NEAR(still->GetLayer()->getPositionY(), 70, 0.01);
    // The picture starts at opacity 0 and only a FADEIN raises it; DELAY alone keeps an unseen
    // picture on the scene.
    EXPECT_EQ(moving->GetPicture()->getOpacity(), 0) << "no FADEIN: it stays transparent";
    RunFor(0.6); // the scale's second, then the move's
    // SCALE is listed before MOVEIN, and the two run one after the other: the scale fills the
    // first second and the move the next. At 2.1 s both are done.
    EXPECT_NEAR(moving->GetLayer()->getScale(), 4, 0.01);
    EXPECT_NEAR(moving->GetLayer()->getPositionX(), 300, 0.01) << "MOVEIN moves to its point";
    EXPECT_NEAR(moving->GetLayer()->getPositionY(), 200, 0.01);
}

// The motions a picture's keys give, as engine actions on two plain nodes that start as the item's
// layer and picture do: the picture's fades and waits and then the close in one sequence, the layer's
// moves and scale in another (a lone one on its own), begun by a wait of the start time.
struct MotionReference {
    // Plain pointers: the layer belongs to the parent it is added to, and the picture to the
    // layer. They are valid until the test takes the layer off the scene.
    plat::scene::Node* layer = nullptr;
    plat::scene::Node* picture = nullptr;
    bool ended = false;

    // The actions made here and in Begin() keep a pointer to this object, so it must outlive them
    // and must not be copied or moved. The layer has to leave the scene before the object goes.
    MotionReference(plat::scene::Node* parent, const scene_unit& unit) {
        layer = plat::scene::Layer::create();
        picture = plat::scene::Node::create();
        picture->setOpacity(0);
        layer->addChild(picture);
        layer->setScale(unit.m_fScaleFrom);
        layer->setPosition(unit.m_Position.m_fX, unit.m_Position.m_fY);
        parent->addChild(layer);
        layer->runAction(plat::scene::Sequence::create(
            plat::scene::DelayTime::create(unit.m_fStartTime),
            plat::scene::CallFuncN::create([this, unit](plat::scene::Node*) { Begin(unit); }), nullptr));
    }
    // Gives null for an empty list, which the caller has to check before running it.
    static plat::scene::FiniteTimeAction* Run(const std::vector<plat::scene::FiniteTimeAction*>& actions) {
        if (actions.empty()) return nullptr;
        return actions.size() == 1 ? actions.front() : plat::scene::Sequence::create(actions);
    }
    void Begin(const scene_unit& unit) {
        using namespace plat::scene;
        std::vector<FiniteTimeAction*> onPicture, onLayer;
        const unit_position& at = unit.m_Position;
        // The keys are sorted into two lists that play side by side, each in script order. In the
        // first script below, the picture takes 0.7 + 0.4 + 0.9 = 2 s while the layer moves and
        // scales for 0.8 + 0.6 = 1.4 s.
        for (const std::string& key : unit.m_vecMotion) {
            if (key == "FADEIN") onPicture.push_back(FadeIn::create(unit.m_fFadeIn));
            if (key == "FADEOUT") onPicture.push_back(FadeOut::create(unit.m_fFadeOut));
            if (key == "DELAY") onPicture.push_back(DelayTime::create(unit.m_fDelay));
            if (key == "MOVEIN")
                onLayer.push_back(MoveTo::create(at.m_fMoveTime, plat::core::Vec2(at.m_fMoveX, at.m_fMoveY)));
            if (key == "MOVEOUT")
                onLayer.push_back(MoveBy::create(at.m_fMoveTime, plat::core::Vec2(at.m_fMoveX, at.m_fMoveY)));
            // A scale time of 0 drops the step, and the layer stays at its starting scale. A move
            // has no such test: with a move time of 0 it is still run and jumps to its end.
            if (key == "SCALE" && unit.m_fScaleTime != 0)
                onLayer.push_back(ScaleTo::create(unit.m_fScaleTime, unit.m_fScaleTo));
        }
        // The close is added last, so this list has at least one action even when MOTION is empty,
        // and Run() cannot give null for the picture.
        onPicture.push_back(CallFuncN::create([this, unit](Node*) {
            // The picture's list decides the end, and whatever the layer is still doing is cut
            // off. In the second script the fade takes 1.3 s of a 2 s move, so the layer stops
            // about two thirds of the way.
            layer->stopAllActions();
            if (!unit.m_bLoop) {
                ended = true;
                return;
            }
            // A looping picture does not repeat its motions; it holds its last state for end -
            // start. In the fifth script the fade closes at 0.25 s, the scale from 3 to 1 freezes
            // near 2, and the end comes 1.5 s later.
            layer->runAction(Sequence::create(DelayTime::create(unit.m_fEndTime - unit.m_fStartTime),
                                              CallFuncN::create([this](Node*) { ended = true; }), nullptr));
        }));
        if (FiniteTimeAction* run = Run(onLayer)) layer->runAction(run);
        picture->runAction(Run(onPicture));
    }
};

TEST_F(CutScenePlayTest, APicturesMotionGivesTheEngineActionsValuesFrameByFrame) {
    Picture("a.png");
    // Between them the scripts cover a late start, steps of no length, an empty MOTION, a hold,
    // and moves that outlast the picture's own steps.
    const char* const cases[] = {
        "> DrawBackground ( 0 , 0 , p , a.png ) POSITION { 10 , 20 } , MOTION { FADEIN = [ 0.7 ] , DELAY = [ 0.4 ] , "
        "FADEOUT = [ 0.9 ] , MOVEIN = [ 300 , -40 ] , MOVETIME = [ 0.8 ] , SCALE = [ 1.5 , 0.25 ] , SCALETIME = [ 0.6 ] "
        "} , LOOPTYPE { ONCE }",
        "> DrawBackground ( 0.35 , 0 , p , a.png ) POSITION { -5 , 7 } , MOTION { FADEIN = [ 1.3 ] , MOVEOUT = [ 33 , 12 "
        "] , MOVETIME = [ 2 ] } , LOOPTYPE { ONCE }",
        "> DrawBackground ( 0 , 0 , p , a.png ) MOTION { FADEIN = [ 0 ] , DELAY = [ 0 ] , FADEOUT = [ 0.5 ] , MOVEIN = [ "
        "1 , 2 ] , MOVETIME = [ 0 ] , SCALE = [ 1 , 2 ] , SCALETIME = [ 0.3 ] } , LOOPTYPE { ONCE }",
        "> DrawBackground ( 0.2 , 0 , p , a.png ) MOTION { } , LOOPTYPE { ONCE }",
        "> DrawBackground ( 0 , 1.5 , p , a.png ) MOTION { SCALE = [ 3 , 1 ] , SCALETIME = [ 0.5 ] , FADEIN = [ 0.25 ] } "
        ", LOOPTYPE { LOOP }",
        "> DrawBackground ( 0 , 0 , p , a.png ) MOTION { DELAY = [ 0.5 ] , FADEIN = [ 0.5 ] , MOVEOUT = [ 50 , 50 ] , "
        "MOVETIME = [ 3 ] } , LOOPTYPE { ONCE }",
    };
    // Uneven frames, so that no step's end falls on a frame.
    const float frames[] = {1.0f / 60, 1.0f / 30, 0.0071f, 1.0f / 45};
    for (const char* script : cases) {
        SCOPED_TRACE(script);
        notices = 0;
        const std::vector<scene_unit> units = Units(script);
        ASSERT_EQ(units.size(), 1u);
        Script(script);
        CCutScene* player = Start();
        ASSERT_EQ(player->GetItems().size(), 1u);
        CSceneItem* item = player->GetItems()[0];
        item->retain(); // read after the player drops it
        // Made right after the player and before the first frame, so both count their start time
        // from the same moment and get the same steps.
        MotionReference reference(scene, units[0]);
        int itemEnd = 0, referenceEnd = 0;
        // Both ends must be seen before the loop stops, so a difference between them is recorded.
        // The four steps average about 0.02 s, so 400 frames are nearly 8 s, well past the longest
        // script's 2 s.
        for (int frame = 1; frame <= 400 && !(itemEnd && referenceEnd); ++frame) {
            Step(frames[frame % 4]);
            if (frame == 20) {
                // Another mover's shift stays under the moves.
                for (plat::scene::Node* layer : {item->GetLayer(), reference.layer})
                    layer->setPosition(layer->getPositionX() + 5, layer->getPositionY() - 3);
            }
            SCOPED_TRACE(frame);
            // The comparisons are exact, with no allowance. The item must therefore do its sums as
            // the engine's actions do, and a formula equal on paper but rounded otherwise can fail
            // here.
            EXPECT_EQ(item->GetPicture()->getOpacity(), reference.picture->getOpacity());
            EXPECT_EQ(item->GetLayer()->getPositionX(), reference.layer->getPositionX());
            EXPECT_EQ(item->GetLayer()->getPositionY(), reference.layer->getPositionY());
            EXPECT_EQ(item->GetLayer()->getScaleX(), reference.layer->getScaleX());
            EXPECT_EQ(item->GetLayer()->getScaleY(), reference.layer->getScaleY());
            // Frames count from 1, so 0 can mean "not ended yet", and only the first frame of each
            // end is kept.
            if (item->GetIsEnd() && !itemEnd) itemEnd = frame;
            if (reference.ended && !referenceEnd) referenceEnd = frame;
        }
        EXPECT_GT(itemEnd, 0);
        EXPECT_EQ(itemEnd, referenceEnd) << "the item ends in the frame its close would run";
        EXPECT_EQ(notices, 1);
        item->release();
        // Taken off the scene while the reference still exists, since its actions point back into
        // it.
        reference.layer->removeFromParentAndCleanup(true);
        player->removeFromParentAndCleanup(true);
        host.frame(0);
    }
}

// Three characters stand before the slash and the time is 3 s with no delay, so one appears each
// second.
TEST_F(CutScenePlayTest, TypedTextShowsWholeCharacters) {
    dir.write("text/ko.txt", "가나다/라");
    Script("> TypeWriter ( 0 , 3 , t , \"text/ko.txt\" ) Delay = [ 0 ] Position = [ 10 , 20 ]");
    CCutScene* player = Start();
    ASSERT_EQ(player->GetItems().size(), 1u);
    auto* typing = dynamic_cast<CSceneItemTypeWriter*>(player->GetItems()[0]);
    ASSERT_NE(typing, nullptr);
    ASSERT_EQ(typing->GetLabels().size(), 1u);
    EXPECT_FLOAT_EQ(typing->GetTypingInterval(), 1.0f);
    CLabel* label = typing->GetLabels()[0];
    label->retain(); // read after the item is dropped
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6 * 30 && notices == 0; ++frame) {
        Step(1.0f / 30);
        const std::string text = label->getString();
        // Only changes are kept, so the list is the series of texts a player would see. Half a
        // character showing for even one frame would add an entry and fail the comparison, which
        // starts from the single space the label holds at first.
        if (seen.empty() || seen.back() != text) seen.push_back(text);
    }
    label->release();
    EXPECT_EQ(seen, (std::vector<std::string>{" ", "가", "가나", "가나다"}));
    EXPECT_EQ(notices, 1);
}

TEST_F(CutScenePlayTest, TypingSpeedRules) {
    dir.write("text/none.txt", "/abc");
    dir.write("text/three.txt", "abc");
    struct Case {
        const char* file;
        float start, end, delay;
        float interval;
    };
    // When end - start exceeds the delay, the rest is shared among the characters: (3 - 1) / 3 is
    // 2/3. Otherwise the whole end - start goes to each character, as with 2 - 1 = 1 against a
    // delay of 5. With no characters the sharing divides by 0 and gives infinity, and a missing
    // file counts as an empty text.
    const Case cases[] = {
        {"text/three.txt", 0, 3, 0, 1.0f},       {"text/three.txt", 0, 3, 1, 2.0f / 3},
        {"text/three.txt", 1, 2, 5, 1.0f}, // end - start does not exceed the delay: end - start a character
        {"text/none.txt", 0, 3, 1, INFINITY},    {"text/none.txt", 0, 3, 5, 3.0f},
        {"text/missing.txt", 0, 2, 0, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.delay));
        CSceneItemTypeWriter* item = CSceneItemTypeWriter::create();
        scene_unit unit;
        unit.m_strTextFile = c.file;
        unit.m_fStartTime = c.start;
        unit.m_fEndTime = c.end;
        unit.m_fDelay = c.delay;
        // The interval is worked out as the item takes its unit, so it can be read without a scene
        // or a frame.
        item->SetItem(&unit);
        EXPECT_FALSE(std::isnan(item->GetTypingInterval()));
        // Infinity needs its own check: the difference of two infinities is not a number, so a
        // nearness test would fail on equal values.
        if (std::isinf(c.interval))
            EXPECT_TRUE(std::isinf(item->GetTypingInterval()));
        else
            EXPECT_NEAR(item->GetTypingInterval(), c.interval, 1e-5);
    }
    // No character before "/": typing never ends, and nothing shows.
    Script("> TypeWriter ( 0 , 3 , t , \"text/none.txt\" ) Delay = [ 1 ] Position = [ 0 , 0 ]");
    CCutScene* player = Start();
    // Twenty seconds, far beyond the script's 3. With an infinite interval the next character does
    // not come due, so the item stays and the player sends no end notice.
    RunFor(20, 0.25f);
    EXPECT_EQ(notices, 0);
    ASSERT_EQ(player->GetItems().size(), 1u);
}

// Neither item closes by its own timing, so a scene holding one of them needs something else, such
// as the skip button, to finish it.
TEST_F(CutScenePlayTest, LoopingItemsAndRisingTextNeverEndBySelves) {
    Picture("a.png");
    dir.write("text/roll.txt", "first\nsecond\nthird\n");
    Script("> CrossFade ( 0 , 0 , c , [ a.png , gone.png ] Loop , 0 , 0 )\n"
           "> DrawScroll ( 0 , 0 , s , \"text/roll.txt\" , 300 , 200 )\n");
    CCutScene* player = Start();
    ASSERT_EQ(player->GetItems().size(), 2u);
    auto* slides = dynamic_cast<CSceneItemCrossFade*>(player->GetItems()[0]);
    auto* rising = dynamic_cast<CSceneItemScroll*>(player->GetItems()[1]);
    ASSERT_NE(slides, nullptr);
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(slides->GetSprites().size(), 1u) << "the missing slide is left out";
    ASSERT_NE(rising->GetTextLayer(), nullptr);
    // Three lines give three children; the newline that ends the text does not add an empty
    // fourth.
    EXPECT_EQ(rising->GetTextLayer()->getChildrenCount(), 3u);
    // Coarse steps of 0.1 s keep the half minute to 300 frames. The rise follows the time passed
    // and not the frame count, as 30 units in 30 s shows.
    RunFor(30, 0.1f);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(player->GetItems().size(), 2u);
    EXPECT_NEAR(rising->GetTextLayer()->getPositionY(), 30, 0.05) << "one unit a second";
    EXPECT_GT(slides->GetSprites()[0]->getOpacity(), 0) << "one looping picture stays shown";
}

TEST_F(CutScenePlayTest, EndedItemsGoAfterTheWalkAndTheNoticeComesOnce) {
    Picture("a.png");
    // Two items ending in the same frame, and a class name the player does not make.
    Script("> DrawBackground ( 0 , 0 , p , a.png ) MOTION { DELAY = [ 1 ] } , LOOPTYPE { ONCE }\n"
           "> DrawBackground ( 0 , 0 , q , a.png ) MOTION { DELAY = [ 1 ] } , LOOPTYPE { ONCE }\n"
           "> ActionRuntimeClass ( 0 , 0 , x , CNoSuchItem )\n"
           "> ActionRuntimeClass ( 0 , 0 , y , CCutScene )\n"
           "> DrawText ( 0 , 1 , d , \"t\" ) LOOPTYPE { ONCE }\n");
    CCutScene* player = Start();
    // Five units were read but two became items. A class name must be known and must name a scene
    // item: CCutScene is a real class and is still turned down.
    EXPECT_EQ(player->GetItems().size(), 2u) << "no item for an unknown class, a non-item class or DrawText";
    EXPECT_EQ(player->GetItemLayer()->getChildrenCount(), 2u);
    // Both items end in the same frame after their one second. The player drops both and then
    // tells its listener once.
    EXPECT_NEAR(RunUntilNotice(3), 1.0, 0.05);
    EXPECT_EQ(player->GetItemLayer()->getChildrenCount(), 0u);
    RunFor(1);
    EXPECT_EQ(notices, 1);
}

// A script that cannot be used fails quietly: SetCutScene leaves an empty list and the player can
// still be added and stepped.
TEST_F(CutScenePlayTest, AMissingOrRefusedScriptMakesNothing) {
    for (const char* name : {"absent.txt", "../outside.txt", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        CCutScene* player = CCutScene::create();
        player->SetEventTarget([this](CEvent*) { ++notices; });
        player->SetCutScene(0, name);
        scene->addChild(player);
        EXPECT_TRUE(player->GetItems().empty());
        RunFor(1);
        // The notice comes from items ending, not from the list being empty. A caller that waits
        // for it after a failed load waits forever, so it should look at the items first.
        EXPECT_EQ(notices, 0);
        player->removeFromParentAndCleanup(true);
        host.frame(0);
    }
    // A root type other than 0 and 1 reads nothing.
    Script("> DrawAnimation ( 0 , 1 , a , p , 0 , 0 )");
    CCutScene* player = CCutScene::create();
    // No frame is needed before the check, because the items are made inside SetCutScene.
    player->SetCutScene(2, "test.txt");
    EXPECT_TRUE(player->GetItems().empty());
    player->SetCutScene(1, "test.txt");
    EXPECT_EQ(player->GetItems().size(), 1u) << "root type 1: the name in the resource folder";
    EXPECT_EQ(player->GetItems()[0]->GetRootType(), 1);
}

TEST_F(CutScenePlayTest, TheInstanceGoesWithThePlayerAndDestroyTellsNoOne) {
    Picture("a.png");
    Script("> DrawBackground ( 0 , 0 , p , a.png ) MOTION { DELAY = [ 5 ] } , LOOPTYPE { ONCE }");
    CCutScene* player = Start();
    EXPECT_EQ(CCutScene::GetInstance(), player);
    EXPECT_EQ(GetCutScenePlayer(), static_cast<ICutScenePlayer*>(player));
    EXPECT_EQ(player->GetFrameId(), 777);
    // Destroy drops the items but leaves the player's node on the scene, so the node still has to
    // be removed on its own.
    player->Destroy();
    EXPECT_TRUE(player->GetItems().empty());
    // Six seconds pass the dropped picture's 5 s delay, so a notice still pending from it would
    // show here.
    RunFor(6);
    EXPECT_EQ(notices, 0);
    player->removeFromParentAndCleanup(true);
    host.frame(0);
    EXPECT_EQ(CCutScene::GetInstance(), nullptr) << "a freed player is nobody's instance";
}

// The music's item and the music itself have separate lives: the item can end, by time or by the
// skip, while the sound plays on.
TEST_F(CutScenePlayTest, TheSkipButtonEndsEverythingButTheMusic) {
    Picture("a.png");
    dir.write("music/intro.mp3", "not decoded by the stand-in");
    dir.write("interface/butt_basic0_00.png",
              umbtest::encodePng(std::vector<uint8_t>(330 * 40 * 4, 120), 330, 40, true));
    // The music's item lasts 1 - 0 = 1 s even though its sound loops. The picture would last 31 s,
    // so an end seen soon after the tap can only come from the skip.
    Script("> BackGroundSound ( 0 , 1 , m , \"intro.mp3\" ) Loop\n"
           "> DrawBackground ( 0 , 0 , p , a.png ) MOTION { FADEIN = [ 1 ] , DELAY = [ 30 ] } , LOOPTYPE { ONCE }\n");
    CCutScene* player = Start();
    player->MakeBtn("skip", CCutScene::kSkipTag, plat::core::Vec2(100, 100));
    CButtonControl* skip = nullptr;
    // The button is looked for among the player's children because the test takes nothing back
    // from MakeBtn.
    for (plat::scene::Node* node : player->getChildren())
        if (auto* button = dynamic_cast<CButtonControl*>(node)) skip = button;
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(skip->GetMenuItem(), nullptr);
    RunFor(1.5);
    // One item is left, so the scene has not ended and no notice is due yet.
    EXPECT_EQ(player->GetItems().size(), 1u) << "the music's item ended after its second";
    const int music = CSoundPlayer::GetInstance()->GetMusicAudioId();
    ASSERT_NE(music, plat::media::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(plat::media::AudioEngine::getState(music), plat::media::AudioEngine::AudioState::PLAYING)
        << "its end leaves the music on";
    tapOn(skip->GetMenuItem());
    // The items are checked after one more frame, which gives the player its turn to act on the
    // tap.
    Step(1.0f / 60);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(player->GetItems().empty());
    EXPECT_EQ(player->GetItemLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(skip->GetMenuItem()->isVisible()) << "the pressed item hides";
    EXPECT_EQ(plat::media::AudioEngine::getState(music), plat::media::AudioEngine::AudioState::PLAYING)
        << "the skip leaves the music on";
    RunFor(1);
    EXPECT_EQ(notices, 1);
    // Neither the item's end nor the skip stops the sound, so the test has to stop it itself or it
    // would play on into the next one.
    plat::media::AudioEngine::stopAll();
}

// ---- the intro gate ------------------------------------------------------------------------------

class IntroGateTest : public CutScenePlayTest {
protected:
    // Writes the nine pictures the gate looks for under their fixed names. They share one small
    // image, so the tests can judge timing, order and turning but not looks.
    void Gate() {
        for (const char* name :
             {"0_intro_fog.png", "1_intro_bkg.png", "2_intro_gate.png", "3_intro_gate_magic_s_line.png",
              "4_intro_gate_magic_s_text.png", "5_intro_gate_magic_s_alllight.png", "6_intro_open_ray.png",
              "7_intro_open_gate_l.png", "8_intro_open_gate_r.png"})
            Picture(name);
    }
};

TEST_F(IntroGateTest, TheGateOpensItsDoorsAndEnds14Point2SecondsAfterItsStart) {
    Gate();
    Script("> ActionRuntimeClass ( 2 , 0 , gate , CSceneItemDirection )");
    CCutScene* player = Start();
    ASSERT_EQ(player->GetItems().size(), 1u);
    auto* gate = dynamic_cast<CSceneItemDirection*>(player->GetItems()[0]);
    ASSERT_NE(gate, nullptr);
    const std::vector<SCENE_UNIT_DIRECTION>& layers = gate->GetLayers();
    ASSERT_EQ(layers.size(), 10u);
    // The pictures must all be there before any is used: the checks below follow these pointers
    // without testing them again.
    for (const SCENE_UNIT_DIRECTION& layer : layers) ASSERT_NE(layer.m_pPicture, nullptr) << layer.m_strImage;
    EXPECT_FLOAT_EQ(gate->GetGateLayer()->getScale(), 1.08f);
    // The background is added after the gate and its doors: it draws over them.
    EXPECT_GT(layers[7].m_pPicture->getOrderOfArrival(), layers[5].m_pPicture->getOrderOfArrival());
    // Each door turns about its anchor: one at the middle of its left edge, the other at the
    // middle of its right edge. With anchors at their centres they would spin in place and not
    // swing like doors.
    EXPECT_EQ(layers[4].m_pPicture->getAnchorPoint(), plat::core::Vec2(0, 0.5f));
    EXPECT_EQ(layers[5].m_pPicture->getAnchorPoint(), plat::core::Vec2(1, 0.5f));

    RunFor(2 + 4 + 1.5); // the lava runs from 4 s after the start
    ASSERT_NE(gate->GetGrid(), nullptr);
    auto* grid = dynamic_cast<plat::scene::Grid3D*>(gate->GetGrid()->getGrid());
    ASSERT_NE(grid, nullptr) << "the lava's picture shakes on its grid";
    ASSERT_NE(gate->GetProgress(), nullptr);
    // The test stands 1.5 s into a fill of 3 s, hence 50 percent. One frame adds about 0.6, so an
    // allowance of 2 covers a few frames.
    EXPECT_NEAR(gate->GetProgress()->getPercentage(), 50, 2) << "the lava fills over 3 s from 4 s";
    EXPECT_FALSE(layers[1].m_pPicture->isVisible());

    RunFor(16 - 7.5); // 2 s into the doors' swing (from 11 s after the start, over 3.5 s)
    EXPECT_EQ(gate->GetProgress(), nullptr) << "the lava goes when the doors open";
    // The doors turn by opposite signs because their hinges are on opposite sides.
    EXPECT_GT(layers[4].m_pPicture->getRotation3D().y, 30);
    EXPECT_LT(layers[5].m_pPicture->getRotation3D().y, -30);
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(layers[static_cast<size_t>(i)].m_pPicture->isVisible()) << i;
    EXPECT_EQ(notices, 0);
    // The clock has run on since the scene was shown, so this is the time from the very beginning:
    // the start at 2 s plus 14.2 s.
    EXPECT_NEAR(RunUntilNotice(20), 16.2, 0.05);
}

TEST_F(IntroGateTest, WithoutItsLastRayTheGateNeverEnds) {
    Gate();
    // The full set is written and one file is then taken away, so the missing ray is the sole
    // difference from the test above.
    std::filesystem::remove(dir.file("interface/cutscene/6_intro_open_ray.png"));
    Script("> ActionRuntimeClass ( 0 , 0 , gate , CSceneItemDirection )");
    CCutScene* player = Start();
    ASSERT_EQ(player->GetItems().size(), 1u);
    // The gate starts at 0 here and would be done at 14.2 s, so 20 s leave ample room for a late
    // end.
    RunFor(20, 0.1f);
    EXPECT_EQ(notices, 0);
}

} // namespace
