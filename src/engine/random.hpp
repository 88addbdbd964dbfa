// The game's one seeded random generator.
#pragma once

#include <cstdint>
#include <random>

namespace qm {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // A real in [0, n).
    double real(double n) { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_) * n; }
    // A real in [a, b).
    double range(double a, double b) { return a + real(b - a); }
    // A whole number in [0, n].
    int whole(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n)(gen_); }
    // Standard normal sample.
    double gaussian() { return std::normal_distribution<double>(0.0, 1.0)(gen_); }
    template <class T, std::size_t N>
    T choose(const T (&options)[N]) {
        return options[static_cast<std::size_t>(whole(static_cast<int>(N) - 1))];
    }

  private:
    std::mt19937_64 gen_;
};

}  // namespace qm
