/*
 * Turns named settings into DeviceSettings fields through one table of names, ranges and member
 * pointers. Both entry points look the name up with FindKey and write through Store, which does
 * the range check, so a new numeric setting needs only a new row. The configuration path first
 * parses text into a number, and it alone handles the `lost_packets` list, which has no row.
 * Neither function takes a lock.
 */
#include "transport/gige_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "transport/gige_network.h"

namespace sim {

namespace {

enum class Kind { kUnsigned, kRate };

struct SettingKey {
    const char* name;
    Kind kind;
    double min, max;
    // Exactly one of the two pointers is set in each row, and it has to match `kind`, because
    // Store picks the pointer to follow by `kind` alone.
    uint32_t DeviceSettings::*unsignedField;
    double DeviceSettings::*rateField;
};

const SettingKey kKeys[] = {
    {"packet_size_max", Kind::kUnsigned, 576, 9000, &DeviceSettings::packetSizeMax, nullptr},
    {"discovery_latency_ms", Kind::kUnsigned, 0, 60000, &DeviceSettings::discoveryLatencyMs, nullptr},
    {"packet_loss_rate", Kind::kRate, 0, 1, nullptr, &DeviceSettings::packetLossRate},
    {"packet_loss_burst", Kind::kUnsigned, 1, 65535, &DeviceSettings::packetLossBurst, nullptr},
    {"packet_loss_seed", Kind::kUnsigned, 0, 4294967295.0, &DeviceSettings::packetLossSeed, nullptr},
    {"lost_packet_resend_fails", Kind::kUnsigned, 0, 4294967295.0, &DeviceSettings::lostPacketResendFails, nullptr},
    {"control_loss_count", Kind::kUnsigned, 0, 4294967295.0, &DeviceSettings::controlLossCount, nullptr},
    {"control_loss_rate", Kind::kRate, 0, 1, nullptr, &DeviceSettings::controlLossRate},
};

const SettingKey* FindKey(const std::string& name) {
    for (const SettingKey& key : kKeys) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

bool Store(DeviceSettings& s, const SettingKey& key, double value, std::string& why) {
    // Written as a negated range test so that NaN, which strtod can return for "nan", fails as
    // well. The floor test refuses fractions for whole-number settings: 1500.5 is no packet size.
    // After both, the cast to uint32_t below is exact.
    if (!(value >= key.min && value <= key.max) || (key.kind == Kind::kUnsigned && value != std::floor(value))) {
        std::ostringstream text;
        text << "must be " << (key.kind == Kind::kRate ? "a number" : "a whole number") << " from " << key.min << " to "
             << key.max;
        why = text.str();
        return false;
    }
    if (key.kind == Kind::kRate) {
        s.*key.rateField = value;
    } else {
        s.*key.unsignedField = static_cast<uint32_t>(value);
    }
    return true;
}

}  // namespace

bool ApplyGigESetting(DeviceSettings& settings, const std::string& name, double value, std::string& why) {
    const SettingKey* key = FindKey(name);
    // An unknown name returns before Store, so `why` keeps whatever the caller had in it.
    if (key == nullptr) return false;
    return Store(settings, *key, value, why);
}

bool ApplyGigEConfigKey(DeviceSettings& settings, const std::string& key, const std::string& value, bool& known,
                        std::string& why) {
    known = true;
    if (key == "lost_packets") {  // packet numbers from 1, separated by blanks or commas
        std::vector<uint64_t> packets;
        std::string list = value;
        std::replace(list.begin(), list.end(), ',', ' ');
        std::istringstream numbers(list);
        std::string number;
        // A value without any number skips the loop and stores an empty list, which clears the
        // scripted losses.
        while (numbers >> number) {
            char* end = nullptr;
            const unsigned long long packet = std::strtoull(number.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the result to a large positive number, hence
            // the test of the first character. Trailing text such as "12x" stops the parse early
            // and is caught by `*end`.
            if (*end != '\0' || packet == 0 || number[0] == '-') {
                why = "must be packet numbers from 1";
                return false;
            }
            packets.push_back(packet);
        }
        // CarryGigEFrame searches this list with lower_bound and counts each entry as one lost
        // packet, so it has to be sorted and free of duplicates.
        std::sort(packets.begin(), packets.end());
        packets.erase(std::unique(packets.begin(), packets.end()), packets.end());
        settings.lostPackets = std::move(packets);
        return true;
    }
    const SettingKey* setting = FindKey(key);
    if (setting == nullptr) {
        known = false;
        return false;
    }
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // For an empty text strtod leaves `end` on the terminator, just as after a full parse, so
    // emptiness needs its own test.
    if (value.empty() || *end != '\0') {
        why = "must be a number";
        return false;
    }
    return Store(settings, *setting, number, why);
}

}  // namespace sim
