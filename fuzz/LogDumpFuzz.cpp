// A log dump file left on the device: it is taken at the next start whatever it holds. With a
// responder it stays until a confirmed save (the send is refused at once, no player being
// signed in, and the responder hears of it at most once); without one it is deleted. The record
// it holds writes a text that reads back to as many entries and writes the same text again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/MVUtils.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::MVUtils;
    using town::fuzz::Check;
    static const std::string root = town::fuzz::Setup();
    static const std::string path = MVUtils::DumpLogPath().value();
    town::fuzz::WriteScratch(std::filesystem::relative(path, root).string(), std::span(data, size));

    int answered = 0;
    Check(MVUtils::CheckForLogDumps(
              [&answered](const std::shared_ptr<town::CirrantContext>&) { ++answered; }),
          "a dump file is not taken");
    Check(answered <= 1, "the responder heard of one send more than once");
    Check(std::filesystem::exists(path), "a dump waiting for its responder was deleted");
    Check(MVUtils::CheckForLogDumps(nullptr), "a dump file is not taken again");
    Check(!std::filesystem::exists(path), "a dump sent without a responder stays on the device");

    auto record = std::make_shared<town::CirrantDictionary>(std::span(data, size));
    const std::string first = record->ToJsonString();
    town::CirrantDictionary again{std::string_view(first)};
    Check(again.count() == record->count(), "the written record reads to another entry count");
    Check(again.ToJsonString() == first, "the written record writes another text");
    return 0;
}
