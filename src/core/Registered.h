#pragma once

// The one object registered for an interface a lower floor declares: the upper floor that implements
// it sets it (once, when its floor is installed); a caller gets it, or the lower floor's stand-in while
// none is set. Find gives the object itself, null while none is set, for the callers that do nothing
// without one; Set(nullptr) takes it away again.
template <class Interface> class CRegistered {
public:
    static void Set(Interface* object) { Slot() = object; }
    static Interface& Get(Interface& standIn) {
        Interface* object = Slot();
        return object ? *object : standIn;
    }
    static Interface* Find() { return Slot(); }

private:
    static Interface*& Slot() {
        static Interface* object = nullptr;
        return object;
    }
};

// A hook, an object pointer or a struct of hooks that a file of this floor declares and an upper floor
// sets when it is installed: the file's slot (null, or every hook null, until set) and the slot's
// setter; the second form adds its getter. At namespace scope in the declaring file's .cpp, before the
// slot's first use; Setter and Getter may name a class's static members (`CWndX::SetHook`).
#define IMPLEMENT_REGISTERED_SLOT(Type, Slot, Setter)                                                                  \
    static Type Slot{};                                                                                                \
    void Setter(Type value) {                                                                                          \
        Slot = value;                                                                                                  \
    }

#define IMPLEMENT_REGISTERED_SLOT_GETTER(Type, Slot, Setter, Getter)                                                   \
    IMPLEMENT_REGISTERED_SLOT(Type, Slot, Setter)                                                                      \
    Type Getter() {                                                                                                    \
        return Slot;                                                                                                   \
    }
