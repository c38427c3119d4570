#pragma once
// The constellation pairing, /starpd/index.asp: fields p1 and p2, each one of 白羊座 … 双鱼座
// (GBK, percent-encoded by the program). The page carries the pair and its score after
// "星座配对结果：", the verdict and summary after ">返回首页</a></span>" (lines broken by
// "<br>"), and the reading after "border-top:dashed 1px #fff;\">", each ending at "</div>".
#include "services/LookupData.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

class ConstellationService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/starpd/index.asp";
  explicit ConstellationService(const LookupTables& tables) : tables_(tables) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  const LookupTables& tables_;
};

}  // namespace qiming::gateway
