/*
 * Saves a device's streamable node values as text and restores them. FeatureFileText walks the
 * node table and writes one line per value; ParseFeatureFile turns such text back into
 * FeatureValue records without touching a device; ApplyFeatureValues then writes those records to
 * a device in an order and number of passes that let dependent values succeed. Selectors are the
 * shared state to watch: both saving and restoring move them to reach selected values, and both
 * put them back afterwards.
 */
#include "files/feature_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "QuorixSimStatus.h"
#include "nodes/node_table.h"

namespace sim {

namespace {

// Compared as a whole line when a file is parsed and written as is when one is saved, so a change
// here makes files saved earlier unreadable.
const char kHeader[] = "QuorixFeatureFile 1";

// Nodes whose values bound others: restored first, in this order.
const char* const kFirstNodes[] = {"PixelFormat", "Width", "Height", "OffsetX", "OffsetY"};

bool NamedIn(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Nothing in a node itself marks it as a selector: it is one when some node of the table names it
// in its `selector` field.
bool IsSelector(const char* name) {
    for (const Node& node : AllNodes()) {
        if (node.selector != nullptr && std::strcmp(node.selector, name) == 0) return true;
    }
    return false;
}

void AppendLine(std::string& text, const std::string& key, const std::string& value) {
    text += key;
    text += ' ';
    text += value;
    text += '\n';
}

// One line per entry of the node's selector; the selector is put back as it was.
size_t AppendSelectedValues(VirtualDevice& device, const Node& node, std::string& text) {
    const Node* selector = FindNode(node.selector, device);
    if (selector == nullptr) return 0;
    // Read before the loop moves the selector, so the closing setEnum can restore it.
    const uint32_t current = selector->getEnum(device);
    size_t count = 0;
    for (const EnumEntry& entry : *selector->entries) {
        // An entry the device refuses gets no line and is not counted, which keeps the End count
        // equal to the lines written.
        if (selector->setEnum(device, entry.value) != QXSIM_OK) continue;
        // The value is read after the selector has moved, since the node then shows the value for
        // that entry, as in "ChunkEnable[ChunkSelector=Timestamp] false".
        AppendLine(text, std::string(node.name) + "[" + selector->name + "=" + entry.symbolic + "]",
                   ValueText(node, device));
        count++;
    }
    selector->setEnum(device, current);
    return count;
}

// The ranges are spelled out so that the host's locale has no say in what a name may contain.
bool IdentifierChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool Identifier(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IdentifierChar);
}

// "Name" or "Name[Selector=Entry]".
bool ParseKey(const std::string& key, FeatureValue& value) {
    value.key = key;
    const size_t open = key.find('[');
    if (open == std::string::npos) {
        value.node = key;
        return Identifier(key);
    }
    // For "ChunkEnable[ChunkSelector=Timestamp]" `open` is 11, `equals` is 25 and the size is 36,
    // so the selector is the 13 characters from 12 and the entry the 9 characters from 26.
    const size_t equals = key.find('=', open);
    if (key.back() != ']' || equals == std::string::npos) return false;
    value.node = key.substr(0, open);
    value.selector = key.substr(open + 1, equals - open - 1);
    value.selectorEntry = key.substr(equals + 1, key.size() - equals - 2);
    // The identifier checks also refuse empty parts and stray brackets or equals signs inside a
    // part.
    return Identifier(value.node) && Identifier(value.selector) && Identifier(value.selectorEntry);
}

// At most nine digits, so the largest count is 999999999 and the conversion cannot overflow; a
// sign or blank is refused too.
bool ParseCount(const std::string& text, size_t& count) {
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    count = static_cast<size_t>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

// Writes a value given as text, with the checks of the node functions.
int32_t WriteText(const Node& node, VirtualDevice& device, const std::string& text) {
    int32_t status = CheckWritable(node, device);
    if (status != QXSIM_OK) return status;
    char* end = nullptr;
    // The conversions set errno on a range error but do not clear it on success, so an old error
    // would otherwise refuse a good value.
    errno = 0;
    switch (node.type) {
        case NodeType::kInteger: {
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // `end` must have reached the terminator: "12x" stops at the x and is refused instead
            // of being written as 12.
            if (errno != 0 || *end != '\0') return QXSIM_E_OUT_OF_RANGE;
            return WriteInteger(node, device, value);
        }
        case NodeType::kFloat: {
            const float value = std::strtof(text.c_str(), &end);
            if (errno != 0 || *end != '\0') return QXSIM_E_OUT_OF_RANGE;
            return WriteFloat(node, device, value);
        }
        case NodeType::kEnumeration: return WriteEnumerationSymbolic(node, device, text.c_str());
        case NodeType::kBoolean:
            if (text != "true" && text != "false") return QXSIM_E_OUT_OF_RANGE;
            return WriteBoolean(node, device, text == "true");
        case NodeType::kString: return WriteString(node, device, text.c_str());
        // A command holds no value to restore, so it ends in the access error below.
        case NodeType::kCommand: break;
    }
    return QXSIM_E_ACCESS_DENIED;
}

// The sort key for restoring: 0 to 4 for the nodes in kFirstNodes ("Width" gives 1), then 10 for
// plain nodes, 11 for selected values and 12 for selectors. Selectors come last because writing
// the selected values moves them.
int Rank(const FeatureValue& value) {
    for (size_t i = 0; i < sizeof kFirstNodes / sizeof *kFirstNodes; i++) {
        if (value.node == kFirstNodes[i]) return static_cast<int>(i);
    }
    if (!value.selector.empty()) return 11;
    if (IsSelector(value.node.c_str())) return 12;
    return 10;
}

}  // namespace

// The names are checked before `text` is touched, so a bad name leaves the caller's text as it
// was. A name given twice still yields one line, because the output loop runs over the node table
// and not over the names.
int32_t FeatureFileText(VirtualDevice& device, const std::vector<std::string>* names, std::string& text) {
    if (names != nullptr) {
        for (const std::string& name : *names) {
            const Node* node = FindNode(name.c_str(), device);
            if (node == nullptr) return QXSIM_E_NODE_NOT_FOUND;
            if (!node->streamable) return QXSIM_E_ACCESS_DENIED;
        }
    }
    const Node* model = FindNode("DeviceModelName", device);
    text = "# Feature values of a Quorix virtual camera\n";
    text += kHeader;
    text += '\n';
    AppendLine(text, "Model", model != nullptr ? model->getString(device) : std::string());
    size_t count = 0;
    for (const Node& node : AllNodes()) {
        if (!node.streamable || !IsPresent(node, device)) continue;
        // With `names` only membership decides, so a node that is locked at the moment is still
        // written when asked for by name. Without `names` the locked ones are left out.
        if (names != nullptr ? !NamedIn(*names, node.name) : node.locked != nullptr && node.locked(device)) continue;
        if (node.selector != nullptr) {
            count += AppendSelectedValues(device, node, text);
        } else {
            AppendLine(text, node.name, ValueText(node, device));
            count++;
        }
    }
    // Counts value lines only, not the header or the Model line; a selected node adds one for each
    // entry written.
    AppendLine(text, "End", std::to_string(count));
    return QXSIM_OK;
}

// Works on a local list and swaps it into `values` after the End line has been checked, so an
// error on the way leaves `values` empty.
int32_t ParseFeatureFile(const std::vector<uint8_t>& bytes, std::vector<FeatureValue>& values) {
    values.clear();
    for (uint8_t b : bytes) {
        if ((b < 0x20 || b > 0x7E) && b != '\t' && b != '\n' && b != '\r') return QXSIM_E_FORMAT;
    }
    const std::string text(bytes.begin(), bytes.end());
    std::vector<FeatureValue> parsed;
    bool header = false;
    bool model = false;
    bool ended = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; `start` then passes the end of the text and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Accepts files whose lines end in CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (ended) return QXSIM_E_FORMAT;  // nothing may follow the End line
        if (!header) {
            if (line != kHeader) return QXSIM_E_FORMAT;
            header = true;
            continue;
        }
        const size_t gap = line.find_first_of(" \t");
        if (gap == std::string::npos) return QXSIM_E_FORMAT;
        const std::string key = line.substr(0, gap);
        // Blanks between name and value are skipped, while blanks inside the value are kept, so a
        // string value may contain spaces.
        const size_t valueStart = line.find_first_not_of(" \t", gap);
        if (valueStart == std::string::npos) return QXSIM_E_FORMAT;
        const std::string value = line.substr(valueStart);
        // Taken as the model line just once and just before the first value, and its text is not
        // kept. A later "Model" is parsed as an ordinary node name and counted.
        if (key == "Model" && !model && parsed.empty()) {
            model = true;
            continue;
        }
        if (key == "End") {
            size_t count = 0;
            // "End 3" after two values is refused: a line has been lost.
            if (!ParseCount(value, count) || count != parsed.size()) return QXSIM_E_FORMAT;
            ended = true;
            continue;
        }
        FeatureValue entry;
        if (!ParseKey(key, entry)) return QXSIM_E_FORMAT;
        entry.value = value;
        parsed.push_back(entry);
    }
    if (!ended) return QXSIM_E_FORMAT;
    values.swap(parsed);
    return QXSIM_OK;
}

std::vector<UnsetValue> ApplyFeatureValues(VirtualDevice& device, const std::vector<FeatureValue>& values,
                                           bool& wakeTrigger) {
    wakeTrigger = false;
    std::vector<const FeatureValue*> pending;
    for (const FeatureValue& value : values) pending.push_back(&value);
    // The sort is stable, so values of equal rank keep the order they have in the file.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const FeatureValue* a, const FeatureValue* b) { return Rank(*a) < Rank(*b); });

    // Selectors that selected values move, with what they held before.
    std::map<const Node*, uint32_t> movedSelectors;
    // The selectors whose own value the file sets, with that value once set.
    std::map<const Node*, std::string> selectorsSet;

    auto apply = [&](const FeatureValue& value) -> int32_t {
        const Node* node = FindNode(value.node.c_str(), device);
        if (node == nullptr) return QXSIM_E_NODE_NOT_FOUND;
        if (!node->streamable) return QXSIM_E_ACCESS_DENIED;
        // The form of the key must suit the node: a selected node needs "[Selector=Entry]" and a
        // plain node must not have it.
        if (value.selector.empty() != (node->selector == nullptr)) return QXSIM_E_NODE_NOT_FOUND;
        if (node->selector != nullptr) {
            if (value.selector != node->selector) return QXSIM_E_NODE_NOT_FOUND;
            const Node* selector = FindNode(node->selector, device);
            if (selector == nullptr) return QXSIM_E_NODE_NOT_FOUND;
            // emplace does nothing for a selector already in the map, so the value kept is the one
            // from before the first move, however many entries follow.
            movedSelectors.emplace(selector, selector->getEnum(device));
            const int32_t status = WriteEnumerationSymbolic(*selector, device, value.selectorEntry.c_str());
            if (status != QXSIM_OK) return status;
        }
        const int32_t status = WriteText(*node, device, value.value);
        if (status == QXSIM_OK && node->wakesTriggerWait) wakeTrigger = true;
        // Remembered because a selected value retried in a later pass can move the selector away
        // from the value the file gave it.
        if (status == QXSIM_OK && IsSelector(node->name)) selectorsSet[node] = value.value;
        return status;
    };

    std::vector<UnsetValue> unset;
    // Each pass retries what the last one refused. If pass one sets PixelFormat but refuses a
    // node, pass two tries that node alone, and a pass that sets nothing ends the loop. As a pass
    // with progress shortens `pending`, the loop always ends.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        // Cleared per pass, so the result holds the refusals and status codes of the last pass
        // only.
        unset.clear();
        std::vector<const FeatureValue*> refused;
        for (const FeatureValue* value : pending) {
            const int32_t status = apply(*value);
            if (status == QXSIM_OK) {
                progress = true;
            } else {
                refused.push_back(value);
                unset.push_back({value->key, status});
            }
        }
        pending.swap(refused);
    }
    // A selector ends as the file sets it (a later pass may have moved it again), or else as it was.
    for (const auto& moved : movedSelectors) {
        // The value from the file wins over the one held before; both are written after the last
        // pass, when no selected value can move the selector any more.
        const auto set = selectorsSet.find(moved.first);
        if (set != selectorsSet.end()) {
            WriteEnumerationSymbolic(*moved.first, device, set->second.c_str());
        } else {
            moved.first->setEnum(device, moved.second);
        }
    }
    return unset;
}

}  // namespace sim
