// Property-list values and their lenient readers.
#include "foundation/Value.h"

#include <cstdio>

#include "foundation/StringUtil.h"

Dictionary::Dictionary(std::initializer_list<std::pair<const std::string, Value>> init) : map_(init) {}

bool Dictionary::has(const std::string& key) const { return map_.count(key) != 0; }

const Value* Dictionary::find(const std::string& key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

Value* Dictionary::find(const std::string& key) {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

// Missing keys return a reference to this function-local static none, so lookups need no
// allocation and the reference stays valid for the rest of the program.
const Value& Dictionary::operator[](const std::string& key) const {
  static const Value none;
  const Value* v = find(key);
  return v ? *v : none;
}

void Dictionary::set(const std::string& key, Value v) { map_[key] = std::move(v); }
void Dictionary::remove(const std::string& key) { map_.erase(key); }

int64_t Dictionary::intForKey(const std::string& key) const { return (*this)[key].intValue(); }
double Dictionary::doubleForKey(const std::string& key) const { return (*this)[key].doubleValue(); }
bool Dictionary::boolForKey(const std::string& key) const { return (*this)[key].boolValue(); }
// Only a stored string is returned; a number under the key reads as "", unlike Value::stringValue.
std::string Dictionary::stringForKey(const std::string& key) const {
  const std::string* s = (*this)[key].asString();
  return s ? *s : std::string();
}
// The pointer comes from the Ref held inside the entry and stays usable only while that entry
// keeps it.
Object* Dictionary::objectForKey(const std::string& key) const { return (*this)[key].asObject(); }
bool Dictionary::operator==(const Dictionary& o) const { return map_ == o.map_; }

int64_t Value::intValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return std::get<int64_t>(v_);
    case Type::Real: {
      double d = std::get<double>(v_);
      // NaN is the only value unequal to itself, so it reads as 0.
      if (!(d == d)) return 0;
      // Out-of-range doubles saturate instead of being cast, e.g. 1e19 gives INT64_MAX; the bound
      // sits just inside the int64 range, so values from 9.2e18 up are clamped too.
      if (d >= 9.2e18) return INT64_MAX;
      if (d <= -9.2e18) return INT64_MIN;
      // The cast truncates toward zero: -2.7 reads as -2.
      return static_cast<int64_t>(d);
    }
    case Type::String: return str::longLongValue(std::get<std::string>(v_));
    default: return 0;
  }
}

double Value::doubleValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return static_cast<double>(std::get<int64_t>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::String: return str::doubleValue(std::get<std::string>(v_));
    default: return 0;
  }
}

bool Value::boolValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(v_);
    case Type::Integer: return std::get<int64_t>(v_) != 0;
    case Type::Real: return std::get<double>(v_) != 0;
    case Type::String: return str::boolValue(std::get<std::string>(v_));
    default: return false;
  }
}

std::string Value::stringValue() const {
  switch (type()) {
    case Type::String: return std::get<std::string>(v_);
    case Type::Bool:
    case Type::Integer:
    // Numbers print through description, so true gives "1" and 0.1 gives "0.10000000000000001".
    case Type::Real: return description();
    default: return {};
  }
}

Object* Value::asObject() const {
  const Ref<Object>* r = std::get_if<Ref<Object>>(&v_);
  return r ? r->get() : nullptr;
}

std::string Value::description() const {
  switch (type()) {
    case Type::None: return "(null)";
    case Type::Bool: return std::get<bool>(v_) ? "1" : "0";
    case Type::Integer: return std::to_string(std::get<int64_t>(v_));
    case Type::Real: {
      char b[64];
      // Seventeen significant digits are enough for the printed text to read back as the same
      // double.
      std::snprintf(b, sizeof b, "%.17g", std::get<double>(v_));
      return b;
    }
    case Type::String: return std::get<std::string>(v_);
    case Type::Data: return "<" + std::to_string(std::get<Data>(v_).size()) + " bytes>";
    case Type::Date: {
      char b[64];
      std::snprintf(b, sizeof b, "%.3f", std::get<Date>(v_).seconds);
      return b;
    }
    case Type::Array: {
      std::string s = "(";
      const Array& a = std::get<Array>(v_);
      // Elements are joined with ", ", so an array of 1 and "a" prints "(1, a)".
      for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i].description();
      return s + ")";
    }
    case Type::Dictionary: {
      std::string s = "{";
      bool first = true;
      // std::map visits keys in sorted order, so the output is stable, e.g. "{a = 1; b = 2}".
      for (const auto& [k, v] : std::get<Dictionary>(v_)) {
        s += (first ? "" : "; ") + k + " = " + v.description();
        first = false;
      }
      return s + "}";
    }
    case Type::Object: {
      Object* o = asObject();
      // A reference holding no object prints like none.
      return o ? o->description() : "(null)";
    }
  }
  return {};
}

bool Value::operator==(const Value& o) const {
  // Types must match first, so Integer 1, Real 1.0 and Bool true are all unequal to each other.
  if (type() != o.type()) return false;
  // Object references compare by identity, not by content.
  if (type() == Type::Object) return asObject() == o.asObject();
  // Other types use the variant's equality, which reaches nested arrays and dictionaries through
  // this same operator.
  return v_ == o.v_;
}
