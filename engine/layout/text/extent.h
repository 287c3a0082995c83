#pragma once

#include "engine/core/edit_options.h"

namespace qvrtc {

// One length or position in both coordinate systems: lines are broken by the printer's and shown by the
// screen's.
struct Extent {
    int Screen = 0;
    int Printer = 0;

    int On(Device device) const { return device == Device::Screen ? Screen : Printer; }

    Extent& operator+=(Extent other) { return *this = *this + other; }
    friend Extent operator+(Extent a, Extent b) { return {a.Screen + b.Screen, a.Printer + b.Printer}; }
    friend Extent operator-(Extent a, Extent b) { return {a.Screen - b.Screen, a.Printer - b.Printer}; }
    friend Extent operator*(Extent a, int times) { return {a.Screen * times, a.Printer * times}; }
};

} // namespace qvrtc
