// Storage for the records an enumeration hands out.
//
// The records belong to the calling thread: they stay valid until the same thread enumerates again
// (with the same Tag), and no other thread's enumeration, QX_CC_Finalize or QXSIM_Reset can pull
// them from under a caller that is still reading them. Each enumerating family picks its own Tag
// type (and so its own slot), for example the device lists of QX_CC_EnumDevices and those of
// QX_CC_EnumDevicesByInterface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

template <class Tag, class Record>
std::vector<Record>& ThreadRecords() {
    thread_local std::vector<Record> records;
    return records;
}

// Replaces the calling thread's records of this Tag and returns them.
template <class Tag, class Record>
std::vector<Record>& KeepForThread(std::vector<Record>&& records) {
    std::vector<Record>& kept = ThreadRecords<Tag, Record>();
    kept = std::move(records);
    return kept;
}

// Keeps `records` for the calling thread (as KeepForThread) and points a list's count and entries
// at them; `records` holds at most N.
template <class Tag, class Record, size_t N>
void HandOutRecords(std::vector<Record>&& records, uint32_t& count, Record* (&entries)[N]) {
    std::vector<Record>& kept = KeepForThread<Tag>(std::move(records));
    count = static_cast<uint32_t>(kept.size());
    for (size_t i = 0; i < kept.size() && i < N; ++i) entries[i] = &kept[i];
}

}  // namespace sim
