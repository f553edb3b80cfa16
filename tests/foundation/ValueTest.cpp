// Property-list values and the string helpers' platform semantics.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/StringUtil.h"
#include "foundation/Value.h"

// Each case pairs a text with the int and float the lenient readers must return: leading
// whitespace is skipped, the longest numeric prefix is read and no prefix gives 0. For example,
// "3.75x" gives int 3 because the int read stops at the dot, and float 3.75; "1e3" gives int 1 but
// float 1000; "99999999999" gives INT_MAX as an int.
TEST(StringUtil, LenientNumbers) {
  struct Case {
    const char* text;
    int i;
    float f;
  } cases[] = {
      {"42", 42, 42.f},       {"  -7abc", -7, -7.f}, {"3.75x", 3, 3.75f}, {"abc", 0, 0.f},
      {"", 0, 0.f},           {"+5", 5, 5.f},        {".5", 0, 0.5f},     {"1e3", 1, 1000.f},
      {"99999999999", 2147483647, 99999999999.f},    {"inf", 0, 0.f},     {"\t\n12", 12, 12.f},
      {"1e-400", 1, 0.f},     {"-1e999", -1, -HUGE_VALF},  // underflow is 0, overflow infinite
  };
  for (const auto& c : cases) {
    // The streamed text names the failing case, which the loop alone would not show.
    EXPECT_EQ(str::intValue(c.text), c.i) << c.text;
    EXPECT_FLOAT_EQ(str::floatValue(c.text), c.f) << c.text;
  }
}

// An empty needle is not contained; upper changes only ASCII letters, so "é" stays; length counts
// UTF-16 units, so the emoji counts 2.
TEST(StringUtil, SearchCaseAndUTF16) {
  EXPECT_FALSE(str::contains("abc", ""));
  EXPECT_TRUE(str::contains("abc", "bc"));
  EXPECT_EQ(str::upper("golem é"), "GOLEM é");
  EXPECT_EQ(str::length("aé😀"), 4u);  // 1 + 1 + a surrogate pair
  EXPECT_EQ(str::characterAtIndex("aé", 1), u'é');
  EXPECT_EQ(str::fromUTF16(str::toUTF16("héllo 😀")), "héllo 😀");
  EXPECT_EQ(str::codePoints("\xff" "a").size(), 2u);  // invalid byte becomes U+FFFD
  EXPECT_EQ(str::codePoints("\xe2\x82").front(), U'\xFFFD');  // truncated sequence
}

// The readers convert across types: a double is truncated (2.5 gives 2), a string goes through the
// leading-number rule ("12abc" gives 12) and a missing key gives 0.
TEST(Value, LenientDictionaryReaders) {
  Dictionary d{{"n", 3}, {"f", 2.5}, {"s", "12abc"}, {"b", true}, {"nested", Dictionary{{"x", 1}}}};
  EXPECT_EQ(d.intForKey("n"), 3);
  EXPECT_EQ(d.intForKey("f"), 2);
  EXPECT_EQ(d.intForKey("s"), 12);
  EXPECT_EQ(d.intForKey("missing"), 0);
  EXPECT_FLOAT_EQ(d.floatForKey("n"), 3.f);
  EXPECT_EQ(d.stringForKey("n"), "");  // only strings read as strings
  EXPECT_TRUE(d.boolForKey("b"));
  // Indexing a missing key yields a value whose isNone is true, not an error.
  EXPECT_TRUE(d["missing"].isNone());
  ASSERT_NE(d["nested"].asDictionary(), nullptr);
  EXPECT_EQ(d["nested"].asDictionary()->intForKey("x"), 1);
  // Changing the copy's "n" to 4 leaves the original at 3.
  Dictionary copy = d;
  copy.set("n", 4);
  EXPECT_EQ(d.intForKey("n"), 3);  // values are copies
}
