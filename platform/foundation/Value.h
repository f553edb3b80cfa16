// Property-list values (dictionary, array, string, integer, real, bool, data, date) plus object
// references: event payloads and the user-defaults store. Missing keys read as 0, empty or none.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"

class Value;
using Array = std::vector<Value>;
using Data = std::vector<uint8_t>;

// Seconds since 1970-01-01 UTC.
struct Date {
  double seconds = 0;
  bool operator==(const Date&) const = default;
};

class Dictionary {
 public:
  Dictionary() = default;
  Dictionary(std::initializer_list<std::pair<const std::string, Value>> init);

  bool has(const std::string& key) const;
  // Returns nullptr when the key is absent.
  const Value* find(const std::string& key) const;
  Value* find(const std::string& key);
  const Value& operator[](const std::string& key) const;  // none when absent
  void set(const std::string& key, Value v);
  void remove(const std::string& key);
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }

  // Lenient readers: a missing or mistyped value reads as 0, "" or false.
  int64_t intForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  float floatForKey(const std::string& key) const { return static_cast<float>(doubleForKey(key)); }
  bool boolForKey(const std::string& key) const;
  std::string stringForKey(const std::string& key) const;
  Object* objectForKey(const std::string& key) const;

  auto begin() const { return map_.begin(); }
  auto end() const { return map_.end(); }
  bool operator==(const Dictionary& o) const;

 private:
  std::map<std::string, Value> map_;
};

class Value {
 public:
  enum class Type { None, Bool, Integer, Real, String, Data, Date, Array, Dictionary, Object };

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int i) : v_(int64_t(i)) {}
  Value(long i) : v_(int64_t(i)) {}
  Value(long long i) : v_(int64_t(i)) {}
  Value(unsigned i) : v_(int64_t(i)) {}
  Value(unsigned long i) : v_(int64_t(i)) {}
  Value(float d) : v_(double(d)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s ? s : "")) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(::Data d) : v_(std::move(d)) {}
  Value(::Date d) : v_(d) {}
  Value(::Array a) : v_(std::move(a)) {}
  Value(::Dictionary d) : v_(std::move(d)) {}
  Value(::Object* o) : v_(Ref<::Object>(o)) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNone() const { return type() == Type::None; }
  bool isNumber() const { return type() == Type::Integer || type() == Type::Real || type() == Type::Bool; }

  // Numeric readers convert between numbers and parse strings leniently; anything else is 0.
  int64_t intValue() const;
  double doubleValue() const;
  float floatValue() const { return static_cast<float>(doubleValue()); }
  bool boolValue() const;
  // Strings as they are, numbers printed; anything else "".
  std::string stringValue() const;

  // Typed access: nullptr when the value holds another type.
  const std::string* asString() const { return std::get_if<std::string>(&v_); }
  const ::Data* asData() const { return std::get_if<::Data>(&v_); }
  const ::Date* asDate() const { return std::get_if<::Date>(&v_); }
  const ::Array* asArray() const { return std::get_if<::Array>(&v_); }
  ::Array* asArray() { return std::get_if<::Array>(&v_); }
  const ::Dictionary* asDictionary() const { return std::get_if<::Dictionary>(&v_); }
  ::Dictionary* asDictionary() { return std::get_if<::Dictionary>(&v_); }
  ::Object* asObject() const;

  // The form "%@" prints.
  std::string description() const;

  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, ::Data, ::Date, ::Array, ::Dictionary,
               Ref<::Object>>
      v_;
};

// Wraps a Value as an Object, for places that hold only objects.
class ValueObject : public Object {
 public:
  explicit ValueObject(Value v) : value_(std::move(v)) {}
  static ValueObject* with(Value v) { return autoreleased(new ValueObject(std::move(v))); }
  const Value& value() const { return value_; }
  std::string description() const override { return value_.description(); }

 private:
  Value value_;
};
