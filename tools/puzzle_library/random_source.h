#pragma once
// The generator's random numbers: a small generator of its own, so that one
// seed gives the same library with every compiler and standard library.

#include <cstdint>
#include <utility>

namespace puzzle {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed) : m_state(seed) {}

    // An independent stream for one numbered piece of work, so that pieces
    // done on different threads come out the same.
    RandomSource(std::uint64_t seed, std::uint64_t stream, std::uint64_t index) : m_state(seed) {
        m_state = Next() ^ (stream * 0x9E3779B97F4A7C15ull);
        m_state = Next() ^ (index * 0xD1B54A32D192ED03ull);
    }

    // SplitMix64.
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in 0 to bound - 1; bound must be positive.
    int Below(int bound) {
        const std::uint64_t range = static_cast<std::uint64_t>(bound);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t value = Next();
        while (value >= limit)
            value = Next();
        return static_cast<int>(value % range);
    }

    template <typename Container> void Shuffle(Container& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[Below(i + 1)]);
    }

  private:
    std::uint64_t m_state;
};

} // namespace puzzle
