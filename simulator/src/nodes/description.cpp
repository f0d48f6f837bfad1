#include "nodes/description.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "nodes/node_table.h"

namespace sim {

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (no overlong forms, surrogates or values
// beyond U+10FFFF), 0 if there is none.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
    const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t lowestSecond = 0x80, highestSecond = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lowestSecond = 0xA0;
        if (lead == 0xED) highestSecond = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lowestSecond = 0x90;
        if (lead == 0xF4) highestSecond = 0x8F;
    } else {
        return 0;
    }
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
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            out += '?';
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceAt(text, i);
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

uint64_t Fnv1a(const std::string& text, uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// A GUID-shaped text that stays the same for the same input.
std::string StableGuid(const std::string& seed) {
    const uint64_t high = Fnv1a(seed);
    const uint64_t low = Fnv1a(seed, high);
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>(high >> 16 & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::string FloatText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(value)));
    return text;
}

void Element(std::string& xml, const char* name, const std::string& value) {
    xml += "    <";
    xml += name;
    xml += '>';
    xml += value;
    xml += "</";
    xml += name;
    xml += ">\n";
}

void AppendNode(std::string& xml, const Node& node, const VirtualDevice& device) {
    const char* element = NodeTypeName(node.type);
    xml += "  <";
    xml += element;
    xml += " Name=\"";
    xml += node.name;
    xml += "\" NameSpace=\"Standard\">\n";
    Element(xml, "ToolTip", Escape(node.toolTip));
    Element(xml, "DisplayName", node.name);
    if (!node.writable) Element(xml, "ImposedAccessMode", "RO");
    switch (node.type) {
        case NodeType::kInteger: {
            const IntRange range = node.intRange(device);
            Element(xml, "Value", std::to_string(node.getInt(device)));
            Element(xml, "Min", std::to_string(range.min));
            Element(xml, "Max", std::to_string(range.max));
            Element(xml, "Inc", std::to_string(range.inc));
            break;
        }
        case NodeType::kFloat: {
            const FloatRange range = node.floatRange(device);
            Element(xml, "Value", FloatText(node.getFloat(device)));
            Element(xml, "Min", FloatText(range.min));
            Element(xml, "Max", FloatText(range.max));
            if (*node.unit != '\0') Element(xml, "Unit", node.unit);
            break;
        }
        case NodeType::kEnumeration:
            for (const EnumEntry& entry : *node.entries) {
                xml += "    <EnumEntry Name=\"";
                xml += entry.symbolic;
                xml += "\" NameSpace=\"Standard\">\n      <Value>";
                xml += std::to_string(entry.value);
                xml += "</Value>\n    </EnumEntry>\n";
            }
            Element(xml, "Value", std::to_string(node.getEnum(device)));
            break;
        case NodeType::kBoolean:
            Element(xml, "Value", node.getBool(device) ? "1" : "0");
            Element(xml, "OnValue", "1");
            Element(xml, "OffValue", "0");
            break;
        case NodeType::kString:
            Element(xml, "Value", Escape(node.getString(device)));
            break;
        case NodeType::kCommand:
            Element(xml, "Value", "0");
            Element(xml, "CommandValue", "1");
            break;
    }
    xml += "  </";
    xml += element;
    xml += ">\n";
}

}  // namespace

std::string DeviceDescriptionXml(const VirtualDevice& device) {
    std::vector<const Node*> nodes;
    std::vector<std::string> categories;  // in the order of their first node
    for (const Node& node : AllNodes()) {
        if (!IsPresent(node, device)) continue;
        nodes.push_back(&node);
        bool known = false;
        for (const std::string& category : categories) known = known || category == node.category;
        if (!known) categories.emplace_back(node.category);
    }
    const auto text = [&device](const char* name) {
        const Node* node = FindNode(name, device);
        return node == nullptr ? std::string() : node->getString(device);
    };
    const std::string vendor = text("DeviceVendorName");
    const std::string model = text("DeviceModelName");

    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<RegisterDescription ModelName=\"" + Escape(model) + "\" VendorName=\"" + Escape(vendor) +
           "\" ToolTip=\"Virtual camera\" StandardNameSpace=\"None\" SchemaMajorVersion=\"1\""
           " SchemaMinorVersion=\"1\" SchemaSubMinorVersion=\"0\" MajorVersion=\"1\" MinorVersion=\"0\""
           " SubMinorVersion=\"0\" ProductGuid=\"" +
           StableGuid(vendor + "/" + model) + "\" VersionGuid=\"" +
           StableGuid(vendor + "/" + model + "/" + text("DeviceFirmwareVersion")) +
           "\" xmlns=\"http://www.genicam.org/GenApi/Version_1_1\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://www.genicam.org/GenApi/Version_1_1"
           " http://www.genicam.org/GenApi/GenApiSchema_Version_1_1.xsd\">\n";
    xml += "  <Category Name=\"Root\" NameSpace=\"Standard\">\n";
    for (const std::string& category : categories) Element(xml, "pFeature", category);
    xml += "  </Category>\n";
    for (const std::string& category : categories) {
        xml += "  <Category Name=\"" + category + "\" NameSpace=\"Standard\">\n";
        for (const Node* node : nodes) {
            if (category == node->category) Element(xml, "pFeature", node->name);
        }
        xml += "  </Category>\n";
    }
    for (const Node* node : nodes) AppendNode(xml, *node, device);
    xml += "</RegisterDescription>\n";
    return xml;
}

}  // namespace sim
