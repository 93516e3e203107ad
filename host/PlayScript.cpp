/*
 * Plays a text script against the running client: lines become steps that wait for what the client
 * shows, logs or sends, or that act on it through touches, keys, typed text and clock jumps. Load
 * or Parse fills the step list, then repeated calls of Advance, one for a frame, run it. For a
 * step, Begin sets the deadline and frame count and may finish it at once; otherwise Poll is asked
 * until it holds or the time-out passes. Begin and Poll report trouble through members that
 * Advance turns into a failure. The finders above them search the live scene afresh at every call.
 */
#include "PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "controls/KeyReleasedManager.h"
#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "core/ServerClock.h"
#include "edition/TargetSDK.h"
#include "itemuse/ItemControl.h"
#include "maps/HUDLayer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/host/inspector.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/director.h"
#include "platform/scene/event.h"
#include "platform/scene/label.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "platform/scene/scroll_view.h"
#include "platform/store/user_default.h"
#include "social/ChatManager.h"
#include "social/ChatSend.h"
#include "system/WndNoticeSystem.h"
#include "ui/Badge.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"

namespace umbhost {
namespace {

using plat::scene::Node;

// Frames a tap waits first: the opening animation of a window (0.6 s) and the touch block of an
// earlier press, at 30 frames a second.
constexpr int kSettleFrames = 21;
// How near a point of the ground an object wait with "near" wants the object: half a collision tile.
constexpr float kNear = 12;

// Splits a line into words and quoted texts; false on an unclosed quote or a stray escape.
bool Words(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    // The two lists grow together, so quoted[i] tells how words[i] was written. Parse depends on
    // it: in a tap step, 12 is a control id while "12" in quotes is the caption of a label.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A quote opens a text only where a word would start; inside a bare word it is an ordinary
        // character. No blank is needed after the closing quote, so "a"b gives the text a and then
        // the word b.
        if (line[i] == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // The two escapes known are \" and \\. Anything else after a backslash, or a
                    // line that ends on one, refuses the whole line.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) return false;
                    text.push_back(line[i++]);
                } else {
                    text.push_back(c);
                }
            }
            if (!closed) return false;
            words.push_back(text);
            quoted.push_back(true);
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        words.push_back(line.substr(i, end - i));
        quoted.push_back(false);
        i = end;
    }
    return true;
}

// A finite decimal number: "nan" and "inf" read as numbers to strtod, but no step can wait that long.
bool Number(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    // The whole word has to be used up: "1.5" passes, while "1.5s" leaves end at the s and fails.
    // The value is written even when the answer is false, so callers must not use it then.
    value = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// The counterpart of Number for words that strtod reads to their end but not as a finite value,
// such as "inf", "nan" or the overflowing "1e999". Parse uses it to name a bad time-out instead of
// complaining about one word too many.
bool NotFinite(const std::string& word) {
    if (word.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && !std::isfinite(value);
}

// Takes plain digits, nine at most, so atoi cannot overflow an int; a sign, a blank or a point is
// refused. Both bounds are inclusive. With the bounds 0 and 23, "24" leaves 24 in value and
// returns false, so the result must be checked before the value is used.
bool Whole(const std::string& word, int& value, int lowest, int highest) {
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    value = std::atoi(word.c_str());
    return value >= lowest && value <= highest;
}

// A node counts as below itself, and a null node is below nothing.
bool Below(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// False for a null window and for one without a runtime class or class name, so callers can pass
// the result of a failed cast straight in.
bool OfClass(const CFrameLayer* window, const std::string& name) {
    const CRTTIRuntimeClass* type = window ? window->GetRuntimeClass() : nullptr;
    return type && type->m_lpszClassName && name == type->m_lpszClassName;
}

// A HUD part built in code has no runtime class of its own (the HUD chat box): its C++ class names it.
bool OfCodeClass(const CFrameLayer* window, const std::string& name) {
    if (!window) return false;
    int status = 0;
    // The demangled name includes namespaces, so a class inside one matches by its qualified name.
    // The buffer comes from malloc and is null when demangling failed; free accepts both.
    char* demangled = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status);
    const bool same = status == 0 && demangled && name == demangled;
    std::free(demangled);
    return same;
}

// How deep below the HUD layer a window of it is looked for: its parts hold windows in panels (the
// chat bar's input in its pane).
constexpr int kHudDepth = 8;

// Depth first, and the starting node itself is not compared. A depth of 1 looks at the direct
// children alone. Nodes that are no windows give a null cast, fail both class tests and are still
// searched below, so panels between the HUD layer and a window do not hide it.
CFrameLayer* HudWindowBelow(Node* node, const std::string& name, int depth) {
    for (Node* child : node->getChildren()) {
        auto* window = dynamic_cast<CFrameLayer*>(child);
        if (OfClass(window, name) || OfCodeClass(window, name)) return window;
        if (depth > 1)
            if (CFrameLayer* found = HudWindowBelow(child, name, depth - 1)) return found;
    }
    return nullptr;
}

// An open window of that class: one the root layer opened, else a window of the field's HUD (the
// status bar, the quick menu, the windows inside them), nearest the HUD layer first.
// A sub-window of that class below a window, breadth first, a few levels down.
CFrameLayer* SubWindowBelow(CFrameLayer* window, const std::string& name) {
    // The given window is just the starting level and is not compared itself. Three rounds reach
    // its sub-windows, theirs, and one level more; a match on a higher level wins over a deeper
    // one.
    std::vector<CFrameLayer*> level{window};
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<CFrameLayer*> next;
        for (CFrameLayer* parent : level)
            for (CFrameLayer* sub : parent->GetSubFrames()) {
                if (!sub) continue;
                if (sub->GetRuntimeClass() && name == sub->GetRuntimeClass()->m_lpszClassName) return sub;
                next.push_back(sub);
            }
        level = std::move(next);
    }
    return nullptr;
}

// Four searches in turn, the first hit winning: the frame the root layer knows by that name, the
// sub-windows of the open windows, windows hanging under their nodes, and the HUD. The three
// searches written out here do not test visibility; the control finders do that later. Without a
// root layer the answer is null, which a wait for a closed window takes as closed.
CFrameLayer* OpenWindow(const std::string& name) {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!root) return nullptr;
    if (CFrameLayer* window = root->FindFrame(name.c_str())) return window;
    // A window's own sub-windows (a tab, a slot window) by their class.
    for (const auto& [opened, window] : root->GetFrameMap())
        if (CFrameLayer* sub = window ? SubWindowBelow(window, name) : nullptr) return sub;
    // A window built under another's nodes without being its sub-window (a guide's box beside its
    // target control).
    for (const auto& [opened, window] : root->GetFrameMap())
        if (CFrameLayer* below = window ? HudWindowBelow(window, name, kHudDepth) : nullptr) return below;
    CHUDLayer* hud = CHUDLayer::GetInstance();
    if (!hud) return nullptr;
    // The depth limit grows one level at a time. A single depth-first walk of eight levels could
    // return a deep window from an early branch before a direct child in a later one; walking the
    // upper levels again is the price for getting the nearest.
    for (int depth = 1; depth <= kHudDepth; ++depth)
        if (CFrameLayer* window = HudWindowBelow(hud, name, depth)) return window;
    return nullptr;
}

// The node itself or the first node of that class below it, breadth first (a control's own label,
// before the labels of its rows).
template <class T> T* FirstOf(Node* node, bool shown) {
    // A whole level is tested before the next one begins, down to sixteen levels. With shown set,
    // a hidden match does not end the search: the walk goes on to its neighbours and to the levels
    // below.
    std::vector<Node*> level{node};
    for (int depth = 0; depth < 16 && !level.empty(); ++depth) {
        std::vector<Node*> next;
        for (Node* n : level) {
            if (auto* found = dynamic_cast<T*>(n); found && (!shown || ShowsOnScreen(found))) return found;
            for (Node* child : n->getChildren()) next.push_back(child);
        }
        level = std::move(next);
    }
    return nullptr;
}

// Scrolls the nearest scroll view above the node the least that shows the whole node (as much of it
// as the view holds), within the view's own limits.
void ScrollIntoView(Node* node) {
    plat::scene::ScrollView* view = nullptr;
    // Stops at the innermost scroll view. A node outside any scroll view is left where it is, and
    // the caller taps it there.
    for (Node* n = node->getParent(); n && !view; n = n->getParent()) view = dynamic_cast<plat::scene::ScrollView*>(n);
    if (!view) return;
    const plat::core::Size& size = node->getContentSize();
    // Both corners are brought into the view's own space, where the visible part runs from 0 to
    // the view's size. The distance outside that range is then the distance to scroll.
    const plat::core::Vec2 low = view->convertToNodeSpace(node->convertToWorldSpace({0, 0}));
    const plat::core::Vec2 high = view->convertToNodeSpace(node->convertToWorldSpace({size.width, size.height}));
    const plat::core::Size& port = view->getViewSize();
    // The smallest move along one axis. With an extent of 100, a node at 120 to 150 gives -50 and
    // one at -30 to 10 gives 30. A node larger than the view, 20 to 180, gives max(-80, -20) =
    // -20: its low edge is brought to 0 rather than pushed out of sight.
    const auto shift = [](float from, float to, float extent) {
        const float a = std::min(from, to), b = std::max(from, to);
        if (a < 0) return -a;
        if (b > extent) return std::max(extent - b, -a);
        return 0.0f;
    };
    plat::core::Vec2 offset = view->getContentOffset();
    offset.x += shift(low.x, high.x, port.width);
    offset.y += shift(low.y, high.y, port.height);
    // std::clamp is undefined when its low bound is above its high one, so the two limits are put
    // in order for each axis before they are used.
    const plat::core::Vec2 lowest = view->minContainerOffset(), highest = view->maxContainerOffset();
    offset.x = std::clamp(offset.x, std::min(lowest.x, highest.x), std::max(lowest.x, highest.x));
    offset.y = std::clamp(offset.y, std::min(lowest.y, highest.y), std::max(lowest.y, highest.y));
    // The tap follows in the same Poll and reads the node's place again, so the new offset has to
    // be in force when this returns.
    view->setContentOffset(offset, false);
}

// The row of a list: by its place in list order, or by its tag.
Node* RowOf(CListControl* list, const PlayScript::Step& step) {
    // step.count holds a place in the list or a tag, as byTag tells. Where several rows carry the
    // tag, the first in list order is taken; no match gives null, and the step tries again on the
    // next frame.
    if (!step.byTag) return list->GetItemAt(step.count);
    for (Node* row : list->GetListItems())
        if (row && row->getTag() == step.count) return row;
    return nullptr;
}

// The row of a scroll control that stacks its rows on its content layer (the quest tracker): by its
// place top first, or by its tag.
Node* RowOf(CScrollControl* scroll, const PlayScript::Step& step) {
    Node* layer = scroll->GetLayer();
    if (!layer) return nullptr;
    // A copy is sorted, so the order of the layer's own children stays as it was. Higher y is
    // further up: rows at y 40, 90 and 65 get the places 2, 0 and 1. The stable sort keeps rows of
    // equal height in child order.
    std::vector<Node*> rows(layer->getChildren().begin(), layer->getChildren().end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Node* a, const Node* b) { return a->getPositionY() > b->getPositionY(); });
    if (step.byTag) {
        for (Node* row : rows)
            if (row->getTag() == step.count) return row;
        return nullptr;
    }
    // A place past the last row gives null, so a tap on a row that has yet to arrive waits for it
    // until the time-out.
    return step.count >= 0 && static_cast<size_t>(step.count) < rows.size() ? rows[static_cast<size_t>(step.count)]
                                                                            : nullptr;
}

// The text a control shows: its own when it is a label, else its first visible label's; false
// without one.
bool TextOf(Node* control, std::string& text) {
    // A label that exists but is hidden does not count. On false the caller's text is left as it
    // was.
    const auto* label = FirstOf<plat::scene::Label>(control, true);
    if (!label) return false;
    text = label->getString();
    return true;
}

// The count a control's badge shows: the greatest of its visible badges, 0 when none shows.
int BadgeCountOf(Node* control) {
    // The order of the walk does not matter, since the greatest count is kept. No badge, a hidden
    // badge and a badge that counts 0 all give 0, so "wait badge W 5 0" waits until the control
    // shows no count.
    int count = 0;
    std::vector<Node*> stack{control};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* badge = dynamic_cast<CBadge*>(n); badge && ShowsOnScreen(badge))
            count = std::max(count, badge->GetCount());
        for (Node* child : n->getChildren()) stack.push_back(child);
    }
    return count;
}

// Whether the store's text is the value waited for: the same text, or the same number.
bool SameDefault(const std::string& stored, const std::string& wanted) {
    if (stored == wanted) return true;
    char* end = nullptr;
    // Numbers are compared by value, so a stored "1.50" meets a wanted "1.5". strtod reads an
    // empty text as 0 with nothing left over; the checks for empty keep it from equalling "0".
    const double a = std::strtod(stored.c_str(), &end);
    if (stored.empty() || !end || *end != '\0') return false;
    const double b = std::strtod(wanted.c_str(), &end);
    if (wanted.empty() || !end || *end != '\0') return false;
    return a == b;
}

// The control of that id in the window: its own record's child, else the nearest node below the window
// tagged with the id (controls inside panels and scroll views carry their id as tag too).
Node* ControlOf(plat::host::Host& host, CFrameLayer* window, int id) {
    // The window's own record is trusted only while its control shows. A hidden one falls through
    // to the search by tag, which may find a visible node with the same id.
    if (Node* control = window->GetControlAt(static_cast<unsigned>(id)); ShowsOnScreen(control)) return control;
    Node* best = nullptr;
    int bestDepth = 0;
    // The search by tag may return nodes of other windows that use the same id, so those not below
    // this window are dropped. Of the rest the one with the fewest steps up to the window wins; at
    // equal depth the first found stays.
    for (Node* node : host.inspector().findByTag(id)) {
        if (!Below(node, window) || !ShowsOnScreen(node)) continue;
        int depth = 0;
        for (const Node* n = node; n && n != window; n = n->getParent()) ++depth;
        if (!best || depth < bestDepth) {
            best = node;
            bestDepth = depth;
        }
    }
    return best;
}

// An edit control of that id that a HUD part keeps on the HUD layer itself (the chat box's input bar
// spans the HUD): the shown one nearest the HUD layer.
Node* HudEditOf(plat::host::Host& host, CFrameLayer* window, int id) {
    // Limited to windows that are part of the HUD, because the edit control found here does not
    // lie below the window that was named. Poll turns to it for a type step alone, after ControlOf
    // has found nothing.
    CHUDLayer* hud = CHUDLayer::GetInstance();
    if (!hud || !Below(window, hud)) return nullptr;
    for (Node* node : host.inspector().findByTag(id))
        if (dynamic_cast<CEditControl*>(node) && node->getParent() == hud && ShowsOnScreen(node)) return node;
    return nullptr;
}

// A label whose whole text is `text`: a button's caption, not a longer text that contains it.
Node* LabelOf(plat::host::Host& host, CFrameLayer* window, const std::string& text) {
    // The inspector's matches are narrowed to labels with exactly this text, below this window and
    // on screen. The label itself becomes the tap target, so the touch lands at the middle of the
    // caption.
    for (Node* node : host.inspector().findByText(text)) {
        const auto* label = dynamic_cast<const plat::scene::Label*>(node);
        if (label && label->getString() == text && Below(node, window) && ShowsOnScreen(node)) return node;
    }
    return nullptr;
}

// A coordinate of the frame in pixels.
bool Pixel(const std::string& word, float& value) {
    double v = 0;
    // The range is 0 to 100000, both included. Ground points of "tap field" and "near" go through
    // here too, so a negative ground coordinate cannot be written in a script.
    if (!Number(word, v) || !(v >= 0) || v > 100000) return false;
    value = static_cast<float>(v);
    return true;
}

// A picture's name: it becomes a file of the screenshot folder, so nothing that leaves it.
bool ShotName(const std::string& name) {
    // With no slash allowed and no dot at the front, names such as "../x" or ".." cannot be
    // formed. The ending .png is added where the picture is written, so the script gives the name
    // without it.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

// "HH:MM:SS" (a time of day) or "+S" (seconds forward, at most a year) into the clock step.
bool ClockWord(const std::string& word, PlayScript::Step& step) {
    // "+90" gives 90 seconds; "+0" is refused, and the upper limit is 366 days, 31622400 seconds.
    // A lone "+" falls through to the time of day and fails there on its length.
    if (word.size() > 1 && word[0] == '+') {
        double seconds = 0;
        if (!Number(word.substr(1), seconds) || !(seconds > 0) || seconds > 366.0 * 86400) return false;
        step.value = seconds;
        step.timeOfDay = false;
        return true;
    }
    int h = 0, m = 0, sec = 0;
    // The length is checked first, so the fixed positions that follow exist.
    if (word.size() != 8 || word[2] != ':' || word[5] != ':' || !Whole(word.substr(0, 2), h, 0, 23) ||
        !Whole(word.substr(3, 2), m, 0, 59) || !Whole(word.substr(6, 2), sec, 0, 59))
        return false;
    // Seconds since midnight: "07:05:09" gives 25200 + 300 + 9 = 25509.
    step.value = h * 3600 + m * 60 + sec;
    step.timeOfDay = true;
    return true;
}

// The calendar moment of "YYYYMMDD" "HH:MM" (years 2000 to 2099), seconds since 1970, as the step's value.
bool DateWord(const std::string& date, const std::string& time, PlayScript::Step& step) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (date.size() != 8 || !Whole(date.substr(0, 4), y, 2000, 2099) || !Whole(date.substr(4, 2), mo, 1, 12) ||
        !Whole(date.substr(6, 2), d, 1, 31) || time.size() != 5 || time[2] != ':' ||
        !Whole(time.substr(0, 2), h, 0, 23) || !Whole(time.substr(3, 2), mi, 0, 59))
        return false;
    tm fields{};
    fields.tm_year = y - 1900, fields.tm_mon = mo - 1, fields.tm_mday = d, fields.tm_hour = h, fields.tm_min = mi;
    // timegm takes the fields without any time zone, so "20000101 00:01" is 946684860 wherever the
    // host runs. JumpToDate compares this with a calendar already moved into the server's zone, so
    // both sides are in the same terms. A day that rolled over shows up in the way back: 20250231
    // returns as 3 March and is refused.
    const time_t at = timegm(&fields);
    // A day the month does not have (20250231) is refused, not rolled over.
    tm back{};
    if (!gmtime_r(&at, &back) || back.tm_mday != d || back.tm_mon != mo - 1) return false;
    step.value = static_cast<double>(at);
    return true;
}

// Several objects may match one step; the callers decide what that means. For a type, an id of 0
// or more is the numeric class type, and Parse stores -1 there when the script gave a class name
// in the text instead.
bool MatchesObject(const PlayScript::Step& step, const plat::host::WorldObjectRow& row) {
    switch (step.object) {
    case PlayScript::ObjectKey::Id: return row.id == step.objectId;
    case PlayScript::ObjectKey::Name: return row.name == step.text;
    case PlayScript::ObjectKey::Type: return step.id >= 0 ? row.classType == step.id : row.className == step.text;
    }
    return false;
}

// "0a1B.." into bytes; false for an odd count or a character that is no hex digit.
bool HexBytes(const std::string& hex, std::string& bytes) {
    // An empty text passes and gives an empty body. On a bad digit the bytes read so far stay in
    // the output, so a caller that goes on after false has to clear them.
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (char c : {hex[i], hex[i + 1]}) {
            // The casts are needed because isdigit, isxdigit and tolower are undefined for a
            // negative char. The pair "1B" builds up as 1, then 1 * 16 + 11 = 27.
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return true;
}

// Gives the bytes back within quotes, in the form a "wait sent" step accepts, so the body in a
// time-out message can be copied into a script.
std::string HexOf(const std::vector<unsigned char>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex = "\"";
    for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
    return hex + "\"";
}

// One source for the whole process, shared by all PlayScript objects: SetSentSource replaces it,
// and the "wait sent" step calls it. It is created empty on first use, and an empty source has to
// be tested for before the call.
PlayScript::SentSource& SentSourceSlot() {
    static PlayScript::SentSource source;
    return source;
}

// The names appear in time-out messages. The switch has no default, so a verb added without a case
// of its own shows up there as "?".
const char* VerbName(PlayScript::Verb verb) {
    switch (verb) {
    case PlayScript::Verb::WaitWindow: return "wait window";
    case PlayScript::Verb::WaitClosed: return "wait closed";
    case PlayScript::Verb::WaitText: return "wait text";
    case PlayScript::Verb::WaitLog: return "wait log";
    case PlayScript::Verb::WaitObject: return "wait object";
    case PlayScript::Verb::TapAt: return "tap at";
    case PlayScript::Verb::TapObject: return "tap object";
    case PlayScript::Verb::TapField: return "tap field";
    case PlayScript::Verb::Drag: return "drag";
    case PlayScript::Verb::Lift: return "lift";
    case PlayScript::Verb::Shot: return "shot";
    case PlayScript::Verb::WaitLabel: return "wait label";
    case PlayScript::Verb::WaitBadge: return "wait badge";
    case PlayScript::Verb::WaitDefault: return "wait default";
    case PlayScript::Verb::WaitSent: return "wait sent";
    case PlayScript::Verb::WaitToast: return "wait toast";
    case PlayScript::Verb::WaitChat: return "wait chat";
    case PlayScript::Verb::TapSlot: return "tap slot";
    case PlayScript::Verb::TapRow: return "tap row";
    case PlayScript::Verb::TapPanel: return "tap panel";
    case PlayScript::Verb::SetSlider: return "set slider";
    case PlayScript::Verb::Clock: return "clock";
    case PlayScript::Verb::SetDate: return "set date";
    case PlayScript::Verb::Tap: return "tap";
    case PlayScript::Verb::Type: return "type";
    case PlayScript::Verb::Back: return "back";
    case PlayScript::Verb::Say: return "say";
    case PlayScript::Verb::Frames: return "frames";
    case PlayScript::Verb::End: return "end";
    }
    return "?";
}

} // namespace

// Gives the inspector a list built anew at each request: first the root layer's frames under the
// names they are kept by, then the HUD's windows under their runtime class names. Before there is
// a root layer the list is empty.
void RegisterWindowSource() {
    plat::host::Inspector::setWindowSource([] {
        std::vector<plat::host::Inspector::WindowRow> rows;
        CRootLayer* root = CRootLayer::PeekInstance();
        if (!root) return rows;
        for (const auto& [name, window] : root->GetFrameMap())
            if (window) rows.push_back({name, window});
        CHUDLayer* hud = CHUDLayer::GetInstance();
        if (!hud) return rows;
        std::vector<std::pair<Node*, int>> stack{{hud, 0}};
        while (!stack.empty()) {
            // Taken by value, since pop_back destroys the entry while its node and depth are still
            // needed.
            const auto [node, depth] = stack.back();
            stack.pop_back();
            for (Node* child : node->getChildren()) {
                auto* window = dynamic_cast<CFrameLayer*>(child);
                const CRTTIRuntimeClass* type = window ? window->GetRuntimeClass() : nullptr;
                // A window with a class name is listed and not entered, so its inner windows do
                // not appear as separate rows. Other nodes, including windows without a class
                // name, are passed through. Children of nodes up to depth 7 are looked at, which
                // gives the eight levels that OpenWindow searches as well.
                if (type && type->m_lpszClassName)
                    rows.push_back({type->m_lpszClassName, window});
                else if (depth + 1 < kHudDepth)
                    stack.emplace_back(child, depth + 1);
            }
        }
        return rows;
    });
}

void InstallExitQuestion() {
    CKeyReleasedManager::SetExitQuestion([] {
        // The SDK is told first, before the checks below, so the call goes out even when there is
        // no root layer or when the question is about to be dismissed.
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnExitPopup");
        CRootLayer* root = CRootLayer::PeekInstance();
        if (!root) return;
        // Asked again while it shows (outside the world the back key asks instead of closing a window),
        // the question goes, as the phone's back key dismisses its question.
        if (root->FindFrame("CWndGameOut")) {
            root->DeleteFrame("CWndGameOut");
            return;
        }
        // Written to the log as well as to the console, so that a "wait log" step can wait for the
        // question.
        plat::core::Log::write(plat::core::kInfo, "host", std::string("the exit question: ") + kExitQuestion);
        std::printf("host: the exit question: %s\n", kExitQuestion);
        root->OpenUIFrame("CWndGameOut", 0, true, true);
    });
}

// The node must run in a scene, and it and its ancestors must all be visible. Its place is not
// looked at: a row scrolled out of its view or a control under another window still counts as
// shown, which is why list taps scroll first.
bool ShowsOnScreen(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Down and up at the same point within one call, so the client sees a tap and no movement.
void TapWith(plat::host::Host& host, int finger, float x, float y) {
    host.touchDown(finger, x, y);
    host.touchUp(finger, x, y);
}

void TapNode(plat::host::Host& host, const Node* node, int finger) {
    // The middle is given in the node's own space, so its anchor, scale and the place of its
    // parents are left to the conversion to world space.
    const plat::core::Size& size = node->getContentSize();
    TapNodeAt(host, node, {size.width / 2, size.height / 2}, finger);
}

void TapNodeAt(plat::host::Host& host, const Node* node, const plat::core::Vec2& local, int finger) {
    // Scene units (bottom-left origin) to frame pixels (top-left origin).
    const plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
    // Without a view there is no mapping to pixels; the tap is dropped without a report.
    if (!view) return;
    const plat::core::Vec2 world = node->convertToWorldSpace(local);
    const plat::core::Rect port = view->getViewPortRect();
    const float designHeight = view->getDesignResolutionSize().height;
    // The viewport's origin is added because the scene need not start at the frame's corner, and y
    // is turned over. With a design height of 720, a scale of 1.5 and an origin of 0, the world
    // point (200, 120) becomes the pixel (300, 900).
    TapWith(host, finger, port.origin.x + world.x * view->getScaleX(),
            port.origin.y + (designHeight - world.y) * view->getScaleY());
}

namespace {

// Works on the source text one character at a time, so the ampersands of its own output are not
// escaped again. The double quote is included because names also go into attributes; the page has
// to keep double quotes around those, since the single quote is left as it is.
std::string Html(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

// Builds the page from the moments Begin recorded, in the order the pictures were taken. It goes
// into the screenshot folder, where the bare picture names in its links resolve. Returns false
// without a folder or when the file could not be written.
bool PlayScript::WriteMomentsIndex(const std::string& outcome) const {
    if (m_shotFolder.empty()) return false;
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>The road's pictures</title>\n"
        "<style>body{font-family:sans-serif;margin:2em;max-width:1320px}figure{margin:0 0 2.5em 0}"
        "img{width:100%;max-width:1280px;border:1px solid #888}code{background:#eee;padding:0 .3em}"
        "figcaption p{margin:.3em 0}</style>\n</head>\n<body>\n<h1>The road's pictures</h1>\n<p>" +
        Html(outcome) + "</p>\n";
    std::string scripts;
    for (const Step& step : m_steps) {
        // Steps carry a file and path only when they came through the Load that takes a list of
        // scripts. Otherwise both are empty and the line of played scripts is left out.
        const std::string& name = step.path.empty() ? step.file : step.path;
        // Looks for the name with its tags around it, so that "a.txt" is not taken as listed
        // already because "data.txt" is.
        if (!name.empty() && scripts.find("<code>" + Html(name) + "</code>") == std::string::npos)
            scripts += std::string(scripts.empty() ? "" : ", ") + "<code>" + Html(name) + "</code>";
    }
    if (!scripts.empty()) page += "<p>Played: " + scripts + ".</p>\n";
    page += "<p>" + std::to_string(m_moments.size()) + " named moments.</p>\n";
    for (const Moment& moment : m_moments) {
        const std::string name = Html(moment.name);
        page += "<figure id=\"" + name + "\">\n<h2>" + name + "</h2>\n<a href=\"" + name + ".png\"><img src=\"" + name +
                ".png\" alt=\"" + name + "\"></a>\n<figcaption>\n";
        if (!moment.note.empty()) page += "<p>" + Html(moment.note) + "</p>\n";
        page += "<p><code>" + Html(moment.script.empty() ? "the script" : moment.script) + "</code>, line " +
                std::to_string(moment.line) + ": <code>" + Html(moment.source) +
                "</code></p>\n</figcaption>\n</figure>\n";
    }
    page += "</body>\n</html>\n";
    const std::string path = m_shotFolder + "/index.html";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << page;
    // Closed before the state is tested: buffered text is written out here at the latest, and a
    // full disk would otherwise go unnoticed.
    out.close();
    return static_cast<bool>(out);
}

// The source reads the log file from its start at each call, so requests written since the last
// poll are seen. The path is captured by value and outlives the caller's string. A file that
// cannot be opened gives an empty list.
PlayScript::SentSource PlayScript::RequestLogSource(const std::string& path) {
    return [path](unsigned short code) {
        std::vector<std::vector<unsigned char>> bodies;
        std::ifstream log(path);
        // The blank after the code ends the number: without it, code 138 would also match the
        // lines of code 1384.
        const std::string head = "request: game " + std::to_string(code) + " ";
        for (std::string line; std::getline(log, line);) {
            if (line.rfind(head, 0) != 0) continue;
            std::string bytes;
            const size_t hex = line.rfind(" hex ");
            // A line without hex, or with hex that cannot be read, still counts as a request with
            // an empty body. Dropping it would shift the positions by which the "wait sent" step
            // remembers what it has taken.
            if (hex != std::string::npos && !HexBytes(line.substr(hex + 5), bytes)) bytes.clear();
            bodies.emplace_back(bytes.begin(), bytes.end());
        }
        return bodies;
    };
}

// Hands back the source that was set before, so that a caller can put it in place again
// afterwards.
PlayScript::SentSource PlayScript::SetSentSource(SentSource source) {
    SentSource previous = std::move(SentSourceSlot());
    SentSourceSlot() = std::move(source);
    return previous;
}

// Replaces whatever script was held and puts the play position back to the start. Reading stops at
// the first bad line, with its number and reason in error and no steps kept, so a script is never
// played in part.
bool PlayScript::Parse(const std::string& text, std::string& error) {
    m_steps.clear();
    m_current = 0;
    m_begun = false;
    m_logMarked = false;
    m_moments.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // The comment block nearest above the step being read, and whether the line before was of it.
    std::string note;
    bool inComment = false;
    while (std::getline(lines, line)) {
        ++number;
        // A script saved with CRLF line ends would otherwise carry the carriage return into its
        // last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w;
        std::vector<bool> q;
        // Returns false itself, so that "return bad(...)" sets the message, drops the steps and
        // ends the parse in one go.
        const auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            m_steps.clear();
            return false;
        };
        if (!Words(line, w, q)) return bad("a quoted text is not closed");
        // A # begins a comment only as the first character of a line's first word; further on it
        // belongs to its word. The line has already been split by then, so a comment must have
        // balanced quotes too.
        if (!w.empty() && !q[0] && w[0][0] == '#') {
            // The comments say what the steps below them do; the header lines naming the scenario and
            // the road before are none of that.
            std::string said = line.substr(line.find('#') + 1);
            said.erase(0, said.find_first_not_of(" \t"));
            // The continue comes before inComment is touched, so a header line neither joins a
            // comment block nor breaks one in two.
            if (said.rfind("scenario:", 0) == 0 || said.rfind("after:", 0) == 0) continue;
            // The first comment line after a step or an empty line starts a new note; the lines
            // that follow are joined to it with one blank between them.
            if (!inComment) note.clear();
            note += (note.empty() || said.empty() ? "" : " ") + said;
            inComment = true;
            continue;
        }
        inComment = false;
        // An empty line ends the comment block but keeps its note. Steps go on sharing that note
        // until another comment block replaces it.
        if (w.empty()) continue;
        Step step;
        step.line = number;
        step.source = line.substr(line.find_first_not_of(" \t"));
        step.note = note;
        // A trailing bare number on a wait, tap or type is the time-out.
        const auto takeTimeout = [&](size_t fixed) {
            // fixed is the count of words the step has without a time-out. In "wait window W 5"
            // fixed is 3 and there are 4 words, so the 5 becomes the time-out and is taken off. A
            // quoted last word stays and makes the count wrong. The range is above 0 up to 3600
            // seconds.
            if (w.size() == fixed + 1 && !q[fixed]) {
                double seconds = 0;
                if (!Number(w[fixed], seconds) || seconds <= 0 || seconds > 3600) return false;
                step.timeout = seconds;
                w.pop_back();
                q.pop_back();
            }
            return w.size() == fixed;
        };
        if (q[0]) return bad("a step begins with a word, not a text");
        // A world object by its quoted name, "id N" or "type T" (a number or a class name), from word
        // `at` on: the count of words it took, or 0 with what is wrong.
        const auto objectKey = [&](size_t at, std::string& wrong) -> size_t {
            // Writes straight into the step. Both callers take a returned 0 as failure, which
            // leaves their next index at 2.
            if (w.size() > at && q[at]) {
                step.object = ObjectKey::Name;
                step.text = w[at];
                return 1;
            }
            if (w.size() <= at || (w[at] != "type" && w[at] != "id")) {
                wrong = "takes type T, id N or a quoted name";
                return 0;
            }
            if (w.size() < at + 2 || q[at + 1]) {
                wrong = w[at] + " takes a " + (w[at] == "id" ? "number" : "class type");
                return 0;
            }
            const std::string& value = w[at + 1];
            if (w[at] == "id") {
                char* end = nullptr;
                // strtoull accepts a minus sign and wraps the value round, so "-1" would name the
                // highest id; it is refused by its first character. Twenty digits are as many as
                // the largest unsigned 64-bit number has.
                step.objectId = std::strtoull(value.c_str(), &end, 10);
                if (value.empty() || value[0] == '-' || !end || *end != '\0' || value.size() > 20) {
                    wrong = "\"" + value + "\" is not an object id";
                    return 0;
                }
                step.object = ObjectKey::Id;
            } else {
                step.object = ObjectKey::Type;
                if (!Whole(value, step.id, 0, 0x7FFFFFFF)) step.id = -1, step.text = value; // a class name
            }
            return 2;
        };
        // "nan" and "inf" read as numbers but are no time-out: named, not taken for another word.
        if (w.size() > 3 && !q.back() && NotFinite(w.back()))
            return bad("the time-out \"" + w.back() + "\" is not a finite number of seconds");
        // A reference into w. takeTimeout removes no more than the last word, so the first words
        // stay in place while the step is read.
        const std::string& verb = w[0];
        if (verb == "wait") {
            if (w.size() < 3 || q[1])
                return bad(
                    "wait needs window, closed, text, log, toast, chat, object, label, badge or default and what to "
                    "wait for");
            const std::string& what = w[1];
            if (what == "object") {
                step.verb = Verb::WaitObject;
                std::string wrong;
                size_t next = 2 + objectKey(2, wrong);
                // A message that begins with a quote is whole already; the others are the end of a
                // sentence and need the step's name in front.
                if (next == 2) return bad(wrong[0] == '"' ? wrong : "wait object " + wrong);
                // What is waited for of it: its going, its hit points, its place; else its being there.
                if (w.size() > next && !q[next] && w[next] == "gone") {
                    // One condition at most is read. A second one after it leaves words over, and
                    // takeTimeout then refuses the line.
                    step.gone = true;
                    next += 1;
                } else if (w.size() > next && !q[next] && w[next] == "near") {
                    if (w.size() < next + 3 || q[next + 1] || q[next + 2] || !Pixel(w[next + 1], step.from[0]) ||
                        !Pixel(w[next + 2], step.from[1]))
                        return bad("wait object near takes the x and z of a point of the ground");
                    step.near = true;
                    next += 3;
                } else if (w.size() > next && !q[next] && w[next] == "hp") {
                    // "hp N": at most N (a blow has landed); "hp at least N": healed up to N.
                    const bool atLeast = w.size() > next + 2 && !q[next + 1] && !q[next + 2] && w[next + 1] == "at" &&
                                         w[next + 2] == "least";
                    // Poll applies a limit only when it is 0 or more, so the number goes to one of
                    // the two fields. Traced for "wait object id 7 hp 50 10": the object takes
                    // words 2 and 3, next is 4, the number is word 5, next becomes 6, and the
                    // seventh word is the time-out of 10 seconds.
                    const size_t number = atLeast ? next + 3 : next + 1;
                    if (w.size() <= number || q[number] ||
                        !Whole(w[number], atLeast ? step.hpAtLeast : step.hpAtMost, 0, 0x7FFFFFFF))
                        return bad("wait object hp takes a number of hit points, or at least and one");
                    next = number + 1;
                }
                if (!takeTimeout(next))
                    return bad("wait object takes gone, hp N, hp at least N, near X Z or a time-out after the object");
            } else if (what == "window" || what == "closed") {
                if (q[2] || !takeTimeout(3)) return bad("wait " + what + " takes a window class");
                step.verb = what == "window" ? Verb::WaitWindow : Verb::WaitClosed;
                step.window = w[2];
            } else if (what == "text" || what == "log" || what == "toast" || what == "chat") {
                if (!q[2] || !takeTimeout(3)) return bad("wait " + what + " takes a quoted text");
                step.verb = what == "text"    ? Verb::WaitText
                            : what == "log"   ? Verb::WaitLog
                            : what == "toast" ? Verb::WaitToast
                                              : Verb::WaitChat;
                step.text = w[2];
            } else if (what == "label") {
                if (w.size() < 5 || q[2] || q[3] || !q[4] || !takeTimeout(5))
                    return bad("wait label takes a window class, a control id and the quoted text");
                if (!Whole(w[3], step.id, 0, 0x7FFFFFFF)) return bad("\"" + w[3] + "\" is not a control id");
                step.verb = Verb::WaitLabel;
                step.window = w[2];
                step.text = w[4];
            } else if (what == "badge") {
                // The word count is tested first so that the flags after it exist. The count is
                // part of the step: in "wait badge W 5 3" the 3 is the count, and only a sixth
                // word would be a time-out.
                if (w.size() < 5 || q[2] || q[3] || q[4] || !takeTimeout(5) || !Whole(w[3], step.id, 0, 0x7FFFFFFF) ||
                    !Whole(w[4], step.count, 0, 0x7FFFFFFF))
                    return bad("wait badge takes a window class, a control id and a count");
                step.verb = Verb::WaitBadge;
                step.window = w[2];
            } else if (what == "default") {
                // The value may be quoted or bare. In "wait default K 5" the 5 is the value; in
                // "wait default K 5 10" the 10 is the time-out.
                if (w.size() < 4 || !takeTimeout(4) || w[2].empty()) return bad("wait default takes a key and a value");
                step.verb = Verb::WaitDefault;
                step.key = w[2];
                step.text = w[3];
            } else if (what == "sent") {
                int code = 0;
                if (w.size() < 3 || q[2] || !Whole(w[2], code, 0, 0xFFFF))
                    return bad("wait sent takes a message code and the body in quoted hex");
                // The body is known by its quotes. "wait sent 100" takes a packet with any body,
                // "wait sent 100 5" does the same with a time-out of 5 seconds, and "wait sent 100
                // \"\"" takes one with an empty body only. The code is limited to 16 bits because
                // Poll looks it up as an unsigned short.
                const bool withBody = w.size() >= 4 && q[3];
                if (!takeTimeout(withBody ? 4 : 3))
                    return bad("wait sent takes a message code and the body in quoted hex");
                step.verb = Verb::WaitSent;
                step.id = code;
                step.anyBody = !withBody;
                if (withBody && !HexBytes(w[3], step.text)) return bad("\"" + w[3] + "\" is not a body in hex");
            } else {
                return bad("wait " + what + " is not a step");
            }
        } else if (verb == "tap" && w.size() >= 2 && w[1] == "at" && !q[1]) {
            // The special forms of tap stand before the plain one, so at, object, field, panel,
            // slot and row cannot serve as window classes there. This form takes exactly four
            // words and no time-out, since Begin carries it out at once.
            if (w.size() != 4 || q[2] || q[3] || !Pixel(w[2], step.from[0]) || !Pixel(w[3], step.from[1]))
                return bad("tap at takes the x and y of a point of the frame");
            step.verb = Verb::TapAt;
        } else if (verb == "tap" && w.size() >= 2 && w[1] == "object" && !q[1]) {
            std::string wrong;
            const size_t next = 2 + objectKey(2, wrong);
            if (next == 2) return bad(wrong[0] == '"' ? wrong : "tap object " + wrong);
            if (!takeTimeout(next)) return bad("tap object takes only a time-out after the object");
            step.verb = Verb::TapObject;
        } else if (verb == "tap" && w.size() >= 2 && w[1] == "field" && !q[1]) {
            if (w.size() < 4 || q[2] || q[3] || !Pixel(w[2], step.from[0]) || !Pixel(w[3], step.from[1]) ||
                !takeTimeout(4))
                return bad("tap field takes the x and z of a point of the ground");
            step.verb = Verb::TapField;
        } else if (verb == "tap" && w.size() >= 2 && w[1] == "panel" && !q[1]) {
            if (w.size() < 5 || q[2] || q[3] || q[4] || !Whole(w[3], step.count, 0, 0x7FFFFFFF) ||
                !Whole(w[4], step.id, 0, 0x7FFFFFFF) || !takeTimeout(5))
                return bad("tap panel takes a window class, a sub-window's place (0 first) and a control id");
            step.verb = Verb::TapPanel;
            step.window = w[2];
        } else if (verb == "tap" && w.size() >= 2 && (w[1] == "slot" || w[1] == "row") && !q[1]) {
            const bool row = w[1] == "row";
            // "tap row W 12 tag 7" looks in list 12 for the row tagged 7, with its number at word
            // 5; "tap row W 12 3" takes the row at place 3, with the number at word 4. The word
            // tag is not known for slots.
            step.byTag = row && w.size() >= 5 && !q[4] && w[4] == "tag";
            const size_t at = step.byTag ? 5 : 4;
            if (w.size() <= at || q[2] || q[3] || q[at] || !takeTimeout(at + 1) ||
                !Whole(w[3], step.id, 0, 0x7FFFFFFF) || !Whole(w[at], step.count, 0, 0x7FFFFFFF))
                return bad(row ? "tap row takes a window class, a list's control id and a row (or tag T)"
                               : "tap slot takes a window class, a grid's control id and a grid position");
            step.verb = row ? Verb::TapRow : Verb::TapSlot;
            step.window = w[2];
        } else if (verb == "set" && w.size() >= 2 && !q[1] && w[1] == "date") {
            if (w.size() != 4 || q[2] || q[3] || !DateWord(w[2], w[3], step))
                return bad("set date takes a date YYYYMMDD (2000 to 2099) and a time HH:MM");
            step.verb = Verb::SetDate;
        } else if (verb == "set") {
            // takeTimeout runs before the numbers are read because it may shorten the list, and it
            // needs the word count checked first. The bound of 1e9 applies before Poll narrows the
            // value to a float.
            if (w.size() < 5 || q[1] || w[1] != "slider" || q[2] || q[3] || q[4] || !takeTimeout(5) ||
                !Whole(w[3], step.id, 0, 0x7FFFFFFF) || !Number(w[4], step.value) || std::fabs(step.value) > 1e9)
                return bad("set slider takes a window class, a control id and a value");
            step.verb = Verb::SetSlider;
            step.window = w[2];
        } else if (verb == "clock") {
            if (w.size() != 2 || q[1] || !ClockWord(w[1], step))
                return bad("clock takes a time of day HH:MM:SS or +S, seconds forward (up to a year)");
            step.verb = Verb::Clock;
        } else if (verb == "drag") {
            // hold is recognised as the seventh bare word only. The count must be at least 1
            // because Poll divides by it to place the finger along the line.
            step.hold = w.size() == 7 && !q[6] && w[6] == "hold";
            if (w.size() != (step.hold ? 7u : 6u) || std::find(q.begin() + 1, q.end(), true) != q.end() ||
                !Pixel(w[1], step.from[0]) || !Pixel(w[2], step.from[1]) || !Pixel(w[3], step.to[0]) ||
                !Pixel(w[4], step.to[1]) || !Whole(w[5], step.count, 1, 100000))
                return bad("drag takes X1 Y1 X2 Y2 and a count of frames from 1 to 100000 (then hold, to "
                           "keep the finger down)");
            step.verb = Verb::Drag;
        } else if (verb == "lift") {
            if (w.size() != 1) return bad("lift takes nothing more");
            step.verb = Verb::Lift;
        } else if (verb == "shot") {
            if (w.size() != 2 || !ShotName(w[1]))
                return bad("shot takes a name of letters, digits, '-', '_' and '.' (not first), at most 64");
            step.verb = Verb::Shot;
            step.text = w[1];
        } else if (verb == "tap" || verb == "type") {
            const bool typing = verb == "type";
            const size_t fixed = typing ? 4 : 3;
            if (w.size() < fixed || q[1] || !takeTimeout(fixed))
                return bad(typing ? "type takes a window class, a control id and a quoted text"
                                  : "tap takes a window class and a control id or a quoted text");
            step.verb = typing ? Verb::Type : Verb::Tap;
            step.window = w[1];
            // A quoted word is the caption of a label and goes into the text; the id is not set
            // then. Poll chooses between the two by whether the id is 0 or more.
            if (q[2]) {
                if (typing) return bad("type takes a control id, then the quoted text");
                step.text = w[2];
            } else if (!Whole(w[2], step.id, 0, 0x7FFFFFFF)) {
                return bad("\"" + w[2] + "\" is not a control id");
            }
            if (typing) {
                if (!q[3]) return bad("type takes the text to type in double quotes");
                step.text = w[3];
            }
        } else if (verb == "back" || verb == "end") {
            if (w.size() != 1) return bad(verb + " takes nothing more");
            step.verb = verb == "back" ? Verb::Back : Verb::End;
        } else if (verb == "say") {
            if (w.size() != 2 || !q[1]) return bad("say takes the line to send in double quotes");
            step.verb = Verb::Say;
            step.text = w[1];
        } else if (verb == "frames") {
            if (w.size() != 2 || q[1] || !Whole(w[1], step.count, 1, 100000))
                return bad("frames takes a count from 1 to 100000");
            step.verb = Verb::Frames;
        } else {
            return bad("\"" + verb + "\" is not a step");
        }
        m_steps.push_back(step);
    }
    // A script that was cut off, or an empty one, fails here instead of being played to a false
    // success. An end further up is allowed too: Advance reports Done as soon as it reaches one.
    if (m_steps.empty() || m_steps.back().verb != Verb::End) {
        error = "the script does not end with \"end\"";
        m_steps.clear();
        return false;
    }
    return true;
}

bool PlayScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    // Read in blocks up to the bound: a file that never ends (a device such as /dev/zero, a pipe that
    // keeps writing) is refused instead of read until memory runs out.
    std::string text;
    char block[4096];
    // The last block is usually short, which makes read fail although bytes have arrived; gcount
    // still counts them. The next round then delivers nothing and ends the loop.
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        text.append(block, static_cast<size_t>(file.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = path + " is longer than " + std::to_string(kMaxScriptBytes) + " bytes: no script is that long";
            m_steps.clear();
            return false;
        }
    }
    // End of file also leaves the stream failed; bad() alone tells a real read error from it.
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return Parse(text, error);
}

bool PlayScript::Load(const std::vector<std::string>& paths, std::string& error) {
    std::vector<Step> steps;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Each script is parsed in an object of its own, so line numbers in errors count within
        // that file. The joined list is put in place only after the last script has passed.
        PlayScript one;
        if (!one.Load(paths[i], error)) {
            // An unreadable or overlong file already names its path in the message, while the
            // errors of Parse give a line number alone.
            if (error.find(paths[i]) == std::string::npos) error = paths[i] + ": " + error;
            m_steps.clear();
            return false;
        }
        const size_t slash = paths[i].rfind('/');
        const std::string name = slash == std::string::npos ? paths[i] : paths[i].substr(slash + 1);
        for (Step step : one.m_steps) {
            // The ends of the earlier scripts are left out, or Advance would stop at the first.
            // Two scripts of 3 and 4 steps, ends included, join to 2 + 4 = 6.
            if (step.verb == Verb::End && i + 1 < paths.size()) continue;
            step.file = name;
            step.path = paths[i];
            steps.push_back(std::move(step));
        }
    }
    // With no step kept there would be no end either; an empty list of paths arrives here.
    if (steps.empty()) {
        error = "no script to play";
        return false;
    }
    m_steps = std::move(steps);
    m_current = 0;
    m_begun = false;
    // The next Advance takes a fresh log mark, so lines written before this play do not satisfy
    // its log waits.
    m_logMarked = false;
    m_moments.clear();
    return true;
}

PlayScript::State PlayScript::Fail(const std::string& why) {
    const Step& step = m_steps[m_current];
    m_failure = (step.file.empty() ? "" : step.file + ": ") + "line " + std::to_string(step.line) + ": " + step.source +
                ": " + why;
    return State::Failed;
}

// Starts the current step. True means it is complete; false hands it to Poll, which Advance asks
// within the same call.
bool PlayScript::Begin(plat::host::Host& host) {
    const Step& step = m_steps[m_current];
    // Measured on the steady clock in real time, so a clock step that moves the game's time
    // forward does not use up a later step's time-out.
    m_deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(step.timeout * 1000));
    m_framesLeft = 0;
    switch (step.verb) {
    case Verb::Tap:
    case Verb::TapSlot:
    case Verb::TapRow:
    case Verb::TapPanel:
    case Verb::SetSlider:
    // Poll counts one off in this same Advance, so the control is first looked for on the 22nd
    // call, 21 frames after the step began.
    case Verb::Type: m_framesLeft = kSettleFrames; return false;
    case Verb::Clock: JumpClock(step); return true;
    case Verb::SetDate: JumpToDate(step); return true;
    // A world tap acts one frame on, at the earliest: the picture before it is taken in between.
    case Verb::TapObject:
    case Verb::TapField: m_framesLeft = 1; return false;
    // The call that begins the step counts as its first frame: "frames 3" goes 3, 2, 1, 0 and is
    // done on the third call.
    case Verb::Frames: m_framesLeft = step.count; return false;
    case Verb::TapAt: TapWith(host, TapFinger(), step.from[0], step.from[1]); return true;
    case Verb::Drag:
        // A drag and the lift that may follow it use finger 0, so both must name the same finger.
        host.touchDown(0, step.from[0], step.from[1]);
        m_framesLeft = step.count;
        m_dragDown = true; // the first move waits for the next frame
        return false;
    case Verb::Shot:
        // Without a folder the step counts as done, so a script with pictures in it can also be
        // played where none are wanted.
        if (m_shotFolder.empty()) {
            std::printf("play: shot %s not taken: no screenshot folder\n", step.text.c_str());
            return true;
        }
        // Begin can only say done or not done, so a failed picture is flagged and Advance ends the
        // play over it. A picture that was written is recorded for the index together with the
        // step's comment.
        if (!host.screenshot(m_shotFolder + "/" + step.text + ".png"))
            m_shotFailed = true;
        else
            m_moments.push_back(
                {step.text, step.path.empty() ? step.file : step.path, step.line, step.source, step.note});
        return true;
    case Verb::Back: host.key(static_cast<int>(plat::scene::EventKeyboard::KeyCode::KEY_BACK)); return true;
    case Verb::Say: {
        // A copy, because PrepareChatLine may change the line and the steps are const here. When
        // it refuses the line nothing is sent, yet the step is done; a script that cares has to
        // wait for the line to show.
        std::string line = step.text;
        if (PrepareChatLine(CHAT_GENERAL, line)) SendChatLine(CHAT_GENERAL, line);
        return true;
    }
    case Verb::Lift:
        // The finger goes up where the held drag left it. A lift with no finger down is an error
        // in the script and is passed on to Advance by the flag.
        if (m_held)
            host.touchUp(0, m_heldAt[0], m_heldAt[1]);
        else
            m_liftFailed = true;
        m_held = false;
        return true;
    default: return false;
    }
}

// Asked once per Advance after Begin has run, until it returns true. False means try again on the
// next frame, so a missing window or control is no error here; the deadline in Advance decides.
// What was seen last goes into m_lastSeen for the time-out message.
bool PlayScript::Poll(plat::host::Host& host) {
    const Step& step = m_steps[m_current];
    switch (step.verb) {
    case Verb::WaitWindow: return OpenWindow(step.window) != nullptr;
    case Verb::WaitClosed: return OpenWindow(step.window) == nullptr;
    case Verb::WaitText:
        for (Node* node : host.inspector().findByText(step.text))
            if (ShowsOnScreen(node)) return true;
        return false;
    case Verb::WaitToast: {
        std::string shown;
        // Only the notice at the front of each queue is compared, and with its whole text. Either
        // queue may satisfy the wait; if neither does, both texts are kept for the message.
        if (CWndNoticeSystem* toast = CWndNoticeSystem::GetInstance(); toast && !toast->GetNotices().empty()) {
            shown = toast->GetNotices().front().strText;
            if (shown == step.text) return true;
        }
        if (CWndNoticeSystemGM* gm = CWndNoticeSystemGM::GetInstance(); gm && !gm->GetNotices().empty()) {
            if (gm->GetNotices().front().strText == step.text) return true;
            shown += (shown.empty() ? "" : ", the operator's ") + gm->GetNotices().front().strText;
        }
        m_lastSeen = shown.empty() ? "no toast shows" : "the toast shows \"" + shown + "\"";
        return false;
    }
    case Verb::WaitChat: {
        CChatManager* chat = CChatManager::m_pInstance;
        // Part of a line is enough. There is no mark as for the log: a line already in the world
        // or system list when the step begins satisfies it at once.
        if (const ChatList* lines = chat ? chat->GetChatList(CHAT_WORLD) : nullptr)
            for (const CHAT_ITEM& line : *lines)
                if (line.strText.find(step.text) != std::string::npos) return true;
        if (const ChatList* lines = chat ? chat->GetChatList(CHAT_SYSTEM) : nullptr)
            for (const CHAT_ITEM& line : *lines)
                if (line.strText.find(step.text) != std::string::npos) return true;
        return false;
    }
    case Verb::WaitLog: {
        // number starts at the count the log reports for the lines returned and rises with each
        // one. If it starts at 40 and the third line matches, the mark becomes 43, so two waits
        // for the same text need two lines. Without a match the mark stays, and the same lines are
        // looked through again.
        size_t number = 0;
        const std::vector<plat::core::LogEntry> lines = plat::core::Log::entriesSince(m_logMark, &number);
        for (const plat::core::LogEntry& entry : lines) {
            ++number;
            if (entry.text.find(step.text) != std::string::npos) {
                m_logMark = number; // the next log wait looks after this line
                return true;
            }
        }
        return false;
    }
    case Verb::Frames: return --m_framesLeft <= 0;
    case Verb::WaitObject: {
        // Without a source the list of objects would be empty, and a wait for an object to be gone
        // would hold by mistake.
        if (!plat::host::Inspector::hasWorldObjectSource()) return false;
        bool any = false;
        for (const plat::host::WorldObjectRow& row : plat::host::Inspector::worldObjects()) {
            if (!MatchesObject(step, row)) continue;
            any = true;
            // For gone, one matching row is enough to keep waiting. The answer below is true once
            // none matches, which is also the case for an object that was not there to begin with.
            if (step.gone) continue;
            const float dx = row.x - step.from[0], dz = row.z - step.from[1];
            // Compared as squares, which saves the root: offsets of 9 and 7 give 130, within 144,
            // while 9 and 9 give 162 and are too far.
            if (step.near && dx * dx + dz * dz > kNear * kNear) continue;
            if (step.hpAtMost >= 0 && row.hp > step.hpAtMost) continue;
            if (step.hpAtLeast >= 0 && row.hp < step.hpAtLeast) continue;
            return true;
        }
        return step.gone && !any;
    }
    case Verb::TapObject:
    case Verb::TapField:
        if (m_framesLeft > 0) {
            --m_framesLeft;
            return false;
        }
        // The object may not be there yet, or may have no pixel to touch; either way the next
        // frame tries again.
        if (!FindTouch(step)) return false;
        TapWith(host, TapFinger(), m_touch[0], m_touch[1]);
        return true;
    case Verb::Drag: {
        // One move a frame along the line; the last one lifts the finger at the end.
        if (m_dragDown) {
            m_dragDown = false;
            return false;
        }
        // The count drops first, so the first move is already part of the way. For 4 frames from x
        // 100 to 300 the moves go to 150, 200, 250 and 300, the last one exactly at the end point.
        const int done = step.count - --m_framesLeft;
        const float f = static_cast<float>(done) / static_cast<float>(step.count);
        const float x = step.from[0] + (step.to[0] - step.from[0]) * f;
        const float y = step.from[1] + (step.to[1] - step.from[1]) * f;
        host.touchMove(0, x, y);
        if (m_framesLeft > 0) return false;
        if (step.hold) {
            // The finger stays down where it went; a lift step lets go.
            m_held = true;
            m_heldAt[0] = step.to[0], m_heldAt[1] = step.to[1];
        } else {
            host.touchUp(0, step.to[0], step.to[1]);
        }
        return true;
    }
    case Verb::WaitLabel: {
        CFrameLayer* window = OpenWindow(step.window);
        Node* control = window ? ControlOf(host, window, step.id) : nullptr;
        std::string text;
        if (!control || !TextOf(control, text)) {
            // Cleared when the control itself is missing, so that a text seen on an earlier frame
            // is not reported as the current one.
            m_lastSeen = control ? "the control shows no label" : "";
            return false;
        }
        m_lastSeen = "it shows \"" + text + "\"";
        return text == step.text;
    }
    case Verb::WaitBadge: {
        CFrameLayer* window = OpenWindow(step.window);
        Node* control = window ? ControlOf(host, window, step.id) : nullptr;
        if (!control) return false;
        const int count = BadgeCountOf(control);
        m_lastSeen = "its badge shows " + std::to_string(count);
        return count == step.count;
    }
    case Verb::WaitDefault: {
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        // Asked for first, so that a missing key is reported as missing and not as an empty value.
        if (!store->hasKey(step.key.c_str())) {
            m_lastSeen = "the store has no such key";
            return false;
        }
        const std::string stored = store->getStringForKey(step.key.c_str());
        m_lastSeen = "it holds \"" + stored + "\"";
        return SameDefault(stored, step.text);
    }
    case Verb::WaitSent: {
        const PlayScript::SentSource& source = SentSourceSlot();
        if (!source) {
            m_lastSeen = "no sent-packet source is set";
            return false;
        }
        const auto code = static_cast<unsigned short>(step.id);
        const std::vector<std::vector<unsigned char>> bodies = source(code);
        // How many packets of this code earlier waits have used up; a code not asked for before
        // starts at 0. With bodies A, B, A, a first wait for A leaves 1 and a second one skips B
        // and leaves 3. A later wait for B then needs a new packet.
        size_t& taken = m_sentTaken[code];
        for (size_t n = taken; n < bodies.size(); ++n)
            if (step.anyBody || std::string(bodies[n].begin(), bodies[n].end()) == step.text) {
                taken = n + 1;
                return true;
            }
        m_lastSeen = std::to_string(bodies.size()) + " received, " + std::to_string(taken) + " taken before" +
                     (bodies.empty() ? "" : ", the last " + HexOf(bodies.back()));
        return false;
    }
    case Verb::TapSlot:
    case Verb::TapRow:
    case Verb::TapPanel:
    case Verb::SetSlider: {
        if (m_framesLeft > 0) {
            --m_framesLeft;
            return false;
        }
        Node* target = ActingTarget(host, step);
        if (!target) return false;
        if (step.verb != Verb::SetSlider) {
            // Scrolled before the tap, because TapNode works out the pixel from where the node
            // stands at that moment.
            ScrollIntoView(target);
            TapNode(host, target, TapFinger());
            return true;
        }
        // The cast holds because ActingTarget returns nothing but a ControlSlider or null for this
        // verb.
        auto* slider = static_cast<plat::scene::ControlSlider*>(target);
        // Aimed a hair above the value, so that a slider read as a whole number does not round below it.
        const float span = slider->getMaximumValue() - slider->getMinimumValue();
        // On a range of 0 to 100 a wanted 50 is aimed at as 50.01, and a difference of up to 0.1
        // is accepted below. The extra is a tenth of the tolerance, so it cannot fail the check by
        // itself.
        const float wanted = static_cast<float>(step.value);
        TapNodeAt(host, slider, slider->locationForValue(wanted + span * 1e-4f), TapFinger());
        if (std::fabs(slider->getValue() - wanted) > std::max(span * 1e-3f, 1e-6f)) {
            char why[96];
            std::snprintf(why, sizeof why, "the slider shows %g, not %g (its range is %g to %g)", slider->getValue(),
                          step.value, std::max(slider->getMinimumValue(), slider->getMinimumAllowedValue()),
                          std::min(slider->getMaximumValue(), slider->getMaximumAllowedValue()));
            // A slider that moved to another value fails the step at once. It returns true all the
            // same, because Advance looks at this text before it looks at done.
            m_stepFailed = why;
        }
        return true;
    }
    case Verb::Tap:
    case Verb::Type: {
        if (m_framesLeft > 0) {
            --m_framesLeft;
            return false;
        }
        CFrameLayer* window = OpenWindow(step.window);
        if (!window) return false;
        Node* target = step.id >= 0 ? ControlOf(host, window, step.id) : LabelOf(host, window, step.text);
        // Reached when the window has no such control of its own, as for an input bar kept on the
        // HUD layer.
        if (!target && step.verb == Verb::Type) target = HudEditOf(host, window, step.id);
        if (!target) return false;
        // An edit control takes its touches on its text box.
        if (auto* edit = dynamic_cast<CEditControl*>(target);
            edit && edit->GetEditBox() && ShowsOnScreen(edit->GetEditBox()))
            target = edit->GetEditBox();
        // Unlike the slot and row taps, a plain tap does not scroll its target into view, so a
        // control inside a scroll view must already be in sight.
        TapNode(host, target, TapFinger());
        if (step.verb == Verb::Type) {
            // The tap opened the keyboard on the edit control; a control that took no keyboard is
            // retried on the next frame until the time-out.
            if (!host.typeText(step.text)) return false;
            // Return follows directly on the text, so a type step also confirms what it typed.
            host.pressReturn();
        }
        return true;
    }
    default: return true;
    }
}

// Finds the node a slot, row, panel or slider step would touch, or null while it is not there. It
// must only look and change nothing, because ActsNext asks it as well, without acting.
Node* PlayScript::ActingTarget(plat::host::Host& host, const Step& step) {
    CFrameLayer* window = OpenWindow(step.window);
    // A panel's control is looked for in the window's sub-windows, not in the window.
    Node* control = window && step.verb != Verb::TapPanel ? ControlOf(host, window, step.id) : window;
    if (!control) return nullptr;
    Node* target = nullptr;
    switch (step.verb) {
    case Verb::TapSlot:
        // The id may belong to a panel around the grid, so the first visible grid at or below the
        // control is used. A position without an icon gives null, which the last line turns into
        // another try.
        if (auto* grid = FirstOf<CInventoryControl>(control, true)) target = grid->GetItemIcon(step.count);
        break;
    case Verb::TapRow:
        if (auto* list = FirstOf<CListControl>(control, true))
            target = RowOf(list, step);
        else if (auto* scroll = FirstOf<CScrollControl>(control, true))
            target = RowOf(scroll, step);
        break;
    case Verb::TapPanel: {
        int place = 0;
        for (CFrameLayer* sub : window->GetSubFrames()) {
            Node* found = sub && ShowsOnScreen(sub) ? ControlOf(host, sub, step.id) : nullptr;
            // The place goes up only for sub-windows that show the control. If the first of three
            // lacks it, place 0 is the second sub-window and place 1 the third.
            if (found && place++ == step.count) {
                target = found;
                break;
            }
        }
        break;
    }
    case Verb::SetSlider: {
        auto* slider = FirstOf<plat::scene::ControlSlider>(control, true);
        // A disabled slider is treated as not there yet, so the step waits for it to be enabled.
        target = slider && slider->isEnabled() ? slider : nullptr;
        break;
    }
    default: break;
    }
    return ShowsOnScreen(target) ? target : nullptr;
}

void PlayScript::JumpClock(const Step& step) {
    // Time can be moved only where the platform's clock is stepped. Elsewhere the step fails right
    // away instead of waiting for its time-out.
    if (!plat::core::Clock::isStepped()) {
        m_stepFailed = "the clock is not stepped: time cannot jump";
        return;
    }
    constexpr int64_t kDay = 86400LL * 1000000;
    // In microseconds despite its name, like the clock's own values: "+90" gives 90000000.
    const auto seconds = static_cast<int64_t>(std::llround(step.value * 1e6));
    if (!step.timeOfDay) {
        plat::core::Clock::advanceMicros(seconds);
        return;
    }
    // The calendar the game reads: the wall clock less the server's offset, in the server's time zone.
    const int64_t calendar = plat::core::Clock::wallMicros() - std::llround(GetServerTimeOffset() * 1e6) -
                             static_cast<int64_t>(GetServerTimeZoneBias()) * 60 * 1000000;
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again. One hour before 1970 thus becomes 23:00 and not minus one hour.
    const int64_t intoDay = ((calendar % kDay) + kDay) % kDay;
    // The calendar reads whole seconds: within the second asked for, it reads that time already.
    if (intoDay / 1000000 * 1000000 == seconds) return;
    // The jump goes forward to the next such time, by less than a day. At 22:00 a wanted 06:00
    // gives -16 hours, then 8 hours with the day added; the same sum lands on the next calendar
    // day.
    plat::core::Clock::advanceMicros(((seconds - intoDay) % kDay + kDay) % kDay);
}

void PlayScript::JumpToDate(const Step& step) {
    if (!plat::core::Clock::isStepped()) {
        m_stepFailed = "the clock is not stepped: the date cannot be set";
        return;
    }
    const int64_t calendar = plat::core::Clock::wallMicros() - std::llround(GetServerTimeOffset() * 1e6) -
                             static_cast<int64_t>(GetServerTimeZoneBias()) * 60 * 1000000;
    // Whole seconds from DateWord, turned into microseconds to match the calendar.
    const auto target = static_cast<int64_t>(step.value) * 1000000;
    // The calendar reads whole seconds: within the minute's first second it reads that moment already.
    const int64_t reads = calendar / 1000000 * 1000000;
    // An earlier moment cannot be reached, so it fails instead of being skipped. Being within the
    // wanted second already is no failure.
    if (target < reads) {
        m_stepFailed = "the calendar is past that date already: the clock only goes forward";
        return;
    }
    // The comparison uses the whole second, the distance the exact time: from 10.4 s to a target
    // of 60 s the clock moves 49.6 s and stands exactly on the target. At 60.4 s it reads 60 and
    // does not move.
    if (target > reads) plat::core::Clock::advanceMicros(target - calendar);
}

bool PlayScript::FindTouch(const Step& step) {
    // On success m_touch holds the frame pixel for Poll's tap. It is worked out again at each try,
    // since objects and the view may move between frames; after false its content must not be
    // used.
    plat::host::Inspector::WorldTouch what;
    if (step.verb == Verb::TapField) {
        what.ground = true;
        what.x = step.from[0], what.z = step.from[1];
    } else {
        // The first object of the world's order that the step names.
        bool named = false;
        for (const plat::host::WorldObjectRow& row : plat::host::Inspector::worldObjects())
            if (MatchesObject(step, row)) {
                what.id = row.id;
                named = true;
                break;
            }
        if (!named) return false;
    }
    return plat::host::Inspector::worldTouchPixel(what, m_touch[0], m_touch[1]);
}

// The steps that touch the client in Begin, without waiting for a control.
bool PlayScript::ActsAsItBegins(Verb verb) {
    // Shot, Say, Clock and SetDate also finish in Begin but are not named here, so Advance does
    // not hold them back for a frame of their own.
    return verb == Verb::Back || verb == Verb::TapAt || verb == Verb::Drag || verb == Verb::Lift;
}

// Tells beforehand whether the next Advance will touch the client, so that a caller can still take
// the picture from before. Its conditions repeat those of Begin and Poll; a change to when a step
// acts there has to be made here too, or the answer goes wrong.
bool PlayScript::ActsNext(plat::host::Host& host) {
    if (m_current >= m_steps.size()) return false;
    const Step& step = m_steps[m_current];
    // These act in Begin, so once begun they have nothing left to announce; a drag in progress
    // answers false.
    if (ActsAsItBegins(step.verb)) return !m_begun;
    if ((step.verb == Verb::TapObject || step.verb == Verb::TapField) && m_begun && m_framesLeft == 0)
        return FindTouch(step);
    if ((step.verb == Verb::TapSlot || step.verb == Verb::TapRow || step.verb == Verb::TapPanel ||
         step.verb == Verb::SetSlider) &&
        m_begun && m_framesLeft == 0)
        return ActingTarget(host, step) != nullptr;
    // While settle frames remain, the next Poll merely counts one off and touches nothing.
    if ((step.verb != Verb::Tap && step.verb != Verb::Type) || !m_begun || m_framesLeft > 0) return false;
    CFrameLayer* window = OpenWindow(step.window);
    if (!window) return false;
    // The same search as in Poll, with the HUD's edit control as the last resort for a type step.
    if ((step.id >= 0 ? ControlOf(host, window, step.id) : LabelOf(host, window, step.text)) != nullptr) return true;
    return step.verb == Verb::Type && HudEditOf(host, window, step.id) != nullptr;
}

// Runs the script as far as it goes within one frame. Waits that hold at once are passed in a
// single call; a step that acted on the client, or is about to in its Begin, ends the call with
// Running. Done comes at an end step, or for an empty list.
PlayScript::State PlayScript::Advance(plat::host::Host& host) {
    // The mark is set at the first call and not when the script is loaded, so log lines written
    // between the two do not satisfy a wait.
    if (!m_logMarked) {
        m_logMarked = true;
        m_logMark = plat::core::Log::written();
    }
    while (m_current < m_steps.size()) {
        const Step& step = m_steps[m_current];
        if (step.verb == Verb::End) return State::Done;
        bool done = false;
        if (!m_begun) {
            m_begun = true;
            std::printf("play: %s%sline %d: %s\n", step.file.c_str(), step.file.empty() ? "" : ": ", step.line,
                        step.source.c_str());
            done = Begin(host);
        }
        if (!done) done = Poll(host);
        // The failure marks are looked at before done, because the steps that set them report
        // themselves as done and would otherwise be passed over. Each is cleared as it is
        // reported.
        if (m_shotFailed) {
            m_shotFailed = false;
            return Fail("the picture was not written");
        }
        if (m_liftFailed) {
            m_liftFailed = false;
            return Fail("no finger is held down");
        }
        if (!m_stepFailed.empty()) {
            const std::string why = std::move(m_stepFailed);
            m_stepFailed.clear();
            return Fail(why);
        }
        if (!done) {
            // Looked at only after Poll said no, so a step that holds at the last moment passes
            // even when late. Frames and drags are left out: they end by their count of frames,
            // however long those take.
            if (std::chrono::steady_clock::now() > m_deadline && step.verb != Verb::Frames && step.verb != Verb::Drag) {
                char why[96];
                std::snprintf(
                    why, sizeof why, "%s timed out after %g s%s", VerbName(step.verb), step.timeout,
                    (step.verb == Verb::WaitObject || step.verb == Verb::TapObject || step.verb == Verb::TapField) &&
                            !plat::host::Inspector::hasWorldObjectSource()
                        ? " (the game has registered no world-object source)"
                        : "");
                // Limited to the waits that keep m_lastSeen up to date; for other steps the
                // time-out alone is reported.
                const bool saw =
                    (step.verb == Verb::WaitLabel || step.verb == Verb::WaitBadge || step.verb == Verb::WaitDefault ||
                     step.verb == Verb::WaitToast || step.verb == Verb::WaitSent) &&
                    !m_lastSeen.empty();
                return Fail(saw ? std::string(why) + " (" + m_lastSeen + ")" : why);
            }
            return State::Running;
        }
        // step still refers to the step just finished, since the list itself does not change; the
        // tests below depend on that.
        ++m_current;
        m_begun = false;
        // A tap, a typed text or the back key acts on the next frame: the next step begins there. A step
        // that acts as it begins (the back key, a tap at a point, a drag) also waits for the next
        // Advance: the picture before it is taken in between.
        m_lastSeen.clear();
        if (step.verb == Verb::Tap || step.verb == Verb::Type || step.verb == Verb::TapObject ||
            step.verb == Verb::TapField || step.verb == Verb::TapSlot || step.verb == Verb::TapRow ||
            step.verb == Verb::TapPanel || step.verb == Verb::SetSlider || ActsAsItBegins(step.verb))
            return State::Running;
        // Leaves the step that acts in Begin to the next call, so the result of the steps just
        // passed can be seen before it.
        if (m_current < m_steps.size() && ActsAsItBegins(m_steps[m_current].verb)) return State::Running;
    }
    return State::Done;
}

// Frame times are counted from m_start and not from the previous frame, so delays do not add up:
// after a slow frame the next waits return at once until the count has caught up. At 30 frames a
// second times kSpeed, a kSpeed of 2 would put frame 60 at exactly one second.
void FramePacer::Wait(long frame) {
    std::this_thread::sleep_until(m_start + std::chrono::microseconds(frame * 1000000LL / (30 * kSpeed)));
}

} // namespace umbhost
