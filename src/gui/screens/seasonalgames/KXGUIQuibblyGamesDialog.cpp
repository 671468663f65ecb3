/*
 * Setup reads the day's event data, picks one of three layouts from the day number, switches the
 * template's groups on or off to match, and then fills that layout. The order matters: the shared
 * texts at the end are written only to elements that are visible by then, so the groups must be
 * switched first. Children the template lacks are null and are passed over by the small helpers.
 * Nothing is kept between calls, as the children are looked up again on each Setup.
 */
#include "gui/screens/seasonalgames/KXGUIQuibblyGamesDialog.h"

#include <array>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/Value.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

std::string Text(const Dictionary& data, const char* key) {
    Value value;
    return data.TryGetValue(key, value) && value.IsString() ? value.AsString() : std::string();
}

// Any integer kind: a record read back from the save holds 64-bit numbers.
int32_t ToInt(const Value& value) { return static_cast<int32_t>(value.NumberAsDouble()); }

// A missing or non-integer entry counts as 0, which KindOf then sees as the day or the event's
// length.
int32_t Number(const Dictionary& data, const char* key) {
    Value value;
    return data.TryGetValue(key, value) && value.IsInteger() ? ToInt(value) : 0;
}

// Entries that are not integers are dropped and later ones move up: 101, a text, 103 becomes 101,
// 103. Slot numbers in Setup follow this shortened list.
std::vector<int32_t> Characters(const Dictionary& data) {
    std::vector<int32_t> dids;
    Value value;
    if (!data.TryGetValue("characters", value) || !value.IsList()) return dids;
    for (const Value& did : *value.AsList())
        if (did.IsInteger()) dids.push_back(ToInt(did));
    return dids;
}

platform::SceneObject* ObjectOf(KXGUIElement* element) {
    return element ? element->sceneObject() : nullptr;
}

// The scene object the element stands in: the group a table row shows or hides.
platform::SceneObject* GroupOf(KXGUIElement* element) {
    platform::Transform* node = element ? element->tform() : nullptr;
    platform::Transform* parent = node ? node->parent() : nullptr;
    return parent ? parent->sceneObject() : nullptr;
}

void Show(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shown together with every parent.
bool ShownWithParents(KXGUIElement* element) {
    platform::SceneObject* object = ObjectOf(element);
    return object && object->activeInHierarchy();
}

// The text is a language key. An empty one skips the lookup and clears whatever the template had
// in the label.
void Write(KXGUILabel* label, const std::string& key) {
    if (label) label->SetText(key.empty() ? std::string() : Language::Get(key));
}

// Unlike Write, an empty name changes nothing, so the template's own picture stays.
void Picture(KXGUIAtlasImage* image, const std::string& frame) {
    if (image && !frame.empty()) ShowContentFrame(image, frame);
}

// Hidden, then shown with the first character's portrait when there is one.
void FirstPortrait(KXGUIAtlasImage* image, const std::vector<int32_t>& characters) {
    // Hiding first means the image stays hidden on each early way out: no characters, no portrait
    // name, or a frame that could not be shown. Only the first character is tried; a second one
    // does not stand in for it.
    Show(ObjectOf(image), false);
    if (!image || characters.empty()) return;
    if (std::optional<std::string> portrait = KXGUIQuibblyGamesDialog::PortraitOf(characters[0]))
        Show(ObjectOf(image), ShowContentFrame(image, *portrait));
}

}  // namespace

void KXGUIQuibblyGamesDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIQuibblyGamesDialog>("KXGUIQuibblyGamesDialog");
}

// The test for day 1 comes before the test for the last day, so day 1 of 1 is First. For a
// three-day event, day 2 is Middle and day 3 is Last; a day 4 would be Middle as well, since only
// equality with the length makes a day the last.
KXGUIQuibblyGamesDialog::DayKind KXGUIQuibblyGamesDialog::KindOf(int32_t day, int32_t eventDays) {
    if (day == 1) return DayKind::First;
    return day != eventDays ? DayKind::Middle : DayKind::Last;
}

std::optional<std::string> KXGUIQuibblyGamesDialog::PortraitOf(int32_t residentDid) {
    const std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(EntityType::RESIDENT, residentDid, true);
    // An unknown resident and a resident without a string under the key give the same empty
    // result, so callers treat both as having no portrait.
    if (!blueprint) return std::nullopt;
    Value value;
    if (!blueprint->Invariable().TryGetValue(kPortraitKey, value) || !value.IsString())
        return std::nullopt;
    return value.AsString();
}

void KXGUIQuibblyGamesDialog::Setup(
    const std::shared_ptr<QuibblyGamesDialogInputData>& pInputData) {
    std::array<KXGUIAtlasImage*, kCharacterSlots> portraits{};
    for (int32_t i = 0; i < kCharacterSlots; ++i)
        portraits[i] = FindChildAs<KXGUIAtlasImage>("character_portrait_" + std::to_string(i));
    KXGUIElement* descriptionOneBoundary = FindChild("description_one_boundary").get();
    auto* descriptionOne = FindChildAs<KXGUILabel>("description_one_label");
    KXGUIElement* descriptionTwoBoundary = FindChild("description_two_boundary").get();
    auto* descriptionTwo = FindChildAs<KXGUILabel>("description_two_label");
    auto* eventIcon = FindChildAs<KXGUIAtlasImage>("event_icon");
    KXGUIElement* divider = FindChild("verticle_bar").get();
    auto* results = FindChildAs<KXGUILabel>("event_results_label");
    auto* eventTitle = FindChildAs<KXGUILabel>("event_title_label");
    auto* todaysEvent = FindChildAs<KXGUILabel>("todays_event_label");
    auto* firstDayTitle = FindChildAs<KXGUILabel>("first_day_title_label");
    auto* firstDayPortrait = FindChildAs<KXGUIAtlasImage>("first_day_character_portrait");
    auto* lastDayCharacter = FindChildAs<KXGUILabel>("last_day_character_label");
    auto* lastDayPortrait = FindChildAs<KXGUIAtlasImage>("last_day_character_portrait");
    auto* lastDayDescription = FindChildAs<KXGUILabel>("last_day_description_two_label");
    auto* lastDayReward = FindChildAs<KXGUIAtlasImage>("last_day_reward_portrait");
    auto* lastDayTitle = FindChildAs<KXGUILabel>("last_day_title_one_label");

    // Stands in for absent event data, so the reads below need no null checks. Both day numbers
    // are then 0, which KindOf takes as Last, and the closing layout shows with empty texts.
    static const Dictionary kNoData;
    const Dictionary& data =
        pInputData && pInputData->EventData() ? *pInputData->EventData() : kNoData;
    const std::vector<int32_t> characters = Characters(data);
    const DayKind kind = KindOf(Number(data, "day"), Number(data, "event_days"));
    const bool first = kind == DayKind::First;
    const bool middle = kind == DayKind::Middle;
    const bool last = kind == DayKind::Last;

    // Each group is reached through one known child, whose parent is the object switched. If the
    // template lacks that child, its group keeps the state it had. A kind added to DayKind needs
    // its own decision on every line of this block.
    Show(GroupOf(lastDayTitle), last);
    Show(GroupOf(firstDayPortrait), first);
    Show(GroupOf(portraits[0]), middle);
    Show(GroupOf(descriptionOneBoundary), !last);
    Show(GroupOf(descriptionTwoBoundary), !last);
    Show(ObjectOf(eventIcon), !last);
    Show(ObjectOf(divider), !last);
    Show(ObjectOf(results), middle);
    Show(ObjectOf(eventTitle), !last);
    Show(ObjectOf(todaysEvent), !last);

    if (first) {
        FirstPortrait(firstDayPortrait, characters);
        Write(firstDayTitle, Text(data, "title"));
    } else if (last) {
        Write(lastDayCharacter, Text(data, "event_name"));
        Write(lastDayTitle, Text(data, "title"));
        Write(lastDayDescription, Text(data, "description_two"));
        FirstPortrait(lastDayPortrait, characters);
        Picture(lastDayReward, Text(data, "event_portrait"));
    } else {
        // Collects the portraits that really appear, since the row layout depends on their number
        // and not on how many characters were listed.
        std::vector<KXGUIAtlasImage*> shown;
        for (int32_t i = 0; i < kCharacterSlots; ++i) {
            KXGUIAtlasImage* slot = portraits[i];
            bool show = false;
            const bool listed = i < static_cast<int32_t>(characters.size());
            // A slot shows only when it exists, a character is listed for it, that resident has a
            // blueprint with a portrait, and the frame could be shown. Otherwise it is hidden and
            // left as a gap: a failed second character does not pull the third into slot 1.
            if (slot && listed &&
                EntityManager::GetBlueprint(EntityType::RESIDENT, characters[i], true)) {
                if (std::optional<std::string> portrait = PortraitOf(characters[i]))
                    show = ShowContentFrame(slot, *portrait);
            }
            Show(ObjectOf(slot), show);
            // When show is true the slot is known to be non-null, so testing show first guards the
            // transform call after it.
            if (!show || !slot->tform()) continue;
            platform::Vector3 at = slot->tform()->localPosition();
            // Slots 0 and 1 go to 0.4 and slots 2 and 3 to -0.4. Only y changes, so the template
            // decides the columns. Setting it on each Setup also undoes an earlier move to the
            // single row.
            at.y = i < 2 ? kUpperRowY : kLowerRowY;
            slot->tform()->SetLocalPosition(at);
            shown.push_back(slot);
        }
        // With three shown in slots 0 to 2, two stay at 0.4 and one at -0.4. With two or fewer all
        // move to y 0, even if they came from different rows, and each keeps its x.
        if (shown.size() < 3) {
            for (KXGUIAtlasImage* slot : shown) {
                platform::Vector3 at = slot->tform()->localPosition();
                at.y = 0.0f;
                slot->tform()->SetLocalPosition(at);
            }
        }
        Write(results, Text(data, "title"));
    }

    // Visibility here takes in every parent, so it reflects the groups switched above and also
    // whether the dialog itself is active: in an inactive dialog these four are not filled. On the
    // last day they are hidden, and "description_two" goes to the last day's own label instead.
    if (ShownWithParents(descriptionOne)) Write(descriptionOne, Text(data, "description_one"));
    if (ShownWithParents(descriptionTwo)) Write(descriptionTwo, Text(data, "description_two"));
    if (ShownWithParents(eventTitle)) Write(eventTitle, Text(data, "event_name"));
    if (ShownWithParents(eventIcon)) Picture(eventIcon, Text(data, "event_portrait"));
}

}  // namespace town
