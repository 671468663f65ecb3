// The road's backend: the script's "backend" value or its "backend" step ({"do": "backend",
// "tables": ...} or the tables in the step itself) names the loopback peer's tables, or is false
// for offline. It is read before the town is made, since the road's first state starts the
// sign-in as the session is made.
#include <optional>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "support/RoadBackend.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// The tables a "backend" value names: false (or null) is offline, an object holds any of
// "accounts", "saves" and "manifest".
std::optional<RoadBackend::Tables> TablesOf(const Value& value) {
    if (value.IsNull() || (value.Kind() == ValueKind::Bool && !value.AsBool())) return std::nullopt;
    if (!value.IsDictionary())
        throw ArgumentException("\"backend\" is false or an object of tables");
    return RoadBackend::FromScript(Json::Write(value));
}

}  // namespace

std::optional<RoadBackend::Tables> RoadBackendOf(const DictPtr& script) {
    std::optional<Value> backend;
    if (script->ContainsKey("backend")) backend = script->Get("backend");
    if (const ListPtr steps = MVUtils::TryLoadList(script, "steps", ListKind::Any)) {
        for (size_t i = 0; i < steps->Count() && !backend; ++i) {
            const DictPtr step = steps->Get(i).AsDictionary();
            if (step && MVUtils::LoadString(step, "do").value_or("") == "backend")
                backend = step->ContainsKey("tables") ? step->Get("tables") : Value(step);
        }
    }
    if (!backend) return std::nullopt;
    if (!MVUtils::LoadBool(script, "road", false))
        throw ArgumentException("a backend needs the road (\"road\": true)");
    return TablesOf(*backend);
}

void RegisterRoadVerbs() {
    // Already applied as the town was made; the step only marks where it stands.
    TownScript::AddVerb("backend", [](TownScript&, const DictPtr&) { return true; });
}

}  // namespace town::test
