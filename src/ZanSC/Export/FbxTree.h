#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ZanLib {

/// One value of an FBX node, in the types that version 7.4 knows.
struct FbxValue {
    enum class Kind : char {
        Int16 = 'Y',
        Bool = 'C',
        Int32 = 'I',
        Float = 'F',
        Double = 'D',
        Int64 = 'L',
        String = 'S',
        Raw = 'R',
        DoubleArray = 'd',
        Int32Array = 'i',
    };
    Kind kind;
    std::variant<int64_t, double, std::string, std::vector<double>, std::vector<int32_t>> data;

    static FbxValue I(int32_t v) { return {Kind::Int32, int64_t{v}}; }
    static FbxValue L(int64_t v) { return {Kind::Int64, v}; }
    static FbxValue D(double v) { return {Kind::Double, v}; }
    static FbxValue S(std::string_view v) { return {Kind::String, std::string(v)}; }
    static FbxValue R(std::string v) { return {Kind::Raw, std::move(v)}; }
    static FbxValue Doubles(std::vector<double> v) { return {Kind::DoubleArray, std::move(v)}; }
    static FbxValue Ints(std::vector<int32_t> v) { return {Kind::Int32Array, std::move(v)}; }
};

/// A node of an FBX document: a name, values and children. The writers below serialise the same tree.
struct FbxNode {
    std::string name;
    std::vector<FbxValue> values;
    std::vector<FbxNode> children;

    FbxNode& Add(std::string_view childName, std::vector<FbxValue> childValues = {}) {
        return children.emplace_back(FbxNode{std::string(childName), std::move(childValues), {}});
    }
};

/// An object's name as the binary form writes it: the name, 0x00 0x01 and the class. The text form writes
/// "Class::name" instead; `FbxObjectName` marks the place with that separator.
[[nodiscard]] std::string FbxObjectName(std::string_view objectClass, std::string_view name);

/// Receives the bytes of a document in order.
using FbxSink = std::function<void(std::string_view)>;

/// Version 7400 in the binary form, with the closing footer.
void WriteFbxBinary(const std::vector<FbxNode>& top, const FbxSink& sink);
/// Version 7400 in the text form; raw data goes in as base64.
void WriteFbxText(const std::vector<FbxNode>& top, const FbxSink& sink);

} // namespace ZanLib
