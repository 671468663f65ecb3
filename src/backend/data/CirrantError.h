// The error value that a backend call reports through its callback: a message and a code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantError : public CirrantObjectBase {
  public:
    // No message, code -1 (not set).
    CirrantError();
    // Writes "CirrantError - " + message to the engine's log, then keeps both.
    CirrantError(std::optional<std::string> message, int32_t code);
    // An error of a code alone: no message.
    explicit CirrantError(int32_t code);
    // An error of a text alone: code -1.
    explicit CirrantError(std::optional<std::string> message);
    explicit CirrantError(const char* message);

    const std::optional<std::string>& Error() const { return mError; }
    int32_t ErrorCode() const { return mErrorCode; }
    // True when no code is set (-1).
    bool InvalidErrorCode() const { return mErrorCode == -1; }

    // The message; null for a null error.
    static std::optional<std::string> ToText(const std::shared_ptr<CirrantError>& error);
    // The code; -1 for a null error.
    static int32_t ToInt(const std::shared_ptr<CirrantError>& error);

    std::string ToString() const override { return "CirrantError"; }
    std::string ToJsonString() const final;
    // {"code":<code>,"message":"<message>"} on three lines, no spaces around the colons.
    void AppendJson(std::string& out) const override;

  private:
    std::optional<std::string> mError;
    int32_t mErrorCode = -1;
};

}  // namespace town
