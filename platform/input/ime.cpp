/*
 * Keeps a registry of the living IME delegates and routes keyboard input to the one attached.
 * Delegates enter the registry in their constructor and leave it in their destructor; attach moves
 * the keyboard from one to another, with a veto for both sides. Text, delete and return are
 * forwarded while a delegate is attached and the keyboard is shown. Changes and forwarded input
 * also go into a bounded log.
 */
#include "platform/input/ime.h"

#include <algorithm>

#include "platform/scene/director.h"
#include "platform/scene/node.h"
#include "platform/text/utf8.h"

namespace plat::input {
namespace {

constexpr size_t kLogLines = 1000;

// A delegate by the node it is, for the log ("TextFieldTTF \"name\""), or "delegate".
std::string nameOf(ImeDelegate* delegate) {
    // A cast across the hierarchy: ImeDelegate is no Node itself, but a class such as EditBox
    // derives from both.
    auto* node = dynamic_cast<scene::Node*>(delegate);
    if (!node) return "delegate";
    std::string name = node->className();
    if (!node->getName().empty()) name += " \"" + node->getName() + "\"";
    return name;
}

} // namespace

// --- delegate -------------------------------------------------------------------------------------

ImeDelegate::ImeDelegate() {
    ImeDispatcher::getInstance()->add(this);
}

ImeDelegate::~ImeDelegate() {
    ImeDispatcher::getInstance()->remove(this);
}

bool ImeDelegate::attachWithIME() {
    return ImeDispatcher::getInstance()->attach(this);
}

bool ImeDelegate::detachWithIME() {
    return ImeDispatcher::getInstance()->detach(this);
}

bool ImeDelegate::isAttachedWithIME() const {
    return ImeDispatcher::getInstance()->attachedDelegate() == this;
}

void ImeDelegate::insertText(const char*, size_t) {}
void ImeDelegate::deleteBackward() {}

void ImeDelegate::returnPressed() {
    // A delegate that does not override this gets return as a typed line break.
    insertText("\n", 1);
}

const std::string& ImeDelegate::getContentText() {
    // Static, because the caller receives a reference that has to outlive the call.
    static const std::string empty;
    return empty;
}

void ImeDelegate::keyboardWillShow(KeyboardInfo&) {}
void ImeDelegate::keyboardDidShow(KeyboardInfo&) {}
void ImeDelegate::keyboardWillHide(KeyboardInfo&) {}
void ImeDelegate::keyboardDidHide(KeyboardInfo&) {}

// --- dispatcher -----------------------------------------------------------------------------------

ImeDispatcher* ImeDispatcher::getInstance() {
    // Never destroyed: delegates that outlive static destruction still find it.
    static ImeDispatcher* instance = new ImeDispatcher();
    return instance;
}

void ImeDispatcher::add(ImeDelegate* delegate) {
    m_delegates.push_back(delegate);
}

void ImeDispatcher::remove(ImeDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
    // A delegate that goes while attached leaves the keyboard with no target (and up: only the
    // view takes it down).
    if (m_attached == delegate) {
        m_attached = nullptr;
        // This runs from the ImeDelegate destructor, when the object no longer counts as its
        // derived class, so nameOf could not find the node.
        record("detach (delegate destroyed)");
    }
}

bool ImeDispatcher::registered(const ImeDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

bool ImeDispatcher::attach(ImeDelegate* delegate) {
    // The registry search compares pointers without following them, so an unregistered delegate is
    // turned away before it is used.
    if (!delegate || !registered(delegate)) return false;
    if (m_attached == delegate) return true;
    // Asked before the current holder is disturbed: a refusal leaves the keyboard where it was.
    if (!delegate->canAttachWithIME()) return false;
    if (m_attached) {
        // The one typing now must let go first.
        if (!m_attached->canDetachWithIME()) return false;
        ImeDelegate* previous = m_attached;
        // Cleared before the callback, so the previous holder already sees itself as detached
        // while it hears the news.
        m_attached = nullptr;
        record("detach " + nameOf(previous));
        previous->didDetachWithIME();
    }
    m_attached = delegate;
    record("attach " + nameOf(delegate));
    delegate->didAttachWithIME();
    return true;
}

// Takes the input away from its current holder but leaves the keyboard on screen; lowering it is a
// separate showKeyboard(false), as in EditBox::releaseKeyboard.
bool ImeDispatcher::detach(ImeDelegate* delegate) {
    if (!delegate || m_attached != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    m_attached = nullptr;
    record("detach " + nameOf(delegate));
    delegate->didDetachWithIME();
    return true;
}

bool ImeDispatcher::dispatchInsertText(const char* text, size_t length) {
    // Null text is accepted with length 0 and becomes an empty piece.
    if (!m_attached || !m_shown || (!text && length > 0)) return false;
    std::string piece(text ? text : "", length);
    // The log gets just the length of secret input: "abc" is written as "(3 characters, secret)".
    std::string shown = m_attached->isSecret()
                            ? "(" + std::to_string(text::countUtf8Characters(piece)) + " characters, secret)"
                            : "\"" + piece + "\"";
    record("insert " + shown + " -> " + nameOf(m_attached));
    m_attached->insertText(piece.c_str(), piece.size());
    return true;
}

bool ImeDispatcher::dispatchDeleteBackward() {
    if (!m_attached || !m_shown) return false;
    record("delete backward -> " + nameOf(m_attached));
    m_attached->deleteBackward();
    return true;
}

bool ImeDispatcher::dispatchReturn() {
    if (!m_attached || !m_shown) return false;
    // Recorded before the call, because the handler may detach: an EditBox ends its session on
    // return, which clears m_attached.
    record("return -> " + nameOf(m_attached));
    m_attached->returnPressed();
    return true;
}

const std::string& ImeDispatcher::getContentText() const {
    static const std::string empty;
    return m_attached ? m_attached->getContentText() : empty;
}

void ImeDispatcher::setKeyboardShown(bool shown, const core::Rect& keyboardRect) {
    // Repeating the current state tells the delegates nothing.
    if (shown == m_shown) return;
    m_shown = shown;
    record(shown ? "keyboard shown" : "keyboard hidden");
    // The keyboard slides in from below the screen (and back out).
    core::Rect below(keyboardRect.origin.x, keyboardRect.origin.y - keyboardRect.size.height, keyboardRect.size.width,
                     keyboardRect.size.height);
    KeyboardInfo info;
    // For a keyboard at y 0 with height 300, showing runs from y -300 to 0 and hiding from 0 to
    // -300.
    info.begin = shown ? below : keyboardRect;
    info.end = shown ? keyboardRect : below;
    info.duration = 0.25f;
    // A delegate may go (or come) while hearing: walk a copy and skip those no longer registered.
    std::vector<ImeDelegate*> listeners = m_delegates;
    for (ImeDelegate* d : listeners)
        if (registered(d)) shown ? d->keyboardWillShow(info) : d->keyboardWillHide(info);
    // A second pass, so the "will" calls are finished before the first "did" call. A delegate
    // registered in between is not in the copy and hears neither.
    for (ImeDelegate* d : listeners)
        if (registered(d)) shown ? d->keyboardDidShow(info) : d->keyboardDidHide(info);
}

void ImeDispatcher::reset() {
    // The attached delegate is dropped without a callback. The registry stays, since living
    // delegates still remove themselves later.
    m_attached = nullptr;
    m_shown = false;
    m_log.clear();
}

// Passes the request to the view and does nothing without a director or view. m_shown is left to
// setKeyboardShown, and input is refused until that has reported the keyboard.
void showKeyboard(bool open) {
    scene::Director* director = scene::Director::peekInstance();
    if (director && director->getOpenGLView()) director->getOpenGLView()->setIMEKeyboardState(open);
}

void ImeDispatcher::record(std::string line) {
    // The oldest line goes before the new one is added, so the log stays within kLogLines.
    if (m_log.size() >= kLogLines) m_log.erase(m_log.begin());
    m_log.push_back(std::move(line));
}

} // namespace plat::input
