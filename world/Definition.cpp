/*
 * Reads definition values as text, integers or floats; numbers are parsed with from_chars, which
 * consults no locale, after skipping what atoi skips.
 */
#include "world/Definition.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Skips what atoi and atof skip: leading white space and a plus sign (a minus sign is the
// number's own).
const char* NumberStart(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    // A plus followed by a minus is not skipped, so "+-5" reads as 0, as atoi reads it, because
    // from_chars then fails on the '+'.
    if (*p == '+' && p[1] != '-') ++p;
    return p;
}

}  // namespace

std::string DefinitionString(const Definition& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

int DefinitionInt(const Definition& table, const std::string& key) {
    const std::string text = DefinitionString(table, key);
    const char* start = NumberStart(text);
    const char* end = text.c_str() + text.size();
    long long value = 0;
    const auto [next, error] = std::from_chars(start, end, value);
    // On overflow from_chars stores no value, so the sign of the text picks the bound: twenty
    // nines with a minus give the lowest int.
    if (error == std::errc::result_out_of_range)
        return (start < end && *start == '-') ? std::numeric_limits<int>::min()
                                              : std::numeric_limits<int>::max();
    if (error != std::errc()) return 0;
    // Values that fit long long but not int are clamped: 3000000000 gives 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float DefinitionFloat(const Definition& table, const std::string& key) {
    const std::string text = DefinitionString(table, key);
    const char* start = NumberStart(text);
    const char* end = text.c_str() + text.size();
    float value = 0.0f;
    const auto [next, error] = std::from_chars(start, end, value, std::chars_format::general);
    // Unreadable text, infinity, NaN and a float overflow such as 1e50, which from_chars reports
    // as out of range, all read as 0.
    if (error != std::errc() || !std::isfinite(value)) return 0.0f;
    return value;
}
