#include "services/ZodiacPairingService.h"

#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

// The program sends the bare animal; a "属" in front or full-width spaces around it read the same.
std::string animalOf(std::string_view field) {
  std::string name = replaceText(toHalfWidth(field), " ", "");
  if (name.starts_with("属")) name = name.substr(std::string_view("属").size());
  return name;
}

std::string headingRow(std::string_view heading) {
  return "<table class=\"sx\" width=\"100%\">\n<tr><td align=\"center\"><font color=#FF0000>" +
         std::string(heading) + "</font></td></tr>\n";
}

}  // namespace

std::optional<SitePage> ZodiacPairingService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  if (!form) return badFormPage();
  const std::string key = animalOf(form->text("p5")) + " " + animalOf(form->text("p6"));
  auto pairing = tables_.zodiac.find(key);
  SitePage page;
  if (pairing == tables_.zodiac.end()) {
    page.outcome = "invalid sign";
    page.body = htmlPage(
        "生肖配对", headingRow("请选择两个生肖：鼠、牛、虎、兔、龙、蛇、马、羊、猴、鸡、狗、猪") +
                        "</table>");
    return page;
  }
  const ZodiacPairing& p = pairing->second;
  std::string body = headingRow(p.heading);
  body += "<tr><td valign=\"middle\">生肖关系：" + p.relation + "</td></tr>\n";
  for (const std::string& entry : p.entries)
    body += "<tr><td valign=\"middle\">" + entry + "</td></tr>\n";
  body += "</table>";
  page.body = htmlPage("生肖配对", body);
  return page;
}

}  // namespace qiming::gateway
