// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a potential file, delivered in chunks of any size by a stream buffer that may
// fail at any point, as a failing disk does: the reader ends, stores only finite values, never
// more than the cap, reports the cap exactly when it stored the last value it may, and reports
// a failure it met. The chunks do not change what is read.

#include "io/PotentialFileReader.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <ios>
#include <sstream>
#include <string>

namespace {

// Serves the text in chunks of a fixed size and throws, as the standard file buffer does,
// when asked for more at the failure point (never when that lies beyond the text).
class ChunkedBuffer : public std::streambuf
{
public:
    ChunkedBuffer(std::string text, std::size_t chunk, std::size_t failAt)
        : m_text(std::move(text)), m_chunk(chunk), m_failAt(failAt)
    {
        setg(m_text.data(), m_text.data(), m_text.data());
    }

protected:
    int_type underflow() override
    {
        const std::size_t served = static_cast<std::size_t>(egptr() - m_text.data());
        if (served >= m_failAt)
            throw std::ios_base::failure("read error");
        if (served >= m_text.size())
            return traits_type::eof();
        const std::size_t end = std::min({served + m_chunk, m_text.size(), m_failAt});
        setg(m_text.data() + served, m_text.data() + served, m_text.data() + end);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string m_text;
    std::size_t m_chunk;
    std::size_t m_failAt;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // The first byte sets the chunk size, the next the failure point (0: none).
    const std::size_t chunk = 1 + data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t failAt = (data[1] | data[2] << 8) == 0 ? std::string::npos
                                                            : (data[1] | data[2] << 8) % (text.size() + 1);

    ChunkedBuffer source(text, chunk, failAt);
    CDoubleArray values(400, 400);
    const PotentialReadResult result = ReadPotentialStream(source, values);
    Check(values.GetCount() <= kMaxPotentialValues);
    Check(result.capped == (values.GetCount() == kMaxPotentialValues));
    Check(!(result.capped && result.readFailed));
    for (int i = 0; i < values.GetCount(); ++i)
        Check(std::isfinite(values.ElementAt(i)));

    // Read whole and at once, the same text gives the same values up to the failure.
    std::stringbuf whole(text);
    CDoubleArray reference(400, 400);
    ReadPotentialStream(whole, reference);
    if (!result.readFailed) {
        Check(reference.GetCount() == values.GetCount());
    } else {
        Check(values.GetCount() <= reference.GetCount());
    }
    for (int i = 0; i < values.GetCount(); ++i)
        Check(values.ElementAt(i) == reference.ElementAt(i));
    return 0;
}
