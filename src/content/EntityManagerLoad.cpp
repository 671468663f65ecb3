// The registry's construction and the loading of blueprint files, one file per call.
#include <memory>
#include <string>
#include <utility>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/RaisePrefixed.h"
#include "services/store/Config.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town {

namespace {

// "<type>_<did>" of a definition for error texts, read without failing: "?" stands for a
// type or did that is missing or not of its kind.
std::string DefinitionLabel(const Value& definition) {
    if (!definition.IsDictionary()) return "?_?";
    const Dictionary& data = *definition.AsDictionary();
    const Value* type = data.Find("type");
    const Value* did = data.Find("did");
    std::string word = type && type->IsString() ? type->AsString() : "?";
    std::string number = did && did->IsInteger() ? did->ToString() : "?";
    return word + "_" + number;
}

}  // namespace

EntityManager::EntityManager(bool friendMode) {
    GenerateStates(friendMode);
    displayControllerManager = Prototypes.displayControllerManager();
    LoadBlueprints();
}

EntityManager::~EntityManager() = default;

std::vector<std::string> EntityManager::GetFilesToLoad() const {
    // The manifest refresh has already resolved each name to its patched or shipped copy.
    return Config::BLUEPRINT_DIRECTORY_PATH.value_or(std::vector<std::string>{});
}

std::string EntityManager::GetFilePathFromString(const std::string& filePath) const {
    return filePath;
}

bool EntityManager::IterateLoadOfBlueprints() {
    if (blueprintFileEnumerator >= blueprintFilePaths.size()) return false;
    // Moves on first, so a file that fails is not tried again by the next call.
    const std::string path = blueprintFilePaths[blueprintFileEnumerator++];
    LoadBlueprintsFromFile(path);
    return true;
}

void EntityManager::LoadBlueprintsFromFile(const std::string& filePath) {
    MVUtils::DebugLog(Value("Loading blueprints: " + filePath));
    const std::string path = GetFilePathFromString(filePath);
    Value parsed = Json::Parse(MVUtils::ReadAllText(path));
    if (!parsed.IsList())
        throw InvalidCastException("Blueprint file " + path +
                                   " does not hold a list of definitions but " +
                                   (parsed.IsDictionary() ? "an object" : parsed.KindName()));
    ListPtr definitions = parsed.AsList();

    size_t number = 0;
    for (const Value& definition : *definitions) {
        ++number;
        try {
            if (!definition.IsDictionary())
                throw InvalidCastException("A blueprint definition must be a JSON object");
            DictPtr data = definition.AsDictionary();
            OverwriteBlueprintDataWithSpread(data);
            std::shared_ptr<Blueprint> blueprint = LoadBlueprintFromDict(data);
            const std::string name = EntityTypeNamingHelper::GetBlueprintName(
                MVUtils::LoadString(data, "type"), MVUtils::LoadInt(data, "did"));
            const std::string key = blueprint->Invariable().Item("blueprint").AsString();
            // Refused before anything is filed, so table and factory keep the first definition.
            if (factory.ctors.contains(key) || factory.ctors.contains(name))
                throw ArgumentException("Duplicate blueprint " + key);
            blueprintsToData.insert_or_assign(blueprint, data);
            blueprints.insert_or_assign(name, blueprint);
            factory.Register(key, std::make_shared<EntityCtor>(blueprint));
        } catch (const Exception& error) {
            RaisePrefixed(error, "Blueprint file " + path + ", definition " +
                                     std::to_string(number) + " (" + DefinitionLabel(definition) +
                                     "): ");
        }
    }
}

std::shared_ptr<Blueprint> EntityManager::LoadBlueprintFromDict(const DictPtr& dict) {
    const std::string word = MVUtils::LoadString(dict, "type").value_or("");
    auto found = TypeRegistry.find(word);
    if (found == TypeRegistry.end() || !found->second)
        throw InvalidOperationException("No marshaller for type: " + word);
    std::shared_ptr<Blueprint> blueprint = found->second(dict, *this);
    if (!blueprint)
        throw InvalidOperationException("The marshaller for type " + word + " made no blueprint");
    return blueprint;
}

}  // namespace town
