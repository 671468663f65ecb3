// The sheets a bench's resource manager needs besides its own resource rows: the sheet list's
// first rows, the store order, every conversion kind and the header of the "Resources" sheet.
#pragma once

#include <filesystem>
#include <fstream>

namespace town::bench {

// The sheet list naming the three resource sheets; a bench appends its own rows.
inline constexpr const char* RESOURCE_SHEET_LIST =
    "s_name,s_file\nname,file\nResources,Resources.csv\nStoreOrder,StoreOrder.csv\n"
    "Conversions,Conversions.csv\n";

// The "Resources" header and type line; the rows follow.
inline constexpr const char* RESOURCES_HEADER =
    "i_id,i_did,i_currency display quest trigger,s_name,s_tag,i_ignore wish duration,"
    "i_force wish match,i_force no wish payout,i_consumable,i_special currency hud display,"
    "i_expected order,i_fullness time,i_max amount,f_jelly conversion,s_texture,"
    "s_collected sound,s_eaten sound,s_type,s_tap sound,i_reward gold,i_reward xp\n-\n";

// "StoreOrder.csv" with one category and "Conversions.csv" with every conversion kind (the
// resource manager needs them; their numbers are not measured).
inline void WriteStoreOrderAndConversions(const std::filesystem::path& sheets) {
    std::ofstream(sheets / "StoreOrder.csv")
        << "i_id,i_num items,s_category,s_item 1\n-\n0,1,Food,Fruit\n";
    std::ofstream(sheets / "Conversions.csv")
        << "i_id,s_conversion type,f_time factor,f_compression base\n-\n"
           "0,resource,0.1,2\n1,rent,0.1,2\n2,fullness,0.1,2\n3,debris,0.1,2\n"
           "4,construction,0.1,2\n5,task,0.1,2\n";
}

}  // namespace town::bench
