// printf-style formatting with one extension: "%@" prints an Object's or a Value's description.
// Arguments are captured with their types, so a mismatched conversion degrades instead of crashing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Object;
class Value;

struct FormatArg {
  enum class Kind { Int, UInt, Real, Str, Obj, Val, Ptr };
  Kind kind;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  std::string_view s;
  const Object* obj = nullptr;
  const Value* val = nullptr;
  const void* ptr = nullptr;
  // A signed argument of int size or less: %u and %x show it as the 32-bit value printf would.
  bool narrow = false;

  FormatArg(bool v) : kind(Kind::Int), i(v) {}
  FormatArg(char v) : kind(Kind::Int), i(v), narrow(true) {}
  FormatArg(signed char v) : kind(Kind::Int), i(v), narrow(true) {}
  FormatArg(unsigned char v) : kind(Kind::UInt), u(v) {}
  FormatArg(short v) : kind(Kind::Int), i(v), narrow(true) {}
  FormatArg(unsigned short v) : kind(Kind::UInt), u(v) {}
  FormatArg(int v) : kind(Kind::Int), i(v), narrow(true) {}
  FormatArg(unsigned v) : kind(Kind::UInt), u(v) {}
  FormatArg(long v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned long v) : kind(Kind::UInt), u(v) {}
  FormatArg(long long v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned long long v) : kind(Kind::UInt), u(v) {}
  FormatArg(float v) : kind(Kind::Real), d(v) {}
  FormatArg(double v) : kind(Kind::Real), d(v) {}
  FormatArg(const char* v) : kind(Kind::Str), s(v ? v : "(null)") {}
  // Without this, a mutable C string (strerror, getenv, a buffer) would match the pointer form.
  FormatArg(char* v) : FormatArg(static_cast<const char*>(v)) {}
  FormatArg(const std::string& v) : kind(Kind::Str), s(v) {}
  FormatArg(std::string_view v) : kind(Kind::Str), s(v) {}
  FormatArg(const Value& v) : kind(Kind::Val), val(&v) {}
  template <class T>
  FormatArg(T* p) {
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
      kind = Kind::Obj;
      obj = p;
    } else {
      kind = Kind::Ptr;
      ptr = p;
    }
  }
  template <class T, class = decltype(std::declval<const T&>().get())>
  FormatArg(const T& ref) : FormatArg(ref.get()) {}
};

std::string formatArgs(const char* fmt, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(const char* fmt, const A&... a) {
  return formatArgs(fmt, std::vector<FormatArg>{FormatArg(a)...});
}
