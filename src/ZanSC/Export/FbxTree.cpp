/*
 * Serialises a tree of named nodes either as binary FBX or as FBX text, passing the bytes to a
 * sink in file order. The binary form stores in front of each node the file position where that
 * node ends, so sizes are computed by a recursive pass before anything of the node is written. The
 * size functions and the put functions thus describe the same layout twice and must be changed
 * together. The text form needs no positions and simply walks the tree with an indent depth. Both
 * forms use the same rule for when a node has a block of children.
 */
#include "ZanSC/Export/FbxTree.h"

#include <charconv>
#include <cstring>

namespace ZanLib {

namespace {

// The length is given because the literal contains zero bytes; built from the pointer alone, the
// view would stop at the first one.
constexpr std::string_view kBinaryMagic("Kaydara FBX Binary  \0\x1a\0", 23);
constexpr uint32_t kVersion = 7400;
// Begins with a zero byte, so its users pass the length 2 instead of treating it as a C string.
constexpr char kNameSeparator[] = "\x00\x01";
constexpr unsigned char kFooterId[16] = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                         0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
constexpr unsigned char kFooterMagic[16] = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                            0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};

// Copies the value's bytes in host order. Binary FBX is little-endian, so the output is right on a
// little-endian host.
template <class T>
void Put(const FbxSink& sink, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    sink(std::string_view(bytes, sizeof(T)));
}

// The payload of an array value without its header. Call it for the two array kinds only;
// `std::get` throws for another alternative.
size_t ArrayBytes(const FbxValue& value) {
    return value.kind == FbxValue::Kind::DoubleArray
               ? std::get<std::vector<double>>(value.data).size() * sizeof(double)
               : std::get<std::vector<int32_t>>(value.data).size() * sizeof(int32_t);
}

// Must equal the byte count that `PutValue` emits, type letter included, or the end positions
// stored in the nodes go wrong. The string "Mesh" takes 1 + 4 + 4 = 9 bytes. An array adds 12
// bytes for its count, encoding and byte length.
size_t ValueSize(const FbxValue& value) {
    switch (value.kind) {
    case FbxValue::Kind::Int16: return 1 + 2;
    case FbxValue::Kind::Bool: return 1 + 1;
    case FbxValue::Kind::Int32:
    case FbxValue::Kind::Float: return 1 + 4;
    case FbxValue::Kind::Int64:
    case FbxValue::Kind::Double: return 1 + 8;
    case FbxValue::Kind::String:
    case FbxValue::Kind::Raw: return 1 + 4 + std::get<std::string>(value.data).size();
    case FbxValue::Kind::DoubleArray:
    case FbxValue::Kind::Int32Array: return 1 + 12 + ArrayBytes(value);
    }
    return 0;
}

// As long as a node header without a name: three 32-bit numbers and one length byte. A header of
// zeros ends a list of nodes.
constexpr size_t kNullRecord = 13;

size_t ValuesSize(const FbxNode& node) {
    size_t size = 0;
    for (const FbxValue& value : node.values)
        size += ValueSize(value);
    return size;
}

// The whole extent of a node with its descendants. A node "Version" holding one Int32 takes 13 + 7
// + 5 = 25 bytes; "Properties70" with neither values nor children takes 13 + 12 + 13 = 38, because
// it still gets a null record.
size_t NodeSize(const FbxNode& node) {
    size_t size = 13 + node.name.size() + ValuesSize(node);
    for (const FbxNode& child : node.children)
        size += NodeSize(child);
    // The same condition stands in `PutNode`, and the two must agree. A node with values but no
    // children goes without the terminator.
    if (!node.children.empty() || node.values.empty())
        size += kNullRecord;
    return size;
}

void PutValue(const FbxSink& sink, const FbxValue& value) {
    const char kind = char(value.kind);
    sink(std::string_view(&kind, 1));
    switch (value.kind) {
    // Integer kinds share the `int64_t` alternative and are narrowed here to the width that the
    // type letter announces.
    case FbxValue::Kind::Int16: Put(sink, int16_t(std::get<int64_t>(value.data))); break;
    case FbxValue::Kind::Bool: Put(sink, uint8_t(std::get<int64_t>(value.data) ? 1 : 0)); break;
    case FbxValue::Kind::Int32: Put(sink, int32_t(std::get<int64_t>(value.data))); break;
    case FbxValue::Kind::Int64: Put(sink, std::get<int64_t>(value.data)); break;
    case FbxValue::Kind::Float: Put(sink, float(std::get<double>(value.data))); break;
    case FbxValue::Kind::Double: Put(sink, std::get<double>(value.data)); break;
    case FbxValue::Kind::String:
    case FbxValue::Kind::Raw: {
        const std::string& text = std::get<std::string>(value.data);
        Put(sink, uint32_t(text.size()));
        sink(text);
        break;
    }
    case FbxValue::Kind::DoubleArray: {
        const auto& values = std::get<std::vector<double>>(value.data);
        Put(sink, uint32_t(values.size()));
        // Encoding 0 means that the array is stored uncompressed, so the length that follows is
        // the plain payload size.
        Put(sink, uint32_t(0));
        Put(sink, uint32_t(ArrayBytes(value)));
        sink(std::string_view(reinterpret_cast<const char*>(values.data()), ArrayBytes(value)));
        break;
    }
    case FbxValue::Kind::Int32Array: {
        const auto& values = std::get<std::vector<int32_t>>(value.data);
        Put(sink, uint32_t(values.size()));
        Put(sink, uint32_t(0));
        Put(sink, uint32_t(ArrayBytes(value)));
        sink(std::string_view(reinterpret_cast<const char*>(values.data()), ArrayBytes(value)));
        break;
    }
    }
}

void PutNullRecord(const FbxSink& sink) {
    static constexpr char kZeros[kNullRecord] = {};
    sink(std::string_view(kZeros, kNullRecord));
}

/// `offset` is where the node begins in the file; the record starts with where it ends.
void PutNode(const FbxSink& sink, const FbxNode& node, size_t offset) {
    // An absolute file position, not a length. It is stored in 32 bits, as version 7400 lays it
    // down, which limits the file to what such a position can express.
    const size_t end = offset + NodeSize(node);
    Put(sink, uint32_t(end));
    Put(sink, uint32_t(node.values.size()));
    Put(sink, uint32_t(ValuesSize(node)));
    // The name's length has one byte, so a node name must not exceed 255 bytes.
    Put(sink, uint8_t(node.name.size()));
    sink(node.name);
    for (const FbxValue& value : node.values)
        PutValue(sink, value);
    // The first child begins right behind the header, name and values; each later one begins where
    // its predecessor ended.
    size_t at = offset + 13 + node.name.size() + ValuesSize(node);
    for (const FbxNode& child : node.children) {
        PutNode(sink, child, at);
        at += NodeSize(child);
    }
    if (!node.children.empty() || node.values.empty())
        PutNullRecord(sink);
}

void AppendNumber(std::string& out, double value) {
    char text[64];
    // Writes the shortest digits that read back as the same double, with a point as decimal sign
    // whatever the locale. The buffer is ample for that form.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

void AppendNumber(std::string& out, int64_t value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

std::string Base64(std::string_view data) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        // Bytes past the end count as 0 and their digits are replaced by '=' below. The single
        // byte "A" becomes "QQ==".
        const auto byte = [&](size_t k) { return k < data.size() ? uint32_t(uint8_t(data[k])) : 0u; };
        const uint32_t triple = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out.push_back(kDigits[triple >> 18 & 63]);
        out.push_back(kDigits[triple >> 12 & 63]);
        out.push_back(i + 1 < data.size() ? kDigits[triple >> 6 & 63] : '=');
        out.push_back(i + 2 < data.size() ? kDigits[triple & 63] : '=');
    }
    return out;
}

/// A text value: "Class::name" for object names, and no double quote inside.
std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    // A name stored as "Cube", separator, "Model" comes out as "Model::Cube". Text without the
    // separator is only quoted and escaped.
    const size_t separator = text.find(std::string_view(kNameSeparator, 2));
    if (separator != std::string_view::npos) {
        out.append(text.substr(separator + 2));
        out.append("::");
        text = text.substr(0, separator);
    }
    for (char c : text) {
        if (c == '"')
            out.append("&quot;");
        else
            out.push_back(c);
    }
    out.push_back('"');
    return out;
}

void PutText(std::string& out, const FbxValue& value, int depth) {
    switch (value.kind) {
    case FbxValue::Kind::Int16:
    case FbxValue::Kind::Int32:
    case FbxValue::Kind::Int64: AppendNumber(out, std::get<int64_t>(value.data)); break;
    case FbxValue::Kind::Bool: out.push_back(std::get<int64_t>(value.data) ? 'T' : 'F'); break;
    case FbxValue::Kind::Float:
    case FbxValue::Kind::Double: AppendNumber(out, std::get<double>(value.data)); break;
    case FbxValue::Kind::String: out.append(QuotedText(std::get<std::string>(value.data))); break;
    case FbxValue::Kind::Raw: out.append("\"" + Base64(std::get<std::string>(value.data)) + "\""); break;
    case FbxValue::Kind::DoubleArray:
    case FbxValue::Kind::Int32Array: {
        const std::string indent(size_t(depth), '\t');
        const bool doubles = value.kind == FbxValue::Kind::DoubleArray;
        const size_t count = doubles ? std::get<std::vector<double>>(value.data).size()
                                     : std::get<std::vector<int32_t>>(value.data).size();
        // Arrays carry their count and a block of their own: three integers 1, 2, 3 at depth 0
        // give "*3 {", a tab with "a: 1,2,3", and "}".
        out.push_back('*');
        AppendNumber(out, int64_t(count));
        out.append(" {\n" + indent + "\ta: ");
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                out.push_back(',');
            if (doubles)
                AppendNumber(out, std::get<std::vector<double>>(value.data)[i]);
            else
                AppendNumber(out, int64_t(std::get<std::vector<int32_t>>(value.data)[i]));
        }
        out.append("\n" + indent + "}");
        break;
    }
    }
}

void PutTextNode(std::string& out, const FbxNode& node, int depth) {
    out.append(size_t(depth), '\t');
    out.append(node.name + ": ");
    for (size_t i = 0; i < node.values.size(); ++i) {
        if (i > 0)
            out.append(", ");
        PutText(out, node.values[i], depth);
    }
    // A node with neither values nor children still gets an empty block, matching the null record
    // of the binary form.
    if (!node.children.empty() || node.values.empty()) {
        // The name was already followed by ": ", so a space is needed only after values.
        out.append(node.values.empty() ? "{\n" : " {\n");
        for (const FbxNode& child : node.children)
            PutTextNode(out, child, depth + 1);
        out.append(size_t(depth), '\t');
        out.append("}");
    }
    out.push_back('\n');
}

} // namespace

std::string FbxObjectName(std::string_view objectClass, std::string_view name) {
    std::string text(name);
    text.append(kNameSeparator, 2);
    text.append(objectClass);
    return text;
}

void WriteFbxBinary(const std::vector<FbxNode>& top, const FbxSink& sink) {
    sink(kBinaryMagic);
    Put(sink, kVersion);
    // The first node starts at 23 + 4 = 27. From here on `offset` has to follow what went to the
    // sink, since the sink itself reports no position.
    size_t offset = kBinaryMagic.size() + sizeof kVersion;
    for (const FbxNode& node : top) {
        PutNode(sink, node, offset);
        offset += NodeSize(node);
    }
    // Ends the list of top-level nodes, just as the same record ends a list of children.
    PutNullRecord(sink);
    offset += kNullRecord;
    sink(std::string_view(reinterpret_cast<const char*>(kFooterId), sizeof kFooterId));
    // Counts four zero bytes that are written only with the padding below.
    offset += sizeof kFooterId + 4;
    // Four fixed zeros plus as many as bring the position to a multiple of 16. With `offset` at
    // 100, 12 more are needed, so 16 are written. The outer remainder turns a full 16 into 0 when
    // the position already fits.
    const std::string padding(4 + (16 - offset % 16) % 16, '\0');
    sink(padding);
    Put(sink, kVersion);
    sink(std::string(120, '\0'));
    sink(std::string_view(reinterpret_cast<const char*>(kFooterMagic), sizeof kFooterMagic));
}

void WriteFbxText(const std::vector<FbxNode>& top, const FbxSink& sink) {
    sink("; FBX 7.4.0 project file\n; ----------------------------------------------------\n\n");
    for (const FbxNode& node : top) {
        // A fresh string per top-level node, so the text of just one of them is held in memory at
        // a time.
        std::string out;
        PutTextNode(out, node, 0);
        out.push_back('\n');
        sink(out);
    }
}

} // namespace ZanLib
