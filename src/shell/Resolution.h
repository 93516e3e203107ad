#pragma once
#include <string>

#include "platform/core/geometry.h"

// A design area of the game (1280 x 720 points) as it falls on the device: the uniform scale that fits
// it, the letterbox margins on either side, and the edges, corners and centre that windows and HUD parts
// anchor to. Coordinates are the engine's, bottom-up: left and bottom are 0 or negative, right and top
// reach past the design size by the margins.
class CResolution {
public:
    // Fits the design size to the device frame (RES_DEVICE). With `fixed` the area keeps scale 1 and no
    // margins, and the engine's own design-resolution policy does the fitting.
    void SetResolution(double width, double height, bool fixed);

    // The platform's device name, density and dpi, kept class-wide.
    static void UpdateDeviceInfo();

    int GetLeft() const { return -m_nHorizontalMargin; }
    int GetRight() const { return static_cast<int>(m_dWidth + m_nHorizontalMargin); }
    int GetBottom() const { return -m_nVerticalMargin; }
    int GetTop() const { return static_cast<int>(m_dHeight + m_nVerticalMargin); }
    double GetWidth() const { return GetRight() - GetLeft(); }
    double GetHeight() const { return GetTop() - GetBottom(); }
    plat::core::Size GetSize() const;
    plat::core::Vec2 GetLeftTop() const;
    plat::core::Vec2 GetRightTop() const;
    plat::core::Vec2 GetLeftBottom() const;
    plat::core::Vec2 GetRightBottom() const;
    // The middle of the visible area, each axis by integer division.
    plat::core::Vec2 GetCenter() const;
    // The lower-left position that centres a node of the size.
    plat::core::Vec2 GetUIPosition(const plat::core::Size& size) const;

    double GetPosWidth() const { return m_dPosWidth; }
    double GetPosHeight() const { return m_dPosHeight; }
    double GetScaleRate() const { return m_dScaleRate; }
    int GetHorizontalMargin() const { return m_nHorizontalMargin; }
    int GetVerticalMargin() const { return m_nVerticalMargin; }

    static std::string m_deviceName;
    static float m_deviceDensity;
    static int m_deviceDPI;

private:
    int m_nHorizontalMargin = 0; // design units added on the left and on the right
    int m_nVerticalMargin = 0;   // design units added at the bottom and at the top
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dPosWidth = 0;  // horizontal margin in device pixels
    double m_dPosHeight = 0; // vertical margin in device pixels
    double m_dScaleRate = 0; // device pixels per design unit
};

// A width and height in whole pixels or points.
struct ResolutionSize {
    int width;
    int height;
};

extern ResolutionSize RES_DEVICE; // the device frame in pixels, set at start-up
extern ResolutionSize RES_DESIGN;
extern ResolutionSize RES_UI;
extern ResolutionSize RES_GAME;
extern ResolutionSize RES_ZONE;
extern ResolutionSize RES_HUD;

extern CResolution g_uiResolution; // windows
extern CResolution g_gameResolution;
extern CResolution g_zoneResolution; // the zone and its point conversions
extern CResolution g_hudResolution;  // HUD windows
