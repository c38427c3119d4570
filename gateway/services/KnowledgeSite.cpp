/*
 * Asks its parts in the order they were added, and the first page returned wins. A part's 404 for
 * its own folder therefore ends the search, and nullopt means no part claims the path.
 */
#include "KnowledgeSite.h"

#include "DictionarySite.h"
#include "KnowledgeArticleSite.h"
#include "SurnameSite.h"

namespace qiming::gateway {

KnowledgeSite::KnowledgeSite() {
  parts_.push_back(std::make_unique<KnowledgeArticleSite>());
  parts_.push_back(std::make_unique<DictionarySite>());
  parts_.push_back(std::make_unique<SurnameSite>());
}

std::optional<SitePage> KnowledgeSite::serve(const SiteRequest& request) const {
  for (const auto& part : parts_)
    if (auto page = part->serve(request)) return page;
  return std::nullopt;
}

}  // namespace qiming::gateway
