#include "backend/core/CirrantDebug.h"

namespace town {

void CirrantDebug::Log(std::string_view text) { Log(text, LogType::Log); }

void CirrantDebug::Log(std::string_view text, LogType level) {
    // Console and file output start switched off and nothing switches them on.
    (void)text;
    (void)level;
}

std::string CirrantDebug::DebugFileName() { return std::string(); }

}  // namespace town
