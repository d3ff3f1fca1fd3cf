#include "ZanSC/Export/FbxTree.h"

#include <charconv>
#include <cstring>

namespace ZanLib {

namespace {

constexpr std::string_view kBinaryMagic("Kaydara FBX Binary  \0\x1a\0", 23);
constexpr uint32_t kVersion = 7400;
constexpr char kNameSeparator[] = "\x00\x01";
constexpr unsigned char kFooterId[16] = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                         0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
constexpr unsigned char kFooterMagic[16] = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                            0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};

template <class T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void PutAt(std::string& out, size_t at, uint32_t value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

void PutValue(std::string& out, const FbxValue& value) {
    out.push_back(char(value.kind));
    switch (value.kind) {
    case FbxValue::Kind::Int16: Put(out, int16_t(std::get<int64_t>(value.data))); break;
    case FbxValue::Kind::Bool: out.push_back(std::get<int64_t>(value.data) ? 1 : 0); break;
    case FbxValue::Kind::Int32: Put(out, int32_t(std::get<int64_t>(value.data))); break;
    case FbxValue::Kind::Int64: Put(out, std::get<int64_t>(value.data)); break;
    case FbxValue::Kind::Float: Put(out, float(std::get<double>(value.data))); break;
    case FbxValue::Kind::Double: Put(out, std::get<double>(value.data)); break;
    case FbxValue::Kind::String:
    case FbxValue::Kind::Raw: {
        const std::string& text = std::get<std::string>(value.data);
        Put(out, uint32_t(text.size()));
        out.append(text);
        break;
    }
    case FbxValue::Kind::DoubleArray: {
        const auto& values = std::get<std::vector<double>>(value.data);
        Put(out, uint32_t(values.size()));
        Put(out, uint32_t(0));
        Put(out, uint32_t(values.size() * sizeof(double)));
        out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
        break;
    }
    case FbxValue::Kind::Int32Array: {
        const auto& values = std::get<std::vector<int32_t>>(value.data);
        Put(out, uint32_t(values.size()));
        Put(out, uint32_t(0));
        Put(out, uint32_t(values.size() * sizeof(int32_t)));
        out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(int32_t));
        break;
    }
    }
}

void PutNullRecord(std::string& out) {
    out.append(13, '\0');
}

void PutNode(std::string& out, const FbxNode& node) {
    const size_t start = out.size();
    Put(out, uint32_t(0));
    Put(out, uint32_t(node.values.size()));
    Put(out, uint32_t(0));
    out.push_back(char(node.name.size()));
    out.append(node.name);
    const size_t valuesStart = out.size();
    for (const FbxValue& value : node.values)
        PutValue(out, value);
    PutAt(out, start + 8, uint32_t(out.size() - valuesStart));
    for (const FbxNode& child : node.children)
        PutNode(out, child);
    if (!node.children.empty() || node.values.empty())
        PutNullRecord(out);
    PutAt(out, start, uint32_t(out.size()));
}

void AppendNumber(std::string& out, double value) {
    char text[64];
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
    if (!node.children.empty() || node.values.empty()) {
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

std::string SerializeFbxBinary(const std::vector<FbxNode>& top) {
    std::string out(kBinaryMagic);
    Put(out, kVersion);
    for (const FbxNode& node : top)
        PutNode(out, node);
    PutNullRecord(out);
    out.append(reinterpret_cast<const char*>(kFooterId), sizeof kFooterId);
    out.append(4, '\0');
    out.append((16 - out.size() % 16) % 16, '\0');
    Put(out, kVersion);
    out.append(120, '\0');
    out.append(reinterpret_cast<const char*>(kFooterMagic), sizeof kFooterMagic);
    return out;
}

std::string SerializeFbxText(const std::vector<FbxNode>& top) {
    std::string out = "; FBX 7.4.0 project file\n; ----------------------------------------------------\n\n";
    for (const FbxNode& node : top) {
        PutTextNode(out, node, 0);
        out.push_back('\n');
    }
    return out;
}

} // namespace ZanLib
