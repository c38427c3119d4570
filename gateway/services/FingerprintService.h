#pragma once
// The fingerprint forecast, /yuce/zwsm.asp: the form field zwdm holds five letters, x for a
// whorl and o for a loop, thumb to little finger; the page carries the reading of that code
// after "性格解析：<font color=ff1100>" and before "</font>". Any other code gets the same
// frame around a sentence saying the code is invalid, so the program shows it in place of a
// reading.
#include "services/LookupData.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

class FingerprintService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/yuce/zwsm.asp";
  // The tables must outlive the module.
  explicit FingerprintService(const LookupTables& tables) : tables_(tables) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  const LookupTables& tables_;
};

}  // namespace qiming::gateway
