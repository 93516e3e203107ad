/*
 * Checks how CResolution fits a design area to the device size held in the global RES_DEVICE. An
 * unfixed area is scaled to fit and gains margins on the side with room to spare, while a fixed
 * one keeps its design size. Because the fit is worked out in SetResolution, the tests assign
 * RES_DEVICE before each such call. The last test copies device details from the platform object
 * into static fields.
 */
#include "shell/Resolution.h"

#include <gtest/gtest.h>

#include <cmath>

#include "edition/TargetManager.h"
#include "edition/TargetPlatform.h"

namespace {

TEST(Resolution, UnfixedAreasFitTheDevice) {
    struct Case {
        int deviceWidth, deviceHeight;
        double scale;
        int horizontal, vertical;
        int left, right, bottom, top;
    };
    // The scale is the smaller of the two device-to-design ratios, and the spare length, taken
    // back to design units, is split between both sides. For 2220x1080 the ratios are 1.73 and
    // 1.5, so the scale is 1.5; 2220 / 1.5 = 1480 leaves 200, or 100 a side, and the edges run
    // from -100 to 1380.
    const Case cases[] = {
        {2560, 1440, 2.0, 0, 0, 0, 1280, 0, 720},
        {1440, 720, 1.0, 80, 0, -80, 1360, 0, 720},
        {1280, 720, 1.0, 0, 0, 0, 1280, 0, 720},
        {1280, 960, 1.0, 0, 120, 0, 1280, -120, 840},  // 4:3: bars above and below
        {2220, 1080, 1.5, 100, 0, -100, 1380, 0, 720}, // 18.5:9
        {800, 480, 0.625, 0, 24, 0, 1280, -24, 744},   // scaled down: (480 - 450) / 0.625 = 48, halved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deviceWidth << "x" << c.deviceHeight);
        RES_DEVICE = {c.deviceWidth, c.deviceHeight};
        CResolution area;
        area.SetResolution(1280, 720, false);
        EXPECT_DOUBLE_EQ(area.GetScaleRate(), c.scale);
        EXPECT_EQ(area.GetHorizontalMargin(), c.horizontal);
        EXPECT_EQ(area.GetVerticalMargin(), c.vertical);
        EXPECT_EQ(area.GetLeft(), c.left);
        EXPECT_EQ(area.GetRight(), c.right);
        EXPECT_EQ(area.GetBottom(), c.bottom);
        EXPECT_EQ(area.GetTop(), c.top);
        // Margins are in design units, the Pos values in device pixels: a margin of 100 at scale
        // 1.5 is 150 pixels.
        EXPECT_DOUBLE_EQ(area.GetPosWidth(), c.horizontal * c.scale);
        EXPECT_DOUBLE_EQ(area.GetPosHeight(), c.vertical * c.scale);
        EXPECT_DOUBLE_EQ(area.GetWidth(), c.right - c.left);
        EXPECT_DOUBLE_EQ(area.GetHeight(), c.top - c.bottom);
    }
}

TEST(Resolution, FixedAreasKeepTheDesignWhateverTheDevice) {
    for (ResolutionSize device : {ResolutionSize{2560, 1440}, ResolutionSize{1440, 720}, ResolutionSize{0, 0}}) {
        SCOPED_TRACE(device.width);
        RES_DEVICE = device;
        CResolution area;
        area.SetResolution(1280, 720, true);
        EXPECT_DOUBLE_EQ(area.GetScaleRate(), 1.0);
        EXPECT_EQ(area.GetLeft(), 0);
        EXPECT_EQ(area.GetRight(), 1280);
        EXPECT_EQ(area.GetBottom(), 0);
        EXPECT_EQ(area.GetTop(), 720);
        EXPECT_EQ(area.GetCenter(), plat::core::Vec2(640, 360));
        // A box of 400x300 is centred in the area, and the result is its lower corner: (1280 -
        // 400) / 2 = 440 and (720 - 300) / 2 = 210.
        EXPECT_EQ(area.GetUIPosition({400, 300}), plat::core::Vec2(440, 210));
        EXPECT_EQ(area.GetSize(), plat::core::Size(1280, 720));
        EXPECT_EQ(area.GetLeftTop(), plat::core::Vec2(0, 720));
        EXPECT_EQ(area.GetRightBottom(), plat::core::Vec2(1280, 0));
    }
}

TEST(Resolution, CentreUsesIntegerHalvesOfTheEdges) {
    RES_DEVICE = {1441, 720};
    CResolution area;
    area.SetResolution(1280, 720, false); // margin ceil(161) / 2 = 80: left -80, right 1360
    EXPECT_EQ(area.GetCenter(), plat::core::Vec2(640, 360));
    RES_DEVICE = {1280, 721};
    area.SetResolution(1281, 721, false); // left 0, right 1281: centre 640, not 640.5
    EXPECT_EQ(area.GetCenter().x, 640.0f);
}

TEST(Resolution, AreasThatCannotBeFittedStayUnscaled) {
    struct Case {
        int deviceWidth, deviceHeight;
        double width, height;
    };
    // Sizes that would spoil the division: zero, negative, not a number, or so extreme that a
    // ratio leaves the range of an int. 1280 / 1e300 is about 1e-297, and dividing by that scale
    // gives a huge length. The checks ask for finite results.
    const Case cases[] = {
        {0, 0, 1280, 720},     {1280, 720, 0, 720},     {1280, 720, -5, 720},
        {1280, 720, NAN, 720}, {1280, 720, 1e300, 720}, {1280, 720, 1280, 1e-300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deviceWidth << " " << c.width << " " << c.height);
        RES_DEVICE = {c.deviceWidth, c.deviceHeight};
        CResolution area;
        area.SetResolution(c.width, c.height, false);
        EXPECT_TRUE(std::isfinite(area.GetScaleRate()));
        EXPECT_TRUE(std::isfinite(area.GetPosWidth()));
        EXPECT_TRUE(std::isfinite(area.GetPosHeight()));
    }
}

TEST(Resolution, DeviceInfoComesFromThePlatform) {
    // This call creates the platform instance that the next line reads, so it has to come first.
    CTargetManager::GetInstance()->CreateTargetInstances(4, 1);
    CTargetPlatform_Android* platform = CTargetPlatform_Android::m_pInstance;
    ASSERT_NE(platform, nullptr);
    platform->m_strDeviceName = std::string(300, 'n'); // longer than the 256-byte buffer
    platform->m_fDeviceDensity = 2.75f;
    platform->m_fDeviceDpi = 440.f;
    CResolution::UpdateDeviceInfo();
    // One byte of the 256 goes to the terminating zero, so 255 of the 300 characters remain.
    EXPECT_EQ(CResolution::m_deviceName, std::string(255, 'n'));
    EXPECT_FLOAT_EQ(CResolution::m_deviceDensity, 2.75f);
    EXPECT_EQ(CResolution::m_deviceDPI, 440);
    CTargetManager::DestroyInstance();
}

} // namespace
