/*
 * Turns plain random throws into input that strains an engine. Numbers are now and then nudged,
 * get a bit flipped or give way to a limit, and strings are damaged byte by byte or part by part.
 * While Oddness is 0, all of this is off and the arguments come back as they were.
 */
#include "tests/fuzz/dice.h"

#include "tests/harness/native_file.h"

#include <climits>
#include <numeric>

namespace qvrtc::test {

int Dice::EdgeValue() {
    return From({0,       1,           2,       -1,         -2,         127,        128,
                 255,     256,         8191,    8192,       8193,       0x7FFF,     0x8000,
                 -0x8000, 0xFFFE,      0xFFFF,  0x10000,    0x7FFF7FFF, 0x00FFFFFF, 0x40000000,
                 INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1});
}

int Dice::Mostly(int usual) {
    if (!OneIn(Oddness)) return usual;
    switch (Below(6)) {
    // The sum is unsigned so that INT_MAX + 1 wraps around instead of being undefined.
    case 0: return static_cast<unsigned>(usual) + From({1, -1});
    case 1: return usual ^ 1 << Below(32);
    case 2: return Any() >> Below(32);
    default: return EdgeValue();
    }
}

std::string Dice::DamageBytes(std::string bytes) {
    // One more round follows with a chance of one in four, so damage can pile up. Cutting at 0
    // empties the string, which ends the loop before a position is drawn in it.
    while (Oddness && !bytes.empty() && OneIn(4)) {
        const int at = Below(std::ssize(bytes)), length = Between(1, 16);
        switch (Below(8)) {
        case 0: bytes.resize(at); break;
        case 1: bytes.erase(at, length); break;
        case 2: bytes.insert(Below(std::ssize(bytes)), bytes.substr(at, length)); break;
        case 3: bytes.replace(at, 2, U16(EdgeValue())); break;
        case 4: bytes.replace(at, 4, U32(EdgeValue())); break;
        case 5: bytes[at] = static_cast<char>(Any()); break;
        default: bytes[at] ^= 1 << Below(8);
        }
    }
    return bytes;
}

std::string Dice::DamageOrder(std::vector<std::string> parts) {
    while (Oddness && !parts.empty() && OneIn(3)) {
        const int one = Below(std::ssize(parts)), other = Below(std::ssize(parts));
        switch (Below(3)) {
        case 0: parts[one].clear(); break;
        case 1: parts[one].append(std::string(parts[other])); break;
        default: std::swap(parts[one], parts[other]);
        }
    }
    return std::accumulate(parts.begin(), parts.end(), std::string());
}

} // namespace qvrtc::test
