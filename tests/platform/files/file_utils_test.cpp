/*
 * Drives the FileUtils singleton against real temporary folders: how a name becomes a path, how
 * the bytes at that path are read, and where assets and writes go. The path maker and the data
 * reader are separate hooks, and a name passes through the first before its result reaches the
 * second. Roots, hooks, search paths and read log belong to the shared instance, which the fixture
 * sets up and destroys around each test.
 */
#include "platform/files/file_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

using plat::files::Data;
using plat::files::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_files = FileUtils::getInstance();
        m_files->setResourceRoot(m_dir.path());
        m_dir.write("a.txt", "alpha");
        m_dir.write("sub/b.txt", "beta");
        m_dir.write("empty.txt", "");
    }
    // Drops the roots, hooks and search paths a test has set, so that the next test starts from a
    // new instance. The folder, a member of the fixture, is removed only after this.
    void TearDown() override { FileUtils::destroyInstance(); }

    static std::string Text(const Data& data) { return std::string(data.begin(), data.end()); }

    umbtest::TempDir m_dir;
    FileUtils* m_files = nullptr;
};

TEST_F(FileUtilsTest, NamesResolveUnderTheResourceRootAndReadWhole) {
    EXPECT_EQ(m_files->getResourceRoot(), m_dir.path() + "/");
    EXPECT_EQ(m_files->getWritablePath(), m_dir.path() + "/") << "defaults to the resource root";
    struct Case {
        std::string name;
        bool exists;
        std::string bytes;
    };
    const Case cases[] = {
        {"a.txt", true, "alpha"},
        {"sub/b.txt", true, "beta"},
        {m_dir.file("a.txt"), true, "alpha"}, // an absolute name is taken as it stands
        {"empty.txt", true, ""},
        {"missing.txt", false, ""},
        // Directories open like files on Linux, and their end offset is a huge number: never read.
        {"sub", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_files->isFileExist(c.name), c.exists);
        // A missing file and an empty one both read as an empty string; isFileExist() above is
        // what tells them apart.
        EXPECT_EQ(m_files->getStringFromFile(c.name), c.bytes);
    }
    // Filled beforehand to show that a failed read empties the buffer, so no caller can take old
    // bytes for the file's.
    Data out{1, 2, 3};
    EXPECT_FALSE(FileUtils::readFileDirect(m_dir.file("sub"), out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(FileUtils::readFileDirect(m_dir.file("empty.txt"), out));
    EXPECT_TRUE(m_files->isDirectoryExist(m_dir.file("sub")));
    EXPECT_FALSE(m_files->isDirectoryExist(m_dir.file("a.txt")));
}

TEST_F(FileUtilsTest, HooksServeEveryReadAndTheReadLogKeepsTheirOrder) {
    m_files->clearReadLog();
    m_files->setPathMaker([](const std::string& name) { return "/packs/" + name; });
    // This reader answers with the path itself as the contents, so the string read shows which
    // path reached it.
    m_files->setDataReader([](const std::string& path, Data& out) {
        if (path == "/packs/missing") return false;
        out.assign(path.begin(), path.end());
        return true;
    });
    ASSERT_TRUE(m_files->hasDataReader());
    EXPECT_EQ(m_files->fullPathForFilename("ui/x.png"), "/packs/ui/x.png");
    EXPECT_EQ(m_files->getStringFromFile("ui/x.png"), "/packs/ui/x.png");
    EXPECT_EQ(m_files->getStringFromFile("missing"), "");
    // The failed read is logged like the other one, while fullPathForFilename() adds no line: it
    // only makes the path.
    EXPECT_EQ(m_files->readLog(), (std::vector<std::string>{"/packs/ui/x.png", "/packs/missing"}));

    // Without hooks, reads go to the file system again.
    m_files->setPathMaker(nullptr);
    m_files->setDataReader(nullptr);
    EXPECT_FALSE(m_files->hasDataReader());
    EXPECT_EQ(m_files->getStringFromFile("a.txt"), "alpha");
}

TEST_F(FileUtilsTest, TheReadLogKeepsTheMostRecentReadsOnly) {
    m_files->clearReadLog();
    m_files->setPathMaker([](const std::string& name) { return "/packs/" + name; });
    m_files->setDataReader([](const std::string&, Data& out) { return out.assign(1, 'x'), true; });
    // With 25 reads more than the log holds, names 0 to 24 are pushed out and 25 is the oldest
    // line left.
    const size_t reads = FileUtils::kReadLogLines + 25;
    for (size_t i = 0; i < reads; ++i) m_files->getDataFromFile(std::to_string(i));
    const std::vector<std::string> log = m_files->readLog();
    ASSERT_EQ(log.size(), FileUtils::kReadLogLines);
    EXPECT_EQ(log.front(), "/packs/25");
    EXPECT_EQ(log.back(), "/packs/" + std::to_string(reads - 1));
}

TEST_F(FileUtilsTest, AssetsAndWritesUseTheirOwnFolders) {
    umbtest::TempDir assets;
    assets.write("pkg/c.txt", "gamma");
    m_files->setAssetRoot(assets.path() + "/");
    EXPECT_EQ(m_files->getAssetRoot(), assets.path() + "/");
    EXPECT_EQ(Text(m_files->getAssetData("pkg/c.txt")), "gamma");
    EXPECT_TRUE(m_files->getAssetData("pkg").empty());

    // Given without its slash, the folder comes back with one, so that names can be appended
    // directly.
    m_files->setWritablePath(assets.path());
    EXPECT_EQ(m_files->getWritablePath(), assets.path() + "/");
    EXPECT_TRUE(m_files->writeDataToFile(Data{'o', 'k'}, assets.file("out.bin")));
    EXPECT_EQ(assets.read("out.bin"), "ok");
    // Writing makes no folders: a path whose parent is missing fails.
    EXPECT_FALSE(m_files->writeDataToFile(Data{'x'}, assets.file("no/such/dir/out.bin")));
}

} // namespace

// A relative name is looked for in the search paths in the order added (a relative one under the
// resource root), before the root itself; the path maker, when there is one, decides alone.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderBeforeTheRoot) {
    umbtest::TempDir elsewhere;
    m_dir.write("media/fx.psb", "media");
    m_dir.write("more/fx.psb", "more");
    m_dir.write("more/only.psb", "only");
    elsewhere.write("far.psb", "far");
    m_files->addSearchPath("media");
    m_files->addSearchPath("more/");
    m_files->addSearchPath(elsewhere.path());
    // The same folder as the first, once the slash is added: it is not listed again and keeps its
    // first place.
    m_files->addSearchPath("media/");
    EXPECT_EQ(m_files->getSearchPaths(), (std::vector<std::string>{"media/", "more/", elsewhere.path() + "/"}))
        << "each folder kept once, with its slash";
    struct Case {
        const char* name;
        std::string path;
    };
    // fx.psb lies in both media and more, and media, added first, wins. A name found nowhere still
    // gets a path, the one under the resource root.
    const Case cases[] = {
        {"fx.psb", m_dir.path() + "/media/fx.psb"},     {"only.psb", m_dir.path() + "/more/only.psb"},
        {"far.psb", elsewhere.path() + "/far.psb"},     {"a.txt", m_dir.path() + "/a.txt"},
        {"missing.psb", m_dir.path() + "/missing.psb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_files->fullPathForFilename(c.name), c.path);
    }
    EXPECT_EQ(Text(m_files->getDataFromFile("fx.psb")), "media");
    // From here media/fx.psb is no longer considered, though it is still there and still listed.
    m_files->setPathMaker([](const std::string& name) { return "/made/" + name; });
    EXPECT_EQ(m_files->fullPathForFilename("fx.psb"), "/made/fx.psb");
}
