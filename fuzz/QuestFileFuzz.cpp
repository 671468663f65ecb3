// A quest file of the content: read into the quest manager or refused with one of the game's
// failures. Every quest it defines writes its saved form, which reads back to a quest that
// writes the same text.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/store/Config.h"
#include "support/FuzzSupport.h"
#include "support/GameFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::QuestDefinition;
    using town::fuzz::Check;
    static const std::string file = town::fuzz::GameFuzzing::LoadContent() + "/data/quests.json";
    town::fuzz::WriteScratch("data/quests.json", std::span(data, size));
    town::Config::QUESTS_PATH = std::vector<std::string>{file};
    std::unique_ptr<town::QuestManager> quests;
    try {
        quests = std::make_unique<town::QuestManager>();
    } catch (const town::Exception&) {
        return 0;
    }
    for (const auto& [did, definition] : quests->QuestDefinitionList()) {
        const std::string first = town::Json::Write(town::Value(definition->ToDict()));
        std::shared_ptr<QuestDefinition> again;
        try {
            again = QuestDefinition::FromDict(town::Json::Parse(first).AsDictionary());
        } catch (const town::Exception& e) {
            town::fuzz::Fail(std::string("a quest's saved form does not read back: ") + e.what());
        }
        Check(again->Did() == did, "a quest's saved form reads back to another did");
        Check(town::Json::Write(town::Value(again->ToDict())) == first,
              "a quest's saved form reads back to another text");
    }
    return 0;
}
