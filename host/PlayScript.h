#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace plat::host {
class Host;
}
namespace plat::scene {
class Node;
}

namespace umbhost {

// Registers the open windows with the inspector (plat::host::Inspector::setWindowSource): those the root
// layer opened, by class name, then the HUD's windows (not the windows inside them). The inspector's dump
// then lists each one's visible labels. The engine's shutdown forgets the source.
void RegisterWindowSource();

// Plays the Android side's exit question: where the game asks for it (the back key with no window to
// close, or outside the world), the host logs it and opens the game's exit window (CWndGameOut: cancel,
// and quit, which ends the game), which the back key closes again. An SDK edition is still told, as the
// game tells it.
void InstallExitQuestion();
// The question's text.
constexpr const char* kExitQuestion = "게임을 종료하시겠습니까?";

// Whether the node is on the running scene with it and every node above it visible.
bool ShowsOnScreen(const plat::scene::Node* node);
// Taps the node's centre as a finger would: scene units to the frame's pixels. `finger` is the touch's
// id (1: a second finger while the first holds the pad).
void TapNode(plat::host::Host& host, const plat::scene::Node* node, int finger = 0);
// Taps a point of the node (its own space).
void TapNodeAt(plat::host::Host& host, const plat::scene::Node* node, const plat::core::Vec2& local, int finger = 0);
// A tap at a frame pixel with that finger.
void TapWith(plat::host::Host& host, int finger, float x, float y);

// A short script of what a player does, one step a line, played against the running client between
// frames of the host. Blank lines and lines starting with '#' are skipped; texts are in double quotes
// (a quote or backslash inside is escaped with a backslash); a trailing number on a wait, tap or type
// is its time-out in seconds (default 30).
//
//   wait window CLASS [S]        until the window of that class is open on the root layer
//   wait closed CLASS [S]        until it is not
//   wait text "TEXT" [S]         until a visible label shows a text containing TEXT
//   wait log "TEXT" [S]          until a line containing TEXT is logged after the line the last log
//                                wait found (or after the script's first step began)
//   wait toast "TEXT" [S]        until the system toast or the operator's toast shows exactly TEXT
//   wait chat "TEXT" [S]         until a line of the chat holds TEXT
//   tap CLASS ID [S]             taps the control with that id in the window, once it shows (a
//                                window the root layer opened, or one of the field's HUD; a HUD part
//                                built in code, such as CUIChat, by its class name)
//   tap CLASS "TEXT" [S]         taps the visible label of the window whose text is TEXT
//   type CLASS ID "TEXT" [S]     taps the edit control, types the text and presses return; for a HUD
//                                window also its edit control of that id on the HUD layer itself
//                                (the chat box's input bar)
//   tap at X Y                   taps that point of the frame (pixels, origin at the top left)
//   drag X1 Y1 X2 Y2 FRAMES      a finger down at (X1, Y1) moves to (X2, Y2) over FRAMES frames, one
//                                move a frame (a joystick held and turned), and lifts there
//   drag X1 Y1 X2 Y2 FRAMES hold ... and stays down there (the pad held), until:
//   lift                         the finger held by the last drag lets go
//                                (while it is held, every tap is a second finger's: touch id 1)
//   shot NAME                    writes the frame as NAME.png into the screenshot folder (letters,
//                                digits, '-', '_' and '.'); without a folder it says so and goes on;
//                                the host's index of the folder (WriteMomentsIndex) lists it
//   wait object type T [S]       until a world object of class type T (a number, or the class name)
//   wait object id N [S]         ... of that id
//   wait object "NAME" [S]       ... of that name is in the world
//   wait object "NAME" gone [S]  until no world object of that name is left (a monster's body removed)
//   wait object "NAME" hp N [S]  until a world object of that name shows at most N hit points
//   wait object "NAME" hp at least N [S]  ... at least N (healed)
//   wait object "NAME" near X Z [S]  until one stands within half a tile of the ground's point X Z
//   tap object "NAME" [S]        taps the world object of that name where a finger picks it, once it
//                                shows on the frame
//   tap field X Z                taps the frame where the ground's point X Z lies (field units)
//   tap slot CLASS GRID POS [S]  taps the centre of the icon at grid position POS (page * rows *
//                                columns + row * columns + column) of the item grid with control id
//                                GRID in the window, scrolled into view first (an empty slot's
//                                icon is hidden: the step waits until an item shows there)
//   tap row CLASS LIST ROW [S]   taps the centre of row ROW (0 first, in list order) of the list with
//                                control id LIST, scrolled into view first; a scroll control that
//                                stacks rows on its layer (the quest tracker, CQuestHUD 1609) counts
//                                them top first
//   tap row CLASS LIST tag T [S] ... the row whose tag is T (a row tagged with its record's id)
//   tap panel CLASS N ID [S]     taps control ID of the N-th shown sub-window (0 first, in the order
//                                they were made) of the window CLASS that has such a control: a card
//                                of a page of cards
//   set slider CLASS ID VALUE [S]  touches the slider of that id where its track stands for VALUE, as
//                                a finger sets it; fails when the slider then shows another value (the
//                                value is outside its allowed range)
//   wait label CLASS ID "TEXT" [S]  until the control's text is exactly TEXT (a label control, or the
//                                first visible label inside it: a button's caption)
//   wait badge CLASS ID N [S]    until the badge on the control shows the count N (0: no badge shows)
//   wait default KEY VALUE [S]   until the user-default store holds VALUE (a word or a quoted text)
//                                under KEY; numbers compare as numbers ("1" is "1.0")
//   wait sent CODE ["HEX"] [S]   until the servers have received a packet of that code (with that body,
//                                in hex: "" an empty body) after the one the last sent wait of that
//                                code took; the servers are asked through the sent-packet source
//                                (SetSentSource)
//   clock HH:MM:SS               the calendar jumps forward to the next moment it reads that time of
//                                day (the game's calendar: the server-corrected clock in the server's
//                                time zone), the stepped clock with it, without waiting in real time
//   clock +S                     both jump S seconds forward (S up to a year)
//   set date YYYYMMDD HH:MM      the calendar jumps forward to that date and time (the step fails for a
//                                moment the calendar has passed), the stepped clock with it
//   back                         the Android back key
//   say "TEXT"                   sends the text as the chat line sends a general line: chat for the
//                                chatting server, "/" lines through the slash commands
//   frames N                     lets N frames pass
//   end                          the road is done: the run ends with success
//
// Scripts played one after the other (Load of several files) are one road: the steps of each follow the
// last step before the previous one's "end", and a step's messages name its file.
//
// A tap of a control first lets the window's opening animation and the touch block of an earlier
// press run out (0.7 s: a player reads before pressing); a tap at a point and a drag act at once.
//
// World objects are the game's: the platform knows no world. The game registers a source of rows
// with plat::host::Inspector::setWorldObjectSource (platform/host/inspector.h) once its world exists:
// a function answering, for each object of the active zone, its class-type number and class name, id,
// name, world position and hit points. The inspector's dump lists them ("== world objects"), and the
// object waits look them up; without a source an object wait times out saying so. The world's taps ask
// the game where to touch (plat::host::Inspector::setWorldTouchSource), for the game alone knows its
// camera and how it picks what a finger touches.
class PlayScript {
public:
    enum class Verb {
        WaitWindow,
        WaitClosed,
        WaitText,
        WaitLog,
        WaitObject,
        WaitLabel,
        WaitBadge,
        WaitDefault,
        WaitSent,
        WaitToast,
        WaitChat,
        Tap,
        TapSlot,
        TapRow,
        TapPanel,
        SetSlider,
        Clock,
        SetDate,
        TapAt,
        TapObject,
        TapField,
        Drag,
        Lift,
        Shot,
        Type,
        Back,
        Say,
        Frames,
        End
    };
    // What an object wait looks for.
    enum class ObjectKey { Type, Id, Name };
    struct Step {
        int line = 0;
        Verb verb = Verb::End;
        std::string window;                     // the window's class name
        int id = -1;                            // the control id (tap and type), or -1 for a tap by text
        std::string text;                       // the text waited for, tapped or typed
        int count = 0;                          // frames (of a wait of frames, or of a drag); a grid position, a row, a
                                                // badge's count
        float from[2] = {0, 0}, to[2] = {0, 0}; // frame pixels of a tap at a point (from) or a drag
        ObjectKey object = ObjectKey::Name;     // an object wait: by type (`text`, or `id` as the number),
                                                // by id (`objectId`) or by name (`text`)
        unsigned long long objectId = 0;
        bool gone = false;      // an object wait for none of them to be left
        int hpAtMost = -1;      // an object wait for its hit points to fall to this (-1: any)
        int hpAtLeast = -1;     // an object wait for its hit points to rise to this (-1: any)
        bool near = false;      // an object wait for it to stand near the point `from` (x, z)
        bool hold = false;      // a drag whose finger stays down
        bool byTag = false;     // a row tap by the row's tag (in `count`), not its place
        double value = 0;       // a slider's value; a clock step's seconds (the time of day, or the jump)
        bool timeOfDay = false; // a clock step to a time of day, not a jump by seconds
        std::string key;        // the user-default key waited for
        bool anyBody = true;    // a sent wait that takes any body (else `text` holds the body's bytes)
        double timeout = 30;    // seconds of real time
        std::string source;     // the line as written, for messages
        std::string file;       // the script file the step comes from (empty: a parsed text)
        std::string path;       // that file's path as it was given
        std::string note;       // the comment block nearest above the step in its script, in one line
    };
    // A named picture the script took: its name (NAME.png in the shot folder), the script and the line
    // that took it, and the comment above it (what that part of the road does).
    struct Moment {
        std::string name;
        std::string script;
        int line = 0;
        std::string source;
        std::string note;
    };
    enum class State { Running, Done, Failed };

    // False, with the line and what is wrong in `error`, for a script that does not read.
    bool Parse(const std::string& text, std::string& error);
    // Parse of a file's text; a file past kMaxScriptBytes (or one that never ends) is refused.
    bool Load(const std::string& path, std::string& error);
    // The scripts played in turn as one (see above); the error names the file that does not read.
    bool Load(const std::vector<std::string>& paths, std::string& error);
    // Where `shot` steps write their pictures; empty (the default): nowhere.
    void SetShotFolder(const std::string& folder) { m_shotFolder = folder; }
    static constexpr size_t kMaxScriptBytes = 1 << 20;

    // Called after every frame: works on the current step and tells whether the script goes on.
    State Advance(plat::host::Host& host);
    // Whether the next Advance touches the client at once (a tap or typed text whose control shows now,
    // the back key): the moment for a picture of what the player sees before acting. A step that acts
    // never begins in the Advance that ended the step before it, so this is seen before every action.
    bool ActsNext(plat::host::Host& host);
    // What the servers have received of a code, the bodies in arrival order: the road's servers set it;
    // without a source a sent wait times out saying so.
    using SentSource = std::function<std::vector<std::vector<unsigned char>>(unsigned short code)>;
    static SentSource SetSentSource(SentSource source); // returns the source it replaces
    // A source that reads the game server's requests from the local servers' request log as it grows
    // (lines "request: game CODE LENGTH [fields] [hex BODY]", tests/support/tools/umb_local_servers.cpp):
    // a request logged without its body (one that may carry a secret) counts with an empty one.
    static SentSource RequestLogSource(const std::string& path);
    // Why the script failed ("line 7: tap CWndLogin 3: timed out after 30 s").
    const std::string& Failure() const { return m_failure; }
    const std::vector<Step>& Steps() const { return m_steps; }
    size_t Current() const { return m_current; }
    // The named pictures taken so far, in order (a new script starts them anew).
    const std::vector<Moment>& Moments() const { return m_moments; }
    // Writes index.html into the shot folder: the outcome, then each named moment with its picture, the
    // script line that took it and the comment above it. False without a folder or when it cannot be
    // written.
    bool WriteMomentsIndex(const std::string& outcome) const;

private:
    static bool ActsAsItBegins(Verb verb);
    bool Begin(plat::host::Host& host); // true when the step completes at once
    bool Poll(plat::host::Host& host);  // true when the step is done
    State Fail(const std::string& why);
    // A world tap's pixel now (into m_touch); false while nothing on the frame touches it.
    bool FindTouch(const Step& step);
    // What a slot tap, row tap or slider step touches, once it shows (null until then).
    plat::scene::Node* ActingTarget(plat::host::Host& host, const Step& step);
    // The finger a tap uses: a second one while a drag's finger is held.
    int TapFinger() const { return m_held ? 1 : 0; }
    // The clock step's jump (a failure in m_stepFailed).
    void JumpClock(const Step& step);
    // The set-date step's jump (a failure in m_stepFailed).
    void JumpToDate(const Step& step);

    std::vector<Step> m_steps;
    std::vector<Moment> m_moments;
    size_t m_current = 0;
    bool m_begun = false;
    int m_framesLeft = 0; // frames to let pass before the step acts (taps) or ends (frames)
    bool m_logMarked = false;
    size_t m_logMark = 0; // the log lines a log wait no longer looks at
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_failure;
    std::string m_shotFolder;
    bool m_shotFailed = false;
    bool m_dragDown = false;                      // a drag's finger went down in this frame
    float m_touch[2] = {0, 0};                    // where a world tap touches, found by the step's last look
    bool m_held = false;                          // a drag's finger is still down, at m_heldAt
    bool m_liftFailed = false;                    // a lift found no finger down
    std::string m_stepFailed;                     // why the step that acted went wrong (a slider left at another value)
    std::string m_lastSeen;                       // what a label or badge wait saw last, for its time-out
    std::map<unsigned short, size_t> m_sentTaken; // per code, the received packets sent waits have taken
    float m_heldAt[2] = {0, 0};
};

// A played road talks to servers that answer in real time, while the client's clock is the host's
// frames: frames run at most four times faster than the wall clock, so that the client's own
// time-outs (a connect's twenty seconds) stay as long as the servers need.
class FramePacer {
public:
    // Before frame number `frame` (0 first) of 1/30 s.
    void Wait(long frame);

private:
    static constexpr int kSpeed = 4;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace umbhost
