// XMLParser: the event-driven XML reader over expat, from a file or a buffer, with a delegate.
// No namespaces, no external entities, no DTD loading, and entity-expansion bombs refused.
#pragma once

#include <exception>
#include <string>

#include "foundation/Object.h"
#include "foundation/Value.h"

// Every callback is optional; the defaults ignore the event.
class XMLParserDelegate {
 public:
  virtual ~XMLParserDelegate() = default;
  // Attribute values are strings, keyed by attribute name.
  virtual void didStartElement(const std::string& name, const Dictionary& attributes) {}
  virtual void didEndElement(const std::string& name) {}
  // Text of one element may arrive in several pieces.
  virtual void foundCharacters(const std::string& text) {}
  // Line and column count from 1. Everything delivered before the error stands.
  virtual void parseErrorOccurred(const std::string& message, int line, int column) {}
};

class XMLParser : public Object {
 public:
  // A file that cannot be read is reported by parse(), through the delegate, like a parse error.
  static XMLParser* parserWithContentsOfFile(const std::string& path);
  static XMLParser* parserWithData(std::string bytes);
  bool initWithContentsOfFile(const std::string& path);
  bool initWithData(std::string bytes);

  void setDelegate(XMLParserDelegate* delegate) { delegate_ = delegate; }  // not owned
  XMLParserDelegate* delegate() const { return delegate_; }

  // Elements nested deeper than this stop the parse as an error at the first one too deep (0, the
  // default: no limit). Data formats that need a few levels refuse a hundred thousand.
  void setMaxDepth(int depth) { maxDepth_ = depth; }
  int maxDepth() const { return maxDepth_; }

  // Parses synchronously; true when the whole document was well-formed. An exception thrown by
  // the delegate stops the parse and is rethrown from here.
  bool parse();

  // The last parse's error ("" after a good parse), with its line and column.
  const std::string& parserError() const { return error_; }
  int errorLine() const { return errorLine_; }
  int errorColumn() const { return errorColumn_; }
  // While a callback runs, the line (from 1) of the text being reported; otherwise the error's.
  int lineNumber() const;

  std::string description() const override;

  // Read size of file parsing, so tests can force text across read boundaries. 0 restores it, as
  // shared::resetAll does.
  static void setReadChunkSizeForTesting(size_t bytes);

 private:
  struct Session;
  void fail(const std::string& message, int line, int column);

  std::string path_;
  std::string data_;
  bool fromFile_ = false;
  XMLParserDelegate* delegate_ = nullptr;
  const Session* session_ = nullptr;  // the parse under way
  int maxDepth_ = 0;
  std::string error_;
  int errorLine_ = 0;
  int errorColumn_ = 0;
};
