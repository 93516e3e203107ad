/*
 * Keeps one function pointer per hook type and passes each question on to it. Setting a hook
 * replaces the earlier one, and setting null brings back the default answer.
 */
#include "data/ProjectHooks.h"

namespace {

// The slot is chosen by the pointer's type alone: two hooks with the same signature would share
// one pointer, so the four signatures must stay different.
template <class Hook> Hook& Slot() {
    static Hook hook = nullptr;
    return hook;
}

} // namespace

void CProjectHooks::SetSoundFileHook(SoundFileHook hook) {
    Slot<SoundFileHook>() = hook;
}

void CProjectHooks::AddSoundFile(int id, const std::string& file) {
    if (SoundFileHook hook = Slot<SoundFileHook>()) hook(id, file);
}

void CProjectHooks::SetReplacePathHook(ReplacePathHook hook) {
    Slot<ReplacePathHook>() = hook;
}

void CProjectHooks::ReplacePath(const std::string& tag, std::string& path) {
    if (ReplacePathHook hook = Slot<ReplacePathHook>()) hook(tag, path);
}

void CProjectHooks::SetObjTypeHook(ObjTypeHook hook) {
    Slot<ObjTypeHook>() = hook;
}

CProjectHooks::ObjTypeHook CProjectHooks::GetObjTypeHook() {
    return Slot<ObjTypeHook>();
}

int CProjectHooks::GetObjType(int model, int sub) {
    ObjTypeHook hook = Slot<ObjTypeHook>();
    return hook ? hook(model, sub) : 0;
}

void CProjectHooks::SetZoneTypeHook(ZoneTypeHook hook) {
    Slot<ZoneTypeHook>() = hook;
}

int CProjectHooks::GetZoneType() {
    ZoneTypeHook hook = Slot<ZoneTypeHook>();
    return hook ? hook() : -1;
}
