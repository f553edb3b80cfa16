// A recursive-descent JSON reader with a depth limit; nothing in it trusts a length it reads.
#include "services/JSONReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "foundation/Format.h"
#include "foundation/StringUtil.h"

namespace {
// The reader walks the text once with i_ as its cursor; each parse method starts at its first
// character and leaves i_ just past what it consumed. The first failure's reason is kept in why_,
// and i_ stays where that failure was found.
class Reader {
 public:
  explicit Reader(std::string_view t) : t_(t) {}

  // Blanks may surround the top value, but anything else after it fails the whole document, so "1
  // 2" is refused at byte 2.
  bool document(Value& out) {
    skipBlanks();
    if (!value(out, 0)) return false;
    skipBlanks();
    if (i_ != t_.size()) return fail("text after the value");
    return true;
  }
  // Pairs the first failure's reason with the cursor position, counted in bytes from the start of
  // the text.
  std::string error() const { return Format("%s at byte %d", why_, int(i_)); }

 private:
  bool fail(const char* why) {
    // Only the first reason is kept, so a later fail call during unwinding cannot replace the one
    // that explains the error.
    if (!why_) why_ = why;
    return false;
  }
  void skipBlanks() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool literal(std::string_view word) {
    // substr clamps at the end of the text, so a word cut short, such as "tru" at the end,
    // compares unequal and fails instead of reading past it.
    if (t_.substr(i_, word.size()) != word) return fail("unknown word");
    i_ += word.size();
    return true;
  }

  bool value(Value& out, int depth) {
    // The top value is at depth 0 and each object or array member is one deeper, so nesting up to
    // kMaxDepth levels is read and the next level fails before recursing further.
    if (depth > json::kMaxDepth) return fail("nested too deep");
    if (i_ >= t_.size()) return fail("missing value");
    char c = t_[i_];
    if (c == '{') return object(out, depth);
    if (c == '[') return array(out, depth);
    if (c == '"') {
      std::string s;
      if (!string(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    // Each comma expression assigns the value only after the word has matched, then yields true.
    if (c == 't') return literal("true") && (out = Value(true), true);
    if (c == 'f') return literal("false") && (out = Value(false), true);
    if (c == 'n') return literal("null") && (out = Value(), true);
    // Anything else goes to number, which reports an unexpected character when the text does not
    // start with a digit or a minus.
    return number(out);
  }

  bool object(Value& out, int depth) {
    ++i_;
    Dictionary d;
    skipBlanks();
    if (i_ < t_.size() && t_[i_] == '}') {
      ++i_;
      out = Value(std::move(d));
      return true;
    }
    for (;;) {
      skipBlanks();
      std::string key;
      // A trailing comma, as in {"a":1,}, arrives here at '}' and fails as a missing member name.
      if (i_ >= t_.size() || t_[i_] != '"') return fail("expected a member name");
      if (!string(key)) return false;
      skipBlanks();
      if (i_ >= t_.size() || t_[i_] != ':') return fail("expected ':'");
      ++i_;
      skipBlanks();
      Value v;
      if (!value(v, depth + 1)) return false;
      d.set(key, std::move(v));
      skipBlanks();
      if (i_ < t_.size() && t_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < t_.size() && t_[i_] == '}') {
        ++i_;
        out = Value(std::move(d));
        return true;
      }
      return fail("expected ',' or '}'");
    }
  }

  bool array(Value& out, int depth) {
    ++i_;
    Array a;
    skipBlanks();
    if (i_ < t_.size() && t_[i_] == ']') {
      ++i_;
      out = Value(std::move(a));
      return true;
    }
    for (;;) {
      skipBlanks();
      Value v;
      // In "[1,]" the element after the comma reaches number at ']' and fails there as an
      // unexpected character.
      if (!value(v, depth + 1)) return false;
      a.push_back(std::move(v));
      skipBlanks();
      if (i_ < t_.size() && t_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < t_.size() && t_[i_] == ']') {
        ++i_;
        out = Value(std::move(a));
        return true;
      }
      return fail("expected ',' or ']'");
    }
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool unit(uint32_t& u) {
    // i_ never passes the end, so the subtraction cannot wrap. The four hex digits are consumed
    // only when all of them are valid.
    if (t_.size() - i_ < 4) return fail("short \\u escape");
    u = 0;
    for (int k = 0; k < 4; ++k) {
      int h = hex(t_[i_ + size_t(k)]);
      if (h < 0) return fail("bad \\u escape");
      u = u * 16 + uint32_t(h);
    }
    i_ += 4;
    return true;
  }
  // Encodes one code point in 1 to 4 bytes; for example, U+00E9 becomes 0xC3 0xA9.
  static void appendUTF8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s.push_back(char(cp));
    } else if (cp < 0x800) {
      s.push_back(char(0xC0 | (cp >> 6)));
      s.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      s.push_back(char(0xE0 | (cp >> 12)));
      s.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      s.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      s.push_back(char(0xF0 | (cp >> 18)));
      s.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      s.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      s.push_back(char(0x80 | (cp & 0x3F)));
    }
  }

  bool string(std::string& s) {
    ++i_;
    size_t start = i_;
    while (i_ < t_.size()) {
      unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        // Raw bytes must be UTF-8: a round trip through UTF-16 changes nothing then.
        if (str::fromUTF16(str::toUTF16(s)) != s) return fail("text that is not UTF-8");
        return true;
      }
      // Raw bytes below 0x20 must be escaped. Bytes of 0x80 and above pass here and are judged by
      // the UTF-8 check at the closing quote.
      if (c < 0x20) return fail("control character in a string");
      if (c != '\\') {
        s.push_back(char(c));
        ++i_;
        continue;
      }
      // A backslash as the last byte ends the loop, which reports an unterminated string.
      if (++i_ >= t_.size()) break;
      char e = t_[i_++];
      switch (e) {
        case '"': s.push_back('"'); break;
        case '\\': s.push_back('\\'); break;
        case '/': s.push_back('/'); break;
        case 'b': s.push_back('\b'); break;
        case 'f': s.push_back('\f'); break;
        case 'n': s.push_back('\n'); break;
        case 'r': s.push_back('\r'); break;
        case 't': s.push_back('\t'); break;
        case 'u': {
          uint32_t u = 0;
          if (!unit(u)) return false;
          if (u >= 0xD800 && u < 0xDC00) {
            uint32_t low = 0;
            if (t_.substr(i_, 2) != "\\u") return fail("lone surrogate");
            i_ += 2;
            if (!unit(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return fail("lone surrogate");
          }
          appendUTF8(s, u);
          break;
        }
        default:
          return fail("bad escape");
      }
    }
    // The cursor goes back to just after the opening quote, so the error points at where the
    // string began.
    i_ = start;
    return fail("unterminated string");
  }

  bool number(Value& out) {
    size_t start = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    auto digits = [&] {
      size_t from = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ - from;
    };
    if (i_ >= t_.size() || !(t_[i_] >= '0' && t_[i_] <= '9')) return fail("unexpected character");
    // A leading zero stands alone. In "01" only the 0 is read, and the 1 then fails as text after
    // the value or as a missing separator.
    if (t_[i_] == '0') ++i_;
    else digits();
    bool whole = true;
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      whole = false;
      if (!digits()) return fail("digits expected after '.'");
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      whole = false;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!digits()) return fail("digits expected in the exponent");
    }
    std::string text(t_.substr(start, i_ - start));
    // A number with no fraction or exponent becomes a long long. When strtoll cannot hold it,
    // errno is set and the text is read again as a double, so 99999999999999999999 becomes about
    // 1e20.
    if (whole) {
      errno = 0;
      long long v = std::strtoll(text.c_str(), nullptr, 10);
      if (errno == 0) {
        out = Value(v);
        return true;
      }
    }
    double d = std::strtod(text.c_str(), nullptr);
    // An exponent too large for a double, such as 1e400, gives infinity and is refused.
    if (!std::isfinite(d)) return fail("number out of range");
    out = Value(d);
    return true;
  }

  std::string_view t_;
  size_t i_ = 0;
  const char* why_ = nullptr;
};
}  // namespace

bool json::parse(std::string_view text, Value& out, std::string* error) {
  // Text over the length limit is refused before any reading starts.
  if (text.size() > kMaxLength) {
    if (error) *error = "text too long";
    return false;
  }
  Reader r(text);
  Value v;
  if (!r.document(v)) {
    if (error) *error = r.error();
    return false;
  }
  // The result is assigned to out only on success; a failed parse leaves out as it was.
  out = std::move(v);
  return true;
}
