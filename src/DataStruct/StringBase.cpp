/*
 * Implements the narrow and the wide string on top of `Array`, whose `data` and `logicalLength`
 * hold the characters. Several constructors delegate to the one that takes a view, which sets the
 * compare function and copies the text with `Store`. The terminator is not counted in the length:
 * storing, appending and cutting non-empty text write it at once, and `TerminatedText` restores it
 * if needed when a pointer is asked for. Conversions between the two kinds go through Windows-1252
 * and UTF-16.
 */
#include "DataStruct/StringBase.h"

#include "Zan/Checksum.h"
#include "Zan/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace ZanLib {
namespace {

/// For the array's constructor: no storage yet, and the smallest grow step.
constexpr uint32_t kNoSlots = 0;

// The result points into `text` and copies nothing. Null gives an empty view, and a limit below 1
// means no limit. With a limit of 3, "abcdef" gives "abc"; with 5, "ab" ends at its terminator.
template <class T>
std::basic_string_view<T> CutText(const T* text, int maxLength) {
    if (!text)
        return {};
    if (maxLength < 1)
        return text;
    // A text that is cut need not be terminated.
    return {text, std::find(text, text + maxLength, T{})};
}

/// Replaces the characters, which must lie outside the array, and terminates them. Storage is kept if it suffices.
template <class T>
void Store(Array<T>& string, std::basic_string_view<T> text) {
    if (!text.empty()) {
        // Equal sizes are not enough, because the terminator needs a slot too: 16 characters take
        // 17 slots.
        if (text.size() >= string.physicalLength)
            string.ResizeStorage(text.size() + 1);
        text.copy(string.data, text.size());
        string.data[text.size()] = T{};
    }
    string.logicalLength = static_cast<uint32_t>(text.size());
}

template <class T>
void CopyString(StringBase<T>& target, const StringBase<T>& source) {
    // The source's characters would lie inside the target, which `Store` does not allow.
    if (&target == &source)
        return;
    Store(target, source.View());
    target.compare = source.compare;
    target.sorted = source.sorted;
    target.unique = source.unique;
    target.growStep = source.growStep;
}

template <class T>
void ReserveCharacters(Array<T>& string, int count) {
    // The sign is tested first, since a negative count would become a huge unsigned one. A count
    // within the present length changes nothing.
    if (count > 0 && static_cast<uint32_t>(count) > string.Amount())
        string.ResizeStorage(static_cast<uint32_t>(count) + 1);
}

/// Writes nothing to a string that is terminated already.
template <class T>
T* TerminatedText(const Array<T>& constantString) {
    // Empty strings share this constant and may have no storage at all, so a caller may read the
    // result but must not write to it.
    static constexpr T kEmptyText[1] = {};
    auto& string = const_cast<Array<T>&>(constantString);
    const uint32_t length = string.logicalLength;
    if (length == 0)
        return const_cast<T*>(kEmptyText);
    string.EnsurePhysicalLength(length + 1);
    if (string.data[length] != T{})
        string.data[length] = T{};
    return string.data;
}

} // namespace

String::StringBase() : Array(kNoSlots) {}

String::StringBase(const char* text, int maxLength) : StringBase(CutText(text, maxLength)) {}

String::StringBase(std::string_view text) : StringBase() {
    compare = CompareChar;
    Store(*this, text);
}

// Takes only the characters and the grow step; the compare function is `CompareChar`, whatever the
// array used.
String::StringBase(const Array<char>& characters) : StringBase(std::string_view(characters.data, characters.Amount())) {
    growStep = characters.growStep;
}

String::StringBase(char character) : StringBase(std::string_view(&character, 1)) {}

String::StringBase(double number) : StringBase(std::string_view()) {
    Format("%f", number);
}

String::StringBase(int64_t number) : StringBase(std::to_string(number)) {}

// The number goes to the array's constructor and does not become text, whereas an `int64_t` of 5
// gives "5".
String::StringBase(uint32_t step) : Array(step) {
    compare = CompareChar;
}

String::StringBase(const WString& text) : StringBase() {
    Store<char>(*this, Utf16ToWindows1252(text));
}

String::StringBase(const char16_t* text, int minCapacity) : StringBase(WString(text)) {
    ReserveCharacters(*this, minCapacity);
}

String::StringBase(const StringBase& other) : StringBase() {
    CopyString(*this, other);
}

String& String::operator=(const StringBase& other) {
    CopyString(*this, other);
    return *this;
}

String::StringBase(StringBase&& other) noexcept = default;
String& String::operator=(StringBase&& other) noexcept = default;
String::~StringBase() = default;

void String::MoveFrom(String& source) {
    *this = String(std::move(source));
}

const char* String::CStr() const {
    return TerminatedText(*this);
}

char* String::GetData() {
    return TerminatedText(*this);
}

WString String::ToWide() const {
    return WString(*this);
}

double String::ToDouble() const {
    return std::strtod(CStr(), nullptr);
}

// Clamps before narrowing, so "3000000000" gives 2147483647. Text that does not start with a
// number gives 0.
int32_t String::ToInt() const {
    return static_cast<int32_t>(std::clamp<long long>(std::strtoll(CStr(), nullptr, 10), INT32_MIN, INT32_MAX));
}

uint32_t String::Hash() const {
    return SimpleChecksum(data, logicalLength);
}

std::string_view String::RangeView(const char* begin, const char* end) {
    // `std::less` orders even pointers into different blocks. An `end` before `begin` leaves the
    // length to `ViewOf`, while equal pointers give an empty view.
    return begin && !std::less()(end, begin) ? std::string_view(begin, end) : ViewOf(begin);
}

String& String::AppendText(std::string_view text) {
    if (text.empty())
        return *this;
    constexpr std::less<const char*> isBefore;
    // Growing may move the storage and leave a view of this string's own text dangling, so its
    // offset is kept instead. Appending "abc" to itself notes offset 0, reserves 7 slots, copies
    // to index 3 and puts the terminator at 6.
    const bool isOwnText = !isBefore(text.data(), data) && isBefore(text.data(), data + logicalLength);
    const ptrdiff_t ownOffset = isOwnText ? text.data() - data : 0;

    EnsurePhysicalLength(logicalLength + text.size() + 1);
    std::memcpy(data + logicalLength, isOwnText ? data + ownOffset : text.data(), text.size());
    logicalLength += static_cast<uint32_t>(text.size());
    data[logicalLength] = '\0';
    // The new characters may break the order that these flags vouch for.
    sorted = unique = false;
    return *this;
}

void String::Keep(std::string_view part) {
    // `part` must be a view into this string, so an equal size means the whole of it. This also
    // catches an empty string without storage, where there is no slot for a terminator.
    if (part.size() == logicalLength)
        return;
    if (!part.empty())
        std::memmove(data, part.data(), part.size());
    logicalLength = static_cast<uint32_t>(part.size());
    data[logicalLength] = '\0';
}

WString::StringBase() : Array(kNoSlots) {}

WString::StringBase(const char16_t* text, int maxLength) : StringBase(CutText(text, maxLength)) {}

WString::StringBase(std::u16string_view text) : StringBase() {
    compare = CompareWideChar;
    Store(*this, text);
}

WString::StringBase(const String& text) : StringBase() {
    Store<char16_t>(*this, Windows1252ToUtf16(text));
}

WString::StringBase(const char* text, int minCapacity) : StringBase(String(text)) {
    ReserveCharacters(*this, minCapacity);
}

WString::StringBase(const StringBase& other) : StringBase() {
    CopyString(*this, other);
}

WString& WString::operator=(const StringBase& other) {
    CopyString(*this, other);
    return *this;
}

WString::StringBase(StringBase&& other) noexcept = default;
WString& WString::operator=(StringBase&& other) noexcept = default;
WString::~StringBase() = default;

void WString::MoveFrom(WString& source) {
    *this = WString(std::move(source));
}

void WString::MoveFrom(String& source) {
    *this = source.ToWide();
    // The conversion copies, so the source must be emptied by hand. Doing it last keeps its text
    // if the conversion throws.
    source.Clear();
}

const char16_t* WString::CStr() const {
    return TerminatedText(*this);
}

char16_t* WString::GetData() {
    return TerminatedText(*this);
}

String WString::ToNarrow() const {
    return String(*this);
}

} // namespace ZanLib
