// The languages a text table can exist for: N (none yet), the two-letter codes 1 to 142 and
// Latin-American Spanish.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace town {

// clang-format off
enum class LanguageCode : int32_t {
    N = 0,
    AA, AB, AF, AM, AR, AS, AY, AZ, BA, BE, BG, BH, BI, BN, BO, BR, CA, CO, CS, CY, DA, DE, DZ,
    EL, EN, EO, ES, ET, EU, FA, FI, FJ, FO, FR, FY, GA, GD, GL, GN, GU, HA, HI, HE, HR, HU, HY,
    IA, ID, IE, IK, IN, IS, IT, IU, IW, JA, JI, JW, KA, KK, KL, KM, KN, KO, KS, KU, KY, LA, LN,
    LO, LT, LV, MG, MI, MK, ML, MN, MO, MR, MS, MT, MY, NA, NE, NL, NO, OC, OM, OR, PA, PL, PS,
    PT, QU, RM, RN, RO, RU, RW, SA, SD, SG, SH, SI, SK, SL, SM, SN, SO, SQ, SR, SS, ST, SU, SV,
    SW, TA, TE, TG, TH, TI, TK, TL, TN, TO, TR, TS, TT, TW, UG, UK, UR, UZ, VI, VO, WO, XH, YI,
    YO, ZA, ZH, ZU,
    LatAm = 143,
};
// clang-format on

// The enumerator name ("DE", "LatAm"); "" for a value outside the enumeration.
std::string_view LanguageCodeName(LanguageCode code);
// The code whose name equals the text, ignoring case; none when no name matches.
std::optional<LanguageCode> LanguageCodeFromName(std::string_view name);

}  // namespace town
