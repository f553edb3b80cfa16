// The catalogue reader over small XML buffers: effect types and power aliases, the refused
// entries and their log lines, lookups and the purchased picture, and the shipped catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "profile/ItemManager.h"
#include "foundation/Bundle.h"
#include "foundation/CappedLog.h"
#include "foundation/Log.h"
#include "support/HeadlessGL.h"
#include "support/TempFolder.h"
#include "tessel2d/TextureAtlas.h"
#include "tessel2d/TextureMgr.h"

namespace {
// Builds a fresh ItemManager from an XML string, with initWithXML run on the new object, so each
// case reads its own catalogue instead of the shared one.
Ref<ItemManager> read(const std::string& xml) {
  return Ref<ItemManager>(construct<ItemManager>([&](ItemManager* m) { return m->initWithXML(xml); }));
}

// One item carrying the given EFFECT attributes.
std::string itemWithEffect(const std::string& effectAttributes) {
  // Wraps the attributes in a catalogue holding one item, named X, costing 5, with a 10 by 10
  // rect, so only the effect element differs between cases. The image attribute gives the
  // catalogue its atlas; without it the item would be refused.
  return "<items image='Merchant/items.png'><item name='X' cost='5'><rect x='0' y='0' width='10' height='10'/>"
         "<effect " + effectAttributes + "/></item></items>";
}
}  // namespace

// Each case pairs an effect element's attribute text with the type, power and amount the item must
// end up with, where -1 means none was set. Names match without regard to case, spaces or a
// trailing "power": 'StartPower' and 'start power' both give kEffectStart.
TEST(ItemManager, EffectTypesAndPowerAliases) {
  struct Case {
    const char* attributes;
    int type;
    int power;
    float amount;
  } cases[] = {
      {"type='start power' power='freeze' amount='2'", kEffectStart, kPowerStopTime, 2.0f},
      {"type='StartPower' power='Red'", kEffectStart, kPowerStopTime, 0.0f},  // START without amount starts with 0
      {"type='INFINITE' power='E'", kEffectInfinite, kPowerInvincibility, -1.0f},  // the first alias holding an E
      {"type='infinite power' power='crouch'", kEffectInfinite, kPowerDuck, -1.0f},
      {"type='CHARGE POWER' power='green' amount='0.5'", kEffectCharge, kPowerJump, 0.5f},
      {"type='chargepower' power='BLUE' amount='2'", kEffectCharge, kPowerShoot, 2.0f},
      {"type='TIME' amount='2.5'", kEffectTime, -1, 2.5f},
      {"type='coins' amount='25'", kEffectCoins, -1, 25.0f},
      {"type='SHAKE' amount='7'", kEffectShake, -1, -1.0f},
      {"type='egg'", kEffectEgg, -1, -1.0f},
      {"type='FOOD' amount='20'", kEffectFood, -1, 20.0f},
      {"type='FOOD'", kEffectFood, -1, 0.0f},
      // Ignored elements leave the item without effect.
      {"type='charge' power='blue'", kEffectNone, -1, -1.0f},
      {"type='TIME'", kEffectNone, -1, -1.0f},
      {"type='START'", kEffectNone, -1, -1.0f},
      {"type='FLY' power='jump' amount='1'", kEffectNone, -1, -1.0f},
      {"Type='TIME' amount='1'", kEffectNone, -1, -1.0f},  // attribute names are exact
  };
  // The capture is scoped to one case, so the log check sees only what reading that case wrote.
  for (const auto& c : cases) {
    LogCapture log;
    auto m = read(itemWithEffect(c.attributes));
    ASSERT_EQ(m->inventory().size(), 1u) << c.attributes;
    PowerupItem* item = m->inventory()[0];
    EXPECT_EQ(item->effectType(), c.type) << c.attributes;
    EXPECT_EQ(item->power(), c.power) << c.attributes;
    EXPECT_FLOAT_EQ(item->amount(), c.amount) << c.attributes;
    // Accepted effects must log nothing. So must elements that are ignored for a missing amount or
    // an unknown type; only the refused values in the next test write a line.
    EXPECT_TRUE(log.lines().empty()) << c.attributes;
  }
}

// Unlike ignored elements, these are refused with a log line. The item still stays in the
// inventory, with its effect type, power and amount all left at none.
TEST(ItemManager, RefusedEffectsKeepTheItemWithoutEffect) {
  struct Case {
    const char* attributes;
    const char* line;
  } cases[] = {
      {"type='START' power='FLY' amount='1'", "  Invalid effect bonus (power), powerup=X"},
      {"type='START' power='' amount='1'", "  Invalid effect bonus (power), powerup=X"},
      {"type='TIME' amount='-1'", "  Invalid effect bonus (amount), powerup=X"},
      {"type='CHARGE' power='FLY' amount='-2'", "  Invalid effect bonus (amount), powerup=X"},  // amount first
      // A charge of 0 would divide the power's rate by zero; words and infinities are no amounts.
      {"type='CHARGE' power='RED' amount='0'", "  Invalid effect bonus (amount), powerup=X"},
      {"type='CHARGE' power='RED' amount='fast'", "  Invalid effect bonus (amount), powerup=X"},
      {"type='TIME' amount='inf'", "  Invalid effect bonus (amount), powerup=X"},
      {"type='COINS' amount='nan'", "  Invalid effect bonus (amount), powerup=X"},
      {"type='FOOD' amount='lots'", "  Invalid effect bonus (amount), powerup=X"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    auto m = read(itemWithEffect(c.attributes));
    ASSERT_EQ(m->inventory().size(), 1u) << c.attributes;
    PowerupItem* item = m->inventory()[0];
    EXPECT_EQ(item->effectType(), kEffectNone) << c.attributes;
    EXPECT_EQ(item->power(), -1) << c.attributes;
    EXPECT_FLOAT_EQ(item->amount(), -1.0f) << c.attributes;
    // Each refusal writes exactly one line naming the faulty part. The CHARGE case with both a bad
    // power and a negative amount reports only the amount, so the amount is checked before the
    // power.
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.attributes;
  }
}

// A cost must be a whole decimal number from 0 to 2147483647, and surrounding spaces and a leading
// plus are allowed. Any other text refuses the whole item, not just its price.
TEST(ItemManager, AnItemWithoutAUsablePriceIsRefused) {
  struct Case {
    const char* cost;  // the attribute's text; none leaves it out
    int price;         // -1: the item is refused
  } cases[] = {
      {nullptr, 0},  // an item without a price is given away
      {"0", 0},
      {" 250 ", 250},
      {"+30", 30},
      {"2147483647", 2147483647},
      // A negative price would pay the player; the rest are no whole number of gnomes.
      {"-1", -1},
      {"-250", -1},
      {"", -1},
      {"cheap", -1},
      {"12gnomes", -1},
      {"2.5", -1},
      {"nan", -1},
      {"inf", -1},
      {"0x10", -1},
      {"2147483648", -1},
  };
  // Failures are labelled with the cost text, or with "(no cost)" when the attribute is left out.
  // A missing cost differs from an empty one: the first prices the item at 0, the second refuses
  // it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost ? c.cost : "(no cost)");
    const std::string cost = c.cost ? std::string(" cost='") + c.cost + "'" : std::string();
    LogCapture log;
    // The item after it is read as it stands: a refused price is not carried over.
    auto m = read("<items image='Merchant/items.png'><item name='X'" + cost +
                  "><rect x='0' y='0' width='10' height='10'/><effect type='EGG'/></item>"
                  "<item name='Next' cost='7'><rect x='0' y='0' width='10' height='10'/></item></items>");
    // The item Next follows X in the same document. Since it reads at 7 in every case, a refused X
    // leaves no price or effect behind for the item after it.
    ASSERT_NE(m->getItemByName("Next"), nullptr);
    EXPECT_EQ(m->getItemByName("Next")->cost(), 7);
    PowerupItem* item = m->getItemByName("X");
    if (c.price < 0) {
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ(m->inventory().size(), 1u);
      // A refused price writes one line, at Fault severity, quoting the raw text: cost '12gnomes'
      // gives Invalid price for item X: "12gnomes".
      EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Invalid price for item X: \"") + c.cost + "\""});
      EXPECT_EQ(log.severities(), std::vector<logging::Severity>{logging::Severity::Fault});
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->cost(), c.price);
      EXPECT_EQ(item->effectType(), kEffectEgg);
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

// Element names match regardless of case (ITEMS, Item). An item is refused when its rect has a
// negative size, or when it closes without any rect.
TEST(ItemManager, RefusedItemsAreLoggedAndDoNotLeakIntoTheNext) {
  LogCapture log;
  auto m = read(
      "<ITEMS image='Merchant/items.png'>"
      "<Item name='Broken' cost='9'><rect x='1' y='2' width='-1' height='5'/><effect type='TIME' amount='3'/></Item>"
      "<item name='NoRect' cost='4'/>"
      "<rect x='10' y='20' width='30' height='40'/>"  // before its ITEM: still that item's
      "<item name='Late' description='d'><unknown/>text is ignored</item>"
      "</ITEMS>");
  // Only Late survives. It takes the loose rect read before it, the default price 0 and its
  // description, and it ignores the unknown child and the text.
  ASSERT_EQ(m->inventory().size(), 1u);
  PowerupItem* late = m->inventory()[0];
  EXPECT_EQ(late->name(), "Late");
  EXPECT_EQ(late->cost(), 0);
  EXPECT_EQ(late->description(), "d");
  EXPECT_EQ(late->savedRect(), Rect(10, 20, 30, 40));
  // Broken's TIME effect was read before Broken was refused, and it must not carry over into Late.
  EXPECT_EQ(late->effectType(), kEffectNone);  // nothing inherited from "Broken"
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Invalid definition for item Broken",
                                                   "Invalid definition for item NoRect"}));
  EXPECT_EQ(m->atlasFile(), "Merchant/items.png");
}

// Items past kMaxItems are refused, and the capped log shows only kShownLines of those refusals
// followed by one summary line. With 10 items over the cap and 5 in the summary, the shown lines
// and the summary together account for all 10.
TEST(ItemManager, ACatalogueKeepsWhatTheMerchantShowsAndCountsTheRestItRefuses) {
  const size_t over = 10;
  std::string xml = "<items image='i.png'>";
  for (size_t i = 0; i < ItemManager::kMaxItems + over; ++i)
    xml += "<item name='I" + std::to_string(i) + "'><rect x='0' y='0' width='1' height='1'/></item>";
  LogCapture log;
  auto m = read(xml + "</items>");
  ASSERT_EQ(m->inventory().size(), ItemManager::kMaxItems);
  // Items are kept in file order up to the cap. I(kMaxItems-1) is the last one kept and
  // I(kMaxItems) the first one refused, which is I256 in the log.
  EXPECT_NE(m->getItemByName("I" + std::to_string(ItemManager::kMaxItems - 1)), nullptr);
  EXPECT_EQ(m->getItemByName("I" + std::to_string(ItemManager::kMaxItems)), nullptr);
  EXPECT_EQ(log.count("is refused: the merchant shows at most 256"), CappedLog::kShownLines);
  EXPECT_TRUE(log.contains("Item catalogue: item I256 is refused: the merchant shows at most 256"));
  EXPECT_EQ(log.lines().back(), "Item catalogue: 5 more lines like these were left out");
}

// Covers two ways an item can lack an atlas: it appears before the element that names the image,
// or the items element has no image at all. Both refuse the item, and the second also logs the
// missing image first.
TEST(ItemManager, ItemsWithoutAnAtlasAreRefused) {
  const char* rect = "<rect x='0' y='0' width='10' height='10'/>";
  {
    LogCapture log;
    auto m = read(std::string("<root><item name='Early'>") + rect + "</item><items image='a.png'/></root>");
    EXPECT_TRUE(m->inventory().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Invalid definition for item Early"});
  }
  {
    LogCapture log;
    auto m = read(std::string("<items><item name='Lost'>") + rect + "</item></items>");
    EXPECT_TRUE(m->inventory().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Item catalogue has no image", "Invalid definition for item Lost"}));
  }
}

// getItemByName returns the first item whose name is exactly equal, case included. The duplicate
// is still kept, which is why the batch holds two quads.
TEST(ItemManager, LookupAndPurchasedPicture) {
  auto m = read(
      "<items image='i.png'><item name='Jump Charm' cost='200'><rect x='100' y='0' width='100' height='90'/></item>"
      "<item name='Jump Charm'><rect x='0' y='0' width='1' height='1'/></item></items>");
  PowerupItem* item = m->getItemByName("Jump Charm");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item, m->inventory()[0].get());  // the first of equal names
  EXPECT_EQ(m->getItemByName("jump charm"), nullptr);

  // Every item is a sprite of the catalogue's batch, in file order.
  ASSERT_NE(m->inventoryMgr(), nullptr);
  // Each item is a child sprite of inventoryMgr, and its atlasIndex is its position in file order.
  EXPECT_EQ(item->parent(), m->inventoryMgr());
  EXPECT_EQ(m->inventoryMgr()->textureAtlas()->totalQuads(), 2u);
  EXPECT_EQ(m->inventory()[1]->atlasIndex(), 1u);

  // setPurchased swaps the sprite to the shared purchased cell at 400,400, 80 by 80, and its
  // content size follows. resetPurchasedVals clears the flag and restores the item's own 100 by 90
  // cell.
  item->setPurchased(true);
  EXPECT_TRUE(item->purchased());
  EXPECT_EQ(item->textureRect(), Rect(400, 400, 80, 80));
  EXPECT_EQ(item->contentSize(), Size(80, 80));
  m->resetPurchasedVals();
  EXPECT_FALSE(item->purchased());
  EXPECT_EQ(item->textureRect(), Rect(100, 0, 100, 90));
  EXPECT_EQ(item->contentSize(), Size(100, 90));
}

// A document cut off mid-element still yields the items closed before the break, so B is dropped.
// A's rect is accepted even without x and y.
TEST(ItemManager, BrokenDocumentKeepsWhatWasRead) {
  LogCapture log;
  auto m = read("<items image='i.png'><item name='A'><rect width='1' height='1'/></item><item name='B'><rect");
  ASSERT_EQ(m->inventory().size(), 1u);
  EXPECT_EQ(m->inventory()[0]->name(), "A");
}

// The shipped file must read without a log line, name the shipped atlas, and hold an item of every
// effect type from kEffectTime to kEffectFood.
TEST(ItemManager, ShippedCatalogueReadsCleanly) {
  // The bundle holds the shipped file verbatim (this suite depends on the generated bundle).
  std::string path = Bundle::mainBundle()->fullPath("Merchant/items.xml");
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream bytes;
  bytes << in.rdbuf();

  LogCapture log;
  auto m = read(bytes.str());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(m->atlasFile(), "Merchant/items.png");
  // The array is indexed directly by effectType, so every type read from the shipped file must lie
  // from 0 to 8.
  bool seen[9] = {};
  for (const auto& item : m->inventory()) seen[item->effectType()] = true;
  for (int type = kEffectTime; type <= kEffectFood; ++type) EXPECT_TRUE(seen[type]) << type;
  // The playthrough's merchant and ranch stages look these names up, so renaming them in the file
  // would break those stages too.
  for (const char* name : {"Trihorn Egg 1", "Stump Crab Egg 1", "Sweet Feed Bag (20)", "Filling Feed Bag (20)"})
    EXPECT_NE(m->getItemByName(name), nullptr) << name;
  // The ranch's free egg and feed are charged and then paid for with 300 gnomes.
  for (const char* egg : {"Trihorn Egg 1", "Stump Crab Egg 1"})
    EXPECT_LE(m->getItemByName(egg)->cost() + m->getItemByName("Sweet Feed Bag (20)")->cost(), 300);
}

// Points the bundle at an empty temporary folder and drops the shared manager, so itemManager
// reads afresh from there. The end of the test restores the default root and releases the manager
// again for later tests.
TEST(ItemManager, SharedCatalogueIsReadFromTheBundleOnce) {
  TempFolder folder("vondrel-items");
  const std::string& root = folder.path();
  Bundle::setResourceRoot(root);
  Bundle::resetMainBundle();
  ItemManager::releaseItemManager();
  {
    LogCapture log;  // no file: an empty catalogue, and a line saying why
    EXPECT_TRUE(ItemManager::itemManager()->inventory().empty());
    EXPECT_EQ(log.lines().size(), 1u);
  }
  ItemManager::releaseItemManager();
  std::filesystem::create_directories(root + "/Merchant");
  std::ofstream(root + "/Merchant/items.xml")
      << "<items image='Merchant/items.png'><item name='A'><rect width='1' height='1'/></item></items>";
  ItemManager* shared = ItemManager::itemManager();
  ASSERT_EQ(shared->inventory().size(), 1u);
  // Once the file is deleted, itemManager still returns the same object. The shared catalogue is
  // not read again until releaseItemManager.
  std::filesystem::remove(root + "/Merchant/items.xml");
  EXPECT_EQ(ItemManager::itemManager(), shared);  // read once, kept
  EXPECT_NE(shared->getItemByName("A"), nullptr);

  ItemManager::releaseItemManager();
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
}

// With a GL context the catalogue's batch carries the bundle's picture, and each item addresses its
// own cell of it, or the shared purchased cell.
TEST(ItemManager, BundleCatalogueDrawsFromItsAtlas) {
  // HeadlessGL supplies the context that textures need, and REQUIRE_GL stops the test with its
  // error when none can be made.
  HeadlessGL gl;
  REQUIRE_GL(gl.ok(), gl.error());
  ItemManager::releaseItemManager();
  {
    LogCapture log;
    ItemManager* m = ItemManager::itemManager();
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    ASSERT_NE(m->inventoryMgr(), nullptr);
    Texture2D* texture = m->inventoryMgr()->texture();
    ASSERT_NE(texture, nullptr);
    // Texture coordinates are pixel positions over the 512-pixel width: the egg's edge at pixel
    // 200 gives u = 200/512. setPurchased moves that same atlas quad in place to the purchased
    // cell's 400 and 480.
    EXPECT_EQ(texture->pixelsWide(), 512u);
    EXPECT_EQ(m->inventoryMgr()->textureAtlas()->totalQuads(), m->inventory().size());
    PowerupItem* egg = m->getItemByName("Trihorn Egg 1");
    ASSERT_NE(egg, nullptr);
    const tlV3F_C4B_T2F_Quad& quad = m->inventoryMgr()->textureAtlas()->quads()[egg->atlasIndex()];
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 200 / 512.0f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, 200 / 512.0f);
    egg->setPurchased(true);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 400 / 512.0f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, 480 / 512.0f);
    egg->setPurchased(false);
    // Turning purchased off restores the item's own cell, and the atlas quad again equals the
    // sprite's quad.
    EXPECT_EQ(quad, egg->quad());
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 200 / 512.0f);
  }
  ItemManager::releaseItemManager();

  // A picture that is missing, or named outside the bundle, is reported; the items stay on sale.
  for (const char* image : {"Merchant/none.png", "../items.png"}) {
    LogCapture log;
    auto m = read(std::string("<items image='") + image + "'><item name='A'><rect width='1' height='1'/></item></items>");
    EXPECT_EQ(m->inventory().size(), 1u) << image;
    EXPECT_EQ(m->inventoryMgr()->texture(), nullptr) << image;
    ASSERT_FALSE(log.lines().empty()) << image;
    EXPECT_EQ(log.lines().back(), std::string("Item catalogue image ") + image + " cannot be loaded");
  }
  // Drops the textures loaded here from the shared cache, so later tests start without them.
  TextureMgr::purgeSharedTextureMgr();
}
