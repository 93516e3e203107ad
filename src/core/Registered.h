#pragma once

// The one object registered for an interface a lower floor declares: the upper floor that implements
// it sets it (once, when its floor is installed); a caller gets it, or the lower floor's stand-in while
// none is set.
template <class Interface> class CRegistered {
public:
    static void Set(Interface* object) { Slot() = object; }
    static Interface& Get(Interface& standIn) {
        Interface* object = Slot();
        return object ? *object : standIn;
    }

private:
    static Interface*& Slot() {
        static Interface* object = nullptr;
        return object;
    }
};
