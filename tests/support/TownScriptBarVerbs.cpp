// The "expect" of "timebar" and "namebar": what the bars over the selection show.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// The bars of the type shown now, in scene order.
template <class Bar>
std::vector<std::shared_ptr<Bar>> Shown() {
    GUIMainView* view = GUIMainView::GetInstance();
    if (!view || !view->sceneObject()) return {};
    return view->sceneObject()->GetComponentsInChildren<Bar>(false);
}

std::string TextOf(const std::shared_ptr<KXGUILabel>& label) {
    return label ? label->Text() : std::string("<no label>");
}

void Compare(const char* what, const std::string& shown, const std::optional<std::string>& want) {
    if (want && shown != *want)
        throw std::runtime_error(std::string("the bar's ") + what + " is \"" + shown +
                                 "\", not \"" + *want + "\"");
}

// The first bar of the type shown, checked against the step's key: a dictionary wants a bar
// that reads so, null wants none shown.
template <class Bar>
bool ExpectShown(const DictPtr& step, const char* key,
                 const std::function<void(const Bar&, const DictPtr&)>& check) {
    std::vector<std::shared_ptr<Bar>> bars = Shown<Bar>();
    const DictPtr want = MVUtils::TryLoadDict(step, key);
    if (!want) {
        if (!bars.empty()) throw std::runtime_error(std::string("a ") + key + " is shown");
        return true;
    }
    if (bars.empty()) throw std::runtime_error(std::string("no ") + key + " is shown");
    check(*bars.front(), want);
    return true;
}

// {"timebar": {"left", "rush", "description"}}, each key optional, or {"timebar": null}.
bool ExpectTimebar(TownScript&, const DictPtr& step) {
    return ExpectShown<KXGUITimebar>(
        step, "timebar", [](const KXGUITimebar& bar, const DictPtr& want) {
            Compare("time left", TextOf(bar.durationLabel), MVUtils::LoadString(want, "left"));
            Compare("rush price", TextOf(bar.rushLabel), MVUtils::LoadString(want, "rush"));
            auto task = bar.dict.find("task_label");
            Compare("description",
                    TextOf(task == bar.dict.end()
                               ? nullptr
                               : std::dynamic_pointer_cast<KXGUILabel>(task->second)),
                    MVUtils::LoadString(want, "description"));
        });
}

// {"namebar": {"name"}} or {"namebar": null}.
bool ExpectNamebar(TownScript&, const DictPtr& step) {
    return ExpectShown<KXGUINamebar>(
        step, "namebar", [](const KXGUINamebar& bar, const DictPtr& want) {
            Compare("name", TextOf(bar.nameLabel), MVUtils::LoadString(want, "name"));
        });
}

}  // namespace

void RegisterBarVerbs() {
    TownScript::AddExpectation("timebar", &ExpectTimebar);
    TownScript::AddExpectation("namebar", &ExpectNamebar);
}

}  // namespace town::test
