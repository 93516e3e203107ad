#pragma once

class CRTTI;

// One static record per class that can be created or cleared by its name. The library's classes register
// their records in their files' install functions (INSTALL_RTTI_CLASS), which InstallFloors() calls
// before anything of the game runs. Records form a tree through their base records.
struct CRTTIRuntimeClass {
    const char* m_lpszClassName; // the registry key
    int m_nObjectSize;
    unsigned m_wSchema;              // 0xFFFF in every record
    CRTTI* (*m_pfnCreateObject)();   // null: cannot be created by name
    void (*m_pfnClearInstance)();    // null: nothing to forget
    CRTTIRuntimeClass* m_pBaseClass; // null only for the root record
    unsigned m_dwReserved1;
    unsigned m_dwReserved2;

    // The registered record of that name, or null.
    static CRTTIRuntimeClass* FromName(const char* name);
    // A new object of the record's class (its CRTTI part), or null.
    CRTTI* CreateObject();
    static CRTTI* CreateObject(const char* name);
    // Forgets the class's single instance when the class has one.
    void ClearInstance();
    static void ClearInstance(const char* name);
    // Whether `base` is this record or one of its bases. A record that is its own base ends the walk.
    bool IsDerivedFrom(const CRTTIRuntimeClass* base) const;
};

// The interface base through which an object reports its runtime class. In the classes that use it,
// it is the second base after an engine node, so a CRTTI* points into the middle of the object and
// converting back is the ordinary base-to-derived pointer adjustment.
class CRTTI {
public:
    CRTTI() = default;
    virtual CRTTIRuntimeClass* GetRuntimeClass() const;
    virtual ~CRTTI() = default;

    bool IsKindOf(const CRTTIRuntimeClass* record) const;

    // The root record: "CRTTI", size 4, not registered and not creatable.
    static CRTTIRuntimeClass classCRTTI;
};

// Adds the record under its class name; a name registered before keeps its first record.
void RTTIClassInit(CRTTIRuntimeClass* record);

// Registration object: registers a record when it is built (a test program's own classes, below).
struct RTTICLASSINIT {
    explicit RTTICLASSINIT(CRTTIRuntimeClass* record) { RTTIClassInit(record); }
};

// `object` when it is not null and of the record's class or a class derived from it, else null.
CRTTI* RTTIDownCast(CRTTIRuntimeClass* record, CRTTI* object);

// The pattern of a class taking part, as used by the window, edition and cut-scene classes:
//   header:  RTTI_DECLARE(CMyWnd)   (the record and the GetRuntimeClass override)
//            static CRTTI* CreateObject();  static void ClearInstance();   (when creatable/clearable)
//   source:  RTTI_IMPLEMENT(CMyWnd, CBaseWnd, &CMyWnd::CreateObject, &CMyWnd::ClearInstance)
#define RTTI_DECLARE(cls)                                                                                              \
public:                                                                                                                \
    static CRTTIRuntimeClass class##cls;                                                                               \
    CRTTIRuntimeClass* GetRuntimeClass() const override {                                                              \
        return &class##cls;                                                                                            \
    }

#define RTTI_IMPLEMENT(cls, base, create, clear)                                                                       \
    CRTTIRuntimeClass cls::class##cls = {                                                                              \
        #cls, static_cast<int>(sizeof(cls)), 0xFFFF, create, clear, &base::class##base, 0, 0};                         \
    RTTI_REGISTER_AT_LOAD(cls)

// Registers the class's record: a line of its file's install function.
#define INSTALL_RTTI_CLASS(cls) RTTIClassInit(&cls::class##cls)

// A test program's own classes are in no install function: built with UMB_RTTI_REGISTER_AT_LOAD (the
// test, benchmark and fuzz programs), their records register while the program loads, as before main.
#ifdef UMB_RTTI_REGISTER_AT_LOAD
#define RTTI_REGISTER_AT_LOAD(cls) static RTTICLASSINIT _init_##cls(&cls::class##cls);
#else
#define RTTI_REGISTER_AT_LOAD(cls)
#endif

// A class that adds only its own runtime class (made by name with new) to its base:
//   header:  RTTI_SUBCLASS_DECLARE(CMyEdition, CMyBase)
//   source:  RTTI_SUBCLASS_IMPLEMENT(CMyEdition, CMyBase, &CMyBase::ClearInstance)
#define RTTI_SUBCLASS_DECLARE(cls, base)                                                                               \
    class cls : public base {                                                                                          \
        RTTI_DECLARE(cls)                                                                                              \
    public:                                                                                                            \
        static CRTTI* CreateObject();                                                                                  \
    };

#define RTTI_SUBCLASS_IMPLEMENT(cls, base, clear)                                                                      \
    CRTTI* cls::CreateObject() {                                                                                       \
        return new (std::nothrow) cls;                                                                                 \
    }                                                                                                                  \
    RTTI_IMPLEMENT(cls, base, &cls::CreateObject, clear)
