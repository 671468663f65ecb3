/*
 * Reads the code a failure carries and words the sheet readers' error lines, which only log and
 * return.
 */
#include "foundation/MVError.h"

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

int MVError::GetErrorCode(const Exception* e, int default_code) {
    if (!e) return default_code;
    const Value* code = e->Data()->Find(ERROR_CODE_KEY);
    if (!code) return default_code;
    return code->AsInt32();
}

void MVError::DM_LOG_ERROR_INVALID_SHEET(std::string_view sheetName) {
    // A literal and a string_view do not join with +, hence the copy into a string.
    MVUtils::ErrorLog("Cannot find database with sheet name: " + std::string(sheetName));
}

void MVError::DM_LOG_ERROR_NO_ROWS(std::string_view sheetName) {
    MVUtils::ErrorLog("No rows in sheet name: " + std::string(sheetName));
}

void MVError::DM_LOG_ERROR_INVALID_COLUMN(std::string_view col) {
    MVUtils::ErrorLog("Invalid Columns Name: " + std::string(col));
}

}  // namespace town
