/*
 * Turns the text fields of a plug-in data row into numbers. Kind words and value-type words become
 * codes through small case-insensitive tables, a hexadecimal id text becomes an Auid, and a
 * decimal prefix becomes an int clamped to int's range. Unknown words map to 0 in both tables, and
 * both tables accept "bool" and "boolean".
 */
#include "effects/plugins/PluginParameterCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "config/HexDigit.h"
#include "fcpxml/FCPValueType.h"
#include "fcpxml/PluginParameterKind.h"

namespace {

struct WordCode {
    std::string_view word;
    int code;
};

constexpr WordCode kKindWords[] = {
    {"plugin", PluginKindPlugin}, {"group", PluginKindGroup},   {"menu", PluginKindMenu},
    {"uint", PluginKindUint},     {"double", PluginKindDouble}, {"boolean", PluginKindBoolean},
    {"bool", PluginKindBoolean},  {"color", PluginKindColor},   {"red", PluginKindRed},
    {"green", PluginKindGreen},   {"blue", PluginKindBlue},     {"point", PluginKindPoint},
    {"pointx", PluginKindPointX}, {"pointy", PluginKindPointY}, {"layer", PluginKindLayer},
};

constexpr WordCode kValueTypeWords[] = {
    {"menu", FCPValueMenu},     {"uint", FCPValueUint},     {"double", FCPValueDouble},
    {"boolean", FCPValueBool},  {"bool", FCPValueBool},     {"color", FCPValueColor},
    {"red", FCPValueRed},       {"green", FCPValueGreen},   {"blue", FCPValueBlue},
    {"pointx", FCPValuePointX}, {"pointy", FCPValuePointY},
};

// Lower-cases the word once and compares it with each row in turn; the first match wins, and no
// match gives 0.
template <std::size_t N>
int CodeOf(const WordCode (&table)[N], const std::string& word)
{
    const std::string lower = ToLowerCopy(word);
    for (const WordCode& row : table) {
        if (row.word == lower)
            return row.code;
    }
    return 0;
}

}  // namespace

std::string ToLowerCopy(const std::string& text)
{
    // Only ASCII A to Z change, so the result does not depend on the C locale.
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

Auid AuidFromHexText(const std::string& text)
{
    // Digits missing from a short text stay 0, and hyphens are skipped wherever they stand.
    std::uint8_t digits[32] = {};
    std::size_t count = 0;
    for (const char c : text) {
        if (count == 32)
            break;
        if (c != '-')
            digits[count++] = static_cast<std::uint8_t>(std::max(HexDigitValue(c), 0));  // a stray character counts as 0
    }
    std::size_t next = 0;
    // Consumes n digits, most significant first: "01234567-89AB-..." gives Data1 0x01234567 and
    // Data2 0x89AB; after the 8 + 4 + 4 digits of the first three fields, Data4 takes two digits
    // per byte.
    const auto take = [&](int n) {
        std::uint32_t value = 0;
        for (int i = 0; i < n; ++i)
            value = value << 4 | digits[next++];
        return value;
    };
    Auid id;
    id.Data1 = take(8);
    id.Data2 = static_cast<std::uint16_t>(take(4));
    id.Data3 = static_cast<std::uint16_t>(take(4));
    for (std::uint8_t& byte : id.Data4)
        byte = static_cast<std::uint8_t>(take(2));
    return id;
}

int PluginParameterKindFromWord(const std::string& word) { return CodeOf(kKindWords, word); }

int ParseFCPValueType(const std::string& kindWord, const std::string& fcpTypeWord)
{
    // "nodata" must match exactly, while "layer" matches in any case; either one overrides the
    // kind word.
    if (fcpTypeWord == "nodata")
        return FCPValueNoData;
    if (ToLowerCopy(fcpTypeWord) == "layer")
        return FCPValueLayer;
    return CodeOf(kValueTypeWords, kindWord);
}

int LeadingInt(const std::string& text)
{
    errno = 0;
    // Reads an optional sign and the leading digits, so "12abc" gives 12 and text without digits
    // gives 0; values beyond int are clamped, not wrapped.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
