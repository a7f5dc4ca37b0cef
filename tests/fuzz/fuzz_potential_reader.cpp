// Any bytes as a potential file: the reader ends, stores only finite values, never more than
// the cap, and reports the cap exactly when it stored the last value it may.

#include "io/PotentialFileReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::stringbuf source(std::string(reinterpret_cast<const char*>(data), size));
    CDoubleArray values(400, 400);
    const bool capped = ReadPotentialStream(source, values).capped;
    if (values.GetCount() > kMaxPotentialValues || capped != (values.GetCount() == kMaxPotentialValues))
        std::abort();
    for (int i = 0; i < values.GetCount(); ++i) {
        if (!std::isfinite(values.ElementAt(i)))
            std::abort();
    }
    return 0;
}
