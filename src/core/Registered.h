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

// A hook or object pointer that a file of this floor declares and an upper floor sets when it is
// installed: the file's slot (null until set) and the slot's setter; the second form adds its getter.
// At namespace scope in the declaring file's .cpp, before the slot's first use.
#define IMPLEMENT_REGISTERED_SLOT(Type, Slot, Setter)                                                                  \
    static Type Slot = nullptr;                                                                                        \
    void Setter(Type value) {                                                                                          \
        Slot = value;                                                                                                  \
    }

#define IMPLEMENT_REGISTERED_SLOT_GETTER(Type, Slot, Setter, Getter)                                                   \
    IMPLEMENT_REGISTERED_SLOT(Type, Slot, Setter)                                                                      \
    Type Getter() {                                                                                                    \
        return Slot;                                                                                                   \
    }
