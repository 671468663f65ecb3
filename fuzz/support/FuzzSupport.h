// Shared pieces of the fuzz harnesses: checks that stop the run with their reason, quiet logs,
// and a scratch folder standing in for the device's content and data folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"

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
// Setup, then the repository's content/ as the content folder (read only: what a harness
// writes goes to the scratch data folder, as a content patch would). Answers the scratch folder.
const std::string& SetupWithRepositoryContent();
// Writes bytes to a file under the scratch folder (folders made as needed).
void WriteScratch(const std::string& relative, std::span<const uint8_t> bytes);

// Copies a file of the repository (a path from its top folder) to the scratch folder.
void CopyToScratch(const std::string& sourceRelative, const std::string& scratchRelative);

// Runs unlock twice over a fresh game state {"farm": {}} and answers how many entries the farm's
// list of that name then holds (0 when there is none): what "unlock all into the game state"
// calls must add once each, however often they run.
size_t FarmListAfterUnlockingTwice(const std::function<void(const DictPtr&)>& unlock,
                                   std::string_view list);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace town::fuzz
