// The world records' tests: a game fixture on a fake clock, and the checks of a record's saved
// form that every record type shares.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/GameFixture.h"
#include "gamestate/PersistedActionBuffer.h"
#include "platform/services/Clock.h"
#include "support/FakeClock.h"

namespace town::test {

using ActionPtr = std::shared_ptr<PersistedActionBuffer::PersistedAction>;

// A record as it is made, and the text it must be saved as.
struct SavedForm {
    const char* name;
    std::function<ActionPtr()> record;
    std::string expected;
};

// Each record is saved exactly as expected, and that text reads back to the same record.
inline void ExpectSavedFormsReadBack(const std::vector<SavedForm>& forms) {
    for (const SavedForm& form : forms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(Json::Write(Value(form.record()->ToDict())), form.expected);
        const ActionPtr back = PersistedActionBuffer::PersistedAction::FromDict(
            Json::Parse(form.expected).AsDictionary());
        ASSERT_TRUE(back);
        EXPECT_EQ(Json::Write(Value(back->ToDict())), form.expected);
    }
}

// Each saved text lacks a required key, so reading it fails.
inline void ExpectRequiredKeysMissing(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(
            PersistedActionBuffer::PersistedAction::FromDict(Json::Parse(text).AsDictionary()),
            KeyNotFoundException);
    }
}

class RecordsFixture : public GameFixture {
  protected:
    static constexpr int64_t kNow = 5000;

    void SetUp() override {
        GameFixture::SetUp();
        platform::Clock::SetSource(clock_);
        clock_->SetUnixSeconds(kNow);
    }
    void TearDown() override {
        platform::Clock::SetSource(nullptr);
        GameFixture::TearDown();
    }
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

}  // namespace town::test
