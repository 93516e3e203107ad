/*
 * Holds the one screen pointer, null until set, so callers must test it.
 */
#include "net/ConnectionScreen.h"

namespace {

IConnectionScreen*& Screen() {
    static IConnectionScreen* screen = nullptr;
    return screen;
}

} // namespace

void SetConnectionScreen(IConnectionScreen* screen) {
    Screen() = screen;
}

IConnectionScreen* GetConnectionScreen() {
    return Screen();
}
