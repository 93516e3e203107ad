#pragma once
#include <string>
#include <vector>

#include "ui/BaseControl.h"

class CLabel;
namespace plat::scene {
class Sprite;
}

// Label format and fill axis of a gauge.
enum PROGRESS_TYPE {
    PROGRESS_TYPE_VALUE = 0,         // "30 / 100", or "MAX" when full and asked
    PROGRESS_TYPE_SECOND = 1,        // the seconds left, "7.5 초"
    PROGRESS_TYPE_VERTICAL = 2,      // no label; the bar fills along its height
    PROGRESS_TYPE_PERCENT = 3,       // "24.68%"
    PROGRESS_TYPE_VALUE_PERCENT = 4, // "1,234/5,000 (24.68%)"
};

// Which sprite of a level is cut.
enum PROGRESS_COLOR { PROGRESS_COLOR_BAR = 0, PROGRESS_COLOR_RED = 1, PROGRESS_COLOR_GREEN = 2 };

// The sprites of one level: the bar, and the red and green copies of the red-green variant.
struct GaugeSprite {
    plat::scene::Sprite* m_pRed = nullptr;
    plat::scene::Sprite* m_pGreen = nullptr;
    plat::scene::Sprite* m_pBar = nullptr;
};

// The gauge control (layout kind 24): a framed bar drawn from one image sheet of equal cells, side by
// side or stacked: cell 0 the frame, cells 1 to n the bars of n levels, the last cell the cover on top
// (a sheet of c cells has c - 2 levels, at least one). A gauge of several levels fills its first level,
// then the next over it, and so on. A label over the bar shows the value in one of five formats.
//
// The sheet is cut into sprites (image style 0 of the record), or its frame and cover are nine-slice
// sprites of the control's size (any other style). Bars are cut to their filled part, from the right
// (the left for a vertical gauge: from the top).
class CProgressBar : public CBaseControl {
public:
    static CProgressBar* create();

    // Builds the gauge from its layout record: the image m_strImage under the UI folder at the size of
    // m_rect, bars between the left and right margins, the label in font m_nFont at its size in the
    // language (the record's font size when the language has no such font); a new gauge reads "MAX".
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // Builds frame, level bars, cover and label; the cells are stacked when `vertical` and the image has
    // no entry in the texture-info table. Mode 0 cuts sprites, mode 1 makes a nine-slice frame and cover;
    // any other mode keeps the settings and builds nothing. A missing image gives a gauge with its label
    // only (logged).
    void MakeProgressBarImage(const std::string& image, const plat::core::Size& size, int leftInset, int rightInset,
                              int mode, bool vertical, int font, int fontSize);

    // Shows value of max: the levels below the value's level full, its level cut to its part, the label
    // written in the type's format (while label writing is on). Nothing for a maximum of 0 or for the
    // value and maximum already shown (whatever the type).
    void SetGauge(double value, double max, PROGRESS_TYPE type, bool maxWord = false, int unused = 0);
    // The level the value falls in (0 for a value above the maximum); shows that level and those below,
    // hides those above.
    int GetGaugeTextureCount(double value, double max);
    // Cuts one sprite of a level to its filled part: `length` of the bar's width (its height for the
    // vertical type).
    void GaugeRect(double percent, double length, int level, PROGRESS_TYPE type, PROGRESS_COLOR color);

    void SetLabelGage(int value, int max, bool maxWord);
    void SetLabelGageWithSec(double value, double max);
    void SetLabelGagePercent(int value, int max);
    void SetLabelGageValuePercent(int value, int max);
    void SetUsingLabelGage(bool on) { m_bUsingLabelGage = on; }
    void SetLabel(const std::string& text);
    void SetLabelVisible(bool visible);
    void SetFontSize(int size);
    CLabel* GetLabel() const { return m_pLabel; }

    // The bar (green) sprite of the level the shown value falls in, or null; refreshes which levels show.
    plat::scene::Sprite* GetGageSprite();
    plat::scene::Sprite* GetGageSprite2();

    // Gives every level a red and a green copy of its bar below it.
    void MakeRedGreenBar();
    // Cuts the red or green sprite of the value's level; the shown value is not changed.
    void SetGaugeRedGreen(double value, double max, PROGRESS_TYPE type, PROGRESS_COLOR color);

    // The value and maximum last shown.
    double GetValue() const { return m_dValue; }
    double GetMax() const { return m_dMax; }
    int GetGaugeCount() const { return m_nGaugeCount; }
    // The image the gauge was built from (MakeProgressBarImage's).
    const std::string& GetGaugeImage() const { return m_strGaugeImage; }
    int GetSheetLength() const { return m_nSheetLength; }
    int GetSheetDirection() const { return m_nSheetDirection; }
    const std::vector<GaugeSprite>& GetGauges() const { return m_vecGauge; }
    plat::scene::Node* GetFrame() const { return m_pFrame; }
    plat::scene::Node* GetCover() const { return m_pCover; }

protected:
    ~CProgressBar() override = default;

private:
    struct Fill {
        int level = 0;
        double levelPercent = 0;
        double length = 0;
        double unit = 0;
    };
    // Steps 2 to 5 of showing a value: which level, and how far into it.
    Fill ComputeFill(double value, double max, bool alongHeight);
    void BuildCutSheet(const plat::core::Size& size, bool vertical);
    void BuildNineSliceSheet(const plat::core::Size& size);
    plat::scene::Sprite* CutCell(int index) const;

    int m_nSheetDirection = 0; // 1 stacked, 0 side by side
    plat::scene::Node* m_pFrame = nullptr;
    plat::scene::Node* m_pCover = nullptr;
    std::vector<GaugeSprite> m_vecGauge;
    CLabel* m_pLabel = nullptr;
    double m_dValue = 0;
    double m_dMax = 0;
    bool m_bUsingLabelGage = true;
    plat::core::Size m_sizeBar;
    int m_nGaugeCount = 1;
    int m_nSheetLength = 3;
    int m_nMode = 0;
    int m_nLeftInset = 0;
    int m_nRightInset = 0;
    std::string m_strGaugeImage;
    plat::core::Rect m_rcFrameCell; // cell 0's texture rectangle
    float m_fScaleX = 1;            // cells to the control's size
    float m_fScaleY = 1;
};
