#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

class CBaseControl;
class CFrameLayer;
class CItem;
class CScanner;
namespace plat::scene {
class Node;
class Sprite;
} // namespace plat::scene

// Static helpers of the game: no object of it is made.
class CScript {
public:
    // Records why the client dropped its connection, for the report at the next zone entry. Writes
    // "disconnect_log.txt" under the resource root, replacing an earlier record:
    //   disconnect_id <reason>\n
    //   disconnect_time <YYYYMMDDhhmmss of the game clock>
    // (no line feed after the second line). Nothing is written when the file cannot be opened.
    // Reasons: 1 chatting connect failed, 2 chatting connection closed, 3 the connection manager
    // dropped the game connection, 6 the waiting popup timed out, 7 no pong within the ping time-out.
    static void SaveDisconnectLog(int reason);

    // Text utilities for labels, login names and notice texts (ScriptText.cpp). Texts are UTF-8.

    // Keeps the first n + 1 characters and appends ".." when the text has more than n; a text that
    // holds a two-byte or a four-to-six-byte character gives an empty result.
    static std::string StringCut(std::string text, unsigned n);
    // Inserts a line feed before each character that would make a run of one-byte characters without a
    // blank longer than n (long words, numbers, links).
    static std::string GetLineBreak(std::string text, unsigned n);
    // True when the text holds a byte other than A-Z, a-z, 0-9 and control bytes: blanks, punctuation and
    // every byte of a non-ASCII character.
    static bool CheckUsingHangul(const char* text);
    // Appends the notice text at the scanner's position without its markup (<font color='#..'>, </font>,
    // <b>, <br>); one call handles one nesting level, so callers repeat it until the scanner finishes.
    static void HtmlStringDelete(CScanner& scanner, std::string& out);
    // The second token after the first token equal to key ({"code":200} and "code" give "200"); empty
    // when the key is missing.
    static std::string GetJsonParse(std::string text, std::string key);
    // The pieces between delimiters, as reading lines with the delimiter as line end gives them.
    static void StrSplit(const std::string& text, char delimiter, std::vector<std::string>& parts);
    static std::vector<std::string> StrSplit(const std::string& text, char delimiter);
    // The text without its last n bytes; empty when it is not longer than n.
    static std::string CutLastFileName(std::string text, int n);
    // Copy with '/' turned into '\' (R) or '\' into '/' (L); dst holds strlen(src) + 1. Returns the length.
    static int GetRSlushDirectory(const char* src, char* dst);
    static int GetLSlushDirectory(const char* src, char* dst);
    // The characters after the last '/' or '\'.
    static std::string GetDirectoryFileName(const char* path);
    static std::string GetDirectoryFileName(const std::string& path);

    // Code-set conversions: nothing converts between code sets on this platform.
    static void StringConvert(const char* src, char* dst, const char* fromSet, const char* toSet, int size);
    static void MultiToUTF8(const char* src, std::string& out);
    static void UTF8ToMulti(const char* src, std::string& out);
    static void UTF8ToWide(const std::string& src, std::wstring& out);
    static void WideToUTF8(const wchar_t* src, std::string& out);
    static std::string StringToUTF8(const std::string& text);
    static int WCharToChar(const wchar_t* src, char* dst);

    // Game vocabulary (ScriptGame.cpp). Codes: race 1 slayer, 2 vampire; class 1 assault, 2 chaser,
    // 3 titan, 6 bloody walker, 7 dark eye, 8 demonica; gender 0 male, 1 female. Every word is a client
    // text looked up by its Korean key.
    static std::string GetRaceName(int race);
    static std::string GetClassName(int cls);
    static std::string GetClassNameRenew(int cls);
    static std::string GetGender(int gender);
    static std::string GetItemGender(int gender);
    static std::string GetItemGrade(int grade);
    static std::string GetItemKind2(int kind2);
    // The option name for the active player's race (race 0 without one).
    static std::string GetAttribute(int kind);
    static std::string GetItemKind(CItem* item);
    static std::string GetItemTypeKind(int itemKind);
    static std::string GetItemBonding(bool bound, int bondingType);
    static std::string GetGuildAuth(int rank);
    static std::string GetSpiritSlotGrade(int grade);
    static std::string GetFixValue(int);
    static std::string GetEnterContentsFromPhasingZoneString();
    static std::string GetUseFunctionFromPhasingZoneString();
    static std::string GetExitPhasingZoneString();

    // An option value as option lines show it: "+0" for 0; otherwise a sign ("+" only with `plus` and
    // a positive value) and the number, by value type (1, 3, 4, 6, 7: as is; 8: with "%"; any other
    // type shows nothing).
    static std::string GetOptionNumberString(int kind, int valueType, float value, bool plus);
    // "<prefix><name>: <number><suffix>", the suffix only after a prefix; empty when the option has no
    // name ("NONE") or its value shows nothing.
    static std::string GetAddOptionString(int kind, int valueType, float value, const std::string& prefix,
                                          const std::string& suffix, int itemId);

    static int GetRace(int cls);
    // The two attribute kinds compared for an item; the out values are written only where a rule
    // applies.
    static void GetItemKindAttrType(int itemKind, int itemKind2, int& first, int& second);
    // base * (rate(level) - rate(0)) + level, truncated toward zero.
    static int GetEnhanceCalc(int base, int level, int itemKind);
    // The price factor of a price type (1.0 for the types without one).
    static float IG_GetValue(int priceType);
    static int GetCharacteristicPos(int type);

    // Image, skeleton and effect file names (ScriptImage.cpp). "Full path" means the resource root,
    // the interface folder, "/" and the name.
    static std::string GetClassTierSpriteName(int cls);
    static std::string GetTierClassFileName(int cls);
    static std::string GetClassSpriteName(int cls, int flag);
    static std::string GetClassWithCirclePortrait(int cls, int flag);
    static std::string GetClassWithCirclePortraitBig(int cls, int flag);
    static std::string GetClassEngName(int cls);
    static std::string GetClassPngName(int cls);
    static std::string GetTransformCardClassFileName(int cls);
    static std::string GetPartsClassName(int cls);
    static std::string GetPartsNudeFileNamePng(int gender, const std::string& part, int cls);
    static std::string GetCharFileName(int race, int cls, int gender, int number);
    static std::string GetCharFileName(int cls, int number);
    static std::string GetCharEquipFileName(int cls, int number);
    static std::string GetCharEquipEnhanceSkinName(int level);
    static std::string GetSetItemIconString(int equipPart);
    static std::string GetRankFileName(int rank);

    // Node and window utilities (ScriptNode.cpp).

    // Puts up the named full-screen waiting layer on the UI layer (z 900): a colour layer that swallows
    // touches (they go to the owner's command handler) with the waiting animation in its centre. A layer
    // of that name already there is replaced, so there is only ever one.
    static void MakeWaitLayer(CBaseControl* owner, const std::string& name, const plat::core::Color4B& color);
    static void DeleteWaitLayer(const std::string& name);
    // Crops the sprite's texture rectangle to value / max of the full width (clamped to 0..100 %), from
    // the left or keeping the right edge; returns the filled width, 0 (sprite unchanged) for max 0.
    static float SetGaugeRect(plat::scene::Sprite* sprite, const plat::core::Size& full, int value, int max,
                              bool fromRight, int offsetX);
    // 1 when a is drawn above b, -1 below, 0 when the order cannot be told. The deeper node counts as
    // above; otherwise the local z orders below the common ancestor decide.
    static signed char NodeZOrderCompare(plat::scene::Node* a, plat::scene::Node* b);
    // The same, with equal z orders told apart as the engine draws them: the later arrival above (a
    // window opened over another at its z). 0 only for one node, or nodes of separate trees.
    static signed char NodeDrawOrderCompare(plat::scene::Node* a, plat::scene::Node* b);
    static CFrameLayer* GetTopFrameLayer(const std::map<std::string, CFrameLayer*>& windows);
    // Walks down from the node by tag, making missing children; a tag 0 after the first ends the walk.
    static void MakeTreeNode(plat::scene::Node* node, const std::vector<int>& tags);
    // Opens the window registered for the frame id and, for a button id other than 0, presses that
    // control and selects that tab. Null when nothing opened.
    static CFrameLayer* LinkOpenUI(int frameId, int buttonId);
    static plat::core::Color3B GetColorIntTo3B(unsigned color);
    static unsigned GetColor3BToUINT(const plat::core::Color3B& color);

    // Durations, dates, amounts and byte counts as the windows show them (ScriptTime.cpp). Unit words
    // are client texts looked up by their Korean key; one year counts 365 days.

    // Named stopwatches in milliseconds (low 32 bits of timeGetTime): TimeStart starts or restarts an
    // id; TimeStop gives the time since its start (0 for an id never started) and restarts it.
    static void TimeStart(int id);
    static uint32_t TimeStop(const char* label, int id, bool flag);
    // One unit: "0.5", "59", "3분", "2시간", "5일", or "무기한" from a year on; empty below 0.
    static std::string TimeToStringInt(float seconds);
    // The step TimeToStringInt shows for the time, a number that changes when its text changes: a
    // label showing it is laid out again only for a new step.
    static int TimeToStringIntStep(float seconds);
    static std::string TimeToString(float seconds);
    // One unit with seconds: "59초", "1분", ... "364일", "무기한"; empty for 0.
    static std::string TimeToStringDWORD(uint32_t seconds);
    // Days, hours and minutes that are not 0, joined without a blank ("1일2시간"); seconds dropped.
    static std::string TimeToStringDetail(int seconds);
    // From the largest unit present down to the seconds, joined by blanks ("1시간 0분 5초").
    static std::string TimeToStringDetailEx(int seconds);
    // The two leading units of hours, minutes and seconds ("2시 5분", "3분 10초", "7초").
    static std::string TimeToLastPlayString(int seconds);
    // "hh:mm:ss" (hours not capped), "mm:ss" (minutes not capped), and the compact form that leaves out
    // leading zero fields ("02:05", "07"); with hours shown the compact form is the full one.
    static std::string TimeToDigitalString(int seconds);
    static std::string TimeToDigitalString2(int seconds);
    static std::string TimeToDigitalString(int seconds, bool full);
    // "%d년 %d월 %d일 %d시 %d분" of the game-clock calendar time of the stamp's low 32 bits.
    static std::string TimeToFullString(uint64_t time);
    // A date int is yyyymmdd; the texts of keys "%d/%2d/%2d" and "%2d/%2d/%2d" (year - 2000).
    static std::string DateToString(int date);
    static std::string DateToString2(int date);
    static int DateToInt();
    // Amounts with the Korean large units: "%s억" from 100,000,000, "%s만" from 1,000,000.
    static std::string GetUnitCostToString(uint64_t amount);
    // "1,023Byte", "2KB", "1,907MB"; a negative count keeps its sign.
    static std::string FormatSize(int64_t bytes);

    static std::map<int, uint32_t> m_mapDelayTime;
};
