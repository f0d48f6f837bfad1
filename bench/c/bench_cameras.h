// The benchmark cameras of bench/bench.ini, as the C++ benchmark clients find them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "QuorixSDK.h"

namespace bench {

constexpr const char* kSerialPrefix = "BENCH-";

// The case name printed in the tables: the serial without its common prefix.
inline std::string CaseName(const std::string& serial) {
    return serial.compare(0, std::strlen(kSerialPrefix), kSerialPrefix) == 0 ? serial.substr(std::strlen(kSerialPrefix))
                                                                               : serial;
}

// The USB3 camera whose serial number is the one asked for; null when none is plugged in.
inline const QX_CC_DEVICE_INFO* FindCamera(const std::string& serial, QX_CC_DEVICE_LIST& list) {
    std::memset(&list, 0, sizeof list);
    if (QX_CC_EnumDevices(QX_USB_DEVICE | QX_VIR_USB_DEVICE, &list) != 0) return nullptr;
    for (uint32_t i = 0; i < list.deviceNum && i < QX_MAX_DEVICE_NUM; i++) {
        const QX_CC_DEVICE_INFO* device = list.deviceInfo[i];
        const char* found = device->specialInfo.usb3VInfo.serialNumber;
        if (strnlen(found, sizeof device->specialInfo.usb3VInfo.serialNumber) == serial.size() &&
            serial.compare(0, serial.size(), found, serial.size()) == 0) {
            return device;
        }
    }
    return nullptr;
}

}  // namespace bench
