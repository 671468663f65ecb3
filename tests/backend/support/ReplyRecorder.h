// Collects what one request's reply callback hears and checks the contract: progress reports,
// then exactly one terminal Finished or Failed, then nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace town::test {

class ReplyRecorder {
  public:
    // The queue's states, by number: Failed 0, Finished 1, Updated 2.
    enum class State { Failed = 0, Finished = 1, Updated = 2 };

    struct Event {
        State state = State::Updated;
        float progress = 0;                  // Updated
        std::optional<std::string> data;     // Finished: the body text, none when saved
        int32_t errorCode = 0;               // Failed
        std::optional<std::string> message;  // Failed: the error's message
    };

    explicit ReplyRecorder(std::string name = "request") : name_(std::move(name)) {}

    // Each fails the running test when it follows a terminal report.
    void Updated(float progress);
    void Finished(std::optional<std::string> data);
    void Failed(int32_t errorCode, std::optional<std::string> message);

    const std::vector<Event>& Events() const { return events_; }
    // The progress values reported, in order.
    std::vector<float> Progress() const;
    int TerminalCount() const;
    // The terminal report; none yet when the request still runs.
    std::optional<Event> Terminal() const;
    // Fails the running test unless exactly one terminal report came.
    void ExpectOneTerminal() const;

  private:
    void Add(Event event);

    std::string name_;
    std::vector<Event> events_;
};

}  // namespace town::test
