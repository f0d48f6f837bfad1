/*
 * Turns the nodes present on a device into GenICam XML and, in the same pass, into a flat list of
 * names, interface types and access modes. DescribeDevice gathers the nodes and their categories,
 * then drives one DescriptionWriter: header, Root category, the other categories, the features
 * with their registers, the port and the footer. Open and the enumeration entries add to the list
 * whether or not text is wanted, while the text helpers do nothing without it, so both modes yield
 * the same list. Whether the host may write changes the list alone; the XML states the access of
 * the registers themselves.
 */
#include "nodes/description.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "QuorixSDK.h"
#include "nodes/node_table.h"
#include "nodes/registers.h"

namespace sim {

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (no overlong forms, surrogates or values
// beyond U+10FFFF), 0 if there is none.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
    const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    // Bounds of the second byte, which some leads narrow below. Later bytes use the full 0x80 to
    // 0xBF. The bytes E2 82 AC, for example, give length 3, pass the second byte against the
    // default bounds and the third in the loop.
    uint32_t lowestSecond = 0x80, highestSecond = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; a stray
    // continuation byte falls through to the final 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by 80 to 9F would be an overlong form, and ED followed by A0 to BF would
        // encode a surrogate.
        if (lead == 0xE0) lowestSecond = 0xA0;
        if (lead == 0xED) highestSecond = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by 80 to 8F would be an overlong form, and F4 followed by 90 or more would
        // pass U+10FFFF.
        if (lead == 0xF0) lowestSecond = 0x90;
        if (lead == 0xF4) highestSecond = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed. This test must come before
    // the reads of the following bytes.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < lowestSecond || byte(i + 1) > highestSecond) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// Text as XML character data or attribute value: markup characters escaped, control characters
// that XML 1.0 forbids and bytes that are not UTF-8 replaced by '?'.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The loop header has no increment, so each branch has to advance i itself: by one for an
    // escaped or replaced byte, by the sequence length for copied text.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '&': out += "&amp;"; ++i; continue;
            case '<': out += "&lt;"; ++i; continue;
            case '>': out += "&gt;"; ++i; continue;
            case '"': out += "&quot;"; ++i; continue;
            case '\'': out += "&apos;"; ++i; continue;
            default: break;
        }
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // allows, so they pass unchanged.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            out += '?';
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceAt(text, i);
        // One byte is replaced at a time and decoding resumes at the next, so a text ending in E2
        // 82 yields two question marks and valid text after a bad byte is kept.
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

// 64-bit FNV-1a: each byte is mixed in before the multiplication. Passing an earlier result as
// `hash` continues from it, which StableGuid uses for its second half.
uint64_t Fnv1a(const std::string& text, uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// A GUID-shaped text that stays the same for the same input.
std::string StableGuid(const std::string& seed) {
    // The second hash starts from the first, giving 128 bits from one seed. Changing either step
    // would change the GUIDs of existing devices.
    const uint64_t high = Fnv1a(seed);
    const uint64_t low = Fnv1a(seed, high);
    char text[40];
    // The groups take 32, 16 and 16 bits of `high`, then 16 and 48 bits of `low`. With four
    // hyphens that is 36 characters and a terminator, which fits the 40 bytes.
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>(high >> 16 & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

// Names of the registers behind a node: "Width_Reg", "Width_MinReg", ...
std::string RegisterName(const Node& node, const char* role) { return std::string(node.name) + "_" + role + "Reg"; }

// Sixteen digits, the prefix and the terminator need 19 bytes, so the buffer holds the largest
// value.
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Modes other than RW and WO come out as RO. Callers pass the register's own mode here, before the
// host or a lock reduces it.
const char* AccessText(uint32_t mode) {
    switch (mode) {
        case QX_XML_ACCESS_RW: return "RW";
        case QX_XML_ACCESS_WO: return "WO";
        default: return "RO";
    }
}

// A mode as a lock or a host without write access leaves it: RW becomes RO, WO becomes NA.
uint32_t WithoutWrites(uint32_t mode) {
    if (mode == QX_XML_ACCESS_RW) return QX_XML_ACCESS_RO;
    if (mode == QX_XML_ACCESS_WO) return QX_XML_ACCESS_NA;
    return mode;
}

// The mode of the node's value register.
uint32_t RegisterAccess(const Node& node) {
    if (!node.writable) return QX_XML_ACCESS_RO;
    return node.type == NodeType::kCommand ? QX_XML_ACCESS_WO : QX_XML_ACCESS_RW;
}

// Writes the description and, alongside, the list of its nodes with their interface types and
// present access modes, so that the two cannot disagree.
class DescriptionWriter {
public:
    // Without `withText` only the node list is made (the queries need no XML).
    DescriptionWriter(const VirtualDevice& device, bool hostMayWrite, bool withText)
        : device_(device), hostMayWrite_(hostMayWrite), withText_(withText) {}

    // Moves the results out and leaves the writer without them, so it is the last call.
    Description Take() { return Description{std::move(xml_), std::move(nodes_)}; }

    // Must come first, because it assigns the text instead of appending. The product GUID follows
    // vendor and model, and the version GUID also follows the firmware version. The GUIDs hash the
    // raw texts; only the attributes need the escaped ones.
    void Header() {
        if (!withText_) return;
        const std::string vendor = Text("DeviceVendorName");
        const std::string model = Text("DeviceModelName");
        xml_ = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        xml_ += "<RegisterDescription ModelName=\"" + Escape(model) + "\" VendorName=\"" + Escape(vendor) +
                "\" ToolTip=\"Virtual camera\" StandardNameSpace=\"None\" SchemaMajorVersion=\"1\""
                " SchemaMinorVersion=\"1\" SchemaSubMinorVersion=\"0\" MajorVersion=\"1\" MinorVersion=\"0\""
                " SubMinorVersion=\"0\" ProductGuid=\"" +
                StableGuid(vendor + "/" + model) + "\" VersionGuid=\"" +
                StableGuid(vendor + "/" + model + "/" + Text("DeviceFirmwareVersion")) +
                "\" xmlns=\"http://www.genicam.org/GenApi/Version_1_1\""
                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xsi:schemaLocation=\"http://www.genicam.org/GenApi/Version_1_1"
                " http://www.genicam.org/GenApi/GenApiSchema_Version_1_1.xsd\">\n";
    }

    void Footer() { Raw("</RegisterDescription>\n"); }

    // For Root the features are the names of the other categories, which links the tree together.
    // Names are written unescaped, as they come from the node table and not from the device
    // record.
    void Category(const std::string& name, const std::vector<std::string>& features) {
        Open("Category", name, QX_XML_INTERFACE_ICATEGORY, QX_XML_ACCESS_RO);
        Element("ToolTip", name == "Root" ? "The device's features." : "Features of " + name + ".");
        for (const std::string& feature : features) Element("pFeature", feature);
        Close("Category");
    }

    // There is no default branch, so a new node type needs its own case here or it would be
    // missing from both the text and the list.
    void Feature(const Node& node) {
        switch (node.type) {
            case NodeType::kInteger: IntegerNode(node); break;
            case NodeType::kFloat: FloatNode(node); break;
            case NodeType::kEnumeration: EnumerationNode(node); break;
            case NodeType::kBoolean: BooleanNode(node); break;
            case NodeType::kCommand: CommandNode(node); break;
            case NodeType::kString: StringNode(node); break;
        }
    }

    // Its name, "Device", is what the pPort element of each register refers to.
    void Port() {
        Open("Port", "Device", QX_XML_INTERFACE_IPORT, HostAccess(QX_XML_ACCESS_RW));
        Element("ToolTip", "The device's register memory.");
        Close("Port");
    }

private:
    // A node missing on this device gives an empty text. The name must be that of a string node,
    // since getString is called without a type check.
    std::string Text(const char* name) const {
        const Node* node = FindNode(name, device_);
        return node == nullptr ? std::string() : node->getString(device_);
    }

    void Open(const char* element, const std::string& name, uint32_t interfaceType, uint32_t accessMode,
              const char* nameSpace = "Standard") {
        // Recorded before the text test, so that a description without text still lists the node.
        nodes_.push_back(DescribedNode{name, interfaceType, accessMode});
        if (!withText_) return;
        xml_ += "  <";
        xml_ += element;
        xml_ += " Name=\"" + name + "\" NameSpace=\"" + nameSpace + "\">\n";
    }

    // Callers build the argument even when no text is wanted; only the append is skipped.
    void Raw(const std::string& text) {
        if (withText_) xml_ += text;
    }

    void Close(const char* element) {
        if (!withText_) return;
        xml_ += "  </";
        xml_ += element;
        xml_ += ">\n";
    }

    // The value is inserted as it stands, so text that may hold markup has to go through Escape
    // first, as the tool tips do.
    void Element(const char* name, const std::string& value, const char* indent = "    ") {
        if (!withText_) return;
        xml_ += indent;
        xml_ += '<';
        xml_ += name;
        xml_ += '>';
        xml_ += value;
        xml_ += "</";
        xml_ += name;
        xml_ += ">\n";
    }

    uint32_t HostAccess(uint32_t mode) const { return hostMayWrite_ ? mode : WithoutWrites(mode); }

    // The present access mode of a feature node, as the reference GenApi works it out from the
    // description: its register's mode, less writes while pIsLocked reads 1 or the host may not write.
    uint32_t FeatureAccess(const Node& node) const {
        // Removing writes twice does no harm: for a read-only host RW is already RO, and a lock
        // leaves it RO. A locked command goes from WO to NA.
        const uint32_t mode = HostAccess(RegisterAccess(node));
        return LockedNow(node, device_) ? WithoutWrites(mode) : mode;
    }

    // What every feature node starts with.
    void Common(const Node& node) {
        Element("ToolTip", Escape(node.toolTip));
        Element("DisplayName", node.name);
        Element("Visibility", "Beginner");
        // Uses the same CanLock test as LockRegister. If the two differed, pIsLocked could name a
        // register that the description does not declare.
        if (CanLock(node)) Element("pIsLocked", RegisterName(node, "Lock"));
        // What a feature file saves and restores.
        if (node.streamable) Element("Streamable", "Yes");
    }

    // A selector names the nodes whose value follows its entry.
    void Selected(const Node& selector) {
        // Only nodes present on this device are named, so that pSelected does not point at an
        // undeclared node. ChunkSelector, for example, lists ChunkEnable.
        for (const Node& node : AllNodes()) {
            if (node.selector != nullptr && std::strcmp(node.selector, selector.name) == 0 && IsPresent(node, device_)) {
                Element("pSelected", node.name);
            }
        }
    }

    // Leaves the element open. The caller adds its own elements and closes it with a literal name
    // that must equal NodeTypeName of the type.
    void FeatureOpen(const Node& node, uint32_t interfaceType) {
        Open(NodeTypeName(node.type), node.name, interfaceType, FeatureAccess(node));
        Common(node);
    }

    // A register of the node's block; `element` IntReg, MaskedIntReg or FloatReg.
    void Register(const Node& node, const char* role, uint64_t offset, const char* element, uint32_t mode) {
        const bool isFloat = std::strcmp(element, "FloatReg") == 0;
        // The list gets the mode this host has, while the AccessMode element below states the
        // register's own mode. Locks are not applied to registers, only to features.
        Open(element, RegisterName(node, role), isFloat ? QX_XML_INTERFACE_IFLOAT : QX_XML_INTERFACE_IINTEGER,
             HostAccess(mode), "Custom");
        Element("Visibility", "Invisible");
        // The role's offset selects one four-byte register within the node's block.
        Element("Address", Hex(node.registerAddress + offset));
        Element("Length", "4");
        Element("AccessMode", AccessText(mode));
        Element("pPort", "Device");
        // The device changes values of its own (auto modes, ranges that follow other nodes).
        Element("Cachable", "NoCache");
        // GenICam counts the bits of a big-endian register from its most significant one: the
        // value's bit 0 is the register's bit 31.
        if (std::strcmp(element, "MaskedIntReg") == 0) Element("Bit", "31");
        // Sign belongs to the integer registers; FloatReg has no such element.
        if (!isFloat) Element("Sign", "Unsigned");
        Element("Endianess", "BigEndian");
        Close(element);
    }

    void LockRegister(const Node& node) {
        if (CanLock(node)) Register(node, "Lock", kRegisterLock, "IntReg", QX_XML_ACCESS_RO);
    }

    // Describes the feature first and then the registers it points to. The role strings must match
    // in both halves: pMin of Width names "Width_MinReg", which the second Register call declares.
    void IntegerNode(const Node& node) {
        FeatureOpen(node, QX_XML_INTERFACE_IINTEGER);
        Element("pValue", RegisterName(node, ""));
        Element("pMin", RegisterName(node, "Min"));
        Element("pMax", RegisterName(node, "Max"));
        Element("pInc", RegisterName(node, "Inc"));
        Close("Integer");
        Register(node, "", kRegisterValue, "IntReg", RegisterAccess(node));
        Register(node, "Min", kRegisterMin, "IntReg", QX_XML_ACCESS_RO);
        Register(node, "Max", kRegisterMax, "IntReg", QX_XML_ACCESS_RO);
        Register(node, "Inc", kRegisterInc, "IntReg", QX_XML_ACCESS_RO);
        LockRegister(node);
    }

    void FloatNode(const Node& node) {
        FeatureOpen(node, QX_XML_INTERFACE_IFLOAT);
        Element("pValue", RegisterName(node, ""));
        Element("pMin", RegisterName(node, "Min"));
        Element("pMax", RegisterName(node, "Max"));
        // An empty unit means none and leaves the element out; the pointer itself must not be
        // null.
        if (*node.unit != '\0') Element("Unit", node.unit);
        Close("Float");
        Register(node, "", kRegisterValue, "FloatReg", RegisterAccess(node));
        Register(node, "Min", kRegisterMin, "FloatReg", QX_XML_ACCESS_RO);
        Register(node, "Max", kRegisterMax, "FloatReg", QX_XML_ACCESS_RO);
        LockRegister(node);
    }

    void EnumerationNode(const Node& node) {
        FeatureOpen(node, QX_XML_INTERFACE_IENUMERATION);
        for (const EnumEntry& entry : *node.entries) {
            Raw(std::string("    <EnumEntry Name=\"") + entry.symbolic + "\" NameSpace=\"Standard\">\n");
            Element("Value", std::to_string(entry.value), "      ");
            Raw("    </EnumEntry>\n");
            // Entries do not pass through Open, so they are listed here by hand, under names such
            // as "EnumEntry_TriggerMode_On". Like Open, this runs without text too.
            nodes_.push_back(DescribedNode{std::string("EnumEntry_") + node.name + "_" + entry.symbolic,
                                           QX_XML_INTERFACE_IENUMENTRY, QX_XML_ACCESS_RO});
        }
        Element("pValue", RegisterName(node, ""));
        Selected(node);
        Close("Enumeration");
        Register(node, "", kRegisterValue, "IntReg", RegisterAccess(node));
        LockRegister(node);
    }

    // The value sits in one bit of its register, hence MaskedIntReg, and the on and off values are
    // those of that bit.
    void BooleanNode(const Node& node) {
        FeatureOpen(node, QX_XML_INTERFACE_IBOOLEAN);
        Element("pValue", RegisterName(node, ""));
        Element("OnValue", "1");
        Element("OffValue", "0");
        Close("Boolean");
        Register(node, "", kRegisterValue, "MaskedIntReg", RegisterAccess(node));
        LockRegister(node);
    }

    // Executing means writing CommandValue to the register, which RegisterAccess makes write-only.
    void CommandNode(const Node& node) {
        FeatureOpen(node, QX_XML_INTERFACE_ICOMMAND);
        Element("pValue", RegisterName(node, ""));
        Element("CommandValue", "1");
        Close("Command");
        Register(node, "", kRegisterValue, "IntReg", RegisterAccess(node));
        LockRegister(node);
    }

    // A string node is its register: the text field of the device record or the device's setting.
    void StringNode(const Node& node) {
        // Feature and register are one node here, so there is no separate "_Reg" node. The length
        // depends on the device, because the record layouts hold fields of different sizes.
        Open("StringReg", node.name, QX_XML_INTERFACE_ISTRING, FeatureAccess(node));
        Common(node);
        Element("Address", Hex(node.registerAddress));
        Element("Length", std::to_string(StringRegisterLength(node, device_)));
        Element("AccessMode", AccessText(RegisterAccess(node)));
        Element("pPort", "Device");
        Element("Cachable", "NoCache");
        Close("StringReg");
    }

    // Held by reference: the device must outlive the writer and stay unchanged while it runs, or
    // text and list could mix two states.
    const VirtualDevice& device_;
    bool hostMayWrite_;
    bool withText_;
    std::string xml_;
    std::vector<DescribedNode> nodes_;
};

}  // namespace

// Pointers to nodes may be kept because the node table is never destroyed or changed once built.
Description DescribeDevice(const VirtualDevice& device, bool hostMayWrite, bool withText) {
    std::vector<const Node*> nodes;
    std::vector<std::string> categories;  // in the order of their first node
    for (const Node& node : AllNodes()) {
        if (!IsPresent(node, device)) continue;
        nodes.push_back(&node);
        // A linear search instead of a set, as a set would lose the order of first appearance.
        if (std::find(categories.begin(), categories.end(), node.category) == categories.end()) {
            categories.emplace_back(node.category);
        }
    }
    DescriptionWriter writer(device, hostMayWrite, withText);
    writer.Header();
    writer.Category("Root", categories);
    for (const std::string& category : categories) {
        std::vector<std::string> features;
        for (const Node* node : nodes) {
            // Compares the characters, not the pointers, so nodes group together even if their
            // category literals have different addresses.
            if (category == node->category) features.emplace_back(node->name);
        }
        writer.Category(category, features);
    }
    // Features follow in table order, not grouped by category; the categories refer to them by
    // name.
    for (const Node* node : nodes) writer.Feature(*node);
    writer.Port();
    writer.Footer();
    return writer.Take();
}

// The result points into `description` and is valid only as long as its node list lives unchanged.
const DescribedNode* FindDescribedNode(const Description& description, const char* name) {
    if (name == nullptr) return nullptr;
    for (const DescribedNode& node : description.nodes) {
        if (node.name == name) return &node;
    }
    return nullptr;
}

}  // namespace sim
