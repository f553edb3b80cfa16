// Checked numbers of data-file attributes and the log line of a refusal.
#include "common/DataFileNumbers.h"

#include <cmath>

#include "foundation/StringUtil.h"
#include "foundation/XMLParser.h"

namespace {
// A refused text is quoted in the log, but a megabyte of it would drown the line.
constexpr size_t kQuotedText = 40;
}  // namespace

DataFileNumbers::DataFileNumbers(std::string file, const XMLParser* parser, CappedLog& log)
    : file_(std::move(file)), parser_(parser), log_(log) {}

float DataFileNumbers::number(const Dictionary& a, const char* key, NumberRange range, float absent) const {
  if (!a.has(key)) return absent;
  const std::string text = a.stringForKey(key);
  const double v = str::doubleValue(text);
  // Not finite also covers a number too large for a double, which the conversion makes infinite.
  if (!std::isfinite(v) || v < range.lo || v > range.hi) {
    refuse(key, text, range);
    return absent;
  }
  return float(v);
}

int DataFileNumbers::integer(const Dictionary& a, const char* key, NumberRange range, int absent) const {
  if (!a.has(key)) return absent;
  const std::string text = a.stringForKey(key);
  const double v = double(str::longLongValue(text));
  if (v < range.lo || v > range.hi) {
    refuse(key, text, range);
    return absent;
  }
  return int(v);
}

void DataFileNumbers::refuse(const char* key, const std::string& text, NumberRange range) const {
  const std::string shown = text.size() > kQuotedText ? text.substr(0, kQuotedText) + "..." : text;
  log_.fault("%@ line %d: %s=\"%@\" refused: not a number from %.10g to %.10g", file_,
      parser_ ? parser_->lineNumber() : 0, key, shown, range.lo, range.hi);
}
