/*
 * Serves the blood-type pairing. The request must carry a readable form and query. Any platform
 * values in the query must have their fixed shapes, or the answer is 403. The two typed types are
 * then normalized and looked up as one key in the shared pairing table, and the score, heading and
 * reading are framed in the markup the program reads.
 */
#include "services/BloodTypeService.h"

#include <cctype>

#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

// True only when the value has exactly `length` characters and every one is a decimal digit, or a
// hex digit when `hex` is set.
bool hasForm(std::string_view value, size_t length, bool hex) {
  if (value.size() != length) return false;
  for (char c : value)
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
      return false;
  return true;
}

// The platform's values, where given, in their forms; a query without them is a plain visit.
bool platformQueryValid(const ServiceForm& query) {
  // An absent value passes; only one that is present and of the wrong shape fails the whole query.
  auto qid = query.value("app_qid"), user = query.value("bd_user"), sig = query.value("bd_sig");
  return (!qid || hasForm(*qid, 16, true)) && (!user || hasForm(*user, 10, false)) &&
         (!sig || hasForm(*sig, 32, true));
}

std::string bloodType(std::string_view field) {
  // Normalizes what a visitor may type, e.g. "ａ ｂ型" becomes "AB": full width to half width, spaces
  // dropped, letters in capitals, one trailing 型 removed.
  std::string type = replaceText(toHalfWidth(field), " ", "");
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (type.ends_with("型")) type.resize(type.size() - std::string_view("型").size());
  return type;
}

std::string frame(std::string_view pair, std::string_view heading, std::string_view detail) {
  return "<div class=\"xx\">配对血型：<font color=#FF6666>" + std::string(pair) +
         "</font> <br />\n<font color=#FF6666><b>" + std::string(heading) + "</b></font><br />" +
         std::string(detail) + "</div>";
}

}  // namespace

std::optional<SitePage> BloodTypeService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  auto query = ServiceForm::read(request.query);
  if (!form || !query) return badFormPage();
  SitePage page;
  if (!platformQueryValid(*query)) {
    page.status = 403;
    page.outcome = "bad platform query";
    page.body = htmlPage("血型配对", "<p>应用参数有误。</p>");
    return page;
  }
  const std::string first = bloodType(form->text("p3"));
  const std::string second = bloodType(form->text("p4"));
  // The table is keyed by the two types joined by one space, e.g. "A O", so the order of p3 and p4
  // is part of the key.
  auto pairing = tables_.blood.find(first + " " + second);
  if (pairing == tables_.blood.end()) {
    page.outcome = "invalid type";
    page.body = htmlPage("血型配对", frame("请选择两种血型", "血型为 A、B、O、AB 四种之一",
                                           "请重新选择后再查看。"));
    return page;
  }
  const BloodPairing& p = pairing->second;
  page.body = htmlPage("血型配对", frame(first + "型 与 " + second + "型　配对指数：" +
                                             std::to_string(p.score) + "分",
                                         p.heading, p.detail));
  return page;
}

}  // namespace qiming::gateway
