#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Java calls the game's native entry points from its own threads (the UI thread, SDK callbacks),
// while the game runs on the engine's main thread without locks. Every entry point hands its work
// over with one of these, after it has turned its Java arguments into native values (Java's local
// references die when the entry point returns, so the work captures copies).
namespace plat::android {

// Runs the work at once when called on the main thread; otherwise at the start of the next frame,
// after the work handed over before it.
void runOnMainThread(std::function<void()> work);

// Runs the work on the main thread and waits for it there, for entry points that answer Java. False
// when the main thread did not start it within the time-out (it then never runs). Work that has
// started is always waited for.
bool runOnMainThreadAndWait(std::function<void()> work, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The main thread's answer, or `fallback` when it did not come in time.
template <class T>
T callOnMainThread(std::function<T()> work, T fallback, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto answer = std::make_shared<std::optional<T>>();
    bool ran = runOnMainThreadAndWait([answer, work = std::move(work)] { *answer = work(); }, timeout);
    return ran && answer->has_value() ? std::move(**answer) : fallback;
}

} // namespace plat::android
