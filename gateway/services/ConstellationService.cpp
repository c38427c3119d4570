/*
 * Serves the constellation pairing. The two sign names are normalized and joined by a space into a
 * key of the shared pairing table. The score, verdict, summary and reading of the match fill three
 * divs whose openings are the markers the program cuts by. An unknown pair gets the same frame
 * with a list of the twelve signs.
 */
#include "services/ConstellationService.h"

#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

std::string frame(std::string_view result, std::string_view verdict, std::string_view detail) {
  return "<div class=\"jg\">星座配对结果：" + std::string(result) +
         "</div>\n<div class=\"nav\"><span><a href=\"/starpd/index.asp\">返回首页</a></span>" +
         std::string(verdict) + "</div>\n<div style=\"border-top:dashed 1px #fff;\">" +
         std::string(detail) + "</div>";
}

}  // namespace

std::optional<SitePage> ConstellationService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  if (!form) return badFormPage();
  // Full-width characters become half width and every ASCII space is removed, so stray spaces
  // around a sign still match.
  const std::string first = replaceText(toHalfWidth(form->text("p1")), " ", "");
  const std::string second = replaceText(toHalfWidth(form->text("p2")), " ", "");
  // The key is ordered, "first second", so p1 and p2 are looked up in the order given.
  auto pairing = tables_.constellation.find(first + " " + second);
  SitePage page;
  if (pairing == tables_.constellation.end()) {
    page.outcome = "invalid sign";
    page.body = htmlPage("星座配对", frame("请选择两个星座", "没有这样的星座配对",
                                           "星座为：白羊座、金牛座、双子座、巨蟹座、狮子座、处女座、"
                                           "天秤座、天蝎座、射手座、摩羯座、水瓶座、双鱼座。"));
    return page;
  }
  const ConstellationPairing& p = pairing->second;
  page.body = htmlPage(
      "星座配对", frame(first + "与" + second + "　配对指数：" + std::to_string(p.score) + "分",
                        "结果：" + p.verdict + "<br>概述：" + p.summary, p.detail));
  return page;
}

}  // namespace qiming::gateway
