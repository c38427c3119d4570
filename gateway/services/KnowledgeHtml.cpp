/*
 * Builds the knowledge site's HTML: each page is one GBK document with the style sheet inlined,
 * the navigation bar, then the caller's body. PageTable holds such finished pages by path. Text
 * goes through htmlEscape before it enters markup, while knowledgePage takes its body as ready
 * HTML. PageTable::serve answers an exact path from its map, turns an unknown path under one of
 * the caller's folders into the 404 page, and otherwise returns nullopt so another module can
 * answer.
 */
#include "KnowledgeHtml.h"

#include "knowledge/KnowledgeSitePaths.h"

namespace qiming::gateway {

// Written for the program's viewer (a rich-text view that knows a part of CSS 2) as much as for
// a full browser: plain selectors, sizes in px, no floats.
const std::string_view kKnowledgeSiteStyle =
    "body { font-family: \"Noto Sans CJK SC\", \"Microsoft YaHei\", SimSun, sans-serif;"
    " font-size: 15px; color: #333333; background-color: #fffdf8; margin: 8px; }\n"
    "h1 { font-size: 22px; color: #8b3a1a; margin-top: 6px; margin-bottom: 6px; }\n"
    "h2 { font-size: 18px; color: #8b3a1a; margin-top: 14px; margin-bottom: 4px; }\n"
    "p { line-height: 160%; margin-top: 0px; margin-bottom: 10px; }\n"
    "p.text { text-indent: 30px; }\n"
    "a { color: #1d5f9a; text-decoration: none; }\n"
    "p.nav { background-color: #f3ece0; padding: 4px; margin-bottom: 12px; }\n"
    "p.meta { color: #888888; font-size: 13px; }\n"
    "p.pager { margin-top: 16px; background-color: #f3ece0; padding: 4px; }\n"
    "table.list { border-collapse: collapse; margin-bottom: 10px; }\n"
    "table.list td, table.list th { border: 1px solid #ddd2bf; padding: 3px 10px; }\n"
    "table.list th { background-color: #f3ece0; font-weight: bold; }\n"
    "td.zi, span.zi { font-size: 22px; }\n"
    "span.py { color: #777777; font-size: 13px; }\n"
    "span.count { color: #999999; font-size: 12px; }\n";

// Works byte by byte; the reserve covers the unescaped size, and each entity grows the string
// beyond it.
std::string htmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The href is escaped as well, so an & in a path is written &amp; inside the double-quoted
// attribute.
std::string htmlLink(std::string_view href, std::string_view text) {
  return "<a href=\"" + htmlEscape(href) + "\">" + htmlEscape(text) + "</a>";
}

namespace {

std::string navigationBar() {
  return "<p class=\"nav\">" + htmlLink(kArticleIndexPath, "取名知识") + " | " +
         htmlLink(kPinyinDictionaryPath, "字典（拼音）") + " | " +
         htmlLink(kStrokeDictionaryPath, "字典（笔画）") + " | " +
         htmlLink(kSurnameOriginsPath, "姓氏起源") + " | " + htmlLink(kBaijiaxingPath, "百家姓") +
         "</p>\n";
}

}  // namespace

std::string knowledgePage(std::string_view title, std::string_view body) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">\n<title>";
  // Only the title is escaped here; body is inserted exactly as given.
  page += htmlEscape(title);
  page += "</title>\n<style type=\"text/css\">\n";
  page += kKnowledgeSiteStyle;
  page += "</style>\n</head>\n<body>\n<a name=\"top\"></a>\n";
  page += navigationBar();
  page += body;
  page += "</body>\n</html>\n";
  return page;
}

SitePage knowledgeNotFound(std::string_view message) {
  SitePage page;
  page.status = 404;
  page.body = knowledgePage("找不到网页", "<h1>找不到网页</h1>\n<p>" + htmlEscape(message) +
                                              "</p>\n<p>请从上面的目录重新选择。</p>\n");
  page.outcome = "no such page";
  return page;
}

std::optional<SitePage> PageTable::serve(std::string_view path,
                                         std::initializer_list<std::string_view> folders) const {
  // The std::less<> comparator lets find take the string_view directly, without building a
  // std::string key.
  if (auto it = pages_.find(path); it != pages_.end()) {
    SitePage page;
    page.body = it->second;
    return page;
  }
  // Folders are plain prefixes: with the folder "/a/", the path "/a/x" gets the 404 page and
  // "/b/x" gets nullopt.
  for (std::string_view folder : folders)
    if (path.starts_with(folder)) return knowledgeNotFound("这个网址没有对应的网页。");
  return std::nullopt;
}

}  // namespace qiming::gateway
