// Object templates: a text is either refused with a reason or read; a read template makes
// copies with all its objects, and they go away when destroyed. Referenced resources are none.
#include <cstdint>
#include <string>

#include "platform/engine/resources/ObjectTemplate.h"
#include "support/FuzzSupport.h"
#include "support/TemplateFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace town::platform;
    town::fuzz::Setup();
    AssetFormats::Context context;
    context.path = "Fuzz/Sample";
    context.load = [](const std::string&, AssetFormats::TypeFilter) { return Asset(); };
    std::string error;
    auto original = ObjectTemplate::Parse(town::fuzz::Text(data, size), context, error);
    if (!original) {
        town::fuzz::Check(!error.empty(), "a template was refused without a reason");
        return 0;
    }
    town::fuzz::TemplateFuzzing::CheckCopies(original);
    return 0;
}
