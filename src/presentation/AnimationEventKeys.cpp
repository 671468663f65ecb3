// The typed reads of animation-event node keys.
#include "presentation/AnimationEventKeys.h"

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"

namespace town {

// The readers below rely on this not returning: after a failed check they go on to use the value
// without testing it again.
void AnimationEventKeys::Fail(const std::string& node, std::string_view key,
                              const std::string& why) {
    throw FormatException("Animation event node '" + node + "', key '" + std::string(key) +
                          "': " + why);
}

// An empty string passes, and a value of another kind is refused, not converted. Like the other
// readers here, this one dereferences dict untested, so callers must pass a dictionary.
std::string AnimationEventKeys::Text(const DictPtr& dict, std::string_view key,
                                     const std::string& node) {
    const Value* v = dict->Find(key);
    if (!v || !v->IsString()) Fail(node, key, "a text is needed");
    return v->AsString();
}

float AnimationEventKeys::Number(const DictPtr& dict, std::string_view key,
                                 const std::string& node) {
    const Value* v = dict->Find(key);
    if (!v || !v->IsNumber()) Fail(node, key, "a number is needed");
    // Narrowing can make two different numbers equal: 0.1 and 0.100000001 become the same float,
    // so as key-frame times in one node they count as a duplicate.
    return static_cast<float>(v->NumberAsDouble());
}

bool AnimationEventKeys::Bool(const DictPtr& dict, std::string_view key, const std::string& node) {
    const Value* v = dict->Find(key);
    if (!v || !v->IsBool()) Fail(node, key, "a boolean is needed");
    return v->AsBool();
}

namespace {

// Reads one component c of the vector stored under key. Null counts as missing, but another kind
// fails, and the error names both, as in key 'offset': 'x' is not a number.
float Component(const Dictionary& d, std::string_view c, std::string_view key,
                const std::string& node) {
    const Value* n = d.Find(c);
    if (!n || n->IsNull()) return 0.0f;
    if (!n->IsNumber())
        AnimationEventKeys::Fail(node, key, "'" + std::string(c) + "' is not a number");
    return static_cast<float>(n->NumberAsDouble());
}

// Null means the vector is left out, which the callers turn into zeros. The pointer is borrowed
// from dict and must not be kept longer than it.
const Dictionary* VectorObject(const DictPtr& dict, std::string_view key, const std::string& node) {
    const Value* v = dict->Find(key);
    if (!v || v->IsNull()) return nullptr;
    if (!v->IsDictionary()) AnimationEventKeys::Fail(node, key, "an object is needed");
    return v->AsDictionary().get();
}

}  // namespace

platform::Vector2 AnimationEventKeys::Vector2(const DictPtr& dict, std::string_view key,
                                              const std::string& node) {
    const Dictionary* d = VectorObject(dict, key, node);
    if (!d) return platform::Vector2(0.0f, 0.0f);
    // With {"x": 2} this gives (2, 0).
    return platform::Vector2(Component(*d, "x", key, node), Component(*d, "y", key, node));
}

platform::Vector3 AnimationEventKeys::Vector3(const DictPtr& dict, std::string_view key,
                                              const std::string& node) {
    const Dictionary* d = VectorObject(dict, key, node);
    if (!d) return platform::Vector3(0.0f, 0.0f, 0.0f);
    return platform::Vector3(Component(*d, "x", key, node), Component(*d, "y", key, node),
                             Component(*d, "z", key, node));
}

// Frames come back in file order. One entry that is not an object fails the whole list, so no
// caller works with part of it.
std::vector<DictPtr> AnimationEventKeys::KeyFrames(const DictPtr& dict, const std::string& node) {
    std::vector<DictPtr> frames;
    const Value* v = dict->Find("key_frames");
    if (!v || v->IsNull()) return frames;
    if (!v->IsList()) Fail(node, "key_frames", "a list is needed");
    for (const Value& item : *v->AsList()) {
        if (!item.IsDictionary()) Fail(node, "key_frames", "every key frame is an object");
        frames.push_back(item.AsDictionary());
    }
    return frames;
}

// Takes the outcome of the caller's insertion into its map by time, so it is called after
// inserting. The time is printed with six decimals, 0.5 as 0.500000.
void AnimationEventKeys::CheckNewTime(bool isNew, float time, const std::string& node) {
    if (!isNew) Fail(node, "key_frames", "two key frames at the time " + std::to_string(time));
}

}  // namespace town
