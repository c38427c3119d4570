#pragma once
// The zodiac pairing, /shengxiaopeidui.asp: fields p5 (the asker's animal) and p6 (the
// partner's), each one of 鼠 … 猪 as GBK. The page carries the pair's heading after
// "><font color=#FF0000>" and each entry of the reading in its own
// "td valign=\"middle\">…</td>" cell, one line each, as the program cuts them.
#include "services/LookupData.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

class ZodiacPairingService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/shengxiaopeidui.asp";
  explicit ZodiacPairingService(const LookupTables& tables) : tables_(tables) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  const LookupTables& tables_;
};

}  // namespace qiming::gateway
