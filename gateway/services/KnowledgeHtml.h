#pragma once
// The common make of the knowledge site's pages: one GBK HTML frame with the site's style sheet
// written into its head (the program's viewer and any browser show it the same, with no second
// request), the navigation bar, escaping, and the table of finished pages a module serves from.
// Pages are made once, when the module is made; serving is a lookup.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "SiteModule.h"

namespace qiming::gateway {

// The style every page carries.
extern const std::string_view kKnowledgeSiteStyle;

// &, <, > and " as entities; GBK characters pass unchanged (their bytes never look like these).
std::string htmlEscape(std::string_view text);

// A link: <a href="href">text</a>, the text escaped.
std::string htmlLink(std::string_view href, std::string_view text);

// A whole page: doctype, GBK charset, the title, the style, the navigation bar, then `body`
// (HTML, already escaped where needed).
std::string knowledgePage(std::string_view title, std::string_view body);

// The page for a path under a module's folders that names nothing.
SitePage knowledgeNotFound(std::string_view message);

// Finished pages by path.
class PageTable {
 public:
  void add(std::string path, std::string html) { pages_[std::move(path)] = std::move(html); }
  // The page, or a 404 page when the path lies under one of `folders` but names nothing, or
  // nullopt for a path outside them.
  std::optional<SitePage> serve(std::string_view path,
                                std::initializer_list<std::string_view> folders) const;
  size_t size() const { return pages_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> pages_;
};

}  // namespace qiming::gateway
