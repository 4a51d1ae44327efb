// The remote ad-timing file on arbitrary text: it is read whole or refused with an error text
// (the caller then keeps the defaults), never a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "services/AdsTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    std::string error;
    std::optional<AdsTime> t = AdsTime::Parse(fuzz::AsText(data, size), error);
    fuzz::Require(t.has_value() == error.empty(), "a file is read or refused with a reason");
    return 0;
}
