// Writes the dice engine's stream as the program draws it, for a battery of randomness tests
// on standard input (make randomness): the generator is reseeded from the clock once a
// press, a press's worth of uniform values is drawn between reseeds, and each value's top 32
// bits go out as a raw native-endian word. It writes until its reader goes away.
#include "RandomSource.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // An open-ended d6 press of the most dice takes 32767 * 6 / 5 values on average.
    long drawsPerPress = 39320;
    if (argc > 1) {
        const char* end = argv[1] + std::strlen(argv[1]);
        if (std::from_chars(argv[1], end, drawsPerPress).ptr != end || drawsPerPress < 1) {
            std::fprintf(stderr, "usage: %s [draws-per-press]\n", argv[0]);
            return 2;
        }
    }
    dice::RandomSource source;
    std::array<std::uint32_t, 4096> words{};
    std::size_t filled = 0;
    for (;;) {
        source.Reseed();
        for (long i = 0; i < drawsPerPress; ++i) {
            words[filled++] =
                static_cast<std::uint32_t>(source.NextBits() >> (dice::UniformBitCount - 32));
            if (filled == words.size()) {
                if (std::fwrite(words.data(), sizeof words[0], filled, stdout) != filled) {
                    return 0;
                }
                filled = 0;
            }
        }
    }
}
