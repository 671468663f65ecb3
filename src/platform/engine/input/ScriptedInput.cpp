/*
 * Reads a JSON array of timed events into a checked list of InputEvents and hands them out as time
 * advances. Load fetches the text and Parse does the work: it collects the fields of each array
 * item in a map, and ReadEvent turns them into an event through an EventReader, while one Held
 * follows the whole script to check downs against ups. Any mistake ends the parse with an
 * InputScriptError that names the place, so a script is accepted whole or not at all. Poll then
 * moves a cursor through the list and never goes back.
 */
#include "platform/engine/input/ScriptedInput.h"

#include <simdjson.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/engine/input/InputScriptError.h"
#include "platform/services/FileSystem.h"

namespace town::platform {

namespace {

namespace dom = simdjson::dom;
namespace ondemand = simdjson::ondemand;

// Frame times are sums of float steps; an event exactly on a frame must not slip a frame.
constexpr double kTimeSlack = 1e-9;
// One more than the largest 32-bit int, so an index below it survives the cast to int. Index also
// chooses its message by this value.
constexpr int64_t kNoLimit = int64_t{1} << 31;

// Builds messages such as: input script "a.json", event 3, "x": missing. An empty place is left
// out together with its comma.
[[noreturn]] void Fail(std::string_view name, const std::string& place, const std::string& what) {
    std::string message = "input script \"" + std::string(name) + "\"";
    if (!place.empty()) message += ", " + place;
    throw InputScriptError(message + ": " + what);
}

simdjson::error_code Walk(ondemand::value value);

// An error code converts to true when it is not SUCCESS, so each `if (auto e = ...)` passes the
// first error up at once and leaves the reader standing where it occurred.
simdjson::error_code WalkArray(ondemand::array array) {
    for (auto item : array) {
        ondemand::value child;
        if (auto e = item.get(child)) return e;
        if (auto e = Walk(child)) return e;
    }
    return simdjson::SUCCESS;
}

simdjson::error_code WalkObject(ondemand::object object) {
    for (auto field : object) {
        std::string_view key;
        // The key is unescaped only to have its escapes checked. It comes before the value because
        // the streaming reader moves forward only.
        if (auto e = field.unescaped_key().get(key)) return e;
        ondemand::value child;
        if (auto e = field.value().get(child)) return e;
        if (auto e = Walk(child)) return e;
    }
    return simdjson::SUCCESS;
}

// Reads every value so that the first malformed one stops the walk where it lies.
simdjson::error_code Walk(ondemand::value value) {
    ondemand::json_type type;
    if (auto e = value.type().get(type)) return e;
    switch (type) {
        case ondemand::json_type::array: {
            ondemand::array array;
            if (auto e = value.get_array().get(array)) return e;
            return WalkArray(array);
        }
        case ondemand::json_type::object: {
            ondemand::object object;
            if (auto e = value.get_object().get(object)) return e;
            return WalkObject(object);
        }
        case ondemand::json_type::number:
            // The scalar cases throw the value away; parsing it is what brings a malformed one to
            // light.
            return value.get_double().error();
        case ondemand::json_type::string:
            return value.get_string().error();
        case ondemand::json_type::boolean:
            return value.get_bool().error();
        case ondemand::json_type::null:
            return value.is_null().error();
    }
    return simdjson::SUCCESS;
}

// "line L, column C" of the first syntax error, when the streaming reader can point at it.
std::string SyntaxPlace(const simdjson::padded_string& text) {
    // A second pass over text the DOM parser has already refused, made only to find the place, so
    // its cost falls on broken scripts alone.
    ondemand::parser parser;
    ondemand::document doc;
    if (parser.iterate(text).get(doc)) return "";
    ondemand::json_type type;
    simdjson::error_code failed = doc.type().get(type);
    // Only an array or object at the top is walked; with anything else no place is found unless
    // reading the type itself fails.
    if (!failed && type == ondemand::json_type::array) {
        ondemand::array array;
        failed = doc.get_array().get(array);
        if (!failed) failed = WalkArray(array);
    } else if (!failed && type == ondemand::json_type::object) {
        ondemand::object object;
        failed = doc.get_object().get(object);
        if (!failed) failed = WalkObject(object);
    }
    const char* at = nullptr;
    // An empty result means "place unknown", also when this reader finds no error of its own; Fail
    // then leaves the place out.
    if (!failed || doc.current_location().get(at) || at == nullptr || at <= text.data()) return "";
    int line = 1, column = 1;
    for (const char* p = text.data(); p < at; ++p) {
        if (*p == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Typed access to the fields of one event; each failed check throws with the event's number and,
// where there is one, the field. It keeps only a view of the name and a reference to the map, so
// both must outlive it, and fields added to the map after construction are seen.
class EventReader {
  public:
    EventReader(std::string_view name, size_t number, const std::map<std::string, dom::element>& f)
        : name_(name), place_("event " + std::to_string(number)), fields_(f) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        platform::Fail(name_, field.empty() ? place_ : place_ + ", \"" + field + "\"", what);
    }
    bool Has(const std::string& field) const { return fields_.count(field) != 0; }

    double Number(const std::string& field) const {
        double v = 0;
        if (!Has(field)) Fail(field, "missing");
        // Whole numbers are accepted too and converted to double.
        if (fields_.at(field).get_double().get(v) || !std::isfinite(v)) Fail(field, "not a number");
        return v;
    }
    // The limit is exclusive: 3 admits 0, 1 and 2. A number written with a fraction, even 1.0, is
    // not an integer to simdjson and is refused.
    int Index(const std::string& field, int64_t limit) const {
        int64_t v = 0;
        if (!Has(field)) Fail(field, "missing");
        if (fields_.at(field).get_int64().get(v) || v < 0 || v >= limit) {
            Fail(field, limit == kNoLimit
                            ? std::string("must be a whole number of 0 or more")
                            : "must be a whole number from 0 to " + std::to_string(limit - 1));
        }
        return static_cast<int>(v);
    }
    // The field must be present, which ReadEvent has checked by then; `at` would otherwise throw
    // an exception that is no InputScriptError.
    Vector3 Vector3Of(const std::string& field) const {
        dom::array a;
        double v[3] = {0, 0, 0};
        // The size is checked before the loop, which keeps i within v. After the first bad
        // component the `||` skips the remaining reads.
        bool bad = fields_.at(field).get_array().get(a) || a.size() != 3;
        size_t i = 0;
        if (!bad) {
            for (dom::element c : a)
                bad = bad || c.get_double().get(v[i++]) || !std::isfinite(v[i - 1]);
        }
        if (bad) Fail(field, "must be an array of three numbers");
        return Vector3(float(v[0]), float(v[1]), float(v[2]));
    }
    // Like Vector3Of, this needs a field that is known to be present.
    std::string Text(const std::string& field) const {
        std::string_view v;
        if (fields_.at(field).get_string().get(v)) Fail(field, "not a text");
        return std::string(v);
    }
    // x and y together; none when both are absent and `optional`.
    std::optional<Vector2> Position(bool optional) const {
        // A single coordinate is an error even when the position is optional: with only y given,
        // Number reports x as missing.
        if (optional && !Has("x") && !Has("y")) return std::nullopt;
        return Vector2(static_cast<float>(Number("x")), static_cast<float>(Number("y")));
    }
    // Fields beyond those of the event's kind are refused: they are typing mistakes.
    void Only(std::initializer_list<const char*> allowed, const std::string& kind) const {
        for (const auto& [key, value] : fields_) {
            // The time and the field that names the kind belong to each event, so callers list
            // only the others. A touch event with "button" fails here.
            bool ok = key == "time" || key == kind;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) Fail(key, "does not belong to a \"" + kind + "\" event");
        }
    }

  private:
    std::string_view name_;
    std::string place_;
    const std::map<std::string, dom::element>& fields_;
};

// Tracks what is down so that a script cannot lift a finger that never went down.
struct Held {
    // Finger ids, key codes and button numbers that are down after the events read so far. A
    // script may end with some of them still down.
    std::set<int> fingers;
    std::set<int> keys;
    std::set<int> buttons;
};

// Checks one event completely and brings `held` up to date, so events must be read in script
// order, each once.
InputEvent ReadEvent(const EventReader& r, Held& held) {
    InputEvent e;
    e.time = r.Number("time");
    if (e.time < 0) r.Fail("time", "must not be negative");
    // Each bool adds 0 or 1. An event with both "touch" and "key" gives 2 and is refused here,
    // before Only could complain about one of the two as a stray field.
    int kinds = r.Has("touch") + r.Has("key") + r.Has("mouse") + r.Has("acceleration");
    if (kinds != 1)
        r.Fail("", "needs exactly one of \"touch\", \"key\", \"mouse\", \"acceleration\"");
    using Kind = InputEvent::Kind;
    if (r.Has("touch")) {
        r.Only({"finger", "x", "y"}, "touch");
        std::string action = r.Text("touch");
        e.id = r.Index("finger", kNoLimit);
        bool down = held.fingers.count(e.id) != 0;
        if (action == "down") {
            if (down) r.Fail("touch", "finger " + std::to_string(e.id) + " is already down");
            e.kind = Kind::TouchDown;
            held.fingers.insert(e.id);
        } else if (action == "move" || action == "up" || action == "cancel") {
            if (!down) r.Fail("touch", "finger " + std::to_string(e.id) + " is not down");
            e.kind = action == "move" ? Kind::TouchMove
                                      : (action == "up" ? Kind::TouchUp : Kind::TouchCancel);
            // After an up or a cancel the id is free, and the same finger may go down again.
            if (action != "move") held.fingers.erase(e.id);
        } else {
            r.Fail("touch", "unknown action \"" + action + "\" (down, move, up or cancel)");
        }
        // A down or a move needs both coordinates. An up or a cancel may omit them and then
        // happens where the finger is.
        e.position = r.Position(e.kind == Kind::TouchUp || e.kind == Kind::TouchCancel);
    } else if (r.Has("key")) {
        r.Only({"code"}, "key");
        std::string action = r.Text("key");
        if (!r.Has("code")) r.Fail("code", "missing");
        auto key = KeyCodeFromName(r.Text("code"));
        if (!key) r.Fail("code", "unknown key \"" + r.Text("code") + "\" (Escape or Home)");
        e.key = *key;
        int k = static_cast<int>(*key);
        if (action == "down" || action == "up") {
            bool down = action == "down";
            // One comparison catches both mistakes: a down while held (true == true) and an up
            // while not held (false == false).
            if ((held.keys.count(k) != 0) == down) {
                r.Fail("key", r.Text("code") + (down ? " is already down" : " is not down"));
            }
            e.kind = down ? Kind::KeyDown : Kind::KeyUp;
            if (down)
                held.keys.insert(k);
            else
                held.keys.erase(k);
        } else {
            r.Fail("key", "unknown action \"" + action + "\" (down or up)");
        }
    } else if (r.Has("mouse")) {
        // The permitted fields depend on the action here, so Only is called in each branch, and an
        // unknown action is reported before any stray field.
        std::string action = r.Text("mouse");
        if (action == "wheel") {
            r.Only({"steps", "x", "y"}, "mouse");
            e.kind = Kind::MouseWheel;
            // May be negative or a fraction; only the number itself is required.
            e.wheelSteps = static_cast<float>(r.Number("steps"));
            e.position = r.Position(true);
        } else if (action == "move") {
            r.Only({"x", "y"}, "mouse");
            e.kind = Kind::MouseMove;
            e.position = r.Position(false);
        } else if (action == "down" || action == "up") {
            r.Only({"button", "x", "y"}, "mouse");
            bool down = action == "down";
            e.id = r.Index("button", 3);
            if ((held.buttons.count(e.id) != 0) == down) {
                r.Fail("mouse", "button " + std::to_string(e.id) +
                                    (down ? " is already down" : " is not down"));
            }
            e.kind = down ? Kind::MouseDown : Kind::MouseUp;
            if (down)
                held.buttons.insert(e.id);
            else
                held.buttons.erase(e.id);
            e.position = r.Position(true);
        } else {
            r.Fail("mouse", "unknown action \"" + action + "\" (down, up, move or wheel)");
        }
    } else {
        r.Only({}, "acceleration");
        e.kind = Kind::Acceleration;
        e.acceleration = r.Vector3Of("acceleration");
    }
    return e;
}

}  // namespace

// The list is taken as it is. It must be in time order, because Poll stops at the first event that
// lies in the future and would hold back an earlier one behind it.
ScriptedInput::ScriptedInput(std::vector<InputEvent> events) : events_(std::move(events)) {}

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view name) {
    // simdjson reads a little past the end of its input, so the text is copied into a buffer with
    // the padding it requires.
    simdjson::padded_string padded(text);
    // The elements and string views below point into the parser's memory, so it must live until
    // the last event is read. The InputEvents hold plain values and do not depend on it.
    dom::parser parser;
    dom::element root;
    if (auto error = parser.parse(padded).get(root)) {
        Fail(name, SyntaxPlace(padded),
             std::string("not valid JSON: ") + simdjson::error_message(error));
    }
    dom::array array;
    if (root.get_array().get(array)) Fail(name, "", "must be a JSON array of events");
    std::vector<InputEvent> events;
    Held held;
    size_t number = 0;
    for (dom::element item : array) {
        // Counted before use, so the first event in a message is event 1.
        ++number;
        dom::object object;
        std::map<std::string, dom::element> fields;
        EventReader reader(name, number, fields);
        if (item.get_object().get(object)) reader.Fail("", "must be an object");
        for (auto [key, value] : object) {
            // JSON objects may repeat a key, and the DOM hands over both entries. emplace refuses
            // the second, which would otherwise be lost without a word.
            if (!fields.emplace(std::string(key), value).second) {
                reader.Fail(std::string(key), "given twice");
            }
        }
        InputEvent e = ReadEvent(reader, held);
        // Equal times are allowed, and such events keep their order in the script.
        if (!events.empty() && e.time < events.back().time) {
            reader.Fail("time", "earlier than the event before it");
        }
        events.push_back(e);
    }
    return ScriptedInput(std::move(events));
}

// The path also serves as the script's name in messages.
ScriptedInput ScriptedInput::Load(const std::string& path) {
    auto text = FileSystem::ReadAllText(path);
    if (!text) Fail(path, "", "cannot be read");
    return Parse(*text, path);
}

// next_ only moves forward, so each event is delivered once, and a call with the same or an
// earlier time adds nothing. With the slack, an event at 0.5 is still delivered to a frame whose
// summed time came out as 0.4999999999.
void ScriptedInput::Poll(double time, std::vector<InputEvent>& out) {
    while (next_ < events_.size() && events_[next_].time <= time + kTimeSlack) {
        out.push_back(events_[next_++]);
    }
}

}  // namespace town::platform
