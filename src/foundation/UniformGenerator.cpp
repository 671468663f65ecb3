/*
 * Keeps its options as text and turns them into integers only when the mean or the lowest value is
 * asked for. A draw returns the stored text unchanged, so options that are only drawn are not
 * parsed here.
 */
#include "foundation/UniformGenerator.h"

#include "foundation/NumberText.h"
#include "foundation/TextFormat.h"
#include "platform/services/Random.h"

namespace town {

UniformGenerator::UniformGenerator(const ListPtr& values) {
    if (!values) return;
    options.reserve(values->Count());
    for (const Value& v : *values) options.push_back(NumberText::OfJsonValue(v));
}

std::optional<std::string> UniformGenerator::GetResult() {
    if (options.empty()) return std::nullopt;
    int32_t count = static_cast<int32_t>(options.size());
    // Duplicates stay separate entries, so an option listed twice has two chances.
    return options[static_cast<size_t>(platform::Random::Shared().Next(0, count))];
}

std::optional<std::string> UniformGenerator::GetExpectedValue() {
    if (options.empty()) return std::nullopt;
    float sum = 0.0f;
    // Summed as floats so the division keeps its fraction: "1" and "2" give "1.5".
    for (const std::string& o : options) sum += static_cast<float>(NumberText::ParseInt32(o));
    return TextFormat::FloatToString(sum / static_cast<float>(options.size()));
}

std::optional<std::string> UniformGenerator::GetLowestValue() {
    if (options.empty()) return std::string("0");
    LowestTracker<int32_t> lowest;
    // Options 4 and 2 give "2"; -3 and 4 give "0".
    for (const std::string& o : options) lowest.Take(NumberText::ParseInt32(o));
    return TextFormat::FloatToString(static_cast<float>(lowest.Result()));
}

std::string UniformGenerator::ToString() const {
    std::string out = "[UniformGenerator (";
    for (size_t i = 0; i < options.size(); ++i) {
        if (i > 0) out += ", ";
        out += options[i];
    }
    return out + ")]";
}

}  // namespace town
