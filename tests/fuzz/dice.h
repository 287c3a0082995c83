// The fuzzer's source of chance. The same seed always gives the same throws.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace qvrtc::test {

class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}

    int Any() { return static_cast<int>(engine_()); }
    int Below(int limit) { return limit > 0 ? engine_() % limit : 0; }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int times) { return times > 0 && Below(times) == 0; }

    auto From(const auto& choices) { return *std::next(std::begin(choices), Below(std::ssize(choices))); }
    template <class T>
    T From(std::initializer_list<T> choices) {
        return choices.begin()[Below(std::ssize(choices))];
    }

    // What `make` gives, up to `most` times over.
    std::string Several(int most, const auto& make) {
        std::string all;
        for (int left = Between(0, most); left > 0; --left) all += make();
        return all;
    }

    // `usual`, or once in Oddness times a number that is likely to be mishandled.
    int Mostly(int usual);
    int Mostly(int low, int high) { return Mostly(Between(low, high)); }

    // These leave their argument alone while Oddness is 0.
    std::string DamageBytes(std::string bytes);
    // Drops, repeats and swaps whole parts.
    std::string DamageOrder(std::vector<std::string> parts);

    int Oddness = 0; // 0: never

private:
    int EdgeValue();

    std::mt19937 engine_;
};

} // namespace qvrtc::test
