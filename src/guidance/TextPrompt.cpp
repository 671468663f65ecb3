/*
 * Turns a step's data into a localised text and an anchor, and writes them back out with the
 * shared keys. When a requested run is handled, it passes both to TextPromptSpawn, which does the
 * showing. The step itself keeps no state about a run, as Handle is const and works on the tracker
 * it is given.
 */
#include "guidance/TextPrompt.h"

#include <array>
#include <utility>

#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/TextPromptSpawn.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"

namespace town {

namespace {

constexpr const char* kAnchorError =
    "Error parsing TextPrompt SessionAction. Could not parse value({0}) for key({1}).\nValid "
    "types are: {2}";
// The order must follow the enumeration values: ReadAnchor uses a number from the data as an index
// here, and ToDict writes the enumeration value as that number.
constexpr std::array<TextPrompt::Anchor, 3> kAnchors = {
    TextPrompt::Anchor::Top,
    TextPrompt::Anchor::Center,
    TextPrompt::Anchor::Bottom,
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Only ASCII letters change, so the result does not depend on the locale and the bytes of
    // other characters stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The anchor a name gives in any letter case; what ToDict writes, the enumeration value, reads
// back as the same anchor. Anything else is Bottom and an error line.
TextPrompt::Anchor ReadAnchor(const Value& value) {
    if (value.IsInteger()) {
        const double index = value.NumberAsDouble();
        // The range is checked before the cast to an index. A 1 gives Center, while -1 or 3 falls
        // through to the error line.
        if (index >= 0 && index < static_cast<double>(kAnchors.size()))
            return kAnchors[static_cast<size_t>(index)];
    } else if (value.IsString()) {
        const std::string given = Lower(value.AsString());
        for (TextPrompt::Anchor anchor : kAnchors)
            if (Lower(TextPrompt::AnchorName(anchor)) == given) return anchor;
    }
    // Builds the list of accepted names for the message from the same table the lookup uses: "top,
    // center, bottom".
    std::string names;
    for (TextPrompt::Anchor anchor : kAnchors)
        names += (names.empty() ? "" : ", ") + Lower(TextPrompt::AnchorName(anchor));
    MVUtils::ErrorLog(
        Value(TextFormat::Format(kAnchorError, {value.ToString(), Value("anchor"), names})));
    return TextPrompt::Anchor::Bottom;
}

}  // namespace

TextPrompt::TextPrompt() : spawnTemplate(std::make_shared<TextPromptSpawn>()) {}

std::shared_ptr<TextPrompt> TextPrompt::Create(const DictPtr& data, uint32_t id,
                                               ConditionPtr startConditions,
                                               uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<TextPrompt>(new TextPrompt());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    // A text that is not a string is accepted too: its printed form is what Language::Get
    // receives.
    const Value& given = RequiredKey(data, "text");
    // Localised once: a later change of language leaves the parsed step's text as it is.
    step->text = Language::Get(given.IsString() ? given.AsString() : given.ToString());
    step->position = ReadAnchor(RequiredKey(data, "anchor"));
    return step;
}

std::string_view TextPrompt::AnchorName(Anchor anchor) {
    switch (anchor) {
        case Anchor::Top:
            return "Top";
        case Anchor::Center:
            return "Center";
        case Anchor::Bottom:
            return "Bottom";
    }
    // Reached only by a value outside the enumeration, which is named like the fallback anchor of
    // ReadAnchor.
    return "Bottom";
}

DictPtr TextPrompt::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set("anchor", static_cast<int32_t>(position));
    dict->Set("text", text);
    return dict;
}

std::string TextPrompt::ToString() const {
    return SessionActionDefinition::ToString() +
           "TextPrompt:(position=" + std::string(AnchorName(position)) + ", text=" + text + ")";
}

void TextPrompt::Handle(Session& session, SessionActionTracker& action,
                        KXGUIScreen* containingScreen) const {
    if (action.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    // Leaves before anything is marked or spawned, so the run is still requested afterwards.
    if (!game || !containingScreen) return;
    containingScreen->SetUsedInSessionAction(true);
    // The spawn takes shared pointers, so the tracker and the screen must both already be owned by
    // one; shared_from_this does not work on an object that is not.
    TextPromptSpawn::Spawn(
        *game, action.shared_from_this(),
        std::static_pointer_cast<KXGUIScreen>(containingScreen->shared_from_this()), text,
        position);
}

}  // namespace town
