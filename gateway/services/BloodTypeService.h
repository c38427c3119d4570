#pragma once
// The blood-type pairing, /xuexing/index.asp: fields p3 and p4, each one of A B O AB. The
// service URL carries the app platform's query (app_qid, bd_user, bd_sig among others); a value
// that is there must have its form (16 hex digits, 10 digits, 32 hex digits). The page carries
// the pair after the first "<font color=#FF6666>" up to "</font> <br />", the heading between
// "<font color=#FF6666><b>" and "</b></font><br />", and the reading from there to "</div>".
#include "services/LookupData.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

class BloodTypeService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/xuexing/index.asp";
  explicit BloodTypeService(const LookupTables& tables) : tables_(tables) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  const LookupTables& tables_;
};

}  // namespace qiming::gateway
