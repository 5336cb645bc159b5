#pragma once
// The one source of chance of a random game, so that a seed replays it.
#include <cstddef>
#include <cstdint>
#include <random>

class Dice {
  public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}

    // 0 to n - 1.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int p) { return Below(100) < p; }
    std::uint32_t Bits() { return m_engine(); }

    // One of the choices, each as likely as its member weight.
    template <typename Choice, std::size_t N> const Choice& Weighted(const Choice (&choices)[N]) {
        int total = 0;
        for (const Choice& choice : choices)
            total += choice.weight;
        int roll = Below(total);
        for (const Choice& choice : choices) {
            if (roll < choice.weight)
                return choice;
            roll -= choice.weight;
        }
        return choices[N - 1];
    }

  private:
    std::mt19937 m_engine;
};
