// The advert counters file "CirrantAD.ad": any bytes load the adverts before the damage, never
// throw, and what is saved loads again to as many adverts with the same ids.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "backend/services/CirrantAdServer.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace town;
    fuzz::Setup();
    fuzz::WriteScratch("data/Cirrant/AdServer/CirrantAD.ad", std::span(data, size));
    auto server = std::make_shared<CirrantAdServer>();
    const int32_t loaded = server->KnownAdverts()->count();
    if (!server->SaveAdReferences()) return 0;
    auto again = std::make_shared<CirrantAdServer>();
    fuzz::Check(again->KnownAdverts()->count() == loaded, "a saved file loads to another count");
    for (int32_t i = 0; i < loaded; ++i)
        fuzz::Check(again->KnownAdverts()->objectAtIndex(i)->AdID() ==
                        server->KnownAdverts()->objectAtIndex(i)->AdID(),
                    "a saved id loads as another");
    return 0;
}
