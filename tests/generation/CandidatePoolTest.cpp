// Pools, the uniform draw, restrictions, the fixed character and the shown-name set.
#include <gtest/gtest.h>

#include <set>

#include "GenerationTestSupport.h"
#include "analysis/CharacterTables.h"
#include "generation/CandidatePool.h"
#include "generation/CharacterLists.h"
#include "text/GbkText.h"

using namespace qiming;
using namespace qiming::testing;

namespace {

std::set<std::string> charactersOf(std::string_view text) {
  std::set<std::string> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.emplace(text.substr(i, 2));
  return out;
}

}  // namespace

TEST(FillElementPools, EachCharacterOnceByElementInListOrder) {
  CandidatePool pools;
  FillElementPools(pools, BoyCharacterList());
  size_t total = 0;
  for (int e = 0; e < 5; ++e) {
    const std::string& pool = pools.pool(e);
    total += pool.size() / 2;
    size_t lastPosition = 0;
    for (size_t i = 0; i < pool.size(); i += 2) {
      std::string ch = pool.substr(i, 2);
      EXPECT_EQ(characterElementIndex(ch), e) << ch;
      size_t at = indexIn(BoyCharacterList(), ch);
      ASSERT_NE(at, std::string_view::npos);
      if (i) {
        EXPECT_GT(at, lastPosition) << "list order within the pool: " << ch;
      }
      lastPosition = at;
    }
  }
  EXPECT_EQ(total, 995u);  // every boys' character has an element and goes somewhere, once
  CandidatePool again = pools;
  FillElementPools(again, BoyCharacterList());
  EXPECT_EQ(again.pools, pools.pools);
}

TEST(FillElementPools, RepeatsAsciiAndElementlessCharactersAndRefill) {
  CandidatePool pools;
  FillElementPools(pools, BoyCharacterList());
  // A fresh fill empties the old content first; repeats go in once; ASCII and punctuation nowhere.
  FillElementPools(pools, "浩a浩，然 ＡB然江");
  std::string all;
  for (const std::string& p : pools.pools) all += p;
  EXPECT_EQ(characterCount(all), 3u);
  EXPECT_EQ(charactersOf(all), (std::set<std::string>{"浩", "然", "江"}));
  FillElementPools(pools, "");
  for (const std::string& p : pools.pools) EXPECT_TRUE(p.empty());
}

TEST(PoolPick, UniformOverTheWholeList) {
  struct Case {
    const char* name;
    std::string_view list;
    uint32_t seed;
  };
  CandidatePool pools;
  FillElementPools(pools, GirlCharacterList());
  // (The nickname list holds some characters twice; its draw is checked with the nicknames.)
  const Case cases[] = {{"boys", BoyCharacterList(), 7},
                        {"girls", GirlCharacterList(), 20150101},
                        {"girls' 水 pool", pools.pool(2), 42}};
  for (const Case& c : cases) {
    RandomSource random(c.seed);
    auto counts = characterCounts(c.list);
    const size_t cells = counts.size();
    const long draws = static_cast<long>(cells) * 200;
    for (long i = 0; i < draws; ++i) {
      std::string ch = PoolPick(c.list, random);
      auto it = counts.find(ch);
      ASSERT_NE(it, counts.end()) << c.name << ": drew something not in the list";
      ++it->second;
    }
    for (const auto& [ch, n] : counts) EXPECT_GT(n, 0) << c.name << " never drew " << ch;
    EXPECT_LT(chiSquare(counts, cells, draws), looseChiSquareBound(cells - 1)) << c.name;
  }
}

TEST(PoolPick, FirstAndFormerlyUnreachableCharacters) {
  // The first character of each list and the second half of the boys' list come up too.
  RandomSource random(1);
  std::set<std::string> boys, girls;
  for (int i = 0; i < 20000; ++i) {
    boys.insert(PoolPick(BoyCharacterList(), random));
    girls.insert(PoolPick(GirlCharacterList(), random));
  }
  for (const char* ch : {"安", "荐", "深", "迪"}) EXPECT_TRUE(boys.count(ch)) << ch;
  for (const char* ch : {"爱", "瑶", "叶", "草"}) EXPECT_TRUE(girls.count(ch)) << ch;
}

TEST(PoolPick, SmallAndEmptyPoolsAndTheSeed) {
  RandomSource random(3);
  EXPECT_EQ(PoolPick("", random), "");
  EXPECT_EQ(PoolPick("\xCD", random), "");  // half a character is no character
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PoolPick("玉", random), "玉");
  std::set<std::string> two;
  for (int i = 0; i < 50; ++i) two.insert(PoolPick("金木", random));
  EXPECT_EQ(two, (std::set<std::string>{"金", "木"}));
  // The same seed draws the same characters on every machine.
  RandomSource a(99), b(99);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(PoolPick(BoyCharacterList(), a), PoolPick(BoyCharacterList(), b));
  // Seed 1 of the classic generator: 16838 is its first number; 16838 % 995 = 918 → character 919.
  RandomSource first(1);
  EXPECT_EQ(PoolPick(BoyCharacterList(), first),
            std::string(BoyCharacterList().substr(918 * 2, 2)));
}

TEST(SelectedElementPool, RadioChoosesThePoolAndFallbacks) {
  CandidatePool pools;
  FillElementPools(pools, GirlCharacterList());
  for (int e = 0; e < 5; ++e) {
    EXPECT_EQ(SelectedElementPool(pools, {true, e}), pools.pool(e)) << e;
  }
  EXPECT_EQ(SelectedElementPool(pools, {true, -1}), "");
  // Sources: unticked → the sex's list; ticked without a radio → the list; empty pool → the list.
  std::string_view list = GirlCharacterList();
  EXPECT_EQ(restrictedSource(pools, {false, 2}, list), list);
  EXPECT_EQ(restrictedSource(pools, {true, -1}, list), list);
  EXPECT_EQ(restrictedSource(pools, {true, 2}, list), pools.pool(2));
  CandidatePool empty;
  EXPECT_EQ(restrictedSource(empty, {true, 2}, list), list);
}

TEST(DrawGivenName, RestrictionsByPosition) {
  CandidatePool pools;
  FillElementPools(pools, BoyCharacterList());
  const int water = 2;
  auto boys = charactersOf(BoyCharacterList());
  auto waterChars = charactersOf(pools.pool(water));
  ASSERT_FALSE(waterChars.empty());
  struct Case {
    PositionRestriction second, third;
  };
  const Case cases[] = {{{true, water}, {false, -1}},
                        {{false, -1}, {true, water}},
                        {{true, water}, {true, water}},
                        {{true, -1}, {false, -1}}};
  RandomSource random(5);
  for (const Case& c : cases) {
    std::set<std::string> seconds;
    for (int i = 0; i < 400; ++i) {
      std::string given = DrawGivenName(pools, c.second, c.third, BoyCharacterList(), random);
      ASSERT_EQ(given.size(), 4u);
      std::string a = given.substr(0, 2), b = given.substr(2, 2);
      bool secondWater = c.second.ticked && c.second.element == water;
      bool thirdWater = c.third.ticked && c.third.element == water;
      EXPECT_TRUE((secondWater ? waterChars : boys).count(a)) << a;
      EXPECT_TRUE((thirdWater ? waterChars : boys).count(b)) << b;
      seconds.insert(a);
    }
    // An unrestricted position ranges over far more than the water pool.
    if (!(c.second.ticked && c.second.element == water)) {
      EXPECT_GT(seconds.size(), waterChars.size());
    }
  }
}

TEST(ApplyFixedCharacter, Cases) {
  struct Case {
    const char* name;
    const char* position;
    const char* character;
    const char* expected;
  };
  const Case cases[] = {
      {"王浩然", "2", "玉", "王玉然"},
      {"王浩然", "3", "玉", "王浩玉"},
      {"王浩然", "", "玉", "王浩玉"},  // any text other than "2" means byte 5
      {"王浩然", "2 ", "玉", "王浩玉"},
      {"王浩然", "2", "", "王然"},          // an empty character removes the one there
      {"王浩然", "2", "玉林", "王玉林然"},  // the whole text goes in
      {"王浩", "3", "玉", "王浩"},          // too short for the position: unchanged
      {"王浩", "2", "玉", "王玉"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyFixedCharacter(c.name, c.position, c.character), c.expected)
        << c.name << " " << c.position << " " << c.character;
  }
}

TEST(ShownNameSet, AddIsExactAndOnce) {
  ShownNameSet set;
  EXPECT_TRUE(set.add("王浩然"));
  EXPECT_FALSE(set.add("王浩然"));
  EXPECT_TRUE(set.add("Ab"));
  EXPECT_TRUE(set.add("ab"));  // no case folding
  EXPECT_TRUE(set.add("王浩然【 95分】"));
  EXPECT_TRUE(set.add(std::string("a\0b", 3)));
  EXPECT_FALSE(set.add(std::string("a\0b", 3)));
  EXPECT_EQ(set.size(), 5u);
  EXPECT_TRUE(set.add(""));
  EXPECT_FALSE(set.add(""));
  EXPECT_TRUE(set.contains("Ab"));
  EXPECT_FALSE(set.contains("王浩"));
}

TEST(ShownNameSet, ManyNamesThroughGrowth) {
  ShownNameSet set;
  std::string_view boys = BoyCharacterList();
  // 40,000 distinct names, each added twice; prefixes of one another too.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < 200; ++i) {
      for (size_t j = 0; j < 200; ++j) {
        std::string name =
            "王" + std::string(boys.substr(2 * i, 2)) + std::string(boys.substr(2 * j, 2));
        EXPECT_EQ(set.add(name), round == 0) << name;
      }
    }
  }
  EXPECT_EQ(set.size(), 40000u);
  EXPECT_TRUE(set.add("王"));  // a prefix of every name is a text of its own
  ShownNameSet reserved;
  reserved.reserve(1000);
  EXPECT_TRUE(reserved.add("王浩然"));
  EXPECT_TRUE(reserved.contains("王浩然"));
}
