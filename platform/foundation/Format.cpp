// The formatter behind Log and Format: each conversion is rebuilt for snprintf with the
// argument converted to the type the conversion asks for.
#include "foundation/Format.h"

#include <cstdio>
#include <cstring>

#include "foundation/Object.h"
#include "foundation/StringUtil.h"
#include "foundation/Value.h"

namespace {
// Gives any argument as a signed integer. A string is parsed as a number, and the Obj and Ptr
// kinds give 0.
int64_t asInt(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Kind::Int: return a.i;
    case FormatArg::Kind::UInt: return static_cast<int64_t>(a.u);
    case FormatArg::Kind::Real: return static_cast<int64_t>(a.d);
    case FormatArg::Kind::Val: return a.val->intValue();
    case FormatArg::Kind::Str: return str::longLongValue(a.s);
    default: return 0;
  }
}
// Pointers and objects give their address. A narrow Int keeps only its low 32 bits, so an int of
// -1 shown with %x prints ffffffff, as printf would, rather than sixteen f's.
uint64_t asUInt(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Kind::UInt: return a.u;
    case FormatArg::Kind::Ptr: return reinterpret_cast<uintptr_t>(a.ptr);
    case FormatArg::Kind::Obj: return reinterpret_cast<uintptr_t>(a.obj);
    case FormatArg::Kind::Int: return a.narrow ? static_cast<uint32_t>(a.i) : static_cast<uint64_t>(a.i);
    default: return static_cast<uint64_t>(asInt(a));
  }
}
double asReal(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Kind::Real: return a.d;
    case FormatArg::Kind::Int: return static_cast<double>(a.i);
    case FormatArg::Kind::UInt: return static_cast<double>(a.u);
    case FormatArg::Kind::Val: return a.val->doubleValue();
    case FormatArg::Kind::Str: return str::doubleValue(a.s);
    default: return 0;
  }
}
// Gives the text for %s and %@. A null Obj gives "(null)", and numbers and pointers are written as
// %lld, %llu, %g and %p would write them.
std::string asText(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Kind::Str: return std::string(a.s);
    case FormatArg::Kind::Obj: return a.obj ? a.obj->description() : "(null)";
    case FormatArg::Kind::Val: return a.val->description();
    case FormatArg::Kind::Int: return std::to_string(a.i);
    case FormatArg::Kind::UInt: return std::to_string(a.u);
    case FormatArg::Kind::Real: {
      char b[64];
      std::snprintf(b, sizeof b, "%g", a.d);
      return b;
    }
    case FormatArg::Kind::Ptr: {
      char b[32];
      std::snprintf(b, sizeof b, "%p", a.ptr);
      return b;
    }
  }
  return {};
}

// Formats into a 512-byte stack buffer first. snprintf returns the full length even when it
// truncates, so a longer result is formatted again into a string of n + 1 bytes, and only the n
// text bytes are kept. A negative return appends nothing.
template <class T>
void appendf(std::string& out, const std::string& directive, T v) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, directive.c_str(), v);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buf) {
    out.append(buf, n);
  } else {
    std::string big(n + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), v);
    out.append(big.data(), n);
  }
}
}  // namespace

// Copies plain characters as they are and rebuilds each conversion as "%", flags, width and
// precision. The length modifier is then chosen from the conversion letter. Arguments are taken in
// order, and extra ones are ignored.
std::string formatArgs(const char* fmt, const std::vector<FormatArg>& args) {
  std::string out;
  if (!fmt) return out;
  size_t next = 0;
  auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
  for (const char* p = fmt; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    // Kept so that an unfinished or unknown directive can be copied out as written.
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      continue;
    }
    std::string directive = "%";
    while (*p && std::strchr("-+ #0'", *p)) directive += *p++;
    // A '*' width takes the next argument and writes its value as digits. For example, "%*d" with
    // 5 and 42 becomes "%5lld", which prints "   42". A missing argument gives a width of 0.
    if (*p == '*') {
      const FormatArg* w = take();
      directive += std::to_string(w ? asInt(*w) : 0);
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') directive += *p++;
    }
    if (*p == '.') {
      directive += *p++;
      if (*p == '*') {
        const FormatArg* w = take();
        directive += std::to_string(w ? asInt(*w) : 0);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') directive += *p++;
      }
    }
    while (*p && std::strchr("hlqLzjt", *p)) ++p;  // lengths are implied by the argument
    char conv = *p;
    // The format ends inside a directive, as in "abc %-5". The rest is copied as it stands.
    if (!conv) {
      out.append(start);
      break;
    }
    const FormatArg* a = take();
    // With no argument left, the conversion prints nothing.
    if (!a) continue;
    switch (conv) {
      case 'd':
      // For example, "%5d" with an int 42 is passed on as "%5lld" with a long long.
      case 'i': appendf(out, directive + "lld", static_cast<long long>(asInt(*a))); break;
      case 'u':
      case 'o':
      case 'x':
      case 'X': appendf(out, directive + "ll" + conv, static_cast<unsigned long long>(asUInt(*a))); break;
      case 'c': appendf(out, directive + "c", static_cast<int>(asInt(*a))); break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': appendf(out, directive + conv, asReal(*a)); break;
      // Goes through asUInt so that objects and raw pointers print their addresses.
      case 'p': appendf(out, directive + "p", reinterpret_cast<void*>(static_cast<uintptr_t>(asUInt(*a)))); break;
      case 's':
      case '@': {
        std::string text = asText(*a);
        appendf(out, directive + "s", text.c_str());
        break;
      }
      // An unknown letter is copied as written, and the argument it took is still used up.
      default: out.append(start, p + 1); break;
    }
  }
  return out;
}
