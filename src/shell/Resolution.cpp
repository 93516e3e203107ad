/*
 * Fits a design area onto the device frame with one uniform scale and equal margins on opposite
 * sides. SetResolution stores the scale and margins, and the edges, corners, centre and UI
 * position are derived from them. The result is kept, so a later change to RES_DEVICE shows only
 * after SetResolution runs again. Device name, density and dpi are class-wide values that the
 * fitting does not use.
 */
#include "shell/Resolution.h"

#include <cmath>

#include "core/LogText.h"
#include "shell/DeviceInfo.h"

ResolutionSize RES_DEVICE = {1280, 720};
ResolutionSize RES_DESIGN = {1280, 720};
ResolutionSize RES_UI = {1280, 720};
ResolutionSize RES_GAME = {1280, 720};
ResolutionSize RES_ZONE = {1280, 720};
ResolutionSize RES_HUD = {1280, 720};

CResolution g_uiResolution;
CResolution g_gameResolution;
CResolution g_zoneResolution;
CResolution g_hudResolution;

std::string CResolution::m_deviceName;
float CResolution::m_deviceDensity = 0.f;
int CResolution::m_deviceDPI = 0;

namespace {

// Design units the letterbox adds on each side of one axis.
int Margin(int device, double design, double scale) {
    // The cap keeps the cast within int range; the cast then drops any fraction of a pixel.
    const double fitted = static_cast<int>(std::fmin(design * scale, 2e9));
    // A 2400 x 1080 device with a 1280 x 720 design has scale 1.5: the fitted width is 1920, the
    // 480 pixels left over make 320 units, and each side gets 160. An odd total loses its half
    // unit in the integer division.
    const double margin = std::ceil((device - fitted) / scale);
    // A design far larger than the device leaves a margin past any int: cut it, never convert it whole.
    return static_cast<int>(std::fmax(std::fmin(margin, 1e9), -1e9)) / 2;
}

} // namespace

void CResolution::SetResolution(double width, double height, bool fixed) {
    m_dWidth = width;
    m_dHeight = height;
    // NaN fails the greater-than tests and infinity the isfinite ones, so the divisions below see
    // only finite, positive sizes.
    const bool usable = width > 0 && height > 0 && RES_DEVICE.width > 0 && RES_DEVICE.height > 0 &&
                        std::isfinite(width) && std::isfinite(height);
    if (!usable && !fixed) {
        // No scale fits an empty area or an empty device: keep the area as it is designed.
        CLogText::LogMobile(plat::core::kError, "resolution: design %.0f x %.0f on device %d x %d cannot be fitted",
                            width, height, RES_DEVICE.width, RES_DEVICE.height);
        fixed = true;
    }
    if (fixed) {
        m_dScaleRate = 1.0;
        m_nHorizontalMargin = m_nVerticalMargin = 0;
        m_dPosWidth = m_dPosHeight = 0;
        return;
    }
    const double sx = static_cast<double>(RES_DEVICE.width) / width;
    const double sy = static_cast<double>(RES_DEVICE.height) / height;
    // The smaller ratio fits both axes; the larger would push one of them past the device edge.
    m_dScaleRate = sx > sy ? sy : sx;
    m_nHorizontalMargin = Margin(RES_DEVICE.width, width, m_dScaleRate);
    m_nVerticalMargin = Margin(RES_DEVICE.height, height, m_dScaleRate);
    m_dPosWidth = m_nHorizontalMargin * m_dScaleRate;
    m_dPosHeight = m_nVerticalMargin * m_dScaleRate;
}

void CResolution::UpdateDeviceInfo() {
    IDeviceInfo* platform = GetDeviceInfo();
    if (!platform) return;
    char name[256] = {};
    platform->GetDeviceName(name, sizeof(name));
    m_deviceName = name;
    m_deviceDensity = platform->GetDeviceDensity();
    m_deviceDPI = static_cast<int>(platform->GetDeviceDpi());
}

plat::core::Size CResolution::GetSize() const {
    return {static_cast<float>(GetRight() - GetLeft()), static_cast<float>(GetTop() - GetBottom())};
}

plat::core::Vec2 CResolution::GetLeftTop() const {
    return {static_cast<float>(GetLeft()), static_cast<float>(GetTop())};
}

plat::core::Vec2 CResolution::GetRightTop() const {
    return {static_cast<float>(GetRight()), static_cast<float>(GetTop())};
}

plat::core::Vec2 CResolution::GetLeftBottom() const {
    return {static_cast<float>(GetLeft()), static_cast<float>(GetBottom())};
}

plat::core::Vec2 CResolution::GetRightBottom() const {
    return {static_cast<float>(GetRight()), static_cast<float>(GetBottom())};
}

plat::core::Vec2 CResolution::GetCenter() const {
    return {static_cast<float>((GetLeft() + GetRight()) / 2), static_cast<float>((GetTop() + GetBottom()) / 2)};
}

// With no margins the centre of 1280 x 720 is (640, 360), so a 400 x 300 window goes to (440,
// 210).
plat::core::Vec2 CResolution::GetUIPosition(const plat::core::Size& size) const {
    const plat::core::Vec2 center = GetCenter();
    return {center.x - size.width / 2, center.y - size.height / 2};
}
