// The XML reader: events and chunked text, refused entities, errors with their position, the
// nesting limit, the line a callback is told, and delegate exceptions crossing expat safely.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "foundation/XMLParser.h"

namespace {
// Records every event as a line; text pieces are counted and joined.
struct Recorder : XMLParserDelegate {
  // One string per start, end or error event, in arrival order; start tags list each attribute as
  // name=value.
  std::vector<std::string> events;
  std::string text;
  int textPieces = 0;
  // When this names an element, that element's start throws instead of being recorded.
  std::string throwAtElement;

  void didStartElement(const std::string& name, const Dictionary& attributes) override {
    if (name == throwAtElement) throw std::runtime_error("delegate gave up");
    std::string e = "<" + name;
    // The expected event strings depend on the order in which Dictionary yields its keys.
    for (const auto& [k, v] : attributes) e += " " + k + "=" + v.stringValue();
    events.push_back(e + ">");
  }
  void didEndElement(const std::string& name) override { events.push_back("</" + name + ">"); }
  // Text may come in several calls; appending joins it, and the count lets a test confirm it was
  // split.
  void foundCharacters(const std::string& t) override {
    text += t;
    ++textPieces;
  }
  // The message is dropped; only the position is kept, so tests can check where the error was
  // reported.
  void parseErrorOccurred(const std::string& message, int line, int column) override {
    events.push_back("error " + std::to_string(line) + ":" + std::to_string(column));
  }
};

// Parses xml from memory with r as delegate, copies parserError into *error when one is given, and
// returns parse's result.
bool parseBuffer(const std::string& xml, Recorder& r, std::string* error = nullptr) {
  Ref<XMLParser> p = XMLParser::parserWithData(xml);
  p->setDelegate(&r);
  bool ok = p->parse();
  if (error) *error = p->parserError();
  return ok;
}

// Each lolN entity names the one before it ten times, so lol9 would expand to a billion copies of
// "lol".
const char* kBomb =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
    " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
    " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
    " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
    " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
    " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
    " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
    "]>\n<lolz>&lol9;</lolz>\n";
}  // namespace

TEST(XMLParser, DeliversElementsAttributesAndTextReadInPieces) {
  // mkstemp replaces the X's and creates the file; the descriptor is closed at once because the
  // ofstream reopens the file by path.
  char path[] = "/tmp/vondrel-xml-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // With 5000 characters of text and 7-byte reads, the text cannot arrive in one piece, which
  // textPieces > 1 then confirms.
  std::string body(5000, 'x');
  std::ofstream(path) << "<?xml version=\"1.0\"?>\n<m:map xmlns:m=\"urn:x\" w=\"3\">"
                         "<layer name=\"a &amp; b\"/><data>" << body << "&lt;end</data></m:map>";
  // The chunk size is a static setting; it is set back to 0 right after parse so the 7-byte reads
  // apply only here.
  XMLParser::setReadChunkSizeForTesting(7);
  Recorder r;
  Ref<XMLParser> p = XMLParser::parserWithContentsOfFile(path);
  p->setDelegate(&r);
  bool ok = p->parse();
  XMLParser::setReadChunkSizeForTesting(0);
  unlink(path);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p->parserError(), "");
  // Namespaces are off: prefixed names and xmlns attributes come through as written.
  EXPECT_EQ(r.events, (std::vector<std::string>{"<m:map w=3 xmlns:m=urn:x>", "<layer name=a & b>", "</layer>",
                                                "<data>", "</data>", "</m:map>"}));
  // Entity references are decoded: the text ends in "<end" and the attribute reads "a & b".
  EXPECT_EQ(r.text, body + "<end");
  EXPECT_GT(r.textPieces, 1);
}

TEST(XMLParser, RefusesEntityBombsAndExternalEntities) {
  struct Case {
    const char* name;
    std::string xml;
    bool ok;
  };
  // ok says whether parse must succeed; the internal entity expands normally to "hello world".
  const Case cases[] = {
      {"billion laughs", kBomb, false},
      {"external general entity",
       "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><d>&x;</d>", false},
      {"external parameter entity",
       "<!DOCTYPE d [<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p;]><d>ok</d>", true},
      // A declared external DTD (old map files carry one) is neither fetched nor an error.
      {"external DTD subset", "<!DOCTYPE map SYSTEM \"http://example.invalid/map.dtd\"><map>ok</map>", true},
      {"internal entity", "<!DOCTYPE d [<!ENTITY who \"world\">]><d>hello &who;</d>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    std::string error;
    EXPECT_EQ(parseBuffer(c.xml, r, &error), c.ok) << error;
    // The bomb is stopped after a little expansion (not its 3 GB); nothing is read from outside.
    EXPECT_LT(r.text.size(), c.xml == kBomb ? size_t(2) << 20 : 100u);
    if (!c.ok) {
      ASSERT_FALSE(r.events.empty());
      // rfind("error ", 0) == 0 checks that the last event begins with "error ", so the delegate
      // heard the failure after everything else.
      EXPECT_EQ(r.events.back().rfind("error ", 0), 0u);
    }
  }
}

TEST(XMLParser, DeclaredEncodingIsHonouredAndTextArrivesAsUTF8) {
  Recorder r;
  // Byte \xe9 is é in ISO-8859-1; the delegate must get its two-byte UTF-8 form \xc3\xa9 in both
  // the attribute and the text.
  EXPECT_TRUE(parseBuffer("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><n a=\"\xe9\">caf\xe9</n>", r));
  EXPECT_EQ(r.events.front(), "<n a=\xc3\xa9>");
  EXPECT_EQ(r.text, "caf\xc3\xa9");
}

TEST(XMLParser, ErrorCarriesItsPositionAndEarlierEventsStand) {
  Recorder r;
  std::string error;
  EXPECT_FALSE(parseBuffer("<a>\n  <b>t</b>\n  <c></d>\n</a>", r, &error));
  EXPECT_EQ(error, "mismatched tag");
  EXPECT_EQ(r.events, (std::vector<std::string>{"<a>", "<b>", "</b>", "<c>", "error 3:8"}));

  Recorder missing;
  // A file that cannot be opened fails the parse, and the only event is an error at 0:0.
  Ref<XMLParser> p = XMLParser::parserWithContentsOfFile("/nonexistent/vondrel.xml");
  p->setDelegate(&missing);
  EXPECT_FALSE(p->parse());
  EXPECT_EQ(missing.events, (std::vector<std::string>{"error 0:0"}));
}

TEST(XMLParser, DelegateExceptionStopsTheParseAndIsRethrown) {
  Recorder r;
  r.throwAtElement = "b";
  // The exception thrown at b's start leaves parse unchanged; only "<a>" is recorded before it.
  Ref<XMLParser> p = XMLParser::parserWithData("<a><b/><c/></a>");
  p->setDelegate(&r);
  EXPECT_THROW(p->parse(), std::runtime_error);
  EXPECT_EQ(r.events, (std::vector<std::string>{"<a>"}));
}

TEST(XMLParser, NestingPastTheLimitStopsAtItsLineAndCallbacksLearnTheirLine) {
  // Tags each start name with the parser's line number, read while the callback runs.
  struct Lines : Recorder {
    XMLParser* parser = nullptr;
    void didStartElement(const std::string& name, const Dictionary& attributes) override {
      Recorder::didStartElement(name + "@" + std::to_string(parser->lineNumber()), attributes);
    }
  };
  Lines r;
  Ref<XMLParser> p = XMLParser::parserWithData("<a>\n<b><c/></b>\n<b>\n<c><d/></c></b></a>");
  r.parser = p.get();
  p->setDelegate(&r);
  p->setMaxDepth(3);
  EXPECT_FALSE(p->parse());
  EXPECT_EQ(p->parserError(), "elements nested deeper than 3 levels");
  EXPECT_EQ(p->errorLine(), 4);
  // Three levels are read; the fourth and everything after it are not.
  EXPECT_EQ(r.events, (std::vector<std::string>{"<a@1>", "<b@2>", "<c@2>", "</c>", "</b>", "<b@3>", "<c@4>",
                                                "error 4:8"}));
  // The same parser, parsed again with a limit of 4, succeeds.
  p->setMaxDepth(4);
  r.events.clear();
  EXPECT_TRUE(p->parse());
}
