// The configuration file named by QUORIX_SIM_CONFIG: INI-style sections of "key = value" lines.
//
//   [sdk]     version, enumerate_tls, record_calls
//   [device]  one virtual device: transport first (it picks the record layout and the built-in
//             device that the section starts from), then any record field or setting.
//   [interface]  one host interface (core/interfaces.h): type first, then id and its fields.
//
// docs/simulator.md describes every key. Unknown sections and keys, values that do not parse and
// keys that do not apply to the device's transport are reported on stderr and ignored.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/device_record.h"
#include "core/devices.h"
#include "transport/gige_settings.h"
#include "transport/serial_link.h"

namespace sim {

namespace {

// Strips blanks from both ends; text of blanks alone gives an empty string. The \r in the set lets
// files with Windows line ends parse like the others, since getline can leave it on the line.
std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // bytes from 0x80 up, hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A value as written: optional surrounding double quotes (to keep blanks or a " #"), "\xHH" for
// any byte and "\\" for a backslash; outside quotes a '#' after a blank starts a comment.
bool Unescape(const std::string& raw, std::string& out) {
    std::string text = raw;
    if (!text.empty() && text.front() == '"') {
        // The first quote after the opening one closes the value, as escapes are resolved later; a
        // quote inside a quoted value has to be written \x22. After the closing quote only a
        // comment may follow: "a # b" # note gives a # b, while "a" b is refused.
        const size_t close = text.find('"', 1);
        if (close == std::string::npos) return false;
        const std::string rest = Trim(text.substr(close + 1));
        if (!rest.empty() && rest[0] != '#') return false;
        text = text.substr(1, close - 1);
    } else {
        // Starts at 1 because it looks at the character before; 'a#b' stays whole and 'a #b'
        // becomes 'a'.
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '#' && (text[i - 1] == ' ' || text[i - 1] == '\t')) {
                text = Trim(text.substr(0, i));
                break;
            }
        }
    }
    out.clear();
    // Resolves the escapes from left to right. \x41 becomes the one byte A, and a backslash that
    // starts neither form fails the whole value, so C:\dir is refused and has to be written
    // C:\\dir.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            // The substring hands strtoul exactly two digits: \x412 is the byte 0x41 followed by
            // the character 2.
            out += static_cast<char>(std::strtoul(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Reads the whole text as one number up to max. Base 0 lets the prefix choose: 0x10 is 16, and 010
// is 8, not 10. The output is left alone on failure.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& value) {
    // strtoull accepts a minus sign and wraps the result, so a leading one is refused up front.
    if (text.empty() || text[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || end == nullptr || *end != '\0' || parsed > max) return false;
    value = parsed;
    return true;
}

// Dotted IPv4 text to the record's form (first number in the most significant byte).
bool ParseIpv4(const std::string& text, uint32_t& address) {
    unsigned parts[4];
    char tail = 0;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4) return false;
    address = 0;
    for (unsigned part : parts) {
        if (part > 255) return false;
        address = address << 8 | part;
    }
    return true;
}

// "aa:bb:cc:dd:ee:ff" (or with '-') to the record's two words.
bool ParseMac(const std::string& text, uint32_t& high, uint32_t& low) {
    // Tries colons first and then dashes; the two cannot be mixed. 00:11:22:33:44:55 gives high
    // 0x0011 and low 0x22334455. Both words are written only after the checks, so the caller may
    // pass the record's own fields.
    unsigned bytes[6];
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%x:%x:%x:%x:%x:%x%c", &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
                        &bytes[5], &tail);
    if (n != 6) {
        n = std::sscanf(text.c_str(), "%x-%x-%x-%x-%x-%x%c", &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
                        &bytes[5], &tail);
    }
    if (n != 6) return false;
    for (unsigned byte : bytes) {
        if (byte > 255) return false;
    }
    high = bytes[0] << 8 | bytes[1];
    low = bytes[2] << 24 | bytes[3] << 16 | bytes[4] << 8 | bytes[5];
    return true;
}

// Baud rates in bits per second, separated by blanks or commas, as an OR of their
// QX_CAML_BAUDRATE_* bits; every rate must be one the serial links know.
bool ParseBaudRates(const std::string& text, uint32_t& mask) {
    std::string list = text;
    for (char& c : list) {
        if (c == ',') c = ' ';
    }
    std::istringstream rates(list);
    std::string rate;
    mask = 0;
    while (rates >> rate) {
        uint64_t number = 0;
        if (!ParseUnsigned(rate, UINT32_MAX, number)) return false;
        const uint32_t bit = BaudRateBit(static_cast<uint32_t>(number));
        if (bit == 0) return false;
        mask |= bit;
    }
    // A list without a single rate fails too, and a rate given twice sets the same bit once. The
    // mask can be partly filled on failure.
    return mask != 0;
}

// A word a configuration may use and the number it gives. The names are lower case because
// ParseNamed lowers the text it looks up and then compares exactly; an entry with a capital would
// never match.
struct NamedValue {
    const char* name;
    uint32_t value;
};

// Several words can lead to one type: usb and usb3 give the same transport, as do caml and
// cameralink.
constexpr NamedValue kTransports[] = {
    {"gige", QX_GIGE_DEVICE},         {"usb3", QX_USB_DEVICE},
    {"usb", QX_USB_DEVICE},           {"caml", QX_CAMERALINK_DEVICE},
    {"cameralink", QX_CAMERALINK_DEVICE}, {"vir_gige", QX_VIR_GIGE_DEVICE},
    {"vir_usb", QX_VIR_USB_DEVICE},   {"gentl_gige", QX_GENTL_GIGE_DEVICE},
    {"cml", QX_GENTL_CAMERALINK_DEVICE}, {"cxp", QX_GENTL_CXP_DEVICE},
    {"xof", QX_GENTL_XOF_DEVICE},
};

constexpr NamedValue kPixelFormats[] = {
    {"mono8", QX_GVSP_PIX_MONO8},           {"mono10", QX_GVSP_PIX_MONO10},
    {"mono10packed", QX_GVSP_PIX_MONO10_PACKED}, {"mono12", QX_GVSP_PIX_MONO12},
    {"mono12packed", QX_GVSP_PIX_MONO12_PACKED}, {"mono14", QX_GVSP_PIX_MONO14},
    {"mono16", QX_GVSP_PIX_MONO16},         {"bayergr8", QX_GVSP_PIX_BAYER_GR8},
    {"bayerrg8", QX_GVSP_PIX_BAYER_RG8},    {"bayergb8", QX_GVSP_PIX_BAYER_GB8},
    {"bayerbg8", QX_GVSP_PIX_BAYER_BG8},    {"bayergr10", QX_GVSP_PIX_BAYER_GR10},
    {"bayerrg10", QX_GVSP_PIX_BAYER_RG10},  {"bayergb10", QX_GVSP_PIX_BAYER_GB10},
    {"bayerbg10", QX_GVSP_PIX_BAYER_BG10},  {"bayergr12", QX_GVSP_PIX_BAYER_GR12},
    {"bayerrg12", QX_GVSP_PIX_BAYER_RG12},  {"bayergb12", QX_GVSP_PIX_BAYER_GB12},
    {"bayerbg12", QX_GVSP_PIX_BAYER_BG12},  {"rgb8", QX_GVSP_PIX_RGB8_PACKED},
    {"bgr8", QX_GVSP_PIX_BGR8_PACKED},      {"rgba8", QX_GVSP_PIX_RGBA8_PACKED},
    {"bgra8", QX_GVSP_PIX_BGRA8_PACKED},    {"yuv411_8", QX_GVSP_PIX_YUV411_PACKED},
    {"yuv422_8_uyvy", QX_GVSP_PIX_YUV422_PACKED}, {"yuv444_8", QX_GVSP_PIX_YUV444_PACKED},
    {"yuv422_8", QX_GVSP_PIX_YUV422_YUYV_PACKED},
};

constexpr NamedValue kInterfaceKinds[] = {
    {"network", static_cast<uint32_t>(InterfaceKind::kNetwork)},   {"gige", static_cast<uint32_t>(InterfaceKind::kNetwork)},
    {"usb3", static_cast<uint32_t>(InterfaceKind::kUsb3)},         {"caml", static_cast<uint32_t>(InterfaceKind::kCameraLink)},
    {"cameralink", static_cast<uint32_t>(InterfaceKind::kCameraLink)}, {"cml", static_cast<uint32_t>(InterfaceKind::kCml)},
    {"cxp", static_cast<uint32_t>(InterfaceKind::kCxp)},           {"xof", static_cast<uint32_t>(InterfaceKind::kXof)},
};

constexpr NamedValue kAccessModes[] = {
    {"none", 0}, {"exclusive", 1}, {"control", 3}, {"monitor", 6},
};

// Looks the text up by name, whatever its case, and else reads it as a number up to max, so a
// value the table has no word for can still be given within that limit. The output is written only
// on success, which lets callers pass a settings field directly.
template <size_t N>
bool ParseNamed(const NamedValue (&table)[N], const std::string& text, uint64_t max, uint32_t& value) {
    const std::string lower = Lower(text);
    for (const NamedValue& entry : table) {
        if (lower == entry.name) {
            value = entry.value;
            return true;
        }
    }
    uint64_t number = 0;
    if (!ParseUnsigned(text, max, number)) return false;
    value = static_cast<uint32_t>(number);
    return true;
}

// The texts of one key, per record layout; null where the layout has no such field.
struct TextKey {
    const char* key;
    size_t gige, usb3, caml, grabber;  // offsets into the record, 0 = not applicable
    // Sizes of the fields with their terminator; the layouts other than GigE share one width.
    size_t gigeWidth, otherWidth;
};

// The offset counts from the start of the whole record, not of specialInfo. A 0 can mean not
// applicable only as long as no text field sits at the very start of the record.
#define QX_OFF(member) offsetof(QX_CC_DEVICE_INFO, specialInfo.member)
// The keys vendor and manufacturer write the same field on GigE and Camera Link, where the later
// line wins, and two different fields on USB3.
const TextKey kTextKeys[] = {
    {"vendor", QX_OFF(gigEInfo.manufacturerName), QX_OFF(usb3VInfo.vendorName), QX_OFF(camLinfo.manufacturerName),
     QX_OFF(cmlInfo.vendorName), QX_GIGE_NAME_SIZE, QX_INFO_TEXT_SIZE},
    {"manufacturer", QX_OFF(gigEInfo.manufacturerName), QX_OFF(usb3VInfo.manufacturerName),
     QX_OFF(camLinfo.manufacturerName), 0, QX_GIGE_NAME_SIZE, QX_INFO_TEXT_SIZE},
    {"manufacturer_info", QX_OFF(gigEInfo.manufacturerSpecificInfo), 0, 0, QX_OFF(cmlInfo.manufacturerInfo),
     QX_GIGE_SPECIFIC_INFO_SIZE, QX_INFO_TEXT_SIZE},
    {"model", QX_OFF(gigEInfo.modelName), QX_OFF(usb3VInfo.modelName), QX_OFF(camLinfo.modelName),
     QX_OFF(cmlInfo.modelName), QX_GIGE_NAME_SIZE, QX_INFO_TEXT_SIZE},
    {"version", QX_OFF(gigEInfo.deviceVersion), QX_OFF(usb3VInfo.deviceVersion), QX_OFF(camLinfo.deviceVersion),
     QX_OFF(cmlInfo.deviceVersion), QX_GIGE_NAME_SIZE, QX_INFO_TEXT_SIZE},
    {"serial", QX_OFF(gigEInfo.serialNumber), QX_OFF(usb3VInfo.serialNumber), QX_OFF(camLinfo.serialNumber),
     QX_OFF(cmlInfo.serialNumber), QX_GIGE_SHORT_TEXT_SIZE, QX_INFO_TEXT_SIZE},
    {"user_name", QX_OFF(gigEInfo.userDefinedName), QX_OFF(usb3VInfo.userDefinedName), 0,
     QX_OFF(cmlInfo.userDefinedName), QX_GIGE_SHORT_TEXT_SIZE, QX_INFO_TEXT_SIZE},
    {"family", 0, QX_OFF(usb3VInfo.familyName), QX_OFF(camLinfo.familyName), 0, 0, QX_INFO_TEXT_SIZE},
    {"guid", 0, QX_OFF(usb3VInfo.deviceGUID), 0, 0, 0, QX_INFO_TEXT_SIZE},
    {"port", 0, 0, QX_OFF(camLinfo.portID), 0, 0, QX_INFO_TEXT_SIZE},
    {"interface_id", 0, 0, 0, QX_OFF(cmlInfo.interfaceID), 0, QX_INFO_TEXT_SIZE},
    {"device_id", 0, 0, 0, QX_OFF(cmlInfo.DeviceID), 0, QX_INFO_TEXT_SIZE},
};

// Numbers at fixed places of the record: offset, width in bytes, and the layout they belong to
// (kNone = the header, every layout).
struct NumberKey {
    const char* key;
    size_t offset;
    size_t width;
    RecordLayout layout;
};
// The width has to match the field: DeviceKey copies that many bytes to the offset, and takes
// anything other than 2 as 4.
const NumberKey kNumberKeys[] = {
    {"major_ver", offsetof(QX_CC_DEVICE_INFO, majorVer), 2, RecordLayout::kNone},
    {"minor_ver", offsetof(QX_CC_DEVICE_INFO, minorVer), 2, RecordLayout::kNone},
    {"dev_type_info", offsetof(QX_CC_DEVICE_INFO, devTypeInfo), 4, RecordLayout::kNone},
    {"ip_cfg_option", QX_OFF(gigEInfo.ipCfgOption), 4, RecordLayout::kGigE},
    {"ip_cfg_current", QX_OFF(gigEInfo.ipCfgCurrent), 4, RecordLayout::kGigE},
    {"vid", QX_OFF(usb3VInfo.idVendor), 2, RecordLayout::kUsb3},
    {"pid", QX_OFF(usb3VInfo.idProduct), 2, RecordLayout::kUsb3},
    {"device_number", QX_OFF(usb3VInfo.deviceNumber), 4, RecordLayout::kUsb3},
    {"bcd_usb", QX_OFF(usb3VInfo.bcdUSB), 4, RecordLayout::kUsb3},
    {"device_address", QX_OFF(usb3VInfo.nDeviceAddress), 4, RecordLayout::kUsb3},
};
// Kept apart from the numbers above because these values are dotted addresses and go through
// ParseIpv4.
const NumberKey kAddressKeys[] = {
    {"ip", QX_OFF(gigEInfo.currentIp), 4, RecordLayout::kGigE},
    {"mask", QX_OFF(gigEInfo.currentSubNetMask), 4, RecordLayout::kGigE},
    {"gateway", QX_OFF(gigEInfo.defultGateWay), 4, RecordLayout::kGigE},
    {"net_export", QX_OFF(gigEInfo.netExport), 4, RecordLayout::kGigE},
};
#undef QX_OFF

const char* LayoutName(RecordLayout layout) {
    switch (layout) {
        case RecordLayout::kGigE: return "GigE";
        case RecordLayout::kUsb3: return "USB3";
        case RecordLayout::kCamL: return "Camera Link";
        case RecordLayout::kFrameGrabber: return "CML/CXP/XOF";
        case RecordLayout::kNone: break;
    }
    return "this";
}

// Reads the text line by line and collects what it finds in config_. A device or interface is
// built up in device_ or iface_ and stored when the next section header or the end of the text
// closes it, so checks on a whole section can see all of its keys. A parser is good for one text,
// as Parse moves the result out.
class Parser {
public:
    explicit Parser(std::string origin) : origin_(std::move(origin)) {}

    Configuration Parse(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            ++lineNumber_;
            line = Trim(line);
            if (line.empty() || line[0] == '#' || line[0] == ';') continue;
            if (line.front() == '[') {
                StartSection(line);
                continue;
            }
            // The first equals sign splits the line, so a value may contain more of them.
            const size_t equals = line.find('=');
            if (equals == std::string::npos) {
                Warn("'" + line + "' is not 'key = value', ignored");
                continue;
            }
            Entry(Lower(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
        }
        // No header follows the last section, so it is closed here, before the duplicate check
        // looks at the full list.
        FinishDevice();
        FinishInterface();
        CheckDuplicates();
        return std::move(config_);
    }

private:
    enum class Section { kNone, kSdk, kDevice, kInterface, kUnknown };

    void Warn(const std::string& message) const {
        std::fprintf(stderr, "quorix-sim: %s:%d: %s\n", origin_.c_str(), lineNumber_, message.c_str());
    }

    void StartSection(const std::string& text) {
        FinishDevice();
        FinishInterface();
        // "[name]", optionally followed by a comment
        std::string line = text;
        const size_t close = line.find(']');
        // The tail is cut only if it is empty or a comment: '[sdk] # main' is read as [sdk], while
        // '[sdk] main' keeps its tail and fails the test below.
        if (close != std::string::npos) {
            const std::string rest = Trim(line.substr(close + 1));
            if (rest.empty() || rest[0] == '#' || rest[0] == ';') line = line.substr(0, close + 1);
        }
        if (line.back() != ']') {
            Warn("bad section header '" + line + "'");
            // The lines up to the next header are dropped; without this they would be applied to
            // the section before.
            section_ = Section::kUnknown;
            return;
        }
        const std::string name = Lower(Trim(line.substr(1, line.size() - 2)));
        if (name == "sdk") {
            section_ = Section::kSdk;
        } else if (name == "device") {
            section_ = Section::kDevice;
            inDevice_ = true;
            // device_ still holds the previous section's device until a transport line replaces
            // it, and this flag guards against using it.
            haveTransport_ = false;
            deviceLine_ = lineNumber_;
        } else if (name == "interface") {
            section_ = Section::kInterface;
            inInterface_ = true;
            haveInterfaceType_ = false;
            interfaceLine_ = lineNumber_;
        } else {
            Warn("unknown section [" + name + "], its lines are ignored");
            section_ = Section::kUnknown;
        }
    }

    // A Camera Link device starts at a rate of its own set (baud_rates may leave out 9600, the
    // default start): else its link would run at a rate it refuses to be set to. Then it starts
    // at the lowest rate of the set.
    void StartLinkWithinItsRates() {
        DeviceSettings& link = device_.settings;
        if (LayoutOf(device_.record.transportLayerType) != RecordLayout::kCamL) return;
        // Nothing to do when the bit of the start rate is in the set, or when the set is empty and
        // has no rate to offer.
        if ((BaudRateBit(link.baudRate) & link.supportedBaudRates) != 0 || link.supportedBaudRates == 0) return;
        // x & (~x + 1) keeps the lowest set bit: for binary 10100 the second operand ends in 01100
        // and the result is 00100.
        const uint32_t lowest = BaudRateOfBit(link.supportedBaudRates & (~link.supportedBaudRates + 1));
        std::fprintf(stderr, "quorix-sim: %s:%d: start rate %u is not among the baud_rates; it starts at %u\n",
                     origin_.c_str(), deviceLine_, link.baudRate, lowest);
        link.baudRate = lowest;
    }

    void FinishDevice() {
        if (!inDevice_) return;
        // Cleared first so that the section is closed once, whichever way this ends.
        inDevice_ = false;
        if (!haveTransport_) {
            std::fprintf(stderr, "quorix-sim: %s:%d: [device] without 'transport', skipped\n", origin_.c_str(),
                         deviceLine_);
            return;
        }
        // Checked here and not when the key is read, because baud_rate and baud_rates may come in
        // either order.
        StartLinkWithinItsRates();
        config_.devices.push_back(device_);
    }

    void Entry(const std::string& key, const std::string& rawValue) {
        std::string value;
        if (!Unescape(rawValue, value)) {
            Warn("bad quotes or escape in the value of '" + key + "', ignored");
            return;
        }
        switch (section_) {
            case Section::kSdk: SdkEntry(key, value); break;
            case Section::kDevice: DeviceEntry(key, value); break;
            case Section::kInterface: InterfaceEntry(key, value); break;
            case Section::kNone: Warn("'" + key + "' outside a section, ignored"); break;
            case Section::kUnknown: break;
        }
    }

    void SdkEntry(const std::string& key, const std::string& value) {
        if (key == "version") {
            uint32_t version = 0;
            unsigned parts[4];
            char tail = 0;
            uint64_t number = 0;
            if (std::sscanf(value.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) == 4 &&
                parts[0] < 256 && parts[1] < 256 && parts[2] < 256 && parts[3] < 256) {
                version = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
            } else if (ParseUnsigned(value, UINT32_MAX, number)) {
                version = static_cast<uint32_t>(number);
            } else {
                Warn("bad version '" + value + "', ignored");
                return;
            }
            config_.hasVersion = true;
            config_.version = version;
        } else if (key == "enumerate_tls") {
            uint64_t number = 0;
            if (!ParseUnsigned(value, UINT32_MAX, number)) {
                Warn("bad enumerate_tls '" + value + "', ignored");
                return;
            }
            config_.hasEnumerateTls = true;
            // Negative values are given by their bit pattern, as ParseUnsigned takes no minus
            // sign: 0xFFFFFFFF becomes -1.
            config_.enumerateTls = static_cast<int32_t>(static_cast<uint32_t>(number));
        } else if (key == "record_calls") {
            uint64_t number = 0;
            if (!ParseUnsigned(value, 1, number)) {
                Warn("bad record_calls '" + value + "', ignored");
                return;
            }
            config_.recordCalls = number != 0;
        } else if (key == "serial_ports") {
            SerialPortsEntry(value);
        } else {
            Warn("unknown key '" + key + "' in [sdk], ignored");
        }
    }

    // The host's serial ports: names separated by blanks or commas, each at most 63 bytes.
    void SerialPortsEntry(const std::string& value) {
        // The list is built aside and stored at the end, so one bad name leaves the earlier ports
        // as they were. A second serial_ports line replaces the first.
        std::vector<std::string> ports;
        std::string name;
        // Goes one step past the end, where a blank is made up to close the last name; without it
        // 'COM1,COM2' would lose COM2.
        for (size_t i = 0; i <= value.size(); ++i) {
            const char c = i < value.size() ? value[i] : ' ';
            if (c != ' ' && c != '\t' && c != ',') {
                name += c;
                continue;
            }
            if (name.empty()) continue;
            // The count is tested before the push, so a list of exactly the maximum passes and the
            // next name fails. The name needs a byte for its terminator, hence the >=.
            if (name.size() >= QX_INFO_TEXT_SIZE || ports.size() == QX_MAX_SERIAL_PORT_NUM) {
                Warn("bad serial_ports '" + value + "' (at most 64 names of at most 63 bytes), ignored");
                return;
            }
            ports.push_back(name);
            name.clear();
        }
        config_.serialPorts = ports;
    }

    void DeviceEntry(const std::string& key, const std::string& value) {
        if (key == "transport") {
            uint32_t type = 0;
            if (!ParseNamed(kTransports, value, UINT32_MAX, type)) {
                Warn("unknown transport '" + value + "'; this device is skipped");
                // Makes FinishDevice pass over the section without a second report. A later
                // transport line does not bring the device back, as only a section header sets the
                // flag.
                inDevice_ = false;
                return;
            }
            if (haveTransport_) {
                Warn("second 'transport' in one [device], ignored");
                return;
            }
            // Replaces the whole template, record and settings, which is why keys given earlier
            // could not be kept.
            device_ = TemplateFor(type);
            haveTransport_ = true;
            return;
        }
        if (!haveTransport_) {
            Warn("'" + key + "' before 'transport', ignored (transport must come first)");
            return;
        }
        if (!DeviceKey(key, value)) return;
    }

    // Applies one key; false when it was reported and ignored.
    bool DeviceKey(const std::string& key, const std::string& value) {
        QX_CC_DEVICE_INFO& record = device_.record;
        auto* bytes = reinterpret_cast<uint8_t*>(&record);
        // The layout decides which part of specialInfo the record uses. The key is then tried
        // against one table or group after another, and the first that knows it ends the search;
        // what is left goes to the GigE settings and is unknown only when they do not know it
        // either.
        const RecordLayout layout = LayoutOf(record.transportLayerType);

        for (const TextKey& text : kTextKeys) {
            if (key != text.key) continue;
            size_t offset = 0, width = text.otherWidth;
            switch (layout) {
                case RecordLayout::kGigE: offset = text.gige; width = text.gigeWidth; break;
                case RecordLayout::kUsb3: offset = text.usb3; break;
                case RecordLayout::kCamL: offset = text.caml; break;
                case RecordLayout::kFrameGrabber: offset = text.grabber; break;
                case RecordLayout::kNone: break;
            }
            if (offset == 0) return NotApplicable(key, layout);
            // The last byte is for the terminator, so a text that is too long keeps width - 1
            // bytes. It still counts as applied, unlike a bad number, which leaves the field as it
            // was.
            if (!SetFieldText(reinterpret_cast<char*>(bytes + offset), width, value)) {
                Warn("'" + key + "' longer than its field (" + std::to_string(width - 1) + " bytes), cut");
            }
            return true;
        }
        for (const NumberKey& number : kNumberKeys) {
            if (key != number.key) continue;
            if (number.layout != RecordLayout::kNone && number.layout != layout) return NotApplicable(key, layout);
            uint64_t parsed = 0;
            // The limit follows the width, so the narrowing below cannot drop bits: 65535 fits a 2
            // byte field and 65536 is refused.
            if (!ParseUnsigned(value, number.width == 2 ? UINT16_MAX : UINT32_MAX, parsed)) return Bad(key, value);
            if (number.width == 2) {
                const uint16_t narrow = static_cast<uint16_t>(parsed);
                // memcpy writes at a byte offset without needing a typed, aligned pointer.
                std::memcpy(bytes + number.offset, &narrow, 2);
            } else {
                const uint32_t wide = static_cast<uint32_t>(parsed);
                std::memcpy(bytes + number.offset, &wide, 4);
            }
            return true;
        }
        for (const NumberKey& address : kAddressKeys) {
            if (key != address.key) continue;
            if (address.layout != layout) return NotApplicable(key, layout);
            uint32_t parsed = 0;
            if (!ParseIpv4(value, parsed)) return Bad(key, value);
            std::memcpy(bytes + address.offset, &parsed, 4);
            return true;
        }
        if (key == "mac") {
            // These fields are in the record's header, so no layout is checked.
            if (!ParseMac(value, record.macAddrHigh, record.macAddrLow)) return Bad(key, value);
            return true;
        }
        if (key == "endpoints") {
            if (layout != RecordLayout::kUsb3) return NotApplicable(key, layout);
            int ep[4];
            char tail = 0;
            // %i takes decimal, 0x and leading 0 forms, so '0x81 1 0x82 0x83' gives 129, 1, 130,
            // 131. The order is control in, control out, stream, event, and a fifth item is
            // refused through the %c.
            if (std::sscanf(value.c_str(), "%i %i %i %i%c", &ep[0], &ep[1], &ep[2], &ep[3], &tail) != 4) {
                return Bad(key, value);
            }
            for (int endpoint : ep) {
                if (endpoint < 0 || endpoint > 255) return Bad(key, value);
            }
            auto& usb = record.specialInfo.usb3VInfo;
            usb.crtlInEndPoint = static_cast<uint8_t>(ep[0]);
            usb.crtlOutEndPoint = static_cast<uint8_t>(ep[1]);
            usb.streamEndPoint = static_cast<uint8_t>(ep[2]);
            usb.eventEndPoint = static_cast<uint8_t>(ep[3]);
            return true;
        }
        // Settings of the device's later subsystems.
        uint64_t number = 0;
        if (key == "width" || key == "height") {
            // ParseUnsigned checks just the upper limit; 0 parses as a number and needs its own
            // test.
            if (!ParseUnsigned(value, 65535, number) || number == 0) return Bad(key, value);
            (key == "width" ? device_.settings.width : device_.settings.height) = static_cast<uint32_t>(number);
            return true;
        }
        if (key == "width_max" || key == "height_max") {  // sensor size; raised to the image size if smaller
            if (!ParseUnsigned(value, 65535, number) || number == 0) return Bad(key, value);
            (key == "width_max" ? device_.settings.widthMax : device_.settings.heightMax) = static_cast<uint32_t>(number);
            return true;
        }
        if (key == "pixel_format") {
            if (!ParseNamed(kPixelFormats, value, UINT32_MAX, device_.settings.pixelFormat)) return Bad(key, value);
            return true;
        }
        if (key == "disconnect_after_frames") {  // the device unplugs itself after N frames; 0 never
            if (!ParseUnsigned(value, UINT32_MAX, number)) return Bad(key, value);
            device_.settings.disconnectAfterFrames = static_cast<uint32_t>(number);
            return true;
        }
        if (key == "reconnect_after_ms") {  // a device that unplugged itself comes back; 0 never
            if (!ParseUnsigned(value, UINT32_MAX, number)) return Bad(key, value);
            device_.settings.reconnectAfterMs = static_cast<uint32_t>(number);
            return true;
        }
        // False can mean a bad value or a key that is not a 3D one. The prefix test on the next
        // line tells them apart, so a key beginning with scan3d ends here and the others go on.
        if (ApplyScan3dKey(key, value)) return true;
        if (key.compare(0, 6, "scan3d") == 0) return Bad(key, value);
        // USB3 link and Camera Link serial link (docs/simulator.md, "USB3 transfers" and
        // "Camera Link serial links").
        struct LinkKey {
            const char* key;
            RecordLayout layout;
            uint32_t DeviceSettings::*field;
        };
        // Each key names its layout and, by pointer to member, the setting it fills, so another
        // 32-bit link setting needs one more row and no code.
        static const LinkKey kLinkKeys[] = {
            {"usb_link_mbps", RecordLayout::kUsb3, &DeviceSettings::usbLinkMbps},
            {"usb_turnaround_us", RecordLayout::kUsb3, &DeviceSettings::usbTurnaroundUs},
            {"usb_response_ms", RecordLayout::kUsb3, &DeviceSettings::usbResponseMs},
        };
        for (const LinkKey& link : kLinkKeys) {
            if (key != link.key) continue;
            if (layout != link.layout) return NotApplicable(key, layout);
            if (!ParseUnsigned(value, UINT32_MAX, number)) return Bad(key, value);
            device_.settings.*link.field = static_cast<uint32_t>(number);
            return true;
        }
        if (key == "baud_rates" || key == "baud_rate") {
            if (layout != RecordLayout::kCamL) return NotApplicable(key, layout);
            uint32_t mask = 0;
            // mask & (mask - 1) clears the lowest bit, so it is nonzero when two or more rates
            // were given: 0110 & 0101 = 0100. The key baud_rate takes a single rate and refuses
            // such a list; the same rate twice passes as one bit.
            if (!ParseBaudRates(value, mask) || (key == "baud_rate" && (mask & (mask - 1)) != 0)) return Bad(key, value);
            if (key == "baud_rates") {
                device_.settings.supportedBaudRates = mask;
            } else {
                device_.settings.baudRate = BaudRateOfBit(mask);
            }
            return true;
        }
        if (key == "connected") {
            if (value != "0" && value != "1") return Bad(key, value);
            device_.connected = value == "1";
            return true;
        }
        if (key == "foreign_access") {  // another process holds the device in this access mode
            if (!ParseNamed(kAccessModes, value, 6, device_.settings.foreignAccess)) return Bad(key, value);
            return true;
        }
        // GigE transport settings (transport/gige_settings.h).
        bool gigeKey = false;
        std::string why;
        DeviceSettings elsewhere;  // a GigE key of another transport's device is reported, not kept
        const bool onGigE = layout == RecordLayout::kGigE;
        const bool applied = ApplyGigEConfigKey(onGigE ? device_.settings : elsewhere, key, value, gigeKey, why);
        // Has to come before the test of applied: on another transport the key may have been
        // applied, but to the scratch settings.
        if (gigeKey && !onGigE) return NotApplicable(key, layout);
        if (applied) return true;
        // The key was recognised and its value refused; the text in why goes into the message as
        // the reason.
        if (gigeKey) {
            Warn("bad value '" + value + "' for '" + key + "' (" + why + "), ignored");
            return false;
        }
        Warn("unknown key '" + key + "', ignored");
        return false;
    }

    // ---- 3D cameras: `scan3d = 1` gives a device the Scan3d nodes; the other keys set them.
    bool ApplyScan3dKey(const std::string& key, const std::string& value) {
        DeviceSettings& d = device_.settings;
        if (key == "scan3d") {
            if (value != "0" && value != "1") return false;
            d.scan3d = value == "1";
            return true;
        }
        if (key == "scan3d_invalid_value") {
            uint64_t number = 0;
            if (!ParseUnsigned(value, 65535, number)) return false;
            d.scan3dInvalidDataValue = static_cast<uint32_t>(number);
            return true;
        }
        // Picks the field the key sets; null for a name that is not one of these five, which
        // DeviceKey then reports as a bad value.
        double* target = key == "scan3d_scale"            ? &d.scan3dCoordinateScale
                         : key == "scan3d_offset"         ? &d.scan3dCoordinateOffset
                         : key == "scan3d_focal_length"   ? &d.scan3dFocalLength
                         : key == "scan3d_principal_u"    ? &d.scan3dPrincipalPointU
                         : key == "scan3d_principal_v"    ? &d.scan3dPrincipalPointV
                                                          : nullptr;
        if (target == nullptr || value.empty()) return false;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The whole text has to be a number. strtod also reads inf and nan, and turns 1e999 into
        // infinity; isfinite refuses all three.
        if (end == nullptr || *end != '\0' || !std::isfinite(number)) return false;
        *target = number;
        return true;
    }

    // ---- [interface] ----

    void FinishInterface() {
        if (!inInterface_) return;
        inInterface_ = false;
        // The id alone is not enough: iface_ can still hold the previous interface, id included,
        // when this section gave no type.
        if (!haveInterfaceType_ || iface_.id.empty()) {
            std::fprintf(stderr, "quorix-sim: %s:%d: [interface] without 'type' or 'id', skipped\n", origin_.c_str(),
                         interfaceLine_);
            return;
        }
        // Ids are compared exactly, case included, and the first one stays.
        for (const InterfaceTemplate& earlier : config_.interfaces) {
            if (earlier.id == iface_.id) {
                std::fprintf(stderr, "quorix-sim: %s:%d: a second interface '%s', skipped\n", origin_.c_str(),
                             interfaceLine_, iface_.id.c_str());
                return;
            }
        }
        config_.interfaces.push_back(iface_);
    }

    void InterfaceEntry(const std::string& key, const std::string& value) {
        if (key == "type") {
            uint32_t kind = 0;
            if (haveInterfaceType_) {
                Warn("second 'type' in one [interface], ignored");
            } else if (!ParseNamed(kInterfaceKinds, value, 0, kind)) {
                Warn("unknown interface type '" + value + "'; this interface is skipped");
                // As with an unknown transport, the section is dropped without a second message at
                // its end.
                inInterface_ = false;
            } else {
                // Starts from a blank interface so that no field of the previous section carries
                // over.
                iface_ = InterfaceTemplate{};
                iface_.kind = static_cast<InterfaceKind>(kind);
                haveInterfaceType_ = true;
            }
            return;
        }
        if (!haveInterfaceType_) {
            Warn("'" + key + "' before 'type', ignored (type must come first)");
            return;
        }
        struct TextField {
            const char* key;
            std::string InterfaceTemplate::*field;
        };
        static const TextField kTexts[] = {
            {"id", &InterfaceTemplate::id},
            {"display_name", &InterfaceTemplate::displayName},
            {"serial", &InterfaceTemplate::serialNumber},
            {"model", &InterfaceTemplate::modelName},
            {"manufacturer", &InterfaceTemplate::manufacturer},
            {"version", &InterfaceTemplate::deviceVersion},
            {"user_name", &InterfaceTemplate::userDefinedName},
        };
        for (const TextField& text : kTexts) {
            if (key != text.key) continue;
            // Unlike the texts of a device record, a long text here is refused and not cut; the
            // interface's field keeps its former value.
            if (value.size() >= QX_INFO_TEXT_SIZE) {
                Warn("'" + key + "' longer than its field (63 bytes), ignored");
                return;
            }
            iface_.*text.field = value;
            return;
        }
        const bool network = iface_.kind == InterfaceKind::kNetwork;
        if (key == "host_ip" || key == "mask") {
            if (!network) {
                Warn("'" + key + "' applies to network interfaces only, ignored");
                return;
            }
            uint32_t address = 0;
            if (!ParseIpv4(value, address)) {
                Bad(key, value);
                return;
            }
            (key == "host_ip" ? iface_.hostAddress : iface_.subnetMask) = address;
            return;
        }
        uint64_t number = 0;
        if (key == "mtu") {
            if (!network) {
                Warn("'mtu' applies to network interfaces only, ignored");
            } else if (!ParseUnsigned(value, kMaxMtu, number) || number < kMinMtu) {
                Bad(key, value);
            } else {
                iface_.mtu = static_cast<uint32_t>(number);
            }
            return;
        }
        struct PcieField {
            const char* key;
            uint64_t max;
        };
        // Each limit fits the type the value is cast to below, so nothing is lost there. 31 and 7
        // are the highest slot and function number PCI can address.
        static const PcieField kPcie[] = {{"pcie_vendor", 0xFFFF}, {"pcie_device", 0xFFFF}, {"pcie_bus", 0xFF},
                                          {"pcie_slot", 31},       {"pcie_function", 7},    {"link_width", 32},
                                          {"link_gen", 255}};
        for (const PcieField& field : kPcie) {
            if (key != field.key) continue;
            if (!ParseUnsigned(value, field.max, number)) {
                Bad(key, value);
                return;
            }
            PcieLocation& pcie = iface_.pcie;
            if (key == "pcie_vendor") pcie.vendorId = static_cast<uint16_t>(number);
            if (key == "pcie_device") pcie.deviceId = static_cast<uint16_t>(number);
            if (key == "pcie_bus") pcie.bus = static_cast<uint8_t>(number);
            if (key == "pcie_slot") pcie.slot = static_cast<uint8_t>(number);
            if (key == "pcie_function") pcie.function = static_cast<uint8_t>(number);
            if (key == "link_width") pcie.linkWidth = static_cast<uint8_t>(number);
            if (key == "link_gen") pcie.linkGeneration = static_cast<uint8_t>(number);
            return;
        }
        Warn("unknown key '" + key + "' in [interface], ignored");
    }

    // Reports the key and returns false, so that DeviceKey can leave with a single return
    // statement.
    bool NotApplicable(const std::string& key, RecordLayout layout) {
        Warn(std::string("'") + key + "' does not apply to a " + LayoutName(layout) + " device, ignored");
        return false;
    }

    bool Bad(const std::string& key, const std::string& value) {
        Warn("bad value '" + value + "' for '" + key + "', ignored");
        return false;
    }

    // Compares each pair once, the later device against the earlier. It reports and removes
    // nothing: three equal devices give the pairs 1-2, 1-3 and 2-3. The numbers count the stored
    // devices, so skipped sections are not in them.
    void CheckDuplicates() const {
        const auto& devices = config_.devices;
        for (size_t i = 0; i < devices.size(); ++i) {
            for (size_t j = i + 1; j < devices.size(); ++j) {
                if (NamesDevice(devices[j].record, devices[i].record)) {
                    std::fprintf(stderr,
                                 "quorix-sim: %s: devices %zu and %zu have the same identity (serial, or MAC for "
                                 "GigE); handles always find the first\n",
                                 origin_.c_str(), i + 1, j + 1);
                }
            }
        }
    }

    std::string origin_;
    int lineNumber_ = 0;
    Section section_ = Section::kNone;
    Configuration config_;
    // True while a [device] section is open and still to be stored; an unknown transport clears it
    // early.
    bool inDevice_ = false;
    bool haveTransport_ = false;
    // Line of the section header, for messages given when the section ends and lineNumber_ has
    // moved on.
    int deviceLine_ = 0;
    DeviceTemplate device_;
    bool inInterface_ = false;
    bool haveInterfaceType_ = false;
    int interfaceLine_ = 0;
    InterfaceTemplate iface_;
};

}  // namespace

Configuration ParseConfiguration(const std::string& text, const std::string& origin) {
    return Parser(origin).Parse(text);
}

Configuration LoadConfiguration() {
    const char* path = std::getenv("QUORIX_SIM_CONFIG");
    // Without a file name the built-in devices are used. A file that can be read replaces them
    // altogether: one with no usable [device] section gives an empty device list.
    if (path == nullptr || *path == '\0') {
        Configuration config;
        config.devices = DefaultDeviceTemplates();
        return config;
    }
    // Binary mode passes the bytes on unchanged; Trim takes off the carriage returns.
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        std::fprintf(stderr, "quorix-sim: cannot read QUORIX_SIM_CONFIG file '%s', using the built-in devices\n", path);
        Configuration config;
        config.devices = DefaultDeviceTemplates();
        return config;
    }
    std::stringstream content;
    content << file.rdbuf();
    // The path doubles as the origin shown in front of each warning.
    return ParseConfiguration(content.str(), path);
}

}  // namespace sim
