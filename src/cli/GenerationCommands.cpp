// qiming-cli generate / combine / nickname / rate-nickname / english
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/CharacterTables.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"
#include "cli/CliSupport.h"
#include "generation/BabyNameRun.h"
#include "generation/CharacterLists.h"
#include "generation/Combination.h"
#include "generation/EnglishNames.h"
#include "generation/Nickname.h"
#include "lists/NameDetailRow.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

// Bad input: the message goes to standard error and the command ends with 2.
struct BadInput {
  // Thrown by the argument parsers and caught only by guarded. The text is GBK because printError
  // converts from GBK.
  std::string message;  // GBK
};

// An argument as GBK; text that GBK cannot hold (or that is not UTF-8) is refused.
std::string gbkArgument(const std::string& utf8, const char* what) {
  std::string gbk = utf8ToGbk(utf8);
  // Invalid UTF-8 is refused outright. Converting the GBK back and comparing it with the input
  // catches any character the conversion could not carry.
  if (!isValidUtf8(utf8) || gbkToUtf8(gbk) != utf8) {
    throw BadInput{std::string(what) + " holds characters GBK lacks: " + gbk};
  }
  return gbk;
}

// One or two hanzi: the surnames the name rules know.
std::string surnameArgument(const std::string& utf8) {
  std::string s = gbkArgument(utf8, "the surname");
  if (s.empty()) throw BadInput{"the surname is empty"};
  auto characters = SplitCharacters(s);
  // The check passes only with at most two characters, each a two-byte GBK hanzi. For example,
  // "欧阳" passes, "王a" fails on the one-byte 'a', and three hanzi fail on the count.
  bool hanzi = characters.size() <= 2;
  for (const std::string& ch : characters) {
    hanzi = hanzi && ch.size() == 2 &&
            isGbkHanzi(static_cast<unsigned char>(ch[0]), static_cast<unsigned char>(ch[1]));
  }
  if (!hanzi) throw BadInput{"the surname must be one or two Chinese characters: " + s};
  return s;
}

// A whole decimal number within [low, high].
long long integerArgument(const std::string& text, const char* what, long long low,
                          long long high) {
  size_t used = 0;
  long long value = 0;
  // stoll throws on text without digits or beyond the range of long long; both cases leave used 0
  // and are refused. Requiring used to equal the length refuses trailing text: "3x" stops after 1
  // of its 2 characters.
  try {
    value = std::stoll(text, &used, 10);
  } catch (...) {
    used = 0;
  }
  if (used == 0 || used != text.size() || value < low || value > high) {
    throw BadInput{std::string(what) + " must be a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high) + ": " + utf8ToGbk(text)};
  }
  return value;
}

int elementArgument(const std::string& utf8, const char* what) {
  std::string gbk = gbkArgument(utf8, what);
  // Returns the position of the matching name in kElementNames, so callers get 0 to 4.
  for (int e = 0; e < 5; ++e) {
    if (gbk == kElementNames[e]) return e;
  }
  throw BadInput{std::string(what) + " must be one of 金 木 水 火 土: " + gbk};
}

bool sexArgument(const std::string& utf8) {
  std::string gbk = gbkArgument(utf8, "the sex");
  // The result serves as the boy flag, so 男 gives true.
  if (gbk == "男") return true;
  if (gbk == "女") return false;
  throw BadInput{"the sex must be 男 or 女: " + gbk};
}

uint32_t seedArgument(const std::optional<std::string>& text) {
  // An explicit seed covers the whole uint32 range, so a run can be repeated. Without one, the
  // steady clock's milliseconds cut to 32 bits give a seed that changes from run to run.
  if (text) return static_cast<uint32_t>(integerArgument(*text, "--seed", 0, 4294967295LL));
  auto ticks = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count());
}

// Options of the form --name VALUE; positional arguments are refused.
std::map<std::string, std::string> parseOptions(const std::vector<std::string>& args,
                                                const std::vector<std::string>& known) {
  std::map<std::string, std::string> options;
  // Every known flag takes the next argument as its value, whatever that looks like, so "--surname
  // --sex" sets the surname to "--sex". A repeated flag is refused rather than overwritten.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool isKnown = false;
    for (const std::string& k : known) isKnown = isKnown || a == k;
    if (!isKnown) throw BadInput{"unknown argument: " + utf8ToGbk(a)};
    if (i + 1 >= args.size()) throw BadInput{a + " needs a value"};
    if (options.count(a)) throw BadInput{a + " given twice"};
    options[a] = args[++i];
  }
  return options;
}

std::optional<std::string> option(const std::map<std::string, std::string>& options,
                                  const std::string& name) {
  auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

std::string required(const std::map<std::string, std::string>& options, const std::string& name) {
  auto value = option(options, name);
  if (!value) throw BadInput{name + " is required"};
  return *value;
}

// Runs a command body; bad input becomes a message and exit code 2 with nothing else printed.
int guarded(const std::function<int()>& body) {
  // Only BadInput becomes exit code 2; any other exception passes through.
  try {
    return body();
  } catch (const BadInput& bad) {
    printError(bad.message);
    return 2;
  }
}

// ---- generate ----

struct GenerateRequest {
  // parseGenerate always sets timer and seed, while count stays 20 without --count.
  BabyNameOptions options;
  RunTimer timer = RunTimer::Boy3;
  long long count = 20;
  uint32_t seed = 0;
};

GenerateRequest parseGenerate(const std::vector<std::string>& args) {
  auto o = parseOptions(args, {"--surname", "--sex", "--length", "--threshold", "--second",
                               "--third", "--fixed", "--count", "--seed"});
  GenerateRequest r;
  BabyNameOptions& opt = r.options;
  opt.surname = surnameArgument(required(o, "--surname"));
  opt.boy = sexArgument(required(o, "--sex"));
  opt.girl = !opt.boy;
  long long length = integerArgument(required(o, "--length"), "--length", 2, 3);
  opt.lengthText = length == 2 ? "二字" : "三字";
  // The timer is chosen from the options, so surname, sex and lengthText must already be set. The
  // result is used as present.
  r.timer = *chosenTimer(opt);
  opt.thresholdTicked = false;
  if (auto t = option(o, "--threshold")) {
    long long threshold = integerArgument(*t, "--threshold", 0, 99);
    opt.thresholdTicked = true;
    // The threshold is stored as decimal text, and thresholdTicked tells the run to apply it.
    opt.thresholdText = std::to_string(threshold);
  }
  if (auto e = option(o, "--second")) opt.second = {true, elementArgument(*e, "--second")};
  if (auto e = option(o, "--third")) opt.third = {true, elementArgument(*e, "--third")};
  opt.fixedTicked = false;
  if (auto f = option(o, "--fixed")) {
    std::string gbk = gbkArgument(*f, "--fixed");
    auto parts = SplitCharacters(gbk);
    // SplitCharacters splits by character, so "2:玉" gives "2", ":" and the two-byte "玉". A
    // one-byte third part, as in "2:a", is refused.
    if (parts.size() != 3 || (parts[0] != "2" && parts[0] != "3") || parts[1] != ":" ||
        parts[2].size() != 2) {
      throw BadInput{"--fixed must be POSITION:CHARACTER with position 2 or 3, e.g. 2:玉: " + gbk};
    }
    opt.fixedTicked = true;
    opt.fixedPosition = parts[0];
    opt.fixedCharacter = parts[2];
  }
  // The element and fixed-character restrictions shape only the positions of three-character
  // names, so with length 2 they are refused rather than ignored.
  if (length == 2 && (opt.second.ticked || opt.third.ticked || opt.fixedTicked)) {
    throw BadInput{"--second, --third and --fixed apply to three-character names (--length 3)"};
  }
  if (auto c = option(o, "--count")) r.count = integerArgument(*c, "--count", 1, 100000000);
  r.seed = seedArgument(option(o, "--seed"));
  return r;
}

// The characters one position of a three-character name can take.
std::vector<std::string> positionChoices(const CandidatePool& pools, const PositionRestriction& r,
                                         std::string_view list) {
  std::string_view source = restrictedSource(pools, r, list);
  std::vector<std::string> out;
  // The source is a run of two-byte GBK characters, and the i+1 bound leaves out a lone trailing
  // byte.
  for (size_t i = 0; i + 1 < source.size(); i += 2) out.emplace_back(source.substr(i, 2));
  return out;
}

// The characters each position of the given name can take, as the draw sees them.
std::vector<std::vector<std::string>> positionSets(const GenerateRequest& r,
                                                   const CandidatePool& pools) {
  const BabyNameOptions& o = r.options;
  std::string_view list = sexCharacterList(isBoyTimer(r.timer));
  // A two-character name draws one given-name character and so has one set. Otherwise the second
  // and third positions each get their own restricted set.
  if (!isThreeCharacterTimer(r.timer)) return {positionChoices(pools, {}, list)};
  auto seconds = positionChoices(pools, o.second, list);
  auto thirds = positionChoices(pools, o.third, list);
  // A fixed character replaces its position's whole set, leaving that position exactly one choice.
  if (o.fixedTicked) (o.fixedPosition == "2" ? seconds : thirds) = {o.fixedCharacter};
  return {seconds, thirds};
}

// How many distinct names the options allow (the lists hold no character twice).
size_t distinctNames(const GenerateRequest& r, const CandidatePool& pools) {
  size_t n = 1;
  // The count is the product of the set sizes: 300 second characters with a fixed third give 300 ×
  // 1 = 300 names.
  for (const auto& set : positionSets(r, pools)) n *= set.size();
  return n;
}

// Every distinct name the options allow, in no particular order.
std::vector<std::string> allNames(const GenerateRequest& r, const CandidatePool& pools) {
  auto sets = positionSets(r, pools);
  std::vector<std::string> names;
  if (sets.size() == 1) {
    // Each name is the surname followed by one character from each set, in set order.
    for (const auto& a : sets[0]) names.push_back(r.options.surname + a);
    return names;
  }
  names.reserve(sets[0].size() * sets[1].size());
  for (const auto& a : sets[0])
    for (const auto& b : sets[1]) names.push_back(r.options.surname + a + b);
  return names;
}

int generateCommand(const std::vector<std::string>& args) {
  return guarded([&] {
    GenerateRequest r = parseGenerate(args);
    CandidatePool pools;
    // The element pools are filled only when an element restriction is set; otherwise pools stays
    // empty.
    if (r.options.second.ticked || r.options.third.ticked) {
      FillElementPools(pools, sexCharacterList(r.options.boy));
    }
    if (isThreeCharacterTimer(r.timer)) {
      size_t distinct = distinctNames(r, pools);
      // Only three-character runs check names against shown, so only their count is capped by the
      // distinct total. The cap is checked before the database is opened.
      if (static_cast<unsigned long long>(r.count) > distinct) {
        throw BadInput{"--count " + std::to_string(r.count) + " is more than the " +
                       std::to_string(distinct) + " distinct names these options allow"};
      }
    }
    const ThreeTalentLuck luck = databaseLuck();
    RandomSource random(r.seed);
    ShownNameSet shown;
    // Reserving count entries leaves room for every name that can be listed.
    if (isThreeCharacterTimer(r.timer)) shown.reserve(static_cast<size_t>(r.count));
    long long listed = 0;
    long long fruitless = 0;
    // Draws without a listed row after which the remaining names are counted outright, so that
    // a threshold nothing more can pass ends the run instead of drawing for ever.
    constexpr long long kStall = 200000;
    while (listed < r.count) {
      TickResult t = runTick(r.timer, r.options.surname, pools, r.options, random, shown, luck);
      if (t.row) {
        printRow({*t.row, std::to_string(t.score)});
        ++listed;
        fruitless = 0;
        continue;
      }
      // Ticks without a row count toward the stall, and any listed row resets the count to zero.
      if (++fruitless < kStall) continue;
      fruitless = 0;
      long long left = 0;
      // Scores every allowed name against the threshold and, for three-character runs, skips names
      // already shown. Any name left means a draw can still succeed, so drawing resumes for
      // another kStall ticks.
      for (const std::string& name : allNames(r, pools)) {
        bool passes = passesThreshold(scoreNameValue(name, luck), r.options.thresholdTicked,
                                      r.options.thresholdText);
        if (passes && (!isThreeCharacterTimer(r.timer) || !shown.contains(name))) ++left;
      }
      if (left == 0) {
        printError("only " + std::to_string(listed) + " names pass these options; " +
                   std::to_string(r.count) + " were asked");
        // Exit code 1 rather than 2: the options were valid but the names ran out, and the rows
        // already printed stay printed.
        return 1;
      }
    }
    return 0;
  });
}

// ---- combine ----

int combineCommand(const std::vector<std::string>& args) {
  return guarded([&] {
    if (args.size() != 2) throw BadInput{"usage: combine SURNAME TEXT"};
    std::string surname = surnameArgument(args[0]);
    std::string text = gbkArgument(args[1], "the text");
    const ThreeTalentLuck luck = databaseLuck();
    auto names = CombinationCandidates(surname, combinationCharacters(combinationShownText(text)));
    // Rows are numbered from 1 in the order CombinationCandidates returns the names.
    long long k = 0;
    for (const std::string& name : names) {
      NameDetailRow row = FillNameDetailRow(++k, name, luck);
      printRow(std::vector<std::string>(row.begin(), row.end()));
    }
    return 0;
  });
}

// ---- nickname / rate-nickname ----

int nicknameCommand(const std::vector<std::string>& args) {
  return guarded([&] {
    auto o = parseOptions(args, {"--surname", "--pattern", "--seed"});
    std::string surname = surnameArgument(required(o, "--surname"));
    std::string pattern = gbkArgument(required(o, "--pattern"), "--pattern");
    NicknamePattern p;
    // The pattern is compared as GBK text, so 小A and A儿 must arrive as exactly those characters.
    if (pattern == "AA") {
      p = NicknamePattern::AA;
    } else if (pattern == "小A") {
      p = NicknamePattern::XiaoA;
    } else if (pattern == "A儿") {
      p = NicknamePattern::AEr;
    } else {
      throw BadInput{"--pattern must be AA, 小A or A儿: " + pattern};
    }
    RandomSource random(seedArgument(option(o, "--seed")));
    for (const NicknameRow& row : NicknameRun(p, surname, random)) {
      printRow(std::vector<std::string>(row.begin(), row.end()));
    }
    return 0;
  });
}

int rateNicknameCommand(const std::vector<std::string>& args) {
  return guarded([&] {
    if (args.size() != 2) throw BadInput{"usage: rate-nickname SURNAME NICKNAME"};
    std::string surname = surnameArgument(args[0]);
    std::string nickname = gbkArgument(args[1], "the nickname");
    auto row = RateNickname(surname, nickname);
    // An absent row is reported as an empty nickname, and nothing is printed on standard output.
    if (!row) throw BadInput{"the nickname is empty"};
    printRow(std::vector<std::string>(row->begin(), row->end()));
    return 0;
  });
}

// ---- english ----

int englishCommand(const std::vector<std::string>& args) {
  return guarded([&] {
    if (args.size() != 1) throw BadInput{"usage: english 男|女"};
    bool boy = sexArgument(args[0]);
    // Both sex flags come from the single argument, one the negation of the other.
    auto lines = EnglishNameRun(boy, !boy);
    for (const std::string& line : *lines) printLine(line);
    return 0;
  });
}

// These registrars add their commands at static initialisation just as the const ones do. Across
// files, the order of that initialisation, and so the order of the registry, is unspecified.
CliRegistrar generate(
    {"generate",
     "generate --surname 王 --sex 男|女 --length 2|3 [--threshold N] [--second 金…土] "
     "[--third 金…土] [--fixed 2|3:字] [--count N] [--seed S]",
     "baby names as the 宝宝取名 run lists them: the row (name and score tag), the score",
     generateCommand});
CliRegistrar combine({"combine", "combine SURNAME TEXT",
                      "every pair of the text's hanzi behind the surname: the eight detail columns",
                      combineCommand});
CliRegistrar nickname({"nickname", "nickname --surname 王 --pattern AA|小A|A儿 [--seed S]",
                       "a nickname run: 序号 小名 读音 五行 康熙笔画 评价 吉凶", nicknameCommand});
CliRegistrar rateNickname({"rate-nickname", "rate-nickname SURNAME NICKNAME",
                           "the rating row of a nickname (seven columns)", rateNicknameCommand});
CliRegistrar english({"english", "english 男|女", "the English-name catalogue of the sex",
                      englishCommand});

}  // namespace
}  // namespace qiming::cli
