// Resource paths from content stay inside the content root.
#include "presentation/ContentPath.h"

#include "foundation/MVUtils.h"

namespace town {

std::optional<std::string> ContentPath::Problem(std::string_view path) {
    if (path.empty()) return "is empty";
    // The second test catches drive prefixes such as "C:".
    if (path.front() == '/' || (path.size() > 1 && path[1] == ':')) return "absolute";
    if (const size_t scheme = path.find("://"); scheme != std::string_view::npos) {
        return "has the URL scheme '" + std::string(path.substr(0, scheme)) + "'";
    }
    // Checked before the segments, because the loop splits at '/' only and would take "a\..\b" for
    // one harmless name.
    if (path.find('\\') != std::string_view::npos) return "holds a backslash";
    if (path.find('\0') != std::string_view::npos) return "holds a NUL";
    size_t start = 0;
    // Compares whole segments: "a/../b" yields "a" and then "..", which is refused, while "a..b"
    // passes. The last segment ends at the path's size, which moves start past it and ends the
    // loop.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return "holds '..'";
        start = end + 1;
    }
    return std::nullopt;
}

bool ContentPath::Accept(std::string_view path, std::string_view what) {
    auto problem = Problem(path);
    if (!problem) return true;
    MVUtils::ErrorLog(Value("Refused resource path '" + std::string(path) + "' for " +
                            std::string(what) + ": " + *problem));
    return false;
}

}  // namespace town
