#pragma once

#include "support/date_time.h"

#include <optional>
#include <string>

namespace qvrtc {

// Sets one of the document's stamps to now, as "yyyy-MM-dd-HH.mm.ss".
inline bool StrSetDateTimeStamp(std::optional<std::string>& stamp) {
    const std::string date = StrFormatDate(), time = StrFormatTime();
    if (date.empty() || time.empty()) return false;
    stamp = date + "-" + time;
    return true;
}

} // namespace qvrtc
