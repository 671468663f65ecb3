// The town-script expectation of the interaction strip under the selected object: the buttons it
// shows, left to right, each by its control's guidance token and drawn alpha.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "session/modes/InteractionStripMixin.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

constexpr const char* kGuidancePrefix = "SubHud_";

struct Shown {
    float x;
    std::string token;
    float alpha;
};

// The buttons of the strip posted by the mode, left to right; none without a strip.
std::vector<Shown> ShownButtons(Session& session) {
    const std::string key = Session::InteractionStripMixin::INTERACTION_STRIP;
    Value posted = session.CheckAsyncRequest(key);
    if (posted.IsNull()) return {};
    session.AddAsyncResponse(key, posted, false);
    auto strip = posted.AsObject<KXGUIElement>();
    if (!strip) throw InvalidCastException("\"InteractionStrip\" holds no element");
    std::vector<Shown> shown;
    if (!strip->IsActive()) return shown;
    for (const platform::SceneObjectPtr& child : strip->sceneObject()->children()) {
        auto button = child->GetComponent<KXGUIButton>();
        if (!button || !child->activeInHierarchy() || !button->SessionActionId()) continue;
        std::string token = *button->SessionActionId();
        if (token.rfind(kGuidancePrefix, 0) == 0)
            token.erase(0, std::string(kGuidancePrefix).size());
        auto sprite = child->GetComponent<ZNAtlasSprite>();
        shown.push_back({child->transform().localPosition().x, std::move(token),
                         sprite ? sprite->color.a : 1.0f});
    }
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.x < b.x; });
    return shown;
}

std::string Describe(const std::vector<Shown>& shown) {
    if (shown.empty()) return "no strip";
    std::string text;
    for (const Shown& button : shown) {
        if (!text.empty()) text += ", ";
        text += button.token + " at alpha " + std::to_string(button.alpha);
    }
    return text;
}

// {"strip": [{token, alpha}, ...]}: the strip shows exactly these buttons left to right, each
// drawn at its alpha (1 when not given); an empty list means no strip is shown.
bool ExpectStrip(TownScript& script, const DictPtr& step) {
    const ListPtr expected = MVUtils::LoadList(step, "strip", ListKind::Dictionary);
    if (!expected) throw ArgumentException("\"strip\" is a list of {token, alpha}");
    const std::vector<Shown> shown = ShownButtons(script.Town().TheSession());
    bool same = shown.size() == expected->Count();
    for (size_t i = 0; same && i < shown.size(); ++i) {
        const DictPtr button = expected->Get(i).AsDictionary();
        const std::string token = MVUtils::LoadString(button, "token").value_or("");
        const float alpha = MVUtils::TryLoadFloat(button, "alpha").value_or(1.0f);
        same = shown[i].token == token && std::fabs(shown[i].alpha - alpha) < 1e-3f;
    }
    if (!same) throw std::runtime_error("the strip shows " + Describe(shown));
    return true;
}

}  // namespace

void RegisterStripVerbs() { TownScript::AddExpectation("strip", &ExpectStrip); }

}  // namespace town::test
