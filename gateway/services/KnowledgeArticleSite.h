#pragma once
// The naming-knowledge articles: /P20090828/page2/2009_05_09_N.htm is article N (1 … 366) with
// its title, its paragraphs and links to the articles before and after it and to the list of all
// titles (/P20090828/page2/index.htm, also served for the folder itself). Any other path in the
// folder, article 0 and 367 among them, is a 404 page.
#include "KnowledgeHtml.h"

namespace qiming::gateway {

class KnowledgeArticleSite : public SiteModule {
 public:
  KnowledgeArticleSite();
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  PageTable pages_;
};

}  // namespace qiming::gateway
