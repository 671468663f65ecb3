// Products.dat as the device may hold it. A product request the server does not answer reads
// the products from the file and saves them again; the next such request reads the same
// products, and saving them once more leaves the file as it was.
#include <cstdint>
#include <span>

#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/StoreFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    using town::fuzz::StoreFuzzing;
    town::fuzz::BackendFuzzing::SignIn();
    town::fuzz::WriteScratch("data/Cirrant/Products.dat", std::span(data, size));
    const auto first = StoreFuzzing::FromFile();
    const auto saved = StoreFuzzing::FileBytes();
    const auto second = StoreFuzzing::FromFile();
    Check(second == first, "Products.dat read, saved and read again gives other products");
    Check(StoreFuzzing::FromFile() == first, "Products.dat saved twice reads to other products");
    Check(StoreFuzzing::FileBytes() == saved, "Products.dat saved twice changed");
    return 0;
}
