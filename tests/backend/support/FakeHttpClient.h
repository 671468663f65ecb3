// A web client whose transfers follow a script instead of the network; install it with Install.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace town::test {

class FakeHttpClient final : public platform::HttpClient {
  public:
    // What one transfer does; the transfers take the scripted steps in order.
    struct Step {
        enum class Kind { Fail, Reply, Hang, Progress, Throw };

        Kind kind = Kind::Reply;
        std::string text;  // the error text of Fail, the failure message of Throw
        int32_t status = 200;
        std::string body;
        std::vector<float> progress;

        // Done at once with the transport error text.
        static Step Fail(std::string text);
        // Done at once with the status and body; a status of 400 or more also gives the error
        // text "<status> <reason>" as the real client does.
        static Step Reply(int32_t status, std::string body);
        // Never done; progress stays 0.
        static Step Hang();
        // Each read of Progress gives the next value; after the last, the transfer is done with
        // the status and body.
        static Step Progress(std::vector<float> values, int32_t status, std::string body);
        // Start raises InvalidOperationException with the text; no transfer is made.
        static Step Throw(std::string text);
    };

    void Script(Step step);
    void Script(std::vector<Step> steps);

    // Takes the next step; an unscripted request fails the running test and hangs.
    std::unique_ptr<platform::HttpTransfer> Start(const platform::HttpRequest& request) override;

    // Every request started, in order (a throwing step's request included).
    std::vector<platform::HttpRequest> Requests() const;
    // Transfers made and not yet dropped by their owner.
    int LiveTransfers() const;
    // Scripted steps nobody has taken yet.
    size_t StepsLeft() const;

    // Installs a fresh fake as the client in use and puts the real one back when it ends.
    class Install {
      public:
        Install();
        ~Install();
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;
        FakeHttpClient& Client() { return *client_; }

      private:
        std::shared_ptr<FakeHttpClient> client_;
    };

  private:
    struct Counter {
        std::mutex mutex;
        int live = 0;
    };

    mutable std::mutex mutex_;
    std::deque<Step> steps_;
    std::vector<platform::HttpRequest> requests_;
    std::shared_ptr<Counter> counter_ = std::make_shared<Counter>();
};

}  // namespace town::test
