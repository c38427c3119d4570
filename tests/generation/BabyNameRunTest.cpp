// The baby-name run: the press/stop state table, captions, rows, the threshold and the
// shown-name filter, all with a seeded random source.
#include <gtest/gtest.h>

#include <set>

#include "GenerationTestSupport.h"
#include "analysis/NameScore.h"
#include "generation/BabyNameRun.h"
#include "generation/CharacterLists.h"
#include "text/GbkText.h"

using namespace qiming;
using namespace qiming::testing;

namespace {

BabyNameOptions boys3() {
  BabyNameOptions o;
  o.thresholdTicked = false;
  return o;
}

}  // namespace

TEST(BabyNameRun, PressStopStateTable) {
  using P = BabyNameRun::Press;
  struct Step {
    const char* action;  // "press" or "stop"
    P press;             // expected for presses
    RunState state;
    const char* caption;
  };
  const Step steps[] = {
      {"press", P::Started, RunState::Running, "暂停"},  // 生成: clears and starts
      {"press", P::Paused, RunState::Paused, "继续"},    // 暂停
      {"press", P::Resumed, RunState::Running, "暂停"},  // 继续: no clearing
      {"stop", P::Started, RunState::Idle, "生成"},      // 停止
      {"stop", P::Started, RunState::Idle, "生成"},      // stopping twice is harmless
      {"press", P::Started, RunState::Running, "暂停"},  // 生成 again clears
      {"press", P::Paused, RunState::Paused, "继续"},
      {"stop", P::Started, RunState::Idle, "生成"},  // stop from paused
  };
  BabyNameRun run;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    if (std::string_view(s.action) == "press") {
      EXPECT_EQ(run.press(boys3()), s.press) << "step " << i;
    } else {
      run.stop();
    }
    EXPECT_EQ(run.state(), s.state) << "step " << i;
    EXPECT_EQ(run.caption(), s.caption) << "step " << i;
    EXPECT_EQ(run.ticking(), s.state == RunState::Running) << "step " << i;
  }
}

TEST(BabyNameRun, PressesThatDoNothing) {
  BabyNameRun run;
  BabyNameOptions noSurname = boys3();
  noSurname.surname.clear();
  EXPECT_EQ(run.press(noSurname), BabyNameRun::Press::NeedSurname);
  EXPECT_EQ(run.state(), RunState::Idle);
  BabyNameOptions noSex = boys3();
  noSex.boy = false;
  EXPECT_EQ(run.press(noSex), BabyNameRun::Press::NothingChosen);
  BabyNameOptions fourChars = boys3();
  fourChars.lengthText = "四字";
  EXPECT_EQ(run.press(fourChars), BabyNameRun::Press::NothingChosen);
  EXPECT_EQ(run.state(), RunState::Idle);
  // Running: an empty surname press leaves the run as it is.
  run.press(boys3());
  EXPECT_EQ(run.press(noSurname), BabyNameRun::Press::NeedSurname);
  EXPECT_EQ(run.state(), RunState::Running);
}

TEST(BabyNameRun, ChosenTimer) {
  struct Case {
    bool boy, girl;
    const char* length;
    std::optional<RunTimer> timer;
  };
  const Case cases[] = {
      {true, false, "二字", RunTimer::Boy2},  {true, false, "三字", RunTimer::Boy3},
      {false, true, "二字", RunTimer::Girl2}, {false, true, "三字", RunTimer::Girl3},
      {false, false, "三字", std::nullopt},   {true, false, "3", std::nullopt},
      {true, false, "", std::nullopt}};
  for (const Case& c : cases) {
    BabyNameOptions o;
    o.boy = c.boy;
    o.girl = c.girl;
    o.lengthText = c.length;
    EXPECT_EQ(chosenTimer(o), c.timer) << c.boy << c.girl << c.length;
  }
}

TEST(BabyNameRun, CaptionWhileAnotherPageShows) {
  BabyNameRun run;
  EXPECT_EQ(run.captionShown(true), "生成");
  run.press(boys3());
  EXPECT_EQ(run.captionShown(false), "生成");  // other pages read 生成
  EXPECT_EQ(run.captionShown(true), "暂停");   // back on 宝宝取名: the run's real state
  run.press(boys3());
  EXPECT_EQ(run.captionShown(false), "生成");
  EXPECT_EQ(run.captionShown(true), "继续");
}

TEST(BabyNameRun, PauseStopsTheRunWhateverSexIsChosenNow) {
  BabyNameRun run;
  RandomSource random(11);
  ShownNameSet shown;
  run.press(boys3());
  EXPECT_EQ(run.timer(), RunTimer::Boy3);
  BabyNameOptions girls = boys3();
  girls.boy = false;
  girls.girl = true;
  girls.lengthText = "二字";
  EXPECT_EQ(run.press(girls), BabyNameRun::Press::Paused);
  EXPECT_FALSE(run.tick(girls, random, shown, qiming::testing::referenceLuck()).has_value());
  EXPECT_EQ(run.press(girls), BabyNameRun::Press::Resumed);
  EXPECT_EQ(run.timer(), RunTimer::Girl2);  // 继续 acts on the sex and length chosen now
  auto t = run.tick(girls, random, shown, qiming::testing::referenceLuck());
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->fullName.size(), 4u);
  EXPECT_NE(indexIn(GirlCharacterList(), t->fullName.substr(2)), std::string_view::npos);
}

TEST(BabyNameRun, PoolsRefilledAtEveryPressWhileARestrictionIsTicked) {
  BabyNameRun run;
  run.pools().pools[0] = "XX";
  run.press(boys3());
  EXPECT_EQ(run.pools().pools[0], "XX");  // no restriction ticked: left alone
  BabyNameOptions o = boys3();
  o.third = {true, 1};
  run.press(o);  // pause press refills too
  std::string all;
  for (const auto& p : run.pools().pools) all += p;
  EXPECT_EQ(all.size(), BoyCharacterList().size());
  o.boy = false;
  o.girl = true;
  run.press(o);  // resume press, now from the girls' list
  all.clear();
  for (const auto& p : run.pools().pools) all += p;
  EXPECT_EQ(all.size(), GirlCharacterList().size());
}

TEST(BabyNameRow, ScoreTagLayout) {
  EXPECT_EQ(babyNameRow("王浩然", 95), "王浩然【 95分】");
  EXPECT_EQ(babyNameRow("王浩", 88), "王浩【 88分】");
  EXPECT_EQ(babyNameRow("王浩然", 100), "王浩然【100分】");
  EXPECT_EQ(babyNameRow("王浩然", 5), "王浩然【 5分】");
}

TEST(Threshold, OnlyScoresAboveAreListed) {
  struct Case {
    int score;
    bool ticked;
    const char* threshold;
    bool listed;
  };
  const Case cases[] = {
      {90, true, "90", false},  {91, true, "90", true},    {100, true, "90", true},
      {89, true, "90", false},  {90, false, "90", true},   {0, false, "abc", true},
      {0, true, "abc", false},  // not a number: counts 0, a score of 0 is not above it
      {1, true, "abc", true},   {90, true, "90分", false}, {91, true, " 90", true},
      {90, true, "89.5", true}, {100, true, "100", false}, {100, true, "", true},
      {5, true, "-3", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passesThreshold(c.score, c.ticked, c.threshold), c.listed)
        << c.score << " " << c.ticked << " '" << c.threshold << "'";
  }
}

TEST(BabyNameRun, TicksListOnlyNamesAboveTheThreshold) {
  // Penalties come in steps of 1 to 3 and then 11 and more, so real names score 95..100 or
  // 89 and below: the run is checked at thresholds that real names meet exactly.
  for (const char* threshold : {"97", "98", "89"}) {
    BabyNameRun run;
    BabyNameOptions o;  // ticked threshold by default
    o.thresholdText = threshold;
    int limit = static_cast<int>(readNumber(threshold));
    run.press(o);
    RandomSource random(2015);
    ShownNameSet shown;
    int atThreshold = 0, listed = 0;
    for (int i = 0; i < 4000; ++i) {
      auto t = run.tick(o, random, shown, qiming::testing::referenceLuck());
      ASSERT_TRUE(t.has_value());
      if (t->score < 0) {  // not scored: shown before
        EXPECT_TRUE(shown.contains(t->fullName));
        EXPECT_FALSE(t->row.has_value());
        continue;
      }
      EXPECT_EQ(t->score, scoreNameValue(t->fullName, qiming::testing::referenceLuck()));
      if (t->score == limit) {
        ++atThreshold;
        EXPECT_FALSE(t->row.has_value()) << t->fullName;
        EXPECT_FALSE(shown.contains(t->fullName)) << "dropped names stay out of the set";
      }
      if (t->row) {
        ++listed;
        EXPECT_GT(t->score, limit);
        EXPECT_EQ(*t->row, babyNameRow(t->fullName, t->score));
      }
    }
    EXPECT_GT(atThreshold, 0) << "the run met a name scoring exactly " << threshold;
    EXPECT_GT(listed, 0);
  }
}

TEST(BabyNameRun, ThreeCharacterNamesListedOnceTwoCharacterNamesEveryTime) {
  // A tiny source: the third character fixed, the second restricted to a pool of three.
  BabyNameOptions o = boys3();
  o.second = {true, 0};
  o.fixedTicked = true;
  o.fixedPosition = "3";
  o.fixedCharacter = "玉";
  BabyNameRun run;
  run.press(o);
  run.pools().pools[0] = "金钊铭";  // 金 pool as a poem might leave it
  RandomSource random(8);
  ShownNameSet shown;
  std::set<std::string> rows;
  int listed = 0;
  for (int i = 0; i < 200; ++i) {
    auto t = run.tick(o, random, shown, qiming::testing::referenceLuck());
    if (t->row) {
      ++listed;
      EXPECT_TRUE(rows.insert(*t->row).second) << *t->row;
      EXPECT_EQ(t->fullName.substr(4), "玉");
    }
  }
  EXPECT_EQ(listed, 3);
  // Stopping and starting again clears the list but not the set: nothing comes again.
  run.stop();
  run.press(o);
  run.pools().pools[0] = "金钊铭";
  for (int i = 0; i < 100; ++i)
    EXPECT_FALSE(run.tick(o, random, shown, qiming::testing::referenceLuck())->row.has_value());

  // Two-character names: repeats listed, the set untouched.
  BabyNameOptions two = boys3();
  two.lengthText = "二字";
  BabyNameRun run2;
  run2.press(two);
  ShownNameSet shown2;
  std::set<std::string> names;
  int rows2 = 0;
  for (int i = 0; i < 3000; ++i) {
    auto t = run2.tick(two, random, shown2, qiming::testing::referenceLuck());
    ASSERT_TRUE(t->row.has_value());
    ++rows2;
    names.insert(t->fullName);
  }
  EXPECT_LT(names.size(), static_cast<size_t>(rows2));  // repeats came and were listed
  EXPECT_EQ(shown2.size(), 0u);
}

TEST(BabyNameRun, FixedCharacterOverridesTheRestriction) {
  BabyNameOptions o = boys3();
  o.second = {true, 2};  // 水
  o.fixedTicked = true;
  o.fixedPosition = "2";
  o.fixedCharacter = "玉";
  BabyNameRun run;
  run.press(o);
  RandomSource random(21);
  ShownNameSet shown;
  for (int i = 0; i < 200; ++i) {
    auto t = run.tick(o, random, shown, qiming::testing::referenceLuck());
    EXPECT_EQ(t->fullName.substr(0, 4), "王玉");
    EXPECT_NE(indexIn(BoyCharacterList(), t->fullName.substr(4)), std::string_view::npos);
  }
}

TEST(BabyNameRun, SameSeedSameNames) {
  auto names = [](uint32_t seed) {
    BabyNameRun run;
    BabyNameOptions o = boys3();
    run.press(o);
    RandomSource random(seed);
    ShownNameSet shown;
    std::vector<std::string> out;
    for (int i = 0; i < 50; ++i)
      out.push_back(run.tick(o, random, shown, qiming::testing::referenceLuck())->fullName);
    return out;
  };
  EXPECT_EQ(names(77), names(77));
  EXPECT_NE(names(77), names(78));
  // The first name of seed 1: the classic generator's first two numbers 16838 and 5758 pick
  // characters 919 and 784 (both below the block that is drawn again).
  auto first = names(1).front();
  EXPECT_EQ(first, "王" + std::string(BoyCharacterList().substr(918 * 2, 2)) +
                       std::string(BoyCharacterList().substr((5758 % 995) * 2, 2)));
}
