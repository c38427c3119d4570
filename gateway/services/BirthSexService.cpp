/*
 * Serves the birth-sex prediction page. A request without act=ok gets the blank form. A malformed
 * form body gets a 400. Otherwise the mother's name, age and month go to predictBirthSex, and its
 * answer is laid out between the markers the program reads.
 */
#include "services/BirthSexService.h"

#include "FormBody.h"
#include "fortune/BirthSexPrediction.h"
#include "services/ServiceForm.h"

namespace qiming::gateway {

namespace {

std::string pageAround(const std::string& content) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "<title>清宫图生男生女预测</title></head><body>\r\n" +
         content + "\r\n</body></html>\r\n";
}

std::string formPage() {
  std::string ages, months;
  // The age choices run from 18 to 45 inclusive, and the months from 1 to 12.
  for (int age = 18; age <= 45; ++age) ages += "<option>" + std::to_string(age) + "</option>";
  for (int month = 1; month <= 12; ++month)
    months += "<option>" + std::to_string(month) + "</option>";
  return pageAround(
      "<h3>清宫图生男生女预测</h3>\r\n<form method=\"post\" action=\"snsn.asp\">"
      "<input type=\"hidden\" name=\"act\" value=\"ok\"><input type=\"hidden\" name=\"cs\" "
      "value=\"1\">\r\n母亲姓名：<input name=\"mqname\"> 虚岁：<select name=\"nn\">" +
      ages + "</select> 受孕月份（农历）：<select name=\"yue\">" + months +
      "</select> <input type=\"submit\" name=\"sub\" value=\"开始推算\"></form>");
}

std::string answerPage(const BirthSexAnswer& a) {
  std::string answer = pageText(a.greeting) + "<br>";
  // An empty sex means the chart has no cell for the given age and month, so the answer's note is
  // shown in place of the question and the red result.
  if (a.sex.empty())
    answer += a.note;
  else
    answer += a.question + "<br>清宫图推算：&nbsp;<font color=\"#FF0000\">" + a.sex + "</font>";
  return pageAround("<h3>清宫图生男生女预测</h3>\r\n<font color=\"#0000FF\">" + answer +
                    "</font><br><br>\r\n<p>清宫图是民间流传的推算方法，仅供娱乐参考。</p>");
}

}  // namespace

std::optional<SitePage> BirthSexService::serve(const SiteRequest& request) const {
  if (request.path != kBirthSexPath) return std::nullopt;
  SitePage page;
  // A POST is read from its body and any other method from the query string, so both the form and
  // a plain link can ask.
  auto fields = parseFormBody(request.method == "POST" ? request.body : request.query);
  if (!fields) {
    page.status = 400;
    page.body = pageAround("<p>表单有误，请重新提交。</p>");
    page.outcome = "bad form";
    return page;
  }
  auto act = formValue(*fields, "act");
  if (!act || *act != "ok") {
    page.body = formPage();
    page.outcome = "form";
    return page;
  }
  // A missing field reads as empty text and is left to predictBirthSex to judge.
  auto field = [&](std::string_view name) { return formValue(*fields, name).value_or(""); };
  BirthSexAnswer answer = predictBirthSex(field("mqname"), field("nn"), field("yue"));
  page.body = answerPage(answer);
  // "outside chart" marks a well-formed request that the chart could not answer.
  page.outcome = answer.sex.empty() ? "outside chart" : "ok";
  return page;
}

}  // namespace qiming::gateway
