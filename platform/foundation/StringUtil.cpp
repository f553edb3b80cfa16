// Locale-independent string helpers.
#include "foundation/StringUtil.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace str {
namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view skipBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  return s.substr(i);
}
}  // namespace

// The magnitude is gathered unsigned so that 2^63, the magnitude of INT64_MIN, still fits; after
// an overflow the remaining digits are read but not added, and the result is clamped by sign.
int64_t longLongValue(std::string_view s) {
  s = skipBlanks(s);
  bool neg = false;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  uint64_t v = 0;
  bool overflow = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Stops before v*10+d passes 2^63: with v = 922337203685477580, the digit 8 passes (limit
    // (2^63-8)/10 equals v) but 9 sets overflow.
    if (v > (uint64_t(INT64_MAX) + 1 - (s[i] - '0')) / 10) overflow = true;
    if (!overflow) v = v * 10 + (s[i] - '0');
  }
  if (overflow) return neg ? INT64_MIN : INT64_MAX;
  // A magnitude of exactly 2^63 ("-9223372036854775808") cannot be negated as int64_t, so it maps
  // straight to INT64_MIN; unsigned, it clamps to INT64_MAX below.
  if (neg) return v > uint64_t(INT64_MAX) ? INT64_MIN : -int64_t(v);
  return v > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(v);
}

// Clamps rather than truncates: "3000000000" gives INT_MAX.
int intValue(std::string_view s) {
  int64_t v = longLongValue(s);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The sign is removed by hand because from_chars rejects a leading '+'; a leading '.' is let
// through, so ".5" reads as 0.5.
double doubleValue(std::string_view s) {
  s = skipBlanks(s);
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  // Only plain decimal numbers: no "inf", "nan" or hex forms, whatever from_chars would take.
  if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) return 0;
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // On out_of_range from_chars leaves v untouched, so the consumed text up to r.ptr is handed to
  // strtod_l to get the overflowing or underflowing value.
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small: the C locale's strtod tells which, giving infinity or (nearly) 0.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    v = cLocale ? strtod_l(std::string(s.data(), r.ptr).c_str(), nullptr, cLocale) : 0;
  } else if (r.ec != std::errc()) {
    // Covers input such as "." or ".e5", where no number can be read.
    return 0;
  }
  // The sign applies after parsing, so "-0" yields negative zero.
  return neg ? -v : v;
}

float floatValue(std::string_view s) { return static_cast<float>(doubleValue(s)); }

// Zeros after the sign are skipped, so "007" and "+3" are true while "-0", "000" and "no" are
// false.
bool boolValue(std::string_view s) {
  s = skipBlanks(s);
  if (s.empty()) return false;
  if (s[0] == 'Y' || s[0] == 'y' || s[0] == 'T' || s[0] == 't') return true;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  while (i < s.size() && s[i] == '0') ++i;
  return i < s.size() && s[i] >= '1' && s[i] <= '9';
}

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

bool contains(std::string_view h, std::string_view n) { return !n.empty() && h.find(n) != std::string_view::npos; }
bool hasPrefix(std::string_view s, std::string_view p) { return !p.empty() && s.substr(0, p.size()) == p; }
bool hasSuffix(std::string_view s, std::string_view x) {
  return !x.empty() && s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

// An empty separator returns the whole input as one piece; adjacent or trailing separators give
// empty pieces, so "a,,b," splits into "a", "", "b", "".
std::vector<std::string> split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    out.emplace_back(s);
    return out;
  }
  size_t pos = 0;
  while (true) {
    size_t f = s.find(sep, pos);
    if (f == std::string_view::npos) {
      out.emplace_back(s.substr(pos));
      return out;
    }
    out.emplace_back(s.substr(pos, f - pos));
    pos = f + sep.size();
  }
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// A bad lead byte or a bad sequence yields one U+FFFD and decoding resumes at the next byte, so
// each stray continuation byte also becomes its own U+FFFD.
std::vector<char32_t> codePoints(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // The sequence needs bytes up to i+extra, so a truncated one such as E2 82 at the end gives
    // two U+FFFD.
    if (i + extra >= s.size() && extra > 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogate code points and values
    // past U+10FFFF.
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::u16string toUTF16(std::string_view s) {
  std::u16string out;
  for (char32_t cp : codePoints(s)) {
    // U+1F600 becomes 0xF600 after the subtraction, giving the pair D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string fromUTF16(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Counts UTF-16 units, so a character above U+FFFF counts 2 and each invalid byte counts 1; the
// whole conversion runs on every call.
size_t length(std::string_view s) { return toUTF16(s).size(); }

// At a supplementary character the index returns one half of its surrogate pair.
char16_t characterAtIndex(std::string_view s, size_t index) {
  std::u16string u = toUTF16(s);
  return index < u.size() ? u[index] : 0;
}
}  // namespace str
