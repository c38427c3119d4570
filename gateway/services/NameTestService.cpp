/*
 * Builds the name test page. analysis checks the surname and given name, then writes the stroke
 * counts, the five grid numbers with their elements and the stored texts for 1 to 81, the
 * three-talents reading and the score. serve strips spaces from both fields, wraps the analysis
 * between kStart and kEnd, and marks the page invalid when the score line is absent. The analysis
 * closes the bold font that kStart opens, in both its error and its success forms.
 */
#include "services/NameTestService.h"

#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"
#include "analysis/NameScore.h"
#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

// A3 A0: the wide blank the old pages indent their headings with.
const std::string kWideBlank = "\xA3\xA0";
const std::string kStart = "<br><font color=#CC3300><b>" + kWideBlank + kWideBlank;
const std::string kEnd = "<br><br></ul>" + std::string(16, ' ') + "</span><center><span class=";

// Ties each grid's label and role text to the GridNumbers member it reads, so a single loop writes
// all five.
struct GridLine {
  std::string_view name;
  int GridNumbers::*number;
  std::string_view role;
};

const GridLine kGrids[] = {
    {"天格", &GridNumbers::heaven, "天格由姓氏而来，是祖先所留，对本人影响较小。"},
    {"人格", &GridNumbers::person, "人格为姓名的主运，居于中心，影响一生的性情与运势。"},
    {"地格", &GridNumbers::earth, "地格为前运，由名字而来，主管少年至中年以前。"},
    {"外格", &GridNumbers::outer, "外格为副运，关乎人际交往与外界助力。"},
    {"总格", &GridNumbers::total, "总格为后运，统合全名笔画，主管中年以后。"},
};

std::string section(std::string_view heading) {
  return "</ul><font color=green><b>" + kWideBlank + std::string(heading) +
         "</b></font><br><ul>";
}

// One or two GBK hanzi that the stroke table knows.
bool isNamePart(std::string_view text) {
  // At most four bytes of double-byte characters means one or two hanzi, and each two-byte slice
  // must have a positive Kangxi stroke count.
  if (!isAllDoubleByte(text) || text.size() > 4) return false;
  for (size_t i = 0; i < text.size(); i += 2)
    if (kangxiStrokes(text.substr(i, 2)) <= 0) return false;
  return true;
}

std::string oneLine(std::string_view text) {
  return replacePairs(text, {{"\r\n", "<br>"}, {"\n", "<br>"}, {"\r", ""}});
}

}  // namespace

std::string NameTestService::analysis(std::string_view surname, std::string_view given) const {
  const std::string name = std::string(surname) + std::string(given);
  const std::optional<GridNumbers> grids = gridNumbers(name);
  if (!isNamePart(surname) || !isNamePart(given) || !grids)
    return "请输入正确的姓名：姓为一到两个汉字，名为一到两个汉字。</b></font>";

  std::string t = name + " 的姓名测试结果</b></font><br>";
  t += "康熙笔画：";
  // Steps two bytes per character; for a three-character name the counts are joined by two spaces,
  // with none after the last.
  for (size_t i = 0; i < name.size(); i += 2) {
    const std::string ch = name.substr(i, 2);
    t += ch + "(" + std::to_string(kangxiStrokes(ch)) + ")" + (i + 2 < name.size() ? "  " : "");
  }
  t += "<br>";

  t += section("五格数理");
  for (const GridLine& g : kGrids) {
    const int n = (*grids).*g.number;
    const std::string element(elementName(numberElementOf(reduceNumber(n))));
    t += "<li>" + std::string(g.name) + " " + std::to_string(n) + "（" + element + "）：";
    // Numbers outside 1..81 have no entry in the number texts, so only the role is written for
    // them.
    if (n >= 1 && n <= 81) {
      const NumberTexts& x = texts_.numbers[n];
      t += x.luck + "<br>" + std::string(g.role) + "<br>数理：" + x.verse + "<br>基业：" +
           x.fortune + "<br>含意：" + x.meaning + "<br>";
    } else {
      t += std::string(g.role) + "<br>";
    }
  }

  const ThreeTalents talents = threeTalentsOf(talentElementsOf(*grids));
  t += section("三才配置");
  t += "<li>天才" + talents.heaven + "  人才" + talents.person + "  地才" + talents.earth;
  // Without a record for the talents' key, the line keeps only the three elements.
  auto record = texts_.talents.find(talents.key());
  if (record != texts_.talents.end())
    t += "：" + record->second.luck + "<br>" + oneLine(record->second.heading) +
         oneLine(record->second.explanation);
  t += "<br>";

  t += section("总评");
  t += "<li>总评数理得分：" + std::to_string(scoreNameValue(name, texts_.luck)) +
       "分 （满分100分，由五格吉凶与三才配置算出）";
  return t;
}

std::optional<SitePage> NameTestService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  if (!form) return badFormPage();
  const std::string surname = replaceText(form->text("xing"), " ", "");
  const std::string given = replaceText(form->text("ming"), " ", "");
  SitePage page;
  const std::string t = analysis(surname, given);
  if (!containsText(t, "总评数理得分：")) page.outcome = "invalid name";
  page.body = htmlPage("姓名测试", "<span class=\"cs\"><ul>" + kStart + t + kEnd +
                                       "\"more\">澄溪嘉木姓名测试</span></center>");
  return page;
}

}  // namespace qiming::gateway
