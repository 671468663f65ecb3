// The interaction strip under the selected object and the pools of timebars and namebars.
#include "gui/screens/KXUIBuilder.h"

namespace town {

std::shared_ptr<KXGUIElement> KXUIBuilder::MakeAndAddInteractionStrip(Session*, uint32_t,
                                                                      KXGUIElement*,
                                                                      const ControlSet&) {
    return nullptr;
}

std::shared_ptr<KXGUIElement> KXUIBuilder::MakeGenericInteractionStrip(
    Session*, uint32_t, const std::vector<InteractionStripButtonInfo>&) {
    return nullptr;
}

std::shared_ptr<KXGUIElement> KXUIBuilder::CreateInteractionStripCache() { return nullptr; }

std::function<void()> KXUIBuilder::InteractionStripButtonHandlerClosure(Session* session,
                                                                        SessionAction action) {
    return [session, action = std::move(action)] {
        if (session && action) action(*session);
    };
}

void KXUIBuilder::ReleaseInteractionStrip(const std::shared_ptr<KXGUIElement>&) {}

void KXUIBuilder::UpdateAcceptPlacementButton(KXGUIButton*, Session*) {}

void KXUIBuilder::UpdateButton(KXGUIButton*, bool) {}

void KXUIBuilder::SwapButtonTexture(KXGUIElement*, const std::string&, const std::string&) {}

std::shared_ptr<KXGUITimebar> KXUIBuilder::MakeAndAddTimebar(
    Session*, KXGUIElement*, uint32_t, const std::string&, uint64_t, uint64_t, float,
    const std::shared_ptr<Cost>&, Handler, BarHostPosition, Handler, const std::vector<int32_t>&,
    std::function<void(int32_t)>, Handler) {
    return nullptr;
}

void KXUIBuilder::ReleaseTimebar(const std::shared_ptr<KXGUITimebar>&) {}

void KXUIBuilder::ReleaseTimebars() {}

std::shared_ptr<KXGUINamebar> KXUIBuilder::MakeAndAddNamebar(Session*, KXGUIElement*,
                                                             const std::string&, BarHostPosition,
                                                             Handler, const std::vector<int32_t>&,
                                                             std::function<void(int32_t)>) {
    return nullptr;
}

void KXUIBuilder::ReleaseNamebar(const std::shared_ptr<KXGUINamebar>&) {}

void KXUIBuilder::ReleaseNamebars() {}

}  // namespace town
