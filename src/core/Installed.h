#pragma once

// The one implementation of an interface a lower floor declares, installed by the floor above that
// answers it; until one is, the caller's stand-in answers. The slot is function-local, so the order in
// which the library's static registrars run never matters.
template <class TInterface> class TInstalled {
public:
    static TInterface& Get(TInterface& standIn) {
        TInterface* installed = Slot();
        return installed ? *installed : standIn;
    }
    // Null gives the stand-in back; the caller keeps ownership.
    static void Set(TInterface* installed) { Slot() = installed; }

private:
    static TInterface*& Slot() {
        static TInterface* installed = nullptr;
        return installed;
    }
};
