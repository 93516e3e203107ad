/*
 * Checks that the configuration record is read field by field from a file under the resource root,
 * and that a file one byte short leaves the defaults standing. The fixture points the resource
 * path at a temporary directory, and Open writes bytes there and loads them through the shared
 * CGameConfig instance, so the defaults are checked first, before a load. The last test covers the
 * flag array and its one-byte form in an archive.
 */
#include "shell/GameConfig.h"

#include <gtest/gtest.h>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"

namespace {

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { SetResourcePath(m_dir.path().c_str()); }
    // Loaded, or refused (bytes that do not read whole) when `whole` is false.
    CGameConfig* Open(const std::string& bytes, bool whole = true) {
        m_dir.write("configure/gameconfig.dat", bytes);
        CGameConfig* config = CGameConfig::GetInstance();
        config->SetFileName("configure/gameconfig.dat");
        EXPECT_EQ(config->Load(), whole);
        return config;
    }

    umbtest::TempDir m_dir;
};

void ExpectDefaults(const CGameConfig& config) {
    // GetValue counts from 1 and this array from 0, hence the i - 1 below: GetValue(4) must give
    // values[3], which is 17.
    const int values[] = {50, 10, 10, 17, 20, 0, 2, 5};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(config.GetValue(i), values[i - 1]) << "value " << i;
    EXPECT_EQ(config.GetRageGaugeMax(), 999);
    EXPECT_EQ(config.GetComboTime(), 2);
    EXPECT_EQ(config.GetCoinItemValue1(), 30);
    EXPECT_EQ(config.GetCoinItemValue2(), 18);
    EXPECT_EQ(config.GetByteValue(), 0);
    EXPECT_EQ(config.GetSoulChargeCountMax(), 0);
    EXPECT_EQ(config.GetRaceSkillRatioLimit(), 100);
}

TEST_F(GameConfigTest, ReadsTheFileInOrderAndRefusesAShortOne) {
    ExpectDefaults(*CGameConfig::GetInstance());

    umbtest::GameConfigRecord record;
    record.values = {1, -2, 3, 4, 5, 6, 7, 8};
    record.coinItem1 = 31;
    record.coinItem2 = 19;
    record.byteValue = 200;
    record.soulChargeMax = 6;
    // 0xFFFE must come back as 65534; a signed 16-bit read would give -2.
    record.rageGaugeMax = 0xFFFE; // read as unsigned 16 bits
    record.raceSkillRatio = 90;
    const std::string bytes = umbtest::BuildGameConfigFile(record);
    ASSERT_EQ(bytes.size(), CGameConfig::kFileBytes);

    CGameConfig* config = Open(bytes);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(config->GetValue(i), record.values[i - 1]) << "value " << i;
    // The indexes just outside 1 to 8 give 0, not a neighbouring field.
    EXPECT_EQ(config->GetValue(0), 0);
    EXPECT_EQ(config->GetValue(9), 0);
    EXPECT_EQ(config->GetCoinItemValue1(), 31);
    EXPECT_EQ(config->GetCoinItemValue2(), 19);
    EXPECT_EQ(config->GetByteValue(), 200);
    EXPECT_EQ(config->GetSoulChargeCountMax(), 6);
    EXPECT_EQ(config->GetRageGaugeMax(), 0xFFFE);
    EXPECT_EQ(config->GetRaceSkillRatioLimit(), 90);
    EXPECT_EQ(config->GetComboTime(), 2); // not in the file

    // One byte short: refused, the defaults stand (none of the damaged file's values).
    config = Open(bytes.substr(0, bytes.size() - 1), false);
    ExpectDefaults(*config);
}

TEST(TemplateBitArray, BitsAndRawByte) {
    CTemplateBitArray<unsigned char> bits;
    bits.SetAt(0, true);
    bits.SetAt(7, true);
    bits.SetAt(8, true); // outside: ignored
    // Index 0 is the lowest bit: 0x01 for index 0 plus 0x80 for index 7 makes 0x81, and index 8
    // adds nothing.
    EXPECT_EQ(bits.GetData(), 0x81);
    EXPECT_FALSE(bits.GetAt(-1));
    EXPECT_FALSE(bits.GetAt(8));

    CAr out;
    bits.Serialize(out);
    ASSERT_EQ(out.GetOffset(), 1u);
    CTemplateBitArray<unsigned char> read;
    CAr in(out.GetBuffer(), out.GetOffset(), 1);
    read.Serialize(in);
    EXPECT_TRUE(read.GetAt(0));
    EXPECT_TRUE(read.GetAt(7));
    EXPECT_FALSE(read.GetAt(1));
    read.Serialize(in); // nothing left: kept
    EXPECT_EQ(read.GetData(), 0x81);
    read.Clear();
    EXPECT_EQ(read.GetData(), 0);
}

} // namespace
