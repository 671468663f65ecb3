// Every reply fault a server call must survive, and the check that each one ends the call with
// one failing callback of its own kind, changes neither the player nor a file, and asks no more.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "app/peer/LoopbackBackend.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/support/BackendPump.h"
#include "backend/support/ClosedPort.h"

namespace town::test {

using peer::ActionPeer;
using peer::LoopbackBackend;

struct FaultModule {
    const char* action;
    const char* callback;
    std::function<void(CirrantInternal&)> call;
};

class FaultTable {
  public:
    struct Fault {
        const char* name;
        std::function<void(ActionPeer&, const std::string&)> script;
        // Sent to a port nothing listens on.
        bool refused = false;
    };

    static std::vector<Fault> Faults() {
        using Reply = LoopbackBackend::Reply;
        auto field = [](ActionPeer::Field f) {
            return [f](ActionPeer& p, const std::string& a) { p.Fault(a, 1, f); };
        };
        return {
            {"refused", nullptr, true},
            {"500 four times",
             [](ActionPeer& p, const std::string& a) { p.Fault(a, 4, Reply::Send(500, "down")); }},
            {"stall", [](ActionPeer& p, const std::string& a) { p.Fault(a, 4, Reply::Stall()); }},
            {"truncated",
             [](ActionPeer& p, const std::string& a) {
                 p.Fault(a, 4, Reply::Truncate(200, "{\"data\":{"));
             }},
            {"top-level error", field(ActionPeer::Field::TopLevelError)},
            {"empty body", field(ActionPeer::Field::EmptyBody)},
            {"not JSON", field(ActionPeer::Field::NotJson)},
            {"data a list", field(ActionPeer::Field::DataList)},
        };
    }

    // Every file under root with its bytes.
    static std::map<std::string, std::string> Files(const std::string& root) {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[it->path().string()] = bytes.str();
        }
        return files;
    }

    // Runs every module against every fault; heard is the listener's record of callbacks.
    static void Run(const std::vector<FaultModule>& modules, CirrantInternal& core,
                    ActionPeer& peer, LoopbackBackend& backend, BackendPump& pump,
                    std::vector<std::string>& heard, const std::string& dataFolder) {
        const std::string before = CirrantJSON::Write(*core.Player()->UserData());
        const int64_t clockBefore = CirrantTime::LastServerTime();
        const auto filesBefore = Files(dataFolder);
        const std::optional<std::string> address = CirrantInternal::WEB_SDK;
        ClosedPort closed;
        for (const FaultModule& m : modules) {
            for (const Fault& f : Faults()) {
                SCOPED_TRACE(std::string(m.action) + ", " + f.name);
                heard.clear();
                if (f.script) f.script(peer, m.action);
                if (f.refused) CirrantInternal::WEB_SDK = closed.Url("/api");
                const size_t sentBefore = peer.Requests().size();
                m.call(core);
                const bool ended = pump.RunUntil([&] { return !heard.empty(); }, 3000, 30.0);
                CirrantInternal::WEB_SDK = address;
                backend.ReleaseStalled();
                ASSERT_TRUE(ended);
                pump.RunFrames(30);
                ASSERT_EQ(heard.size(), 1u) << ::testing::PrintToString(heard);
                EXPECT_EQ(heard[0].rfind(std::string(m.callback) + " fail", 0), 0u) << heard[0];
                EXPECT_EQ(CirrantJSON::Write(*core.Player()->UserData()), before);
                EXPECT_EQ(CirrantTime::LastServerTime(), clockBefore);
                EXPECT_TRUE(Files(dataFolder) == filesBefore);
                const auto requests = peer.Requests();
                for (size_t i = sentBefore; i < requests.size(); ++i)
                    EXPECT_EQ(requests[i].name, m.action);
                EXPECT_LE(requests.size() - sentBefore, 4u);
                // A fault the queue did not use up must not answer the next case.
                peer.ClearFaults();
            }
        }
    }
};

}  // namespace town::test
