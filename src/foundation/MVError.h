// Error codes carried in a failure's data, and the spreadsheet readers' error lines.
#pragma once

#include <string>
#include <string_view>

namespace town {

class Exception;

class MVError {
  public:
    MVError() = default;

    // The key of Exception::Data() under which a failure carries its code.
    static constexpr std::string_view ERROR_CODE_KEY = "error_code";

    static constexpr int CONNECTION_NO_CONNECTION_AVAILABLE = 101;
    static constexpr int CONNECTION_NO_CIRRANT_USER = 102;
    static constexpr int CIRRANT_INTERNAL_ERROR = 103;
    static constexpr int CIRRANT_AUTH_FAILED = 104;
    // Start-up adds its step number to this as a loading failure's default code.
    static constexpr int INVALID_GAME_STATE = 200;
    // Start-up adds its step number to this as a save-selection failure's default code.
    static constexpr int SAVE_GAMES_ALL_INVALID = 250;
    static constexpr int SAVE_SERVER_GAME_INVALID = 301;
    static constexpr int SAVE_CLIENT_GAME_INVALID = 302;
    static constexpr int INVALID_RESOURCE = 303;

    // The Int32 code in e's data; default_code when e is null or carries none. A code of any
    // other kind is an InvalidCastException.
    static int GetErrorCode(const Exception* e, int default_code);

    static void DM_LOG_ERROR_INVALID_SHEET(std::string_view sheetName);
    static void DM_LOG_ERROR_NO_ROWS(std::string_view sheetName);
    static void DM_LOG_ERROR_INVALID_COLUMN(std::string_view col);
};

}  // namespace town
