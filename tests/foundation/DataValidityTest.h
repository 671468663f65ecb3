// A test fixture run once with KXSettings::AssertDataValidity off and once with it on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town::test {

// How an operation ended.
enum class Outcome {
    Ok,
    KeyNotFound,
    NullReference,
    InvalidCast,
    Format,
    Overflow,
    Argument,
    InvalidOperation,
    Assertion,
    Other
};

// Turns an exception into a value that tests can compare. Handlers are tried from the top, so a
// type derived from another listed type has to stand above it, or its base would claim it first.
inline Outcome OutcomeOf(const std::function<void()>& operation) {
    try {
        operation();
        return Outcome::Ok;
    } catch (const KeyNotFoundException&) {
        return Outcome::KeyNotFound;
    } catch (const NullReferenceException&) {
        return Outcome::NullReference;
    } catch (const InvalidCastException&) {
        return Outcome::InvalidCast;
    } catch (const FormatException&) {
        return Outcome::Format;
    } catch (const OverflowException&) {
        return Outcome::Overflow;
    } catch (const ArgumentException&) {
        return Outcome::Argument;
    } catch (const InvalidOperationException&) {
        return Outcome::InvalidOperation;
    } catch (const AssertionException&) {
        return Outcome::Assertion;
    } catch (...) {
        return Outcome::Other;
    }
}

// Expects an object at the root; malformed text throws FormatException out of Json::Parse.
inline DictPtr ParseDict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

class DataValidityTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        KXSettings::AssertDataValidity = GetParam();
        // On in both runs, so the parameter changes one setting alone.
        KXSettings::DumpLogOnAssert = true;
    }
    bool Asserting() const { return GetParam(); }
    // What an operation that asserts only while the setting is on ends with.
    Outcome OrAssertion(Outcome whenOff) const {
        // OrAssertion(Outcome::KeyNotFound) gives Assertion in the run with the setting on and
        // KeyNotFound in the other.
        return Asserting() ? Outcome::Assertion : whenOff;
    }

    // Built before SetUp writes the static settings and destroyed after the test has ended.
    StaticStateGuard guard_;
    LogCapture logs_;
};

// Has the signature of a name generator for INSTANTIATE_TEST_SUITE_P. GoogleTest needs such names
// to be unique and free of spaces and punctuation.
inline std::string SettingName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "AssertingOn" : "AssertingOff";
}

}  // namespace town::test
