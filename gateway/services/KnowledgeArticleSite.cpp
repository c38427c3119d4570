/*
 * Builds every article page and the title list once, in the constructor, and keeps them in a
 * PageTable, so serving is a single lookup by path. Article numbers are 1-based, one per title,
 * and article N's paragraphs come from the knowledge content under the same number. The folder
 * goes to the table's serve, so an unbuilt path inside it gets the 404 page rather than falling
 * through to other modules.
 */
#include "KnowledgeArticleSite.h"

#include "knowledge/KnowledgeContent.h"
#include "knowledge/KnowledgeSitePaths.h"

namespace qiming::gateway {

namespace {

constexpr std::string_view kFolder = "/P20090828/page2/";

// n runs from 1 to count, and titles[n - 2] and titles[n] are the neighbours' titles; article 1
// gets no previous link and the last article gets no next link.
std::string articleBody(int n, const std::vector<std::string>& titles) {
  const int count = static_cast<int>(titles.size());
  std::string body = "<h1>" + htmlEscape(titles[n - 1]) + "</h1>\n<p class=\"meta\">取名知识 第 " +
                     std::to_string(n) + " 篇，共 " + std::to_string(count) + " 篇</p>\n";
  for (const std::string& paragraph : knowledgeArticleParagraphs(n))
    body += "<p class=\"text\">" + htmlEscape(paragraph) + "</p>\n";
  body += "<p class=\"pager\">";
  if (n > 1) body += "上一篇：" + htmlLink(articlePath(n - 1), titles[n - 2]) + "<br>";
  if (n < count) body += "下一篇：" + htmlLink(articlePath(n + 1), titles[n]) + "<br>";
  body += htmlLink(kArticleIndexPath, "返回文章目录") + "</p>\n";
  return body;
}

std::string indexBody(const std::vector<std::string>& titles) {
  std::string body = "<h1>取名知识</h1>\n<p class=\"meta\">共 " + std::to_string(titles.size()) +
                     " 篇：数理、五行、音韵、字义、起名习俗与户籍规定。</p>\n"
                     "<table class=\"list\">\n";
  for (size_t i = 0; i < titles.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    body += "<tr><td>" + std::to_string(n) + "</td><td>" + htmlLink(articlePath(n), titles[i]) +
            "</td></tr>\n";
  }
  return body + "</table>\n";
}

}  // namespace

KnowledgeArticleSite::KnowledgeArticleSite() {
  const auto& titles = knowledgeArticleTitles();
  for (int n = 1; n <= static_cast<int>(titles.size()); ++n)
    pages_.add(articlePath(n), knowledgePage(titles[n - 1], articleBody(n, titles)));
  std::string index = knowledgePage("取名知识", indexBody(titles));
  // index is copied here and then moved into the second entry, so both paths serve the same page;
  // swapping the two adds would store an emptied string.
  pages_.add(std::string(kFolder), index);
  pages_.add(kArticleIndexPath, std::move(index));
}

std::optional<SitePage> KnowledgeArticleSite::serve(const SiteRequest& request) const {
  return pages_.serve(request.path, {kFolder});
}

}  // namespace qiming::gateway
