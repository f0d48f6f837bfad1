// Records of the image-processing natives zeroed by the bounded fill (enum members and bounded
// lengths come from the toolkit: ReadEnumNumber, LengthWithinArray).
#pragma once

#include "frame/safe_copy.h"

// Zeroes a record with the bounded fill; a failure goes to the safe-copy hook under the native's
// exported name, and the native goes on.
template <typename Record>
void ZeroRecord(Record& record, const char* function) {
    QXW_SAFE_MEMSET(function, &record, sizeof record, 0, sizeof record);
}
