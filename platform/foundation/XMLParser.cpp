// The expat-backed XML reader. Delegate exceptions are caught inside the callbacks, the parser is
// stopped, and the exception is thrown again once expat has returned.
#include "foundation/XMLParser.h"

// The library is built with DTD support; this exposes its entity-amplification limits.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/Ref.h"
#include "foundation/SharedInstance.h"

namespace {
constexpr size_t kDefaultChunk = 64 * 1024;
size_t readChunk = kDefaultChunk;
void restoreReadChunk() { readChunk = kDefaultChunk; }
constinit SharedState readChunkState{shared::kFoundation + 7, &restoreReadChunk};

// Entity expansion may not grow a document more than this many times over...
constexpr float kMaxAmplification = 100.0f;
// ...once it has produced this many bytes (expat's default is 8 MiB; our data has no use for
// entities that large).
constexpr unsigned long long kAmplificationThreshold = 1 << 20;

struct ParserDeleter {
  void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};
}  // namespace

struct XMLParser::Session {
  XML_Parser expat = nullptr;
  XMLParserDelegate* delegate = nullptr;
  std::exception_ptr thrown;
  bool externalEntityRefused = false;
  int maxDepth = 0;
  int depth = 0;
  bool tooDeep = false;

  bool stopped() const { return thrown != nullptr || tooDeep; }

  template <class F>
  void deliver(F&& f) {
    if (stopped() || !delegate) return;
    try {
      f();
    } catch (...) {
      thrown = std::current_exception();
      XML_StopParser(expat, XML_FALSE);
    }
  }

  static void onStart(void* ud, const XML_Char* name, const XML_Char** atts) {
    auto* s = static_cast<Session*>(ud);
    if (s->maxDepth > 0 && ++s->depth > s->maxDepth && !s->stopped()) {
      s->tooDeep = true;
      XML_StopParser(s->expat, XML_FALSE);
      return;
    }
    s->deliver([&] {
      Dictionary attributes;
      for (int i = 0; atts && atts[i]; i += 2) attributes.set(atts[i], Value(std::string(atts[i + 1])));
      s->delegate->didStartElement(name, attributes);
    });
  }
  static void onEnd(void* ud, const XML_Char* name) {
    auto* s = static_cast<Session*>(ud);
    if (s->maxDepth > 0) --s->depth;
    s->deliver([&] { s->delegate->didEndElement(name); });
  }
  static void onCharacters(void* ud, const XML_Char* text, int length) {
    auto* s = static_cast<Session*>(ud);
    s->deliver([&] { s->delegate->foundCharacters(std::string(text, static_cast<size_t>(length))); });
  }
  // Nothing outside the document is ever read: any external entity ends the parse.
  static int onExternalEntity(XML_Parser p, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    auto* s = static_cast<Session*>(XML_GetUserData(p));
    s->externalEntityRefused = true;
    return XML_STATUS_ERROR;
  }
};

XMLParser* XMLParser::parserWithContentsOfFile(const std::string& path) {
  return construct<XMLParser>([&](XMLParser* p) { return p->initWithContentsOfFile(path); });
}

XMLParser* XMLParser::parserWithData(std::string bytes) {
  return construct<XMLParser>([&](XMLParser* p) { return p->initWithData(std::move(bytes)); });
}

bool XMLParser::initWithContentsOfFile(const std::string& path) {
  path_ = path;
  fromFile_ = true;
  return true;
}

bool XMLParser::initWithData(std::string bytes) {
  data_ = std::move(bytes);
  fromFile_ = false;
  return true;
}

void XMLParser::setReadChunkSizeForTesting(size_t bytes) {
  readChunkState.changing();
  readChunk = bytes ? bytes : kDefaultChunk;
}

std::string XMLParser::description() const {
  return fromFile_ ? "<XMLParser " + path_ + ">" : "<XMLParser " + std::to_string(data_.size()) + " bytes>";
}

int XMLParser::lineNumber() const {
  return session_ ? static_cast<int>(XML_GetCurrentLineNumber(session_->expat)) : errorLine_;
}

void XMLParser::fail(const std::string& message, int line, int column) {
  error_ = message;
  errorLine_ = line;
  errorColumn_ = column;
  if (delegate_) delegate_->parseErrorOccurred(message, line, column);
}

bool XMLParser::parse() {
  Ref<XMLParser> keepAlive(this);  // a delegate may drop the last other reference mid-parse
  error_.clear();
  errorLine_ = errorColumn_ = 0;

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
  if (fromFile_) {
    file.reset(std::fopen(path_.c_str(), "rb"));
    if (!file) {
      fail("cannot open " + path_ + ": " + std::strerror(errno), 0, 0);
      return false;
    }
  }

  // No namespace processing: names arrive exactly as written, prefixes included.
  std::unique_ptr<XML_ParserStruct, ParserDeleter> expat(XML_ParserCreate(nullptr));
  if (!expat) {
    fail("out of memory", 0, 0);
    return false;
  }
  Session session;
  session.expat = expat.get();
  session.delegate = delegate_;
  session.maxDepth = maxDepth_;
  // The line of the text under way is asked for during callbacks, and only then.
  session_ = &session;
  struct Done {
    const Session*& session;
    ~Done() { session = nullptr; }
  } done{session_};
  XML_SetUserData(expat.get(), &session);
  XML_SetElementHandler(expat.get(), &Session::onStart, &Session::onEnd);
  XML_SetCharacterDataHandler(expat.get(), &Session::onCharacters);
  XML_SetExternalEntityRefHandler(expat.get(), &Session::onExternalEntity);
  // The external DTD subset and parameter entities are never loaded.
  XML_SetParamEntityParsing(expat.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  if (!XML_SetBillionLaughsAttackProtectionMaximumAmplification(expat.get(), kMaxAmplification) ||
      !XML_SetBillionLaughsAttackProtectionActivationThreshold(expat.get(), kAmplificationThreshold)) {
    fail("the XML library refused the entity expansion limits", 0, 0);
    return false;
  }

  XML_Status status = XML_STATUS_OK;
  if (fromFile_) {
    std::unique_ptr<char[]> buf(new char[readChunk]);
    while (status == XML_STATUS_OK) {
      size_t n = std::fread(buf.get(), 1, readChunk, file.get());
      if (n < readChunk && std::ferror(file.get())) {
        fail("cannot read " + path_ + ": " + std::strerror(errno), 0, 0);
        return false;
      }
      bool last = n < readChunk && std::feof(file.get());
      status = XML_Parse(expat.get(), buf.get(), static_cast<int>(n), last);
      if (last) break;
    }
  } else {
    // XML_Parse takes an int length; feed large buffers in pieces.
    size_t offset = 0;
    do {
      size_t n = std::min(data_.size() - offset, size_t(1) << 30);
      bool last = offset + n == data_.size();
      status = XML_Parse(expat.get(), data_.data() + offset, static_cast<int>(n), last);
      offset += n;
    } while (status == XML_STATUS_OK && offset < data_.size());
  }

  if (session.thrown) std::rethrow_exception(session.thrown);
  if (status == XML_STATUS_OK) return true;
  XML_Error code = XML_GetErrorCode(expat.get());
  std::string message = session.externalEntityRefused ? "external entities are not allowed"
                        : session.tooDeep ? "elements nested deeper than " + std::to_string(maxDepth_) + " levels"
                                          : XML_ErrorString(code);
  fail(message, static_cast<int>(XML_GetCurrentLineNumber(expat.get())),
       static_cast<int>(XML_GetCurrentColumnNumber(expat.get())) + 1);
  return false;
}
