#pragma once
#include <cstddef>
#include <string>

#include "net/NetMobile.h"
#include "net/NetTargetPair.h"

class CAr;
class CObj2D;
class CZoneRecordRun;

// The game connection (also the one to the combination server). Its code map is filled by the game
// message handlers when they are bound (AddNetMsgHandler) and never changes afterwards, until the
// connection itself is destroyed (shutdown), which unbinds the handlers and empties the map.
class CNetGameBase : public CNetMobile {
public:
    using NetTargetPair = TNetTargetPair<CAr&, CObj2D*>;
    // A handler's form for a run of zone records of its code (net/ZoneRecordRun.h).
    using NetRunPair = TNetTargetPair<CZoneRecordRun&>;

    static CNetGameBase* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    explicit CNetGameBase(bool unused);
    ~CNetGameBase() override;

    void Clear() override;
    void Close() override;
    bool ReceiveMessage() override;
    void SysMessageHandler(unsigned char* data, unsigned long len, unsigned) override;
    const char* ConnectionName() const override { return "game"; }
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override;

    // Connects (keep-alive 5 s, the configuration's ping time-out) and shows the waiting popup until the
    // server answers. False when the connect could not start.
    bool ConnectToGameServer(const std::string& host, int port);
    void OnCloseListener();

    static NetTargetPair GetHandler(unsigned long code);
    // Binds a code; a code bound before is replaced.
    static void SetHandler(unsigned long code, const NetTargetPair& entry);
    // Binds a code with a run form beside its entry: the zone packet hands a run of records of the code
    // to `run`, which reads each as `entry` would. Binding the code again without one drops it.
    static void SetHandler(unsigned long code, const NetTargetPair& entry, const NetRunPair& run);
    // The run form bound with the code's entry, or an empty one.
    static NetRunPair GetRunHandler(unsigned long code);
    // One row of a handler's table: a code and the handler's member function that reads its messages.
    template <class Handler> struct HandlerRow {
        unsigned long code;
        void (Handler::*handler)(CAr&, CObj2D*);
    };
    // Binds each row's code to `target`'s member, in the table's order (a code listed twice goes to its
    // later row): what every handler's AddMessage does with its table.
    template <class Handler, size_t N> static void SetHandlers(Handler* target, const HandlerRow<Handler> (&rows)[N]) {
        for (const HandlerRow<Handler>& row : rows) SetHandler(row.code, NetTargetPair::Make(target, row.handler));
    }
    static size_t GetHandlerCount() { return m_pfnEntries.size(); }
    // Moves on whenever a code is bound or the table emptied: an entry looked up before stands while
    // it has not moved.
    static unsigned GetHandlersGeneration() { return m_nHandlersGeneration; }

    static CNetGameBase* m_pInstance;

private:
    static TNetTargetMap<NetTargetPair> m_pfnEntries;
    static TNetTargetMap<NetRunPair> m_pfnRunEntries;
    static unsigned m_nHandlersGeneration;
};

extern CNetGameBase* CNetGameBaseInstance;

// The notice of the server's maintenance (68) or of too many connections from this address (69), shared
// by the account and game connections: one OK button, which for 69 ends the game.
void OpenServerClosedNotice(unsigned short code);
