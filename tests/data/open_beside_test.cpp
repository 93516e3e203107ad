#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/DestroyInstance.h"
#include "data/LoadHelpers.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "data_fixture.h"
#include "platform/core/log.h"
#include "support/TableWriter.h"
#include "support/Wait.h"

namespace {

// No helper takes work while it lives.
struct HelpersRefused {
    HelpersRefused() { CLoadJob::RefuseHelpers(true); }
    ~HelpersRefused() { CLoadJob::RefuseHelpers(false); }
};

TEST(LoadJobs, EveryJobRunsOnceWhetherAHelperTakesItOrNot) {
    struct Case {
        const char* name;
        bool refused;
        int threads; // offering jobs at once, more than there are helpers
    };
    const Case cases[] = {{"helpers", false, 1}, {"refused", true, 1}, {"several threads", false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HelpersRefused> refused(c.refused ? new HelpersRefused : nullptr);
        constexpr int kJobs = 6;
        std::atomic<int> runs{0};
        std::atomic<int> elsewhere{0}; // jobs run on another thread than the one that offered them
        std::atomic<int> wrong{0};
        const auto offer = [&] {
            const std::thread::id here = std::this_thread::get_id();
            std::vector<int> results(kJobs, 0);
            std::vector<std::unique_ptr<CLoadJob>> jobs;
            for (int i = 0; i < kJobs; ++i) {
                jobs.push_back(std::make_unique<CLoadJob>([&results, &runs, &elsewhere, here, i] {
                    results[static_cast<size_t>(i)] = i + 1;
                    runs.fetch_add(1);
                    if (std::this_thread::get_id() != here) elsewhere.fetch_add(1);
                }));
                jobs.back()->Post();
            }
            // Some are asked for in turn first, as the table loads ask, some at a join; every one once
            // done.
            for (int i = 0; i < kJobs; i += 3) jobs[static_cast<size_t>(i)]->RunHereUnlessStarted();
            for (int i = 1; i < kJobs; i += 3) jobs[static_cast<size_t>(i)]->RunHereUnlessTaken();
            for (auto& job : jobs) job->Finish();
            for (int i = 0; i < kJobs; ++i)
                if (results[static_cast<size_t>(i)] != i + 1) wrong.fetch_add(1);
            jobs.clear(); // a finished job is not run again when it goes
        };
        std::vector<std::thread> threads;
        for (int t = 1; t < c.threads; ++t) threads.emplace_back(offer);
        offer();
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(runs.load(), kJobs * c.threads);
        EXPECT_EQ(wrong.load(), 0);
        if (c.refused) { EXPECT_EQ(elsewhere.load(), 0); }
    }
}

TEST(LoadJobs, AJobNeverPostedRunsWhenItGoes) {
    int runs = 0;
    {
        CLoadJob job([&runs] { ++runs; });
    }
    EXPECT_EQ(runs, 1);
}

// A table that notes where and when it loads; it may wait for a condition first, or throw.
class NotedTable : public CPropBase {
public:
    struct Log {
        std::mutex mutex;
        std::vector<std::string> order; // the loads as they start
        std::map<std::string, std::thread::id> threads;
        std::map<std::string, int> loads;
        std::atomic<int> started{0};
    };
    NotedTable(Log& log, std::string name) : m_log(log), m_strName(std::move(name)) {}
    bool Load() override {
        {
            std::lock_guard<std::mutex> lock(m_log.mutex);
            m_log.order.push_back(m_strName);
            m_log.threads[m_strName] = std::this_thread::get_id();
            ++m_log.loads[m_strName];
        }
        m_log.started.fetch_add(1);
        if (waitFor) waited = umbtest::waitUntil(waitFor, std::chrono::seconds(5));
        if (throws) throw std::runtime_error(m_strName + " broke");
        return true;
    }
    std::function<bool()> waitFor;
    bool waited = false;
    bool throws = false;

private:
    Log& m_log;
    std::string m_strName;
};

class SharedLoads : public ::testing::Test {
protected:
    void TearDown() override { CPropManager::DestroyInstance(); }
    // Tables "a".."h" registered in that order.
    NotedTable& Add(const std::string& name) {
        m_tables.push_back(std::make_unique<NotedTable>(m_log, name));
        CPropManager::GetInstance()->Add(name, m_tables.back().get());
        return *m_tables.back();
    }
    size_t At(const std::string& name) {
        return static_cast<size_t>(std::find(m_log.order.begin(), m_log.order.end(), name) - m_log.order.begin());
    }
    NotedTable::Log m_log;
    std::vector<std::unique_ptr<NotedTable>> m_tables;
};

// Each table loads once; a lane's tables in their order on one thread, all before the table they are
// joined before; whether helpers take the lanes or not.
TEST_F(SharedLoads, EveryTableLoadsOnceAndLanesAreInBeforeTheirJoin) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "helpers refused" : "helpers");
        std::unique_ptr<HelpersRefused> refuse(refused ? new HelpersRefused : nullptr);
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) Add(name);
        CPropManager::GetInstance()->Load({{"b", "d"}, {"c"}}, "f", {"h", "e", "g"});
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) EXPECT_EQ(m_log.loads[name], 1) << name;
        for (const CPropManager::Entry& entry : CPropManager::GetInstance()->GetEntries())
            EXPECT_TRUE(entry.loaded) << entry.name;
        EXPECT_LT(At("b"), At("d")) << "a lane loads in its order";
        EXPECT_EQ(m_log.threads["b"], m_log.threads["d"]);
        for (const char* lane : {"b", "c", "d"}) EXPECT_LT(At(lane), At("f")) << lane;
        EXPECT_EQ(m_log.threads["a"], std::this_thread::get_id());
        EXPECT_EQ(m_log.threads["f"], std::this_thread::get_id());
        if (refused) {
            for (const auto& [name, thread] : m_log.threads) EXPECT_EQ(thread, std::this_thread::get_id()) << name;
        }
        CPropManager::DestroyInstance();
        m_tables.clear();
        m_log.order.clear(), m_log.threads.clear(), m_log.loads.clear();
    }
}

// The shared tables are taken by whichever thread is free. The first table waits until a helper has
// started the lane, so that the lane really loads beside.
TEST_F(SharedLoads, SharedTablesLoadOnSeveralThreadsAtOnce) {
    const unsigned started = CLoadJob::StartedOnHelpers();
    Add("a").waitFor = [started] { return CLoadJob::StartedOnHelpers() > started; };
    Add("b");
    // Each of the two waits until the other has started: both load at once, on two threads.
    NotedTable& first = Add("c");
    NotedTable& second = Add("d");
    Add("e");
    const auto hasStarted = [this](const char* name) {
        return [this, name] {
            std::lock_guard<std::mutex> lock(m_log.mutex);
            return m_log.threads.count(name) != 0;
        };
    };
    first.waitFor = hasStarted("d");
    second.waitFor = hasStarted("c");
    CPropManager::GetInstance()->Load({{"b"}}, "e", {"c", "d"});
    EXPECT_TRUE(first.waited);
    EXPECT_TRUE(second.waited);
    EXPECT_NE(m_log.threads["c"], m_log.threads["d"]);
}

TEST_F(SharedLoads, ThisThreadLoadsSharedTablesWhileALaneIsLoading) {
    const unsigned started = CLoadJob::StartedOnHelpers();
    Add("a").waitFor = [started] { return CLoadJob::StartedOnHelpers() > started; };
    NotedTable& lane = Add("b");
    Add("c");
    Add("d");
    lane.waitFor = [this] { // this thread takes it meanwhile
        std::lock_guard<std::mutex> lock(m_log.mutex);
        return m_log.loads.count("c") != 0;
    };
    CPropManager::GetInstance()->Load({{"b"}}, "d", {"c"});
    EXPECT_TRUE(lane.waited);
    EXPECT_EQ(m_log.threads["c"], std::this_thread::get_id());
    EXPECT_NE(m_log.threads["b"], std::this_thread::get_id());
    EXPECT_LT(At("c"), At("d"));
}

// An empty lane is a helper taking shared tables from the start: one loads while this thread is still
// on a table of its own before the join.
TEST_F(SharedLoads, AnEmptyLaneTakesSharedTablesFromTheStart) {
    NotedTable& own = Add("a");
    Add("b");
    Add("c");
    own.waitFor = [this] {
        std::lock_guard<std::mutex> lock(m_log.mutex);
        return m_log.loads.count("b") != 0;
    };
    CPropManager::GetInstance()->Load({{}}, "c", {"b"});
    EXPECT_TRUE(own.waited);
    EXPECT_NE(m_log.threads["b"], std::this_thread::get_id());
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(m_log.loads[name], 1) << name;
}

// A lane's table that throws holds nobody up: the error reaches the caller, on whichever thread it
// loaded, and the tables before it are in.
TEST_F(SharedLoads, ALoadThatThrowsReachesTheCaller) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "helpers refused" : "helpers");
        std::unique_ptr<HelpersRefused> refuse(refused ? new HelpersRefused : nullptr);
        Add("a");
        Add("b").throws = true;
        for (const char* name : {"c", "d", "e"}) Add(name);
        EXPECT_THROW(CPropManager::GetInstance()->Load({{"b"}}, "d", {"c", "e"}), std::runtime_error);
        EXPECT_EQ(m_log.loads["a"], 1);
        EXPECT_EQ(m_log.loads["b"], 1);
        CPropManager::DestroyInstance();
        m_tables.clear();
        m_log.order.clear(), m_log.threads.clear(), m_log.loads.clear();
    }
}

// Registered ahead of the open's tables, so it loads first: it waits until helpers have started the
// tables loaded beside, so that those really load while this thread loads the others.
class AwaitBeside : public CPropBase {
public:
    explicit AwaitBeside(unsigned started) : m_nStarted(started) {}
    bool Load() override {
        besideStarted = umbtest::waitUntil([this] { return CLoadJob::StartedOnHelpers() >= m_nStarted + 2; });
        return true;
    }
    bool besideStarted = false;

private:
    unsigned m_nStarted;
};

// What the open left, as text: every table's load and record count, the whole head of the item and
// mover tables (texts, offsets through the records they lead to, the class skills), and the log lines
// of the open, sorted: the lines of the tables loaded beside may fall anywhere among the others'.
std::string DescribeOpen(bool beside) {
    const size_t logged = plat::core::Log::written();
    AwaitBeside await(CLoadJob::StartedOnHelpers());
    std::unique_ptr<HelpersRefused> refused(beside ? nullptr : new HelpersRefused);
    if (beside) CPropManager::GetInstance()->Add("configure/await.dat", &await);
    prj.OpenProject("vellox.prj");
    if (beside) { EXPECT_TRUE(await.besideStarted); }
    std::ostringstream out;
    for (const CPropManager::Entry& entry : CPropManager::GetInstance()->GetEntries())
        if (entry.table != &await)
            out << entry.name << ' ' << entry.loaded << ' ' << entry.table->GetRecordCount() << '\n';
    for (CPropCtrl* table :
         {static_cast<CPropCtrl*>(CPropItem::GetInstance()), static_cast<CPropCtrl*>(CPropMover::GetInstance())}) {
        out << table->GetFileName() << " ids " << table->GetIdTableSize() << " texts " << table->GetTextCount() << '\n';
        for (int id = 0; id <= 0xFFFF; ++id) {
            size_t length = 0;
            if (const char* text = table->FindText(id, length)) out << id << '=' << std::string(text, length) << '\n';
        }
        for (int id = 1; id < table->GetIdTableSize(); ++id)
            if (const PropCtrl* prop = table->GetProp(id))
                out << id << ": " << prop->index << ' ' << prop->name << ' ' << prop->descTextId << '\n';
    }
    for (const CLASSSKILL& skill : prj.GetClassSkills())
        out << "skill " << int{skill.byClass} << ' ' << skill.wSkill << '\n';
    std::vector<std::string> lines;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged)) lines.push_back(entry.text);
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) out << "log " << line << '\n';
    DestroyAllocInstances(); // every table and the registry: the next open starts afresh
    prj.GetClassSkills().clear();
    return out.str();
}

void PutU32(std::string& bytes, size_t at, unsigned value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

class OpenBeside : public DataTest {};

// The item and mover tables loaded beside the others, or all in turn on one thread, leave the same
// tables and log the same lines, with whole files and with missing, cut and broken ones.
TEST_F(OpenBeside, TheTablesAndTheLogAreThoseOfAnOpenInTurn) {
    umbtest::DataSetSize size;
    size.ctrlRecords = 40;
    size.moverRecords = 300;
    size.itemRecords = 1200;
    size.clientTexts = 300;
    size.texts = 100;
    size.featureRecords = 20;
    size.questArea = true;
    size.itemTableRows = 5;
    const std::map<std::string, std::string> whole = umbtest::BuildConfigureFiles(size);
    struct Case {
        const char* name;
        void (*damage)(std::map<std::string, std::string>& files);
        const char* logged; // a line the damage logs, empty for none
    };
    const Case cases[] = {
        {"whole files", [](std::map<std::string, std::string>&) {}, ""},
        {"item file missing, mover sheet cut, set items broken",
         [](std::map<std::string, std::string>& files) {
             files.erase("configure/propitem.dat");
             std::string& mover = files["configure/propmover.dat"];
             mover.resize(mover.size() / 3);
             PutU32(files["configure/propsetitem.dat"], 0, 0x7FFFFFF0); // far more than the file holds
         },
         "log table configure/propitem.dat: file cannot be opened"},
        {"item sheet claims too much, mover offsets cut, control file missing",
         [](std::map<std::string, std::string>& files) {
             PutU32(files["configure/propitem.dat"], 0, 0x7FFFFFF0);
             std::string& mover = files["configure/propmover.dat"];
             mover.resize(mover.size() - CPropMover::kRecordSize * 280);
             files.erase("configure/propctrl.dat");
         },
         "records claimed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> files = whole;
        c.damage(files);
        umbtest::TempDir dir;
        ASSERT_TRUE(umbtest::WriteConfigureFolder(dir.path(), files));
        SetResourcePath(dir.path().c_str());
        SetLanguage(2);
        const std::string inTurn = DescribeOpen(false);
        SetLanguage(2);
        const std::string beside = DescribeOpen(true);
        EXPECT_EQ(beside, inTurn);
        EXPECT_NE(inTurn.find(c.logged), std::string::npos);
    }
}

} // namespace
