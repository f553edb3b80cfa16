// JSONReader: a strict reader of JSON text (objects, arrays, strings, numbers, true, false, null)
// into property-list values, for checking and showing data handed to the social services. Nesting
// deeper than kMaxDepth and text longer than kMaxLength are refused.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace json {
inline constexpr int kMaxDepth = 64;
inline constexpr size_t kMaxLength = 64 * 1024;

// NO with a short reason (and its byte offset) when the text is not one JSON value; null reads as
// none, numbers as integers when whole and in range, else reals.
bool parse(std::string_view text, Value& out, std::string* error = nullptr);
}  // namespace json
