#pragma once
// A host on a folder of its own with windows' layouts and pictures and the local player (user 1000,
// "Ann"): what the benchmarks that open the game's windows on a host share.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "world/User2D.h"

namespace benchwindows {

class StageHost {
protected:
    // The host launched, the layouts and pictures written and read, the player made the active one.
    // False when the host does not launch.
    bool Open(const std::vector<umbtest::UiWindow>& layouts, const std::map<std::string, std::string>& files) {
        if (!m_host.launch(nullptr, {m_dir.path(), "", ""})) return false;
        m_stage = std::make_unique<umbtest::WindowStage>(m_host, m_dir.path(), layouts, files);
        m_player.SetUserId(1000);
        m_player.SetName("Ann");
        m_player.ApplyActiveObj();
        return true;
    }
    // The player forgotten and the host shut down.
    void Close() {
        CObj2D::ClearActiveObj();
        m_host.shutdown();
    }

    umbtest::TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<umbtest::WindowStage> m_stage;
    CUser2D m_player;
    bool m_ready = false;
};

// The benchmark program's one host of the kind, made at its first use and kept to the end.
template <class Host> Host& Shared() {
    static Host* host = new Host;
    return *host;
}

} // namespace benchwindows
