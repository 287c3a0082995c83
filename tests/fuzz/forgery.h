// Made-up outside data. It follows its format while the dice are not odd; otherwise any number in it may be
// wrong, its parts out of order and its bytes damaged.
#pragma once

#include "tests/fuzz/dice.h"

#include <string>

namespace qvrtc::test {

std::string ForgeWords(Dice& dice); // without breaks or tabs
std::string ForgeText(Dice& dice);
std::string ForgeFace(Dice& dice);

std::string ForgeDib(Dice& dice);
std::string ForgeBitmapFile(Dice& dice);
std::string ForgeMetafile(Dice& dice);

std::string ForgeRtf(Dice& dice);

// Of any version.
std::string ForgeNativeFile(Dice& dice);
// The size of the text half in two bytes, the text half, and the format half in any of its layouts.
std::string ForgeTransferBlock(Dice& dice);

std::string ForgeTabList(Dice& dice);

} // namespace qvrtc::test
