// Shared pieces of the fuzz harnesses: checks that stop the run with their reason, quiet logs,
// and a scratch folder standing in for the device's content and data folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The entry point every harness defines, called by libFuzzer or by the corpus replay.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace town::fuzz {

// Prints the reason and aborts, so that the fuzzer keeps the input as a finding.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

// Once per process: logs go nowhere (they would only slow the run down), and a fresh scratch
// folder with "content/StreamingAssets", "content/Resources" and "data" becomes the device's
// content and persistent data folders. Answers the scratch folder.
const std::string& Setup();
// Writes bytes to a file under the scratch folder (folders made as needed).
void WriteScratch(const std::string& relative, std::span<const uint8_t> bytes);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace town::fuzz
