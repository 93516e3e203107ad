#pragma once
#include <string>

// What the game-data context and its tables ask of the floors above. Each hook is set by the floor that
// answers, from its own .cpp when its floor is installed; without it the question gets the answer of "nobody
// there" given with each call below.
class CProjectHooks {
public:
    // A sound file a table names goes to the sound player under its id (nothing happens without one).
    using SoundFileHook = void (*)(int id, const std::string& file);
    static void SetSoundFileHook(SoundFileHook hook);
    static void AddSoundFile(int id, const std::string& file);

    // The edition's platform object may rewrite a full path for a tag (left as it is without one).
    using ReplacePathHook = void (*)(const std::string& tag, std::string& path);
    static void SetReplacePathHook(ReplacePathHook hook);
    static void ReplacePath(const std::string& tag, std::string& path);

    // The model table tells the object type of a model (sub -1) or of one of its sub-entries (0 without
    // one).
    using ObjTypeHook = int (*)(int model, int sub);
    static void SetObjTypeHook(ObjTypeHook hook);
    static ObjTypeHook GetObjTypeHook();
    static int GetObjType(int model, int sub);

    // The world tells the instance type of its active zone (-1 without one).
    using ZoneTypeHook = int (*)();
    static void SetZoneTypeHook(ZoneTypeHook hook);
    static int GetZoneType();
};
