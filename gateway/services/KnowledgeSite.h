#pragma once
// The whole naming-knowledge site as one module for the router: the articles, the character
// dictionary and the surname pages (see their own modules), made once when this is made.
#include <memory>
#include <vector>

#include "SiteModule.h"

namespace qiming::gateway {

class KnowledgeSite : public SiteModule {
 public:
  KnowledgeSite();
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  std::vector<std::unique_ptr<SiteModule>> parts_;
};

}  // namespace qiming::gateway
