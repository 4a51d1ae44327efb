// The amount and countdown texts on arbitrary numbers (every bit pattern of a double and a
// float: NaN, infinities, the largest and the smallest): a text always comes back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "ui/UIRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 13) return 0;
    double num;
    float seconds;
    std::memcpy(&num, data, sizeof num);
    std::memcpy(&seconds, data + 8, sizeof seconds);
    const int index = int(int8_t(data[12]));
    fuzz::Require(!UIRoot::GetNumStr(num, index).empty(), "an amount prints");
    fuzz::Require(!UIRoot::GetTimeStr(seconds, index & 1).empty(), "a countdown prints");
    return 0;
}
