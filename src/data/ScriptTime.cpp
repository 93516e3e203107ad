/*
 * Formats durations, dates, money amounts and byte sizes, and keeps simple stopwatches by id.
 * TimeStart and TimeStop share one map of millisecond stamps. The duration formatters split
 * seconds with the constants below and differ in how many units they show and in how they treat
 * zero units. Dates travel as one decimal number, built by DateToInt and taken apart by the
 * DateToString pair.
 */
#include <cmath>
#include <cstdlib>

#include "core/LocalTime.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;
// A year is 365 days here, with no leap day.
constexpr int kYear = 31536000;

uint32_t NowMilliseconds() {
    return static_cast<uint32_t>(timeGetTime());
}

} // namespace

std::map<int, uint32_t> CScript::m_mapDelayTime;

void CScript::TimeStart(int id) {
    m_mapDelayTime[id] = NowMilliseconds();
}

// Returns the milliseconds since the last start or stop of this id and restarts the measurement,
// so successive calls give lap times. An unknown id gives 0 and is not added to the map.
uint32_t CScript::TimeStop(const char*, int id, bool) {
    auto found = m_mapDelayTime.find(id);
    if (found == m_mapDelayTime.end()) return 0;
    const uint32_t now = NowMilliseconds();
    // The unsigned subtraction stays right across a wrap of the clock: from 0xFFFFFFF0 to 0x10 it
    // yields 32.
    const uint32_t elapsed = now - found->second; // modulo 2^32, like the clock it reads
    found->second = now;
    return elapsed;
}

// Shows only the largest unit, truncated: 90 seconds read as 1 minute and 3599 as 59. Values under
// a minute carry no unit, and those under one second show a tenth.
std::string CScript::TimeToStringInt(float seconds) {
    if (seconds < 0) return "";
    if (seconds < 1) return StringFormat("%0.1f", seconds);
    if (seconds < kMinute) return StringFormat("%d", static_cast<int>(seconds));
    if (seconds < kHour) return StringFormat("%d", static_cast<int>(seconds / 60.0f)) + LocalText("분");
    if (seconds < kDay) return StringFormat("%d", static_cast<int>(seconds / 3600.0f)) + LocalText("시간");
    if (seconds < kYear) return StringFormat("%d", static_cast<int>(seconds / 86400.0f)) + LocalText("일");
    return LocalText("무기한");
}

// Gives a number that stands for the text of TimeToStringInt, so a change of text can be noticed
// without formatting: 90 seconds give 3001, and so does 119. The limits and divisions must stay
// the same as in that function.
int CScript::TimeToStringIntStep(float seconds) {
    // Each unit's values (at most 365) get a range of their own; the tenths round as "%0.1f" does.
    constexpr int kRange = 1000;
    if (seconds < 0) return 0;
    if (seconds < 1) return 1 * kRange + static_cast<int>(std::nearbyint(static_cast<double>(seconds) * 10));
    if (seconds < kMinute) return 2 * kRange + static_cast<int>(seconds);
    if (seconds < kHour) return 3 * kRange + static_cast<int>(seconds / 60.0f);
    if (seconds < kDay) return 4 * kRange + static_cast<int>(seconds / 3600.0f);
    if (seconds < kYear) return 5 * kRange + static_cast<int>(seconds / 86400.0f);
    return 6 * kRange;
}

std::string CScript::TimeToString(float seconds) {
    return TimeToStringInt(seconds);
}

// Unlike TimeToStringInt, this labels seconds with a unit and gives empty text for 0.
std::string CScript::TimeToStringDWORD(uint32_t seconds) {
    if (seconds == 0) return "";
    const float value = static_cast<float>(seconds);
    if (seconds <= 59) return StringFormat("%lu", static_cast<unsigned long>(seconds)) + LocalText("초");
    if (seconds <= 3599) return StringFormat("%d", static_cast<int>(value / 60.0f)) + LocalText("분");
    // Hours and days divide as integers: a float cannot hold 31535999, which must still read 364 days.
    if (seconds <= 86399) return StringFormat("%d", static_cast<int>(seconds / 3600)) + LocalText("시간");
    if (seconds <= 31535999) return StringFormat("%d", static_cast<int>(seconds / 86400)) + LocalText("일");
    return LocalText("무기한");
}

// Units that are zero are left out, and seconds are never shown: 90061 gives 1 day, 1 hour and 1
// minute run together without spaces, and 59 gives empty text.
std::string CScript::TimeToStringDetail(int seconds) {
    const int days = seconds / kDay;
    const int hours = (seconds % kDay) / kHour;
    const int minutes = (seconds % kHour) / kMinute;
    std::string text;
    if (days > 0) text += LocalText("%d일", days);
    if (hours > 0) text += LocalText("%d시간", hours);
    if (minutes > 0) text += LocalText("%d분", minutes);
    return text;
}

std::string CScript::TimeToStringDetailEx(int seconds) {
    // The comparison is strict, so exactly one year still reads as 365 days with zeros behind it.
    if (seconds > kYear) return LocalText("무기한");
    const int days = seconds / kDay;
    const int hours = (seconds % kDay) / kHour;
    const int minutes = (seconds % kHour) / kMinute;
    const int rest = seconds % kMinute;
    // From the largest nonzero unit down every unit is written, zeros included: 86400 reads "1일
    // 0시간 0분 0초".
    if (days >= 1)
        return LocalText("%d일", days) + " " + LocalText("%d시간", hours) + " " + LocalText("%d분", minutes) + " " +
               LocalText("%d초", rest);
    if (hours >= 1)
        return LocalText("%d시간", hours) + " " + LocalText("%d분", minutes) + " " + LocalText("%d초", rest);
    if (minutes > 0) return LocalText("%d분", minutes) + " " + LocalText("%d초", rest);
    if (rest > 0) return LocalText("%d초", rest);
    return "";
}

std::string CScript::TimeToLastPlayString(int seconds) {
    if (seconds <= 0) return "";
    const int hours = seconds / kHour;
    const int minutes = (seconds % kHour) / kMinute;
    const int rest = seconds % kMinute;
    // At most two units are shown, so seconds vanish once there is an hour: 3725 gives "1시 2분",
    // while 125 gives "2분 5초".
    if (hours >= 1) return StringFormat("%d", hours) + LocalText("시") + StringFormat(" %d", minutes) + LocalText("분");
    if (minutes > 0) return StringFormat("%d", minutes) + LocalText("분") + StringFormat(" %d", rest) + LocalText("초");
    if (rest > 0) return StringFormat("%d", rest) + LocalText("초");
    return "";
}

std::string CScript::TimeToDigitalString(int seconds) {
    if (seconds <= 0) return "00:00:00";
    return StringFormat("%.2d:%.2d:%.2d", seconds / kHour, (seconds % kHour) / kMinute, seconds % kMinute);
}

// Minutes are not carried into hours: 3725 gives "62:05", where TimeToDigitalString gives
// "01:02:05".
std::string CScript::TimeToDigitalString2(int seconds) {
    if (seconds <= 0) return "00:00";
    return StringFormat("%.2d:%.2d", seconds / kMinute, seconds % kMinute);
}

std::string CScript::TimeToDigitalString(int seconds, bool full) {
    if (full) return TimeToDigitalString(seconds);
    if (seconds <= 0) return "";
    const int hours = seconds / kHour;
    const int minutes = (seconds % kHour) / kMinute;
    const int rest = seconds % kMinute;
    // With hours shown, the compact form would run the seconds into a bare "00" for zero minutes;
    // the remaining time reads as the full form instead ("01:00:05").
    if (hours > 0) return TimeToDigitalString(seconds);
    std::string text;
    if (minutes > 0) {
        text += StringFormat("%.2d:", minutes);
        // The seconds line below adds nothing for zero, so the "00" is supplied here: 120 gives
        // "02:00", while 45 alone gives "45".
        if (rest == 0) text += "00";
    }
    if (rest > 0) text += StringFormat("%.2d", rest);
    return text;
}

std::string CScript::TimeToFullString(uint64_t time) {
    // Only the low 32 bits of the time are used. The struct counts years from 1900 and months from
    // 0, hence the additions below.
    const tm fields = local_t(static_cast<long>(static_cast<uint32_t>(time)));
    return StringFormat("%d년 %d월 %d일 %d시 %d분", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                        fields.tm_hour, fields.tm_min);
}

// Splits a number of the form year * 10000 + month * 100 + day: 20310507 gives 2031, 5 and 7. With
// this pattern one-digit months and days are padded with a space, not a zero.
std::string CScript::DateToString(int date) {
    return LocalText("%d/%2d/%2d", date / 10000, (date % 10000) / 100, date % 100);
}

std::string CScript::DateToString2(int date) {
    // The short year stands only for the years 2000 to 2099: any other year is written whole, never as
    // a negative or three-digit offset from 2000.
    const int year = date / 10000;
    const int shown = year >= 2000 && year <= 2099 ? year - 2000 : year;
    return LocalText("%2d/%2d/%2d", shown, (date % 10000) / 100, date % 100);
}

// Packing the year highest makes plain integer comparison follow calendar order. The day is that
// of the local clock.
int CScript::DateToInt() {
    const tm fields = local_t();
    return (fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday;
}

std::string CScript::GetUnitCostToString(uint64_t amount) {
    if (amount >= 100000000ULL) return LocalText("%s억", NumToCommaString(amount / 100000000ULL).c_str());
    // The unit is ten thousand, but it is used only from one million up: 999999 is written out in
    // full and 1234567 becomes 123만. The remainder is dropped, not rounded.
    if (amount >= 1000000ULL) return LocalText("%s만", NumToCommaString(amount / 10000ULL).c_str());
    return NumToCommaString(amount);
}

std::string CScript::FormatSize(int64_t bytes) {
    std::string sign;
    uint64_t value = static_cast<uint64_t>(bytes);
    if (bytes < 0) {
        sign = "-";
        value = 0 - value; // the magnitude, also for the most negative count
    }
    const char* unit = "Byte";
    if (value > 1023) {
        unit = "KB";
        // Integer division truncates, so 1536 bytes show as 1KB. MB is the largest unit, and
        // bigger sizes just get a longer number.
        value /= 1024;
        if (value > 1023) {
            unit = "MB";
            value /= 1024;
        }
    }
    return sign + NumToCommaString(value) + unit;
}
