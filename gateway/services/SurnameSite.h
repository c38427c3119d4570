#pragma once
// The surname pages of the knowledge site: /P20090828/page3/index.htm, the origins of the 100
// most common surnames (a table of them on top, each linked to its section), and
// /P20090828/gzzs/bjx.htm, the 百家姓 with the reading of every character under it. Other paths
// in the two folders: 404.
#include "KnowledgeHtml.h"

namespace qiming::gateway {

class SurnameSite : public SiteModule {
 public:
  SurnameSite();
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  PageTable pages_;
};

}  // namespace qiming::gateway
