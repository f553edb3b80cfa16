// String helpers with the platform's semantics over UTF-8 storage: lenient number parsing,
// ASCII case mapping, substring search, and lengths and indices in UTF-16 units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace str {
// Leading blanks skipped, the leading number taken, otherwise 0. Locale-independent; never throws.
int intValue(std::string_view s);
int64_t longLongValue(std::string_view s);
float floatValue(std::string_view s);
double doubleValue(std::string_view s);
// YES for a leading "Y", "y", "T", "t" or a non-zero digit after blanks and sign.
bool boolValue(std::string_view s);

std::string upper(std::string_view s);  // ASCII letters only
std::string lower(std::string_view s);
// An empty needle matches nothing.
bool contains(std::string_view haystack, std::string_view needle);
bool hasPrefix(std::string_view s, std::string_view prefix);
bool hasSuffix(std::string_view s, std::string_view suffix);
std::vector<std::string> split(std::string_view s, std::string_view separator);
std::string trim(std::string_view s);  // ASCII white space both ends

// UTF-16 view of UTF-8 text. Invalid bytes become U+FFFD.
std::u16string toUTF16(std::string_view utf8);
std::string fromUTF16(std::u16string_view utf16);
size_t length(std::string_view utf8);  // in UTF-16 units
char16_t characterAtIndex(std::string_view utf8, size_t index);  // 0 past the end
// Code points, for renderers that draw one glyph per character.
std::vector<char32_t> codePoints(std::string_view utf8);
}  // namespace str
