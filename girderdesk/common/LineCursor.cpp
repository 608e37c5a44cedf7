#include "girderdesk/common/LineCursor.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Girderdesk {

namespace {

// Bit k of the masks stands for byte k of the 64 bytes at p.
void masks(const char* p, std::uint64_t& ends, std::uint64_t& high)
{
    ends = 0;
    high = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
        const unsigned e = static_cast<unsigned>(_mm_movemask_epi8(end));
        const unsigned h = static_cast<unsigned>(_mm_movemask_epi8(v));
        ends |= static_cast<std::uint64_t>(e) << (16 * k);
        high |= static_cast<std::uint64_t>(h) << (16 * k);
    }
#else
    for (std::size_t k = 0; k < 64; ++k) {
        const unsigned char c = static_cast<unsigned char>(p[k]);
        ends |= static_cast<std::uint64_t>(c == '\n' || c == '\r') << k;
        high |= static_cast<std::uint64_t>(c >= 0x80) << k;
    }
#endif
}

} // namespace

LineCursor::LineCursor(std::string_view text) : text(text) { load(0); }

void LineCursor::load(std::size_t from)
{
    base = from - from % block;
    if (base + block <= text.size()) {
        masks(text.data() + base, pending, high);
        return;
    }
    // The last bytes, padded with NULs, which are neither line ends nor high.
    char last[LineCursor::block] = {};
    if (text.size() > base)
        std::memcpy(last, text.data() + base, text.size() - base);
    masks(last, pending, high);
}

} // namespace Girderdesk
