// The address keeper's file "CirrantAK.addr" as the device may hold it: any bytes load a table
// (an unreadable file an empty one), and what is saved loads again to the same links.
#include <cstdint>
#include <memory>
#include <span>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::CirrantAddressKeeper;
    using town::CirrantJSON;
    town::fuzz::BackendFuzzing::Start();
    town::fuzz::WriteScratch("data/Cirrant/CirrantAK.addr", std::span(data, size));
    CirrantAddressKeeper keeper;
    const auto& table = keeper.Table();
    if (!keeper.Save()) return 0;
    CirrantAddressKeeper again;
    town::fuzz::Check(again.Table()->count() == table->count(),
                      "a saved table loads to another count");
    for (int32_t i = 0; i < table->count(); ++i) {
        const std::string& key = table->allKeys()[static_cast<size_t>(i)];
        town::fuzz::Check(again.Address(key) == keeper.Address(key),
                          "a saved link loads as another");
    }
    town::fuzz::Check(CirrantJSON::Write(*again.Table()) == CirrantJSON::Write(*table),
                      "a saved table writes another text");
    return 0;
}
