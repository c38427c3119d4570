/*
 * Answers the number luck form: serve picks the number kind from k, normalises the typed number
 * and checks it against that kind's rule. A valid number is reduced by numberLuckValue to 1..80,
 * and that number's stored luck and verse fill the second row. The luck class together with the
 * last digit's element selects the owner reading. An invalid number shows the kind's rule in place
 * of both answers.
 */
#include "services/NumberLuckService.h"

#include <algorithm>

#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

enum class Kind { QQ, Mobile, Other };

struct KindRule {
  std::string_view field;  // the k value the program sends
  std::string_view name;   // as the page shows it
  size_t minDigits, maxDigits;
  std::string_view rule;   // what a valid number looks like
};

// QQ numbers have five to eleven digits and never start with 0; mobile numbers are eleven
// digits starting with 1; other numbers (landlines, plates, cards) anything from three to twenty.
constexpr KindRule kKinds[] = {
    {"QQ号码", "QQ号码", 5, 11, "QQ号码为5到11位数字，不以0开头"},
    {"手机号码", "手机号码", 11, 11, "手机号码为以1开头的11位数字"},
    {"", "其它号码", 3, 20, "号码为3到20位数字"},
};

// The loop never matches the rule with an empty field, so any other k, empty or unknown, gets the
// last rule.
const KindRule& kindOf(std::string_view field) {
  for (const KindRule& k : kKinds)
    if (!k.field.empty() && k.field == field) return k;
  return kKinds[2];
}

bool validNumber(const std::string& digits, const KindRule& kind) {
  if (digits.size() < kind.minDigits || digits.size() > kind.maxDigits) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  // Compares addresses, which works because kindOf returns references into kKinds.
  if (&kind == &kKinds[0] && digits[0] == '0') return false;
  if (&kind == &kKinds[1] && digits[0] != '1') return false;
  return true;
}

std::string_view elementOfDigit(char last) {
  static constexpr std::string_view kElements[] = {"水", "木", "木", "火", "火",
                                                   "土", "土", "金", "金", "水"};
  // last must be a digit; serve passes the last character of a number that has already been
  // validated.
  return kElements[last - '0'];
}

std::string rows(const std::string& number, std::string_view luck, const std::string& verse,
                 const std::string& owner) {
  return "<table class=\"hm\">\n<tr><td>您分析的号码：" + number +
         "</td></tr>\n<tr><td><span class=\"title\">号码吉凶分析：" + std::string(luck) + verse +
         "</span></td></tr>\n<tr><td><span class=\"title\">主人个性分析：</span>" + owner +
         "</td></tr>\n</table>";
}

}  // namespace

int numberLuckValue(std::string_view digits) {
  std::string last;
  for (char c : digits)
    if (c >= '0' && c <= '9') last += c;
  if (last.empty()) return 0;
  // Only the last four digits count: "13812345678" keeps 5678, and 5678 % 80 is 78; "1600" gives
  // 0, which counts as 80.
  if (last.size() > 4) last = last.substr(last.size() - 4);
  int r = std::stoi(last) % 80;
  return r == 0 ? 80 : r;
}

std::optional<SitePage> NumberLuckService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  if (!form) return badFormPage();
  const KindRule& kind = kindOf(form->text("k"));
  // Spaces and full-width digits as a phone keyboard types them are no part of the number.
  const std::string digits = replaceText(toHalfWidth(form->text("word")), " ", "");
  SitePage page;
  const std::string shown = "<span class=\"red\">" + pageText(digits) + "</span>（" +
                            std::string(kind.name) + "）";
  if (!validNumber(digits, kind)) {
    page.outcome = "invalid number";
    const std::string advice = "号码有误，" + std::string(kind.rule) + "，请检查后再试。";
    page.body = htmlPage("号码吉凶", rows(shown, "", advice, advice));
    return page;
  }
  const int value = numberLuckValue(digits);
  const NumberTexts& number = numbers_.numbers[value];
  // "大吉 太极之数": the class, then the number's title.
  const size_t space = number.luck.find(' ');
  const std::string luck = number.luck.substr(0, space);
  const auto& classes = luckClassNames();
  const bool classed = std::find(classes.begin(), classes.end(), luck) != classes.end();
  const std::string luckShown = "<font color=blue><strong>" + (classed ? luck : number.luck) +
                                "</strong></font>";
  // Shows the same last four digits that numberLuckValue used, or the whole number when it is
  // shorter.
  const std::string verse = "　尾数" + digits.substr(digits.size() >= 4 ? digits.size() - 4 : 0) +
                            "除以80，数理为" + std::to_string(value) + "：" + number.verse;
  // An unclassed luck looks up the 大吉 reading, and a missing entry leaves the owner row empty.
  auto owner = tables_.numberOwner.find((classed ? luck : std::string("大吉")) + " " +
                                        std::string(elementOfDigit(digits.back())));
  const std::string ownerText = owner == tables_.numberOwner.end() ? std::string() : owner->second;
  page.body = htmlPage("号码吉凶", rows(shown, luckShown, verse, ownerText));
  return page;
}

}  // namespace qiming::gateway
