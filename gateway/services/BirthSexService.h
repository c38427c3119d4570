#pragma once
// The online birth-sex prediction (/yuce/snsn.asp): the mother's name, her nominal age and the
// lunar month of conception, posted as a GBK form (act=ok, cs, mqname, nn, yue, sub), answered
// with a GBK page that names the mother, the age and the month and gives the sex the
// birth-planning chart holds for them. The answer stands between the markers the program cuts
// by: after `#0000FF">` and before `</font><br><br>`, the sex itself in a red font.
//
// Without act=ok (a browser opening the address) the page is the form itself.
#include "services/SiteModule.h"

namespace qiming::gateway {

inline constexpr std::string_view kBirthSexPath = "/yuce/snsn.asp";

class BirthSexService : public SiteModule {
 public:
  std::optional<SitePage> serve(const SiteRequest& request) const override;
};

}  // namespace qiming::gateway
