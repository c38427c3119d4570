#include "SurnameSite.h"

#include "analysis/Surnames.h"
#include "knowledge/KnowledgeContent.h"
#include "knowledge/KnowledgeSitePaths.h"

namespace qiming::gateway {

namespace {

constexpr std::string_view kOriginsFolder = "/P20090828/page3/";
constexpr std::string_view kBaijiaxingFolder = "/P20090828/gzzs/";
constexpr size_t kSurnamesPerRow = 10;

std::string anchor(size_t rank) { return "s" + std::to_string(rank); }

std::string originsBody() {
  const auto& origins = surnameOrigins();
  std::string body = "<h1>姓氏起源</h1>\n<p class=\"meta\">当今最常见的 " +
                     std::to_string(origins.size()) +
                     " 个姓氏，按人口多少排列。点姓氏看它的来源、郡望堂号和历史名人。</p>\n"
                     "<table class=\"list\">\n";
  for (size_t i = 0; i < origins.size(); ++i) {
    if (i % kSurnamesPerRow == 0) body += "<tr>";
    body += "<td class=\"zi\">" + htmlLink("#" + anchor(i + 1), origins[i].surname) + "</td>";
    if (i % kSurnamesPerRow == kSurnamesPerRow - 1 || i + 1 == origins.size()) body += "</tr>\n";
  }
  body += "</table>\n";
  for (size_t i = 0; i < origins.size(); ++i) {
    const SurnameOrigin& o = origins[i];
    body += "<h2><a name=\"" + anchor(i + 1) + "\"></a>" + std::to_string(i + 1) + ". " +
            htmlEscape(o.surname) + " <span class=\"py\">" +
            htmlEscape(fullNameReadingAt(o.surname, 0)) + "</span></h2>\n";
    for (const std::string& paragraph : o.paragraphs)
      body += "<p class=\"text\">" + htmlEscape(paragraph) + "</p>\n";
    body += "<p class=\"meta\"><a href=\"#top\">回到顶部</a></p>\n";
  }
  return body;
}

std::string baijiaxingBody() {
  const auto& verse = baijiaxingLines();
  std::string body =
      "<h1>百家姓</h1>\n<p class=\"meta\">北宋初年编成的蒙学读物，四字一句，"
      "以“赵钱孙李”开篇。每个字下面注的是它作姓氏时的读音。</p>\n"
      "<table class=\"list\">\n";
  // Two lines of the verse to a row keeps the page short.
  for (size_t n = 0; n < verse.size(); ++n) {
    const BaijiaxingLine& line = verse[n];
    if (n % 2 == 0) body += "<tr>";
    for (size_t i = 0, k = 0; i < line.characters.size(); i += 2, ++k) {
      body += "<td align=\"center\"><span class=\"zi\">" +
              htmlEscape(line.characters.substr(i, 2)) + "</span><br><span class=\"py\">" +
              (k < line.readings.size() ? htmlEscape(line.readings[k]) : std::string()) +
              "</span></td>";
    }
    if (n % 2 == 0 && n + 1 < verse.size()) body += "<td>　</td>";
    if (n % 2 == 1 || n + 1 == verse.size()) body += "</tr>\n";
  }
  return body + "</table>\n";
}

}  // namespace

SurnameSite::SurnameSite() {
  std::string origins = knowledgePage("姓氏起源", originsBody());
  pages_.add(std::string(kOriginsFolder), origins);
  pages_.add(kSurnameOriginsPath, std::move(origins));
  pages_.add(kBaijiaxingPath, knowledgePage("百家姓", baijiaxingBody()));
}

std::optional<SitePage> SurnameSite::serve(const SiteRequest& request) const {
  return pages_.serve(request.path, {kOriginsFolder, kBaijiaxingFolder});
}

}  // namespace qiming::gateway
