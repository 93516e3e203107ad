/*
 * Shows a value as a bar drawn from an image sheet of cells, by picking a level and cutting its
 * sprite to a part of its cell. MakeProgressBarImage has to run first: it stores the image, insets
 * and bar size, and one of two builders then sets the sheet's length and direction, the scales and
 * the list of levels that later calls read. SetGauge sends a value through ComputeFill, which
 * picks the level and sets what is visible, then through GaugeRect, which cuts, and last to a
 * label writer. SetGaugeRedGreen shares the first two steps but leaves the label and the stored
 * value alone.
 */
#include "controls/ProgressBar.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "platform/scene/create.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/Scale9SpriteEx.h"
#include "ui/UIXmlManager.h"

using plat::core::Color3B;
using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Sprite;

namespace {

// The labels show whole numbers: fractions are cut, and what lies outside an int (or is no number) is
// held at the nearest end (0 for no number).
int ToInt(double value) {
    if (!(value == value)) return 0;
    // Casting a double outside the range of int is undefined behaviour, so both ends are tested
    // before the cast. The cast itself cuts towards zero: 3.9 gives 3 and -3.9 gives -3.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Texture lengths are control lengths over the sprite's scale; a sprite scaled to nothing shows nothing.
float Over(double length, float scale) {
    return scale != 0 ? static_cast<float>(length / scale) : 0.0f;
}

// The scale that stretches a cell to a control length: 220 over a cell of 110 gives 2. An empty
// cell gives 1 instead of a division by zero.
float ScaleTo(float length, float cell) {
    return cell > 0 ? length / cell : 1.0f;
}

std::string Comma(int value) {
    return NumToCommaString(static_cast<unsigned long long>(static_cast<long long>(value)));
}

} // namespace

CProgressBar* CProgressBar::create() {
    return plat::scene::createWith<CProgressBar>([](CProgressBar* bar) { return bar->init(); });
}

void CProgressBar::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    const CPropWndCtrl& prop = Prop();
    setTag(prop.m_nId);
    const Size size(static_cast<float>(prop.m_rect.Width()), static_cast<float>(prop.m_rect.Height()));
    const tagFONTDATA* font = CLangManager::GetInstance()->GetFontData(prop.m_nFont);
    const int fontSize = font ? font->m_nSize : prop.m_nFontSize;
    // Every image style but 0 becomes mode 1, so a gauge made from a record goes to one of the two
    // builders and never to the mode that builds nothing.
    MakeProgressBarImage(MakePathWithDir(PrefixPath::gui, prop.m_strImage), size, prop.m_rcMargin.left,
                         prop.m_rcMargin.right, prop.m_nImageStyle == 0 ? 0 : 1, true, prop.m_nFont, fontSize);
    // This writes the text only. m_dValue and m_dMax stay as they were, 0 on a new gauge, so the
    // first SetGauge with a real maximum is not mistaken for a value already shown.
    SetLabelGage(1000, 1000, true);
}

void CProgressBar::MakeProgressBarImage(const std::string& image, const Size& size, int leftInset, int rightInset,
                                        int mode, bool vertical, int font, int fontSize) {
    m_nMode = mode;
    m_nLeftInset = leftInset;
    m_nRightInset = rightInset;
    m_strGaugeImage = image;
    // The insets narrow the bar but leave its height: a control of 220 by 30 with insets of 10 and
    // 10 has a bar of 200 by 30. ComputeFill and GaugeRect measure in this size, not in the
    // control's.
    m_sizeBar = Size(size.width - static_cast<float>(leftInset) - static_cast<float>(rightInset), size.height);
    if (mode == 0)
        BuildCutSheet(size, vertical);
    else if (mode == 1)
        BuildNineSliceSheet(size);
    else
        return;

    m_pLabel =
        CFactoryControl::MakeLabel(" ", Vec2(0, 0), font, static_cast<float>(fontSize), Vec2(0.5f, 0.5f), true, true);
    if (!m_pLabel) return;
    m_pLabel->setPosition(size.width / 2, size.height / 2);
    // Depth 2 keeps the text above the level bars, which MakeRedGreenBar raises to depth 1.
    addChild(m_pLabel, 2);
}

// Reads the sheet's length and direction from the members, so a builder must set both before it
// cuts its first cell.
Sprite* CProgressBar::CutCell(int index) const {
    return m_nSheetDirection == 1 ? CFactoryControl::MakeSpriteCutVertical(m_strGaugeImage, index, m_nSheetLength)
                                  : CFactoryControl::MakeSpriteCut(m_strGaugeImage, index, m_nSheetLength);
}

// Settles the sheet's layout first, then adds frame, bars and cover in that order, each after what
// it lies on. The bars get the frame's scale, not one fitted to the bar area, so a bar's cell
// still includes the margins; GaugeRect skips the left one when it cuts.
void CProgressBar::BuildCutSheet(const Size& size, bool vertical) {
    const std::string name = CUIXmlManager::TextureInfoName(m_strGaugeImage);
    const CUIXmlManager* tables = CUIXmlManager::GetInstance();
    if (tables->GetTextureInfoFileExist(name)) {
        // This sprite only measures the whole sheet and is not added to the control. A sheet that
        // cannot be made counts as size zero.
        Sprite* sheet = CFactoryControl::MakeSprite(m_strGaugeImage, Vec2(0, 0), Vec2(0, 0));
        const Size sheetSize = sheet ? sheet->getTextureRect().size : Size();
        const C9TextureInfo* info = tables->GetTextureInfo(name);
        m_nSheetLength = info->GetSheetLength(sheetSize);
        m_nGaugeCount = m_nSheetLength - 2;
        m_nSheetDirection = info->IsVertical(sheetSize) ? 1 : 0;
    } else {
        m_nSheetLength = 3;
        m_nGaugeCount = 1;
        m_nSheetDirection = vertical ? 1 : 0;
    }
    // Frame and cover take two cells, so a sheet of 6 has 4 levels. At least one must remain,
    // because ComputeFill divides by the count and GetGaugeTextureCount clamps to the count less
    // one.
    m_nGaugeCount = std::max(m_nGaugeCount, 1);

    Sprite* frame = CutCell(0);
    // Leaving here keeps m_vecGauge empty although the level count is at least 1, which is why
    // GaugeRect and the sprite getters check a level against the list's size.
    if (!frame) {
        CLogText::LogMobile(plat::core::kWarn, "progress bar: no gauge image %s", m_strGaugeImage.c_str());
        return;
    }
    m_rcFrameCell = frame->getTextureRect();
    m_fScaleX = ScaleTo(size.width, m_rcFrameCell.size.width);
    m_fScaleY = ScaleTo(size.height, m_rcFrameCell.size.height);
    frame->setScale(m_fScaleX, m_fScaleY);
    addChild(frame);
    m_pFrame = frame;

    for (int i = 0; i < m_nGaugeCount; ++i) {
        Sprite* bar = CutCell(i + 1);
        if (bar) {
            bar->setScale(m_fScaleX, m_fScaleY);
            bar->setPositionX(static_cast<float>(m_nLeftInset));
            addChild(bar);
        }
        // A level whose cell could not be cut still gets an entry, so that an index in m_vecGauge
        // stays the level's number. Code that uses an entry therefore tests its sprites for null.
        GaugeSprite level;
        level.m_pBar = bar;
        m_vecGauge.push_back(level);
    }
    if (Sprite* cover = CutCell(m_nSheetLength - 1)) {
        cover->setScale(m_fScaleX, m_fScaleY);
        addChild(cover);
        m_pCover = cover;
    }
}

// Frame and cover are stretched to the whole control, while the bars are plain cells scaled to
// m_sizeBar, the area between the insets.
void CProgressBar::BuildNineSliceSheet(const Size& size) {
    CScale9SpriteEx* frame =
        CFactoryControl::MakeScale9SpriteExInfo(m_strGaugeImage, Vec2(0, 0), size, Vec2(0, 0), 0, true);
    if (!frame) {
        CLogText::LogMobile(plat::core::kWarn, "progress bar: no gauge image %s", m_strGaugeImage.c_str());
        return;
    }
    addChild(frame);
    m_pFrame = frame;
    // Length and direction are taken from the frame sprite before the first CutCell call, which
    // reads both.
    m_nSheetLength = frame->GetSheetLength();
    m_nGaugeCount = std::max(m_nSheetLength - 2, 1);
    m_nSheetDirection = frame->GetDirection() == SCALE9EX_VERTICAL ? 1 : 0;
    // The bars are cut cells like those of a cut sheet; cell 0 gives the sheet's cell rectangle.
    if (Sprite* cell = CutCell(0)) m_rcFrameCell = cell->getTextureRect();

    for (int i = 0; i < m_nGaugeCount; ++i) {
        Sprite* bar = CutCell(i + 1);
        if (bar) {
            const Size& cell = bar->getTextureRect().size;
            bar->setScale(ScaleTo(m_sizeBar.width, cell.width), ScaleTo(m_sizeBar.height, cell.height));
            bar->setPositionX(static_cast<float>(m_nLeftInset));
            addChild(bar);
            // Kept for MakeRedGreenBar, which gives its copies the bars' scale. The last bar that
            // could be cut decides.
            m_fScaleX = bar->getScaleX();
            m_fScaleY = bar->getScaleY();
        }
        GaugeSprite level;
        level.m_pBar = bar;
        m_vecGauge.push_back(level);
    }
    m_pCover = CFactoryControl::MakeScale9SpriteExInfo(m_strGaugeImage, Vec2(0, 0), size, Vec2(0, 0),
                                                       m_nSheetLength - 1, true);
    if (m_pCover) addChild(m_pCover);
}

// --- values -------------------------------------------------------------------------------------

CProgressBar::Fill CProgressBar::ComputeFill(double value, double max, bool alongHeight) {
    // Both callers turn away a maximum of 0 before this division.
    double percent = value / max * 100;
    if (!(percent >= 0)) percent = 0; // negative, or no number
    if (percent > 100) percent = 100;
    Fill fill;
    // This call also shows and hides the level sprites, so working out a fill already changes the
    // picture.
    fill.level = GetGaugeTextureCount(value, max);
    fill.unit = (alongHeight ? m_sizeBar.height : m_sizeBar.width) / 100.0;
    // Percent in hundredths, folded into the level it falls in.
    const double step = 10000.0 / m_nGaugeCount;
    // With 4 levels a step is 2500. A value of 30 of 100 gives p = 3000, folded once to 500, which
    // is 20 percent of level 1; on a bar 200 wide the unit is 2 and the length 40. The loop tests
    // for greater, not equal, so 25 of 100 stays at 2500 and fills level 0 whole, the level
    // GetGaugeTextureCount picks for it.
    double p = std::floor(percent * 100);
    while (p > step) p = std::floor(p - step);
    fill.levelPercent = p / step * 100;
    fill.length = fill.levelPercent * fill.unit;
    return fill;
}

void CProgressBar::SetGauge(double value, double max, PROGRESS_TYPE type, bool maxWord, int) {
    if (max == 0) return;
    if (value == m_dValue && max == m_dMax) return;
    m_dValue = value;
    m_dMax = max;
    const Fill fill = ComputeFill(value, max, type == PROGRESS_TYPE_VERTICAL);
    // An earlier value may have cut the level below, so it is set back to its full length. It was
    // added after the still lower levels and lies over them, so they are not cut again.
    if (fill.level > 0) GaugeRect(100, fill.unit * 100, fill.level - 1, type, PROGRESS_COLOR_BAR);
    GaugeRect(fill.levelPercent, fill.length, fill.level, type, PROGRESS_COLOR_BAR);
    if (!m_bUsingLabelGage) return;
    switch (type) {
    case PROGRESS_TYPE_VALUE: SetLabelGage(ToInt(value), ToInt(max), maxWord); break;
    case PROGRESS_TYPE_SECOND: SetLabelGageWithSec(value, max); break;
    case PROGRESS_TYPE_PERCENT: SetLabelGagePercent(ToInt(value), ToInt(max)); break;
    case PROGRESS_TYPE_VALUE_PERCENT: SetLabelGageValuePercent(ToInt(value), ToInt(max)); break;
    case PROGRESS_TYPE_VERTICAL: break;
    }
}

// Takes the first level whose upper end reaches the ratio: with 4 levels the ends are 0.25, 0.5,
// 0.75 and 1, so 0.3 gives level 1 and exactly 0.25 gives level 0. A maximum of 0 counts as ratio
// 0.
int CProgressBar::GetGaugeTextureCount(double value, double max) {
    const double ratio = max != 0 ? value / max : 0;
    int level = 0;
    for (int i = 0; i < m_nGaugeCount; ++i) {
        if (static_cast<double>(i + 1) / m_nGaugeCount >= ratio) {
            level = i;
            break;
        }
    }
    level = std::clamp(level, 0, m_nGaugeCount - 1);
    for (size_t i = 0; i < m_vecGauge.size(); ++i) {
        const bool shown = static_cast<int>(i) <= level;
        for (Sprite* sprite : {m_vecGauge[i].m_pRed, m_vecGauge[i].m_pGreen, m_vecGauge[i].m_pBar})
            if (sprite) sprite->setVisible(shown);
    }
    return level;
}

// Cuts by choosing a texture rectangle and leaves the sprite's scale alone. The scale must be set
// before, since control lengths are divided by it to get texture lengths.
void CProgressBar::GaugeRect(double, double length, int level, PROGRESS_TYPE type, PROGRESS_COLOR color) {
    if (level < 0 || static_cast<size_t>(level) >= m_vecGauge.size()) return;
    const GaugeSprite& gauge = m_vecGauge[static_cast<size_t>(level)];
    Sprite* sprite = color == PROGRESS_COLOR_RED     ? gauge.m_pRed
                     : color == PROGRESS_COLOR_GREEN ? gauge.m_pGreen
                                                     : gauge.m_pBar;
    if (!sprite) return;
    const float fx = m_rcFrameCell.origin.x;
    const float fy = m_rcFrameCell.origin.y;
    const float cw = static_cast<float>(static_cast<int>(m_rcFrameCell.size.width));
    const float ch = static_cast<float>(static_cast<int>(m_rcFrameCell.size.height));
    const float sx = sprite->getScaleX();
    const float sy = sprite->getScaleY();
    // Cell 0 is the frame, so level k is drawn from cell k + 1.
    const float cell = static_cast<float>(level + 1);
    const double barWidth = m_sizeBar.width;
    const double barHeight = m_sizeBar.height;
    // Offsets inside the cell are control lengths too: they are taken to texture lengths like the sizes.
    Rect rect;
    // For cells side by side the cut starts part way down the cell: with a bar height of 100, a
    // length of 40 and a scale of 2 it starts 30 in and is 20 high, ending at 50, where the full
    // bar ends.
    if (type == PROGRESS_TYPE_VERTICAL) {
        if (m_nSheetDirection == 0)
            rect = Rect(cell * cw + fx, Over(barHeight - length, sy) + fy, Over(barWidth, sx), Over(length, sy));
        else if (m_nSheetDirection == 1)
            rect = Rect(fx, cell * ch + fy, Over(barWidth, sx), Over(length, sy));
    } else {
        // The sprite itself stands at the left inset, so the same margin is skipped in the cell.
        // With cells 100 wide from x 0, level 1, an inset of 10, a scale of 2 and a length of 40,
        // the cut starts at 205 and is 20 wide, which shows as 40.
        const float inset = Over(m_nLeftInset, sx);
        if (m_nSheetDirection == 0)
            rect = Rect(cell * cw + fx + inset, fy, Over(length, sx), Over(barHeight, sy));
        else if (m_nSheetDirection == 1)
            rect = Rect(fx + inset, cell * ch + fy, Over(length, sx), Over(barHeight, sy));
    }
    sprite->setTextureRect(rect);
}

// --- label --------------------------------------------------------------------------------------

void CProgressBar::SetLabelGage(int value, int max, bool maxWord) {
    // Only an exact match reads as full. A value of 130 of 100 is held at the maximum and written
    // as "100 / 100", even when the word is asked for.
    if (value == max && maxWord)
        SetLabel("MAX");
    else
        SetLabel(StringFormat("%d / %d", std::min(value, max), max));
}

void CProgressBar::SetLabelGageWithSec(double value, double max) {
    // The value counts time passed, so 2.5 of 10 leaves 7.5.
    SetLabel(LocalText("%0.1f 초", max - value));
}

void CProgressBar::SetLabelGagePercent(int value, int max) {
    // Equality is tested first, so 0 of 0 reads as full; the test for 0 then keeps the division
    // from a zero maximum. A value above the maximum is not held here: 6000 of 5000 reads
    // "120.00%".
    if (value == max)
        SetLabel("100%");
    else if (value == 0 || max == 0)
        SetLabel("0%");
    else
        SetLabel(StringFormat("%0.2f%%", static_cast<double>(value) / max * 100));
}

void CProgressBar::SetLabelGageValuePercent(int value, int max) {
    std::string text = StringFormat("%s/%s ", Comma(value).c_str(), Comma(max).c_str());
    // The same cases in the same order as in SetLabelGagePercent, so 0 of 500 gives "0/500 (0%)".
    if (value == max)
        text += "(100%)";
    else if (value == 0 || max == 0)
        text += "(0%)";
    else
        text += StringFormat("(%0.2f%%)", static_cast<double>(value) / max * 100);
    SetLabel(text);
}

void CProgressBar::SetLabel(const std::string& text) {
    if (m_pLabel) m_pLabel->setString(text);
}

void CProgressBar::SetLabelVisible(bool visible) {
    if (m_pLabel) m_pLabel->setVisible(visible);
}

void CProgressBar::SetFontSize(int size) {
    if (m_pLabel) m_pLabel->setFontSize(size);
}

Sprite* CProgressBar::GetGageSprite() {
    // The level is worked out again from the stored pair. Before the first SetGauge that pair is 0
    // and 0, which gives level 0.
    const int level = GetGaugeTextureCount(m_dValue, m_dMax);
    return static_cast<size_t>(level) < m_vecGauge.size() ? m_vecGauge[static_cast<size_t>(level)].m_pBar : nullptr;
}

Sprite* CProgressBar::GetGageSprite2() {
    const int level = GetGaugeTextureCount(m_dValue, m_dMax);
    return static_cast<size_t>(level) < m_vecGauge.size() ? m_vecGauge[static_cast<size_t>(level)].m_pGreen : nullptr;
}

// --- red-green variant --------------------------------------------------------------------------

void CProgressBar::MakeRedGreenBar() {
    for (size_t i = 0; i < m_vecGauge.size(); ++i) {
        GaugeSprite& level = m_vecGauge[i];
        const int cell = static_cast<int>(i) + 1;
        for (auto [slot, color] : {std::pair<Sprite**, Color3B>{&level.m_pRed, Color3B(255, 0, 0)},
                                   std::pair<Sprite**, Color3B>{&level.m_pGreen, Color3B(0, 255, 0)}}) {
            // A filled slot is kept, so calling this again adds no second set of copies.
            if (*slot) continue;
            Sprite* copy = CFactoryControl::MakeSpriteCut(m_strGaugeImage, cell, m_nSheetLength);
            if (!copy) continue;
            copy->setPositionX(static_cast<float>(m_nLeftInset));
            copy->setColor(color);
            copy->setScale(m_fScaleX, m_fScaleY);
            addChild(copy);
            *slot = copy;
        }
        // The copies were added after the bar, so the bar is raised to stay above them.
        if (level.m_pBar) level.m_pBar->setLocalZOrder(1);
    }
}

void CProgressBar::SetGaugeRedGreen(double value, double max, PROGRESS_TYPE type, PROGRESS_COLOR color) {
    if (max == 0) return;
    // m_dValue and m_dMax are not touched, but the visible levels, plain bars included, now follow
    // this value.
    const Fill fill = ComputeFill(value, max, false);
    if (color == PROGRESS_COLOR_RED || color == PROGRESS_COLOR_GREEN)
        GaugeRect(fill.levelPercent, fill.length, fill.level, type, color);
}
