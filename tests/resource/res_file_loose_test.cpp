#include <gtest/gtest.h>

#include "resource/ResFile.h"
#include "support/TempDir.h"

namespace {

// A path outside the pack index is a loose file: the typed reads go to the file itself.
TEST(ResFileLoose, TypedReadsOfALooseFile) {
    umbtest::TempDir dir;
    const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};
    dir.write("loose.bin", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    CResFile file;
    ASSERT_TRUE(file.Open(dir.file("loose.bin").c_str(), "rb"));
    ASSERT_FALSE(file.IsInPack());
    EXPECT_EQ(file.GetByte(), 0x01);
    EXPECT_EQ(file.GetWord(), 0x0302);
    EXPECT_EQ(file.GetUnsigned(), 0x07060504u);
}

} // namespace
