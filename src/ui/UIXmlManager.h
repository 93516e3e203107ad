#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/RecordBlocks.h"
#include "core/ViewMap.h"
#include "ui/PropWnd.h"

class CLangManager;

// The window layout tables of config_ui/: every window's layout record by frame id with its control
// records (guiform.dat), the fixed texture names and initial-window records (guiinit.dat), the UI texts
// of the current language by key (guitext.dat) and the nine-slice insets by image name
// (guitextureinfo.csv); Init also has a new language font table read (config_ui/lang.dat,
// ui/LangManager.h). The file layouts are written down in UIXmlManager.cpp.
//
// Windows and controls keep pointers into the records, so a window built from the tables must not
// outlive them. The tables are read once per data load and only looked up afterwards, on the main
// thread. A data load on another thread builds a whole new manager aside (Build) and hands it to the
// main thread, which installs it with its font table (SwapIn); the tables in use are never written
// while they are read. A window's control records are built from the kept file bytes at its first
// lookup, so lookups, like the reading, are made by one thread at a time.
class CUIXmlManager {
public:
    static constexpr const char* kFormFile = "config_ui/guiform.dat";
    static constexpr const char* kInitFile = "config_ui/guiinit.dat";
    static constexpr const char* kTextFile = "config_ui/guitext.dat";
    static constexpr const char* kTextureInfoFile = "config_ui/guitextureinfo.csv";
    static constexpr const char* kLangFile = "config_ui/lang.dat";

    // The installed tables, made empty on first use.
    static CUIXmlManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Any thread: a new manager with every table read (Init). Null only when memory runs out.
    static std::unique_ptr<CUIXmlManager> Build(bool fromEngineFiles, bool* ok = nullptr);
    // Main thread: the built manager becomes the instance and its font table the language manager's;
    // the tables they replace are deleted. Null does nothing.
    static void SwapIn(std::unique_ptr<CUIXmlManager> built);

    CUIXmlManager();
    ~CUIXmlManager();
    // A number no other manager of this process is given: tables built later may take the freed ones'
    // address, never their serial, so whoever kept a lookup tells whether the tables were replaced.
    unsigned GetSerial() const { return m_nSerial; }
    CUIXmlManager(const CUIXmlManager&) = delete;
    CUIXmlManager& operator=(const CUIXmlManager&) = delete;

    // Reads every table into this manager: a new font table, the initial windows and the texts, and on
    // helper threads meanwhile the window records and the nine-slice insets; then the default tooltips.
    // Read through the engine's file utility when the flag is set, else through the resource packs. True
    // when one of the four layout files was read (with language 0 the texts always count as read). A
    // manager that is not the instance keeps its font table until SwapIn.
    bool Init(bool fromEngineFiles);

    bool LoadText(bool fromEngineFiles);
    bool LoadInitBinary(bool fromEngineFiles);
    bool LoadTextureInfo(bool fromEngineFiles);
    bool LoadBinary(bool fromEngineFiles);
    // The readers of the files' bytes. Bad or short data end the reading with what was read; nothing is
    // read outside the bytes. The texts of the records and tables are views of the file bytes, so the
    // manager keeps them: the readers of a caller's bytes keep a copy, the Load readers the bytes read.
    void ReadText(const unsigned char* data, unsigned size);
    void ReadInitBinary(const unsigned char* data, unsigned size);
    void ReadTextureInfo(const char* text, unsigned size);
    void ReadBinary(const unsigned char* data, unsigned size);
    void ReadText(std::unique_ptr<unsigned char[]> data, unsigned size);
    void ReadBinary(std::unique_ptr<unsigned char[]> data, unsigned size);

    // Window records by frame id: null when the id has none.
    CPropWndFrame* GetPropXML(unsigned frameId) const;
    CPropWndFrame* GetAt(unsigned frameId) const { return GetPropXML(frameId); }
    // The control record of a window, null when the window or the control has none.
    CPropWndCtrl* GetAtControl(unsigned frameId, unsigned controlId) const;
    int GetFrameCount() const { return static_cast<int>(m_vecFrames.size()); }

    // The initial-window record at the index; record 0 for an index outside the table, null for an
    // empty table.
    const tagInitWnd* GetInitWnd(int index) const;
    const tagInitWndTable& GetCurInitWndTable() const { return m_tableInitWnd; }
    // Fixed texture name `index` (0 to 29), "" when not filled or outside.
    const char* GetInitTexture(int index) const;

    // The nine-slice insets of the image, or a shared record of insets 5, 5, 5, 5 for a name without
    // one.
    const C9TextureInfo* GetTextureInfo(const std::string& name) const;
    // The name an image is listed under in the texture-info table: its path less the resource root, with
    // every "interface/" (the UI folder, any case) taken out.
    static std::string TextureInfoName(const std::string& path);
    bool GetTextureInfoFileExist(const std::string& name) const;

    // The default tooltip text of a control kind, "" without one.
    std::string GetDefaultTooltip(int kind) const;
    // Fills the default tooltips from the controls of that window: each kind takes the first non-empty
    // tooltip. False when the window has no record.
    bool SetDefaultTooltip(int frameId);
    int GetDefaultToolTipFrame() const { return m_nDefaultToolTipFrame; }

    // The text of the key in the current language when the table has a non-empty one, else the key.
    std::string GetLangText(const std::string& key) const;
    int GetLangTextCount() const { return static_cast<int>(m_mapLangText.size()); }

    // Editing aids over the header defines (g_define): the smallest id from 100 up that no "APP_" (frame)
    // or "WIDC_" (control) define uses. The game does not call them.
    int GetNewFrameId() const;
    int GetNewControlId(unsigned frameId) const;

    static CUIXmlManager* m_pInstance;

    // For tests: while set, no helper thread takes a job of Init's or of the text reader's; each runs
    // on the thread that reads the tables, in turn.
    static void RefuseHelpers(bool refuse);

private:
    // The bytes of the text file arrived so far, once at least `wanted` arrived or the file ended (then
    // with kTextEnded set): the texts are walked while a helper still reads the rest.
    static constexpr unsigned kTextEnded = 1u << 31;
    using ArrivedBytes = std::function<unsigned(unsigned wanted)>;
    // The rows from a split row on, read on a helper beside the walk (UIXmlManager.cpp).
    struct CTextLaterRows;
    // ReadText over bytes of which `arrived` tells how many may be read (null: all `size` of them); true
    // when the tables view the bytes, which the caller then keeps. `later`: a helper's job over the same
    // bytes the caller posted (null: the walk posts one for a large table read whole).
    bool ReadArrivingText(const unsigned char* data, unsigned size, const ArrivedBytes& arrived,
                          CTextLaterRows* later = nullptr);
    // LoadText with other work of the caller's (null: none) done once the file's read has started beside,
    // else before the file is read; done whatever the file holds.
    bool LoadText(bool fromEngineFiles, const std::function<void()>& meanwhile);

    // A text of the file bytes that had to be rewritten (it is not the bytes as they stand), kept for the
    // views of the tables.
    static std::string_view KeepText(std::deque<std::string>& kept, std::string text);

    // Init's threads each write their own members, a cache line apart (kApart): members that shared a
    // line with another thread's were passed between the cores at every write.
    static constexpr size_t kApart = 64;
    int m_nDefaultToolTipFrame = 0;
    std::unordered_map<unsigned, std::string> m_mapDefaultToolTip;
    alignas(kApart) CViewMap<C9TextureInfo> m_mapTextureInfo;
    alignas(kApart) CViewMap<std::string_view> m_mapLangText;
    // A window's record and, until its first lookup, where its control entries lie in the kept file
    // bytes: most windows of a data load are never opened, so their controls are read when one is
    // looked up (ReadControls), with the same readers and the same results.
    // The entries lie by frame id, one an id: the first read of an id stays, a later one is read and
    // not found.
    struct FrameEntry {
        int id;
        int count;
        CPropWndFrame* frame;
        mutable const unsigned char* controls; // null once read (or with no controls)
        const unsigned char* end;
    };
    void ReadControls(const FrameEntry& entry) const;
    // Sorts the entries added after `sorted` ones in among them, dropping the later of two with one id.
    void SortFrames(size_t sorted);
    alignas(kApart) std::vector<FrameEntry> m_vecFrames;
    alignas(kApart) tagInitWndTable m_tableInitWnd;

    // Every record read, the dropped duplicates too: the manager owns them all. The texts of the records
    // and of the two maps are views of the kept file bytes and rewritten texts, kept for each table apart
    // as Init reads the tables on several threads.
    alignas(kApart) CRecordBlocks<CPropWndFrame, 64> m_blocksFrame;
    mutable CRecordBlocks<CPropWndCtrl, 256> m_blocksCtrl;
    std::vector<std::unique_ptr<unsigned char[]>> m_vecFormBytes;
    alignas(kApart) std::vector<std::unique_ptr<unsigned char[]>> m_vecTextBytes;
    std::deque<std::string> m_dequeTextTexts;
    alignas(kApart) std::deque<std::string> m_dequeTextTextsBeside; // those of the rows read on the helper
    alignas(kApart) std::vector<std::unique_ptr<unsigned char[]>> m_vecInsetBytes;
    std::deque<std::string> m_dequeInsetTexts;
    // The font table read by Init, installed with the manager when it is not the instance yet.
    alignas(kApart) std::unique_ptr<CLangManager> m_pLangManager;
    unsigned m_nSerial;
};
