// Readers fed many bad entries, or many entries that each bring news: each reading says its
// first few lines and one that counts the rest, whichever layer the reader lives in.
#include "world/WorldTestSupport.h"

#include <fstream>
#include <functional>

#include "foundation/CappedLog.h"
#include "foundation/Log.h"
#include "profile/ItemManager.h"
#include "services/ServiceSettings.h"

namespace {
std::string repeated(const std::string& text, unsigned n) {
  std::string out;
  for (unsigned i = 0; i < n; i++) out += text;
  return out;
}

// "Levels/<folder>/level.xml", three tiles a strip and `body`, beside an entity-type file of the
// hero and `types`.
std::string levelBeside(WorldTest& test, const std::string& folder, const std::string& types,
                        const std::string& body = "") {
  test.writeFile("Levels/" + folder + "/entities.xml",
                 "<entities>\n<entitytype name=\"Player\" type=\"PLAYER\"><anim file=\"Anims/Player_idle.xml\"/>"
                 "</entitytype>\n" + types + "</entities>\n");
  const std::string tiles = R"(<tile image="a.png"/><tile image="b.png"/><tile image="c.png"/>)";
  return test.writeFile("Levels/" + folder + "/level.xml", "<level><foreground>" + tiles + "</foreground><midground>" +
                                                               tiles + "</midground>\n" + body + "</level>");
}
}  // namespace

TEST_F(WorldTest, AReaderOfManyEntriesSaysAFewLinesAndCountsTheRest) {
  struct Reader {
    const char* name;
    // Feeds the reader `n` entries; returns the start of the line that counts those left out.
    std::function<std::string(WorldTest&, unsigned n)> read;
    // Part of the line each entry says.
    const char* entry;
    unsigned many;
    // The capped logs the entries speak through: refusals, and the news of each entry read.
    unsigned logs = 1;
  };
  const unsigned shown = CappedLog::kShownLines;
  const Reader readers[] = {
      {"the services' settings, lines that are no settings",
       [shown](WorldTest&, unsigned n) {
         std::ofstream(ServiceSettings::filePath()) << repeated("this is no setting\n", n);
         ServiceSettings::resetShared();
         ServiceSettings::shared();
         return Format("Service settings %s: %u more lines", ServiceSettings::filePath(), n - shown);
       },
       "is not a setting and is skipped", 1000},
      {"the catalogue, items of unusable effects",
       [shown](WorldTest&, unsigned n) {
         std::string xml = "<items image='i.png'>";
         for (unsigned i = 0; i < n; i++)
           xml += Format("<item name='I%u'><rect width='1' height='1'/><effect type='TIME' amount='-1'/></item>", i);
         construct<ItemManager>([&](ItemManager* m) { return m->initWithXML(xml + "</items>"); });
         return Format("Item catalogue: %u more lines", n - shown);
       },
       "Invalid effect bonus (amount)", unsigned(ItemManager::kMaxItems)},
      {"entity types, each with an animation",
       [shown](WorldTest& test, unsigned n) {
         std::string types;
         for (unsigned i = 0; i < n; i++)
           types += Format("<entitytype name=\"Rock %u\" type=\"STATIC\"><anim file=\"Anims/Rock_idle.xml\"/></entitytype>\n", i);
         test.load(levelBeside(test, Format("Many%u", n), types));
         // The hero's type and animation come first.
         return Format("Levels/Many%u/entities.xml: %u more lines", n, 2 + 2 * n - shown);
       },
       // "Load entity template: ..." and "Add animation to current entity template".
       "entity template", unsigned(ScrollingWorld::kMaxEntityTypes) - 1},
      {"animation files an entity type names, none there",
       [shown](WorldTest& test, unsigned n) {
         std::string anims;
         for (unsigned i = 0; i < n; i++) anims += Format("<anim file=\"Anims/Lost%u.xml\"/>", i);
         test.load(levelBeside(test, Format("Lost%u", n), "<entitytype name=\"Rock\" type=\"STATIC\">" + anims + "</entitytype>\n"));
         return Format("Levels/Lost%u/entities.xml: %u more lines", n, n - shown);
       },
       "Could not find anim file: Anims/Lost", 1000, 2},
      {"level triggers, every band inverted",
       [shown](WorldTest& test, unsigned n) {
         const std::string triggers = repeated("<trigger type=\"ALERT\" x=\"100\" ymin=\"20\" ymax=\"10\"/>\n", n);
         test.load(levelBeside(test, Format("Bands%u", n), "", triggers));
         return Format("Levels/Bands%u/level.xml: %u more lines", n, n - shown);
       },
       "Attempting to create an invalid trigger", 1000},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    // What the reading says without the entries (a world without GL says its pictures are missing).
    size_t without;
    {
      LogCapture log;
      r.read(*this, 0);
      without = log.lines().size();
    }
    LogCapture log;
    const std::string counted = r.read(*this, r.many) + " like these were left out";
    EXPECT_EQ(log.count(r.entry), shown) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(counted)) << counted << "\n" << testing::PrintToString(log.lines());
    // The entries add a few lines and a count to each log they speak through, and nothing else.
    EXPECT_LE(log.lines().size(), without + r.logs * (shown + 1)) << testing::PrintToString(log.lines());
  }
}
