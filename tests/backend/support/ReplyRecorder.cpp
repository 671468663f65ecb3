/*
 * Updated, Finished and Failed each build an event and pass it to Add, the one place that appends.
 * A report after the terminal one fails the test but is still stored, so the list shows all that
 * was heard. The queries work out their answers from that list on each call.
 */
#include "backend/support/ReplyRecorder.h"

#include <gtest/gtest.h>

namespace town::test {

void ReplyRecorder::Add(Event event) {
    // The check must come before the append, or the first terminal report would count itself and
    // fail.
    if (TerminalCount() > 0)
        ADD_FAILURE() << name_ << ": a report came after the terminal one (state "
                      << static_cast<int>(event.state) << ")";
    events_.push_back(std::move(event));
}

void ReplyRecorder::Updated(float progress) {
    Event event;
    event.state = State::Updated;
    event.progress = progress;
    Add(std::move(event));
}

void ReplyRecorder::Finished(std::optional<std::string> data) {
    Event event;
    event.state = State::Finished;
    event.data = std::move(data);
    Add(std::move(event));
}

void ReplyRecorder::Failed(int32_t errorCode, std::optional<std::string> message) {
    Event event;
    event.state = State::Failed;
    event.errorCode = errorCode;
    event.message = std::move(message);
    Add(std::move(event));
}

std::vector<float> ReplyRecorder::Progress() const {
    std::vector<float> values;
    for (const Event& event : events_)
        if (event.state == State::Updated) values.push_back(event.progress);
    return values;
}

int ReplyRecorder::TerminalCount() const {
    int count = 0;
    for (const Event& event : events_)
        if (event.state != State::Updated) ++count;
    return count;
}

std::optional<ReplyRecorder::Event> ReplyRecorder::Terminal() const {
    // If several terminal reports came, the first one is returned.
    for (const Event& event : events_)
        if (event.state != State::Updated) return event;
    return std::nullopt;
}

void ReplyRecorder::ExpectOneTerminal() const {
    // This also catches a reply that never came, which Add cannot notice.
    EXPECT_EQ(TerminalCount(), 1) << name_ << ": expected exactly one Finished or Failed";
}

}  // namespace town::test
