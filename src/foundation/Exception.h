// The failure kinds of the game: one small hierarchy, each carrying a message, data and a cause.
#pragma once

#include <exception>
#include <memory>
#include <string>

namespace town {

class Dictionary;

// Base of every failure the game raises. Data and the inner exception travel into log dumps.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message = "");
    Exception(std::string message, std::shared_ptr<const Exception> inner);

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    // Extra facts about the failure; created on first use.
    std::shared_ptr<Dictionary> Data() const;
    std::shared_ptr<const Exception> InnerException() const { return inner_; }
    const std::string& StackTrace() const { return stackTrace_; }
    // The kind's name as the log dump records it ("KeyNotFoundException").
    virtual const char* TypeName() const { return "Exception"; }
    // A heap copy keeping the dynamic kind, for use as another failure's inner exception.
    virtual std::shared_ptr<const Exception> Clone() const;
    // "TypeName: message" as a debug view shows it.
    std::string ToString() const;

  private:
    std::string message_;
    mutable std::shared_ptr<Dictionary> data_;
    std::shared_ptr<const Exception> inner_;
    std::string stackTrace_;
};

#define TOWN_EXCEPTION_KIND(Name, Base)                           \
    class Name : public Base {                                    \
      public:                                                     \
        using Base::Base;                                         \
        const char* TypeName() const override { return #Name; }   \
        std::shared_ptr<const Exception> Clone() const override { \
            return std::make_shared<Name>(*this);                 \
        }                                                         \
    }

TOWN_EXCEPTION_KIND(KeyNotFoundException, Exception);
TOWN_EXCEPTION_KIND(NullReferenceException, Exception);
TOWN_EXCEPTION_KIND(InvalidCastException, Exception);
TOWN_EXCEPTION_KIND(FormatException, Exception);
TOWN_EXCEPTION_KIND(OverflowException, Exception);
TOWN_EXCEPTION_KIND(ArgumentException, Exception);
TOWN_EXCEPTION_KIND(InvalidOperationException, Exception);
TOWN_EXCEPTION_KIND(AssertionException, Exception);
TOWN_EXCEPTION_KIND(IOException, Exception);
TOWN_EXCEPTION_KIND(EndOfStreamException, IOException);

#undef TOWN_EXCEPTION_KIND

}  // namespace town
