// The two halves of a document's time stamps. Their readers find the numbers by position, so the shapes
// are fixed whatever the user's locale. Each text is empty when Windows cannot make it.
#pragma once

#include <string>

namespace qvrtc {

std::string StrFormatDate(); // today, as "yyyy-MM-dd"
std::string StrFormatTime(); // now, as "HH.mm.ss"

} // namespace qvrtc
