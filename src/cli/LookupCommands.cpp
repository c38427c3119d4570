// qiming-cli lookup: one online lookup end to end, as the desktop program runs it. The inputs
// are what the lookup's page controls would hold; the request goes to the service's host from
// the settings ([网络] in setsoft.ini) or to --url for every service; the output is what the
// page's output controls would show, one control per line as "control: text", with every line
// break inside a text written as \n (and a backslash as \\), so one line stays one control.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ReferenceDatabase.h"
#include "cli/CliSupport.h"
#include "online/OnlineLookup.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/RealPlatform.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

constexpr char kUsage[] =
    "usage: lookup KIND INPUT... [--url URL] [--timeout SECONDS]\n"
    "  fingerprint CODE                 five letters x or o, e.g. xxoox\n"
    "  number NUMBER qq|mobile|other\n"
    "  birth-sex NAME AGE MONTH         the mother's name, age 18-45, month 1-12\n"
    "  zodiac ANIMAL ANIMAL             鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪\n"
    "  constellation SIGN SIGN          白羊座 ... 双鱼座\n"
    "  blood TYPE TYPE                  AB A B O\n"
    "  name-test SURNAME GIVEN\n"
    "  acrostic TEXT 5|7 藏头|藏中|藏尾";

// Takes "OPTION VALUE" out of the arguments. False when the option is there without a value.
bool takeOption(std::vector<std::string>& args, const std::string& option,
                std::optional<std::string>& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != option) continue;
    if (i + 1 >= args.size()) return false;
    value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return true;
  }
  return true;
}

bool isOneOf(const std::string& gbk, const std::vector<std::string_view>& choices) {
  for (std::string_view c : choices)
    if (gbk == c) return true;
  return false;
}

// A whole number first..last written as the page's combo box writes it ("7", not "07").
bool isNumberIn(const std::string& text, int first, int last) {
  for (int n = first; n <= last; ++n)
    if (text == std::to_string(n)) return true;
  return false;
}

// The lookup's inputs from the command's arguments (GBK); an empty result with `error` set when
// the arguments do not fit.
struct Parsed {
  LookupFields inputs;
  std::string error;
};

Parsed parseInputs(LookupKind kind, const std::vector<std::string>& a) {
  Parsed p;
  auto need = [&](size_t n) {
    if (a.size() != n) p.error = "expects " + std::to_string(n) + " inputs";
    return a.size() == n;
  };
  auto choose = [&](const std::string& value, const std::vector<std::string_view>& choices,
                    const std::string& what) {
    if (!isOneOf(value, choices)) p.error = "not " + what + ": " + value;
    return p.error.empty();
  };
  switch (kind) {
    case LookupKind::Fingerprint:
      if (need(1)) p.inputs.set("编辑框指纹代码", a[0]);
      break;
    case LookupKind::NumberLuck: {
      if (!need(2)) break;
      const char* radio = a[1] == "qq"       ? "单选框QQ号"
                          : a[1] == "mobile" ? "单选框手机号"
                          : a[1] == "other"  ? "单选框其它号码"
                                             : nullptr;
      if (!radio) {
        p.error = "not a number kind (qq, mobile or other): " + a[1];
        break;
      }
      p.inputs.set("编辑框分析号码", a[0]);
      p.inputs.set(radio, "1");
      break;
    }
    case LookupKind::BirthSex:
      if (!need(3)) break;
      if (!isNumberIn(a[1], kMotherAgeFirst, kMotherAgeLast)) {
        p.error = "not an age of 18 to 45: " + a[1];
      } else if (!isNumberIn(a[2], 1, 12)) {
        p.error = "not a month of 1 to 12: " + a[2];
      } else {
        p.inputs = {
            {"编辑框生男生女名字", a[0]}, {"组合框生男生女岁数", a[1]}, {"组合框生男生女月", a[2]}};
      }
      break;
    case LookupKind::Zodiac:
      if (need(2) && choose(a[0], kZodiacAnimals, "one of the twelve animals") &&
          choose(a[1], kZodiacAnimals, "one of the twelve animals"))
        p.inputs = {{"组合框生肖", a[0]}, {"组合框生肖1", a[1]}};
      break;
    case LookupKind::Constellation:
      if (need(2) && choose(a[0], kConstellations, "one of the twelve signs") &&
          choose(a[1], kConstellations, "one of the twelve signs"))
        p.inputs = {{"组合框星座", a[0]}, {"组合框星座1", a[1]}};
      break;
    case LookupKind::BloodType:
      if (need(2) && choose(a[0], kBloodTypes, "a blood type (AB, A, B, O)") &&
          choose(a[1], kBloodTypes, "a blood type (AB, A, B, O)"))
        p.inputs = {{"组合框血型", a[0]}, {"组合框血型1", a[1]}};
      break;
    case LookupKind::NameTest:
      if (need(2)) p.inputs = {{"编辑框_姓1", a[0]}, {"编辑框生辰八字名字", a[1]}};
      break;
    case LookupKind::Acrostic: {
      if (!need(3)) break;
      if (a[1] != "5" && a[1] != "7") {
        p.error = "not a line length (5 or 7): " + a[1];
      } else if (choose(a[2], kHidingPlaces, "藏头, 藏中 or 藏尾")) {
        p.inputs = {{"编辑框_输入汉字", a[0]},
                    {"组合框五言绝句", std::string(kPoemForms[a[1] == "5" ? 0 : 1])},
                    {"组合框隐藏方式", a[2]}};
      }
      break;
    }
  }
  return p;
}

// One line per control: line breaks as \n, a backslash as \\.
std::string oneLine(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

LookupContext contextFor(const std::optional<std::string>& url, bool wantsLuck) {
  LookupContext context;
  // The data folder is made ready first, as for every command that reads it.
  const std::string database = referenceDatabasePath();
  RealPlatform platform;
  context.hosts =
      url ? serviceHostsAt(*url) : readServiceHosts(IniFile(settingsFile(platform.dataFolder())));
  if (wantsLuck) {
    ReferenceDatabase db;
    if (db.open(database))
      context.luck = db.threeTalentLuck();
    else
      printError("lookup: the reference database " + database +
                 " cannot be opened; the name is scored without the three-talent luck");
  }
  return context;
}

int lookupCommand(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::optional<std::string> url, timeout;
  if (!takeOption(args, "--url", url) || !takeOption(args, "--timeout", timeout) || args.empty()) {
    printError(kUsage);
    return kExitMalformed;
  }
  const OnlineLookup* lookup = findOnlineLookup(args[0]);
  if (!lookup) {
    printError("lookup: unknown kind '" + utf8ToGbk(args[0]) + "'\n" + kUsage);
    return kExitMalformed;
  }
  std::optional<int> seconds;
  if (timeout) {
    if (!isNumberIn(*timeout, 1, 3600)) {
      printError("lookup: not a timeout of 1 to 3600 seconds: " + utf8ToGbk(*timeout));
      return kExitMalformed;
    }
    seconds = std::stoi(*timeout);
  }
  std::vector<std::string> inputs;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string gbk = utf8ToGbk(args[i]);
    if (gbkToUtf8(gbk) != args[i]) {
      printError("lookup: not a text of Chinese (GBK) characters: " + gbk);
      return kExitMalformed;
    }
    inputs.push_back(std::move(gbk));
  }
  Parsed parsed = parseInputs(lookup->kind, inputs);
  if (!parsed.error.empty()) {
    printError("lookup " + std::string(lookup->commandName) + ": " + parsed.error + "\n" + kUsage);
    return kExitMalformed;
  }

  LookupContext context = contextFor(url, lookup->kind == LookupKind::NameTest);
  context.timeoutSeconds = seconds;
  WebClient client;
  std::string page;
  LookupFields outputs = runLookup(*lookup, parsed.inputs, context, client, &page);
  for (const auto& field : outputs.fields()) printLine(field.control + ": " + oneLine(field.text));
  // The program shows nothing more; a script still learns that no service answered.
  if (page.empty() || page == kRequestTimeoutMessage) {
    std::fflush(stdout);
    printError("lookup: the service did not answer");
    return 1;
  }
  return 0;
}

// --help prints the summary after a 43-column usage column; its further lines are indented so.
std::string helpSummary() {
  const std::string lines[] = {
      "an online lookup as the program shows it: one \"control: text\" line",
      "per output control, line breaks inside a text written as \\n;",
      "KIND INPUT...: fingerprint CODE | number NUMBER qq|mobile|other |",
      "birth-sex NAME AGE MONTH | zodiac 鼠 牛 | constellation 白羊座 狮子座 |",
      "blood A B | name-test SURNAME GIVEN | acrostic TEXT 5|7 藏头|藏中|藏尾;",
      "the hosts of [网络] in setsoft.ini, or --url as every service's host;",
      "--timeout SECONDS (60); exit 1 when no service answered, 2 on bad input"};
  std::string summary;
  for (const std::string& line : lines)
    summary += (summary.empty() ? "" : "\n" + std::string(43, ' ')) + line;
  return summary;
}

const CliRegistrar lookupRegistrar({"lookup", "lookup KIND INPUT... [--url URL]", helpSummary(),
                                    lookupCommand});

}  // namespace
}  // namespace qiming::cli
