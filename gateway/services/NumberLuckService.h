#pragma once
// The number luck, /yuce/hmjx.asp: the luck of a QQ, mobile or other number by the 81-number
// method. The number's last four digits divided by 80 leave the number's value (a remainder of
// 0 counts as 80); its luck and verse are those of the reference database's 81 numbers, and the
// owner's reading comes from the luck class and the element of the last digit (1-2 木, 3-4 火,
// 5-6 土, 7-8 金, 9-0 水). Our table leaves 45 (顺风) and 47 (点石成金) outside the five classes;
// the page shows them so, and their owners read as 大吉, the class the common tables give both. Fields: word (the number) and k ("QQ号码", "手机号码", or empty for any other number).
//
// The page's three answers sit after "您分析的号码：", ">号码吉凶分析：" and ">主人个性分析："
// in the frames the program cuts them from.
#include "services/LookupData.h"
#include "services/NumerologyTexts.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

// The number's value 1..80 by the method above; 0 when the text holds no digit.
int numberLuckValue(std::string_view digits);

class NumberLuckService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/yuce/hmjx.asp";
  // Both must outlive the module.
  NumberLuckService(const LookupTables& tables, const NumerologyTexts& numbers)
      : tables_(tables), numbers_(numbers) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  const LookupTables& tables_;
  const NumerologyTexts& numbers_;
};

}  // namespace qiming::gateway
