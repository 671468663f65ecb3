#include "foundation/Exception.h"

#include <execinfo.h>

#include "foundation/Dictionary.h"

namespace town {

namespace {

// The raw frames at the throw site; symbol names are resolved where the binary allows it.
std::string CaptureStackTrace() {
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    // Skip this helper and the constructor.
    for (int i = 2; i < count; ++i) {
        text += "  at ";
        text += symbols ? symbols[i] : "?";
        text += '\n';
    }
    free(symbols);
    return text;
}

}  // namespace

Exception::Exception(std::string message)
    : message_(std::move(message)), stackTrace_(CaptureStackTrace()) {}

Exception::Exception(std::string message, std::shared_ptr<const Exception> inner)
    : message_(std::move(message)), inner_(std::move(inner)), stackTrace_(CaptureStackTrace()) {}

std::shared_ptr<Dictionary> Exception::Data() const {
    if (!data_) data_ = std::make_shared<Dictionary>();
    return data_;
}

std::shared_ptr<const Exception> Exception::Clone() const {
    return std::make_shared<Exception>(*this);
}

std::string Exception::ToString() const { return std::string(TypeName()) + ": " + message_; }

}  // namespace town
