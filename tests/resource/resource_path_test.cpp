/*
 * Pins how resource paths are built from a stored root, a directory and a file name, how unsafe
 * names are refused and how the root is cut off again. The root, its length and the switch that
 * turns it on or off are global state which outlives a test, so each test sets what it needs
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ResourcePath.h"

TEST(ResourceRoot, SetAppendsOneSlashAndStoresTheLength) {
    struct Case {
        const char* dir;
        const char* root;
        int length;
    };
    // The slash is added without looking for one already there, so "/x/" becomes "/x//" with
    // length 4, and an empty directory becomes "/".
    const Case cases[] = {
        {"/x", "/x/", 3},
        {"/x/", "/x//", 4},
        {"", "/", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(SetResourcePath(c.dir), c.length);
        EXPECT_STREQ(GetResourcePath(), c.root);
        EXPECT_EQ(GetResourcePathSize(), c.length);
    }
}

TEST(ResourceRoot, RootLongerThanAnyFixedBufferIsKeptWhole) {
    // 1 slash, 2000 letters and the added slash make 2002.
    std::string dir = "/" + std::string(2000, 'd');
    EXPECT_EQ(SetResourcePath(dir.c_str()), 2002);
    EXPECT_EQ(MakePath("a.txt"), dir + "/a.txt");
}

TEST(ResourceRoot, SwitchingOffDropsTheRootAndSwitchingAppendsASlash) {
    SetResourcePath("/r");
    // The bool overload leaves the stored root in place but adds a slash on each call, even when
    // switching off: "/r/" becomes "/r//" here and "/r///" after the switch back on.
    SetResourcePath(false);
    EXPECT_EQ(MakePath("configure\\world.dat"), "configure/world.dat");
    EXPECT_EQ(MakePathWithDir("sprite", "a.bin"), "sprite/a.bin");
    EXPECT_STREQ(GetResourcePath(), "/r//");
    EXPECT_EQ(GetResourcePathSize(), 4);
    SetResourcePath(true);
    EXPECT_EQ(MakePath("a"), "/r///a");
}

TEST(ResourcePathBuilders, JoinRootDirectoryAndFile) {
    SetResourcePath("/r");
    struct Case {
        const char* dir;
        const char* file;
        const char* path;
    };
    // A slash goes between directory and file unless the directory is empty or already ends in
    // one.
    const Case cases[] = {
        {"sprite", "npc/a.bin", "/r/sprite/npc/a.bin"},
        {"sprite/", "npc/a.bin", "/r/sprite/npc/a.bin"},
        {"", "a.bin", "/r/a.bin"},
        {"a\\b", "c\\d.png", "/r/a\\b/c/d.png"}, // only the file part is rewritten
        {"interface", "", "/r/interface/"},
    };
    // Longer than the paths written into it, so a tail left over from the old content would show
    // in the comparison.
    std::string reused = "what the builder made before, longer than the paths after it";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " | " + c.file);
        EXPECT_EQ(MakePathWithDir(c.dir, c.file), c.path);
        EXPECT_EQ(MakePathWithDir(c.dir, c.file, true), c.path);
        WritePathWithDir(reused, c.dir, c.file);
        EXPECT_EQ(reused, c.path) << "into a string made before";
    }
    EXPECT_EQ(MakePath("configure\\world.dat"), "/r/configure/world.dat");
    EXPECT_EQ(MakePath(""), "/r/");
    EXPECT_EQ(GetBackSlashToSlash("a\\b\\\\c/"), "a/b//c/");
}

TEST(ResourcePathBuilders, NamesThatClimbOutOfTheRootGiveNoPath) {
    SetResourcePath("/r");
    // A ".." part is refused even where it would stay inside, as in "a/..". Backslashes count as
    // separators, and a leading one of either kind makes the name absolute.
    for (const char* name : {"..", "../x", "a/../../x", "a/..", "..\\x", "a\\..\\..\\x", "/etc/passwd", "\\x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsSafeResourceName(name));
        EXPECT_EQ(MakePath(name), "");
        EXPECT_EQ(MakePathWithDir("sprite", name), "");
        std::string reused = "sprite/a.bin";
        WritePathWithDir(reused, "sprite", name);
        EXPECT_EQ(reused, "") << "a refused name leaves no path behind";
    }
    // The directory argument is checked like the file name, and the bundle builder refuses the
    // same names.
    EXPECT_EQ(MakePathWithDir("../up", "a.bin"), "");
    EXPECT_EQ(MakeIpaPathWithDir("zone", "../../x"), "");
    // Dots that are part of a name climb nowhere.
    for (const char* name : {"a..b/c", "..a/b", "a/b..", "./a", "a//b", "..."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MakePath(name), std::string("/r/") + name);
    }
    EXPECT_TRUE(LeavesResourceRoot("/r/a/../../x"));
    EXPECT_TRUE(LeavesResourceRoot("/r/..\\x"));
    EXPECT_FALSE(LeavesResourceRoot("/r/a..b/c"));
    EXPECT_FALSE(LeavesResourceRoot("/elsewhere/../x")) << "only paths under the root are judged";
}

TEST(ResourcePathBuilders, CutTheRootOffBuiltPaths) {
    SetResourcePath("/r");
    std::string built = MakePath("configure/world.dat");
    EXPECT_STREQ(GetFileNameWithoutResourcePath(built.c_str()), "configure/world.dat");
    EXPECT_EQ(GetFileNameWithoutResourcePath(built), "configure/world.dat");
    // The start is not compared with the root: only its length counts.
    EXPECT_EQ(GetFileNameWithoutResourcePath(std::string("abcdef")), "def");
    // Shorter than the root: nothing left, and no position past the end.
    EXPECT_STREQ(GetFileNameWithoutResourcePath("ab"), "");
    // The root "/r/" is 3 long and "ab" only 2, so cutting by length alone would start past the
    // end.
    EXPECT_EQ(GetFileNameWithoutResourcePath(std::string("ab")), "");
    EXPECT_EQ(GetFileNameWithoutResourcePath(nullptr), nullptr);
}

TEST(ResourcePathBuilders, BundleRootIsSeparateButSharesTheSwitch) {
    SetResourcePath(false);
    // The 7 characters of "/bundle" and the added slash make 8.
    EXPECT_EQ(SetIpaResourcePath("/bundle"), 8);
    EXPECT_STREQ(GetIpaResourcePath(), "/bundle/");
    EXPECT_EQ(GetIpaResourcePathSize(), 8);
    EXPECT_EQ(MakeIpaPathWithDir("zone", "z\\1.zon"), "/bundle/zone/z/1.zon");
    // Setting the bundle root switched the shared flag on for the resource root too.
    EXPECT_EQ(MakePath("a"), std::string(GetResourcePath()) + "a");

    char dir[] = "/work/now";
    SetNowDir(dir);
    EXPECT_EQ(GetNowDir(), "/work/now");
}
