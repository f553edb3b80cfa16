// DataFileNumbers: the numbers of a data file's attributes, each refused with a log line (file,
// line, attribute and text) when it is not finite or lies outside the range the game can use.
#pragma once

#include <string>

#include "foundation/CappedLog.h"
#include "foundation/Value.h"

class XMLParser;

// The values a field may take, both ends included.
struct NumberRange {
  double lo, hi;
};

class DataFileNumbers {
 public:
  // `file` names the file in log lines; `parser` (not owned, may be none) tells the line read;
  // refusals go to `log`, the one of the whole reading of the file.
  DataFileNumbers(std::string file, const XMLParser* parser, CappedLog& log);

  // The attribute read with the platform's lenient conversion; `absent` when it is missing or
  // refused, so a refused value counts as not given.
  float number(const Dictionary& a, const char* key, NumberRange range, float absent = 0) const;
  // The same for a whole number (the leading integer of the text).
  int integer(const Dictionary& a, const char* key, NumberRange range, int absent = 0) const;

 private:
  void refuse(const char* key, const std::string& text, NumberRange range) const;

  std::string file_;
  const XMLParser* parser_;
  CappedLog& log_;
};
