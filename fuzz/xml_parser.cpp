// Fuzzes the XML reader with a delegate that keeps every event; an odd first byte makes the
// delegate throw partway through, to exercise the stop-and-rethrow path.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "foundation/XMLParser.h"

namespace {
struct Collector : XMLParserDelegate {
  std::vector<std::string> events;
  size_t throwAt = 0;
  void note(std::string e) {
    events.push_back(std::move(e));
    // throwAt of 0 disables the throw, and comparing by equality throws at most once.
    if (throwAt && events.size() == throwAt) throw std::runtime_error("stop");
  }
  void didStartElement(const std::string& name, const Dictionary& attributes) override {
    std::string e = name;
    for (const auto& [k, v] : attributes) e += " " + k + "=" + v.stringValue();
    note(e);
  }
  void didEndElement(const std::string& name) override { note("/" + name); }
  void foundCharacters(const std::string& text) override { note(text); }
  void parseErrorOccurred(const std::string& message, int line, int column) override {
    // Errors are recorded without going through note, so reporting one never throws, though it
    // still adds to the count note compares.
    events.push_back(message + std::to_string(line) + ":" + std::to_string(column));
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AutoreleasePool pool;
  Collector collector;
  // An odd first byte arms the throw: 0x21 (33) gives throwAt = 1 + 33 / 16 = 3, so the third
  // recorded event throws; odd bytes give 1 to 16, and even bytes leave it at 0, which never
  // throws.
  if (size > 0 && (data[0] & 1)) collector.throwAt = 1 + data[0] / 16;
  XMLParser* parser = XMLParser::parserWithData(std::string(reinterpret_cast<const char*>(data), size));
  parser->setDelegate(&collector);
  try {
    // Only the runtime_error that note throws is caught here; any other exception leaves the
    // target.
    parser->parse();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
