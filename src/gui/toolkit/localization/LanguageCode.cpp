/*
 * Maps language codes to their names and back through one table, in which a name's position equals
 * the numeric value of its enumerator. LanguageCodeName indexes the table directly and
 * LanguageCodeFromName searches it from the start.
 */
#include "gui/toolkit/localization/LanguageCode.h"

#include <array>

namespace town {

namespace {

// clang-format off
constexpr std::array<std::string_view, 144> kNames = {
    "N", "AA", "AB", "AF", "AM", "AR", "AS", "AY", "AZ", "BA", "BE", "BG", "BH", "BI", "BN", "BO",
    "BR", "CA", "CO", "CS", "CY", "DA", "DE", "DZ", "EL", "EN", "EO", "ES", "ET", "EU", "FA",
    "FI", "FJ", "FO", "FR", "FY", "GA", "GD", "GL", "GN", "GU", "HA", "HI", "HE", "HR", "HU",
    "HY", "IA", "ID", "IE", "IK", "IN", "IS", "IT", "IU", "IW", "JA", "JI", "JW", "KA", "KK",
    "KL", "KM", "KN", "KO", "KS", "KU", "KY", "LA", "LN", "LO", "LT", "LV", "MG", "MI", "MK",
    "ML", "MN", "MO", "MR", "MS", "MT", "MY", "NA", "NE", "NL", "NO", "OC", "OM", "OR", "PA",
    "PL", "PS", "PT", "QU", "RM", "RN", "RO", "RU", "RW", "SA", "SD", "SG", "SH", "SI", "SK",
    "SL", "SM", "SN", "SO", "SQ", "SR", "SS", "ST", "SU", "SV", "SW", "TA", "TE", "TG", "TH",
    "TI", "TK", "TL", "TN", "TO", "TR", "TS", "TT", "TW", "UG", "UK", "UR", "UZ", "VI", "VO",
    "WO", "XH", "YI", "YO", "ZA", "ZH", "ZU", "LatAm",
};
// clang-format on

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only and ignores the C locale, so the result is the same on every
        // device.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view LanguageCodeName(LanguageCode code) {
    auto index = static_cast<int32_t>(code);
    // The order of kNames must follow the enumeration: DE is 22 and kNames[22] is "DE". An entry
    // inserted in one place only would shift all later names. Values such as -1 or 144 give "".
    return index >= 0 && index < static_cast<int32_t>(kNames.size()) ? kNames[size_t(index)] : "";
}

std::optional<LanguageCode> LanguageCodeFromName(std::string_view name) {
    // N is an ordinary entry, so the text "n" yields N rather than no result.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (EqualIgnoringCase(kNames[i], name)) return static_cast<LanguageCode>(i);
    }
    return std::nullopt;
}

}  // namespace town
