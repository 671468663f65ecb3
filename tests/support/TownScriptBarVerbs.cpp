// The "expect" of "timebar" and "namebar": what the bars over the selection show.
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

// {"timebar": {"left", "rush", "description"}}: the first timebar shown reads so (each key
// optional); {"timebar": null}: none is shown.
bool ExpectTimebar(TownScript&, const DictPtr& step) {
    std::vector<std::shared_ptr<KXGUITimebar>> bars = Shown<KXGUITimebar>();
    const DictPtr want = MVUtils::TryLoadDict(step, "timebar");
    if (!want) {
        if (!bars.empty()) throw std::runtime_error("a timebar is shown");
        return true;
    }
    if (bars.empty()) throw std::runtime_error("no timebar is shown");
    const KXGUITimebar& bar = *bars.front();
    Compare("time left", TextOf(bar.durationLabel), MVUtils::LoadString(want, "left"));
    Compare("rush price", TextOf(bar.rushLabel), MVUtils::LoadString(want, "rush"));
    auto task = bar.dict.find("task_label");
    Compare("description",
            TextOf(task == bar.dict.end() ? nullptr
                                          : std::dynamic_pointer_cast<KXGUILabel>(task->second)),
            MVUtils::LoadString(want, "description"));
    return true;
}

// {"namebar": {"name"}}: the first namebar shown shows the name; {"namebar": null}: none is.
bool ExpectNamebar(TownScript&, const DictPtr& step) {
    std::vector<std::shared_ptr<KXGUINamebar>> bars = Shown<KXGUINamebar>();
    const DictPtr want = MVUtils::TryLoadDict(step, "namebar");
    if (!want) {
        if (!bars.empty()) throw std::runtime_error("a namebar is shown");
        return true;
    }
    if (bars.empty()) throw std::runtime_error("no namebar is shown");
    Compare("name", TextOf(bars.front()->nameLabel), MVUtils::LoadString(want, "name"));
    return true;
}

}  // namespace

void RegisterBarVerbs() {
    TownScript::AddExpectation("timebar", &ExpectTimebar);
    TownScript::AddExpectation("namebar", &ExpectNamebar);
}

}  // namespace town::test
