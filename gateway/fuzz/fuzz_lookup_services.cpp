// libFuzzer target: every lookup service answers any form (as a POST body and as a GET query)
// without crashing, with a status it is meant to give, and with a page the program can walk:
// no lead byte of a two-byte character stands before a byte that cannot follow it, which would
// swallow the markup behind it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AcrosticService.h"
#include "services/BloodTypeService.h"
#include "services/ConstellationService.h"
#include "services/FingerprintService.h"
#include "services/NameTestService.h"
#include "services/NumberLuckService.h"
#include "services/ZodiacPairingService.h"

using namespace qiming::gateway;

namespace {

LookupTables tables() {
  LookupTables t;
  t.fingerprint["xxxxx"] = "五指皆斗。";
  t.zodiac["鼠 牛"] = {"六合", "子丑六合", {"一", "二"}};
  t.constellation["白羊座 狮子座"] = {95, "火象", "相投", "详解"};
  t.blood["A B"] = {60, "A与B", "详解"};
  for (const auto& luck : luckClassNames())
    for (const auto& element : numberElementNames()) t.numberOwner[luck + " " + element] = "个性";
  return t;
}

NumerologyTexts numerology() {
  NumerologyTexts n;
  for (auto& x : n.numbers) x = {"数理", "吉 数", "基业", "含意"};
  return n;
}

bool walkable(const std::string& page) {
  for (size_t i = 0; i < page.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(page[i]);
    if (c < 0x81 || c == 0xFF) continue;
    if (i + 1 == page.size()) return false;
    const unsigned char t = static_cast<unsigned char>(page[i + 1]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
    ++i;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LookupTables lookups = tables();
  static const NumerologyTexts texts = numerology();
  static const std::vector<std::unique_ptr<SiteModule>> modules = [] {
    std::vector<std::unique_ptr<SiteModule>> m;
    m.push_back(std::make_unique<FingerprintService>(lookups));
    m.push_back(std::make_unique<NumberLuckService>(lookups, texts));
    m.push_back(std::make_unique<ZodiacPairingService>(lookups));
    m.push_back(std::make_unique<ConstellationService>(lookups));
    m.push_back(std::make_unique<BloodTypeService>(lookups));
    m.push_back(std::make_unique<NameTestService>(texts));
    const char* db = std::getenv("QIMING_FUZZ_DB");
    std::shared_ptr<const VerseIndex> index = db ? VerseIndex::open(db, nullptr) : nullptr;
    if (!index) std::abort();  // the fuzz run must reach the line lookups
    m.push_back(std::make_unique<AcrosticService>(index, 1));
    return m;
  }();
  static const char* const paths[] = {"/yuce/zwsm.asp", "/yuce/hmjx.asp", "/shengxiaopeidui.asp",
                                      "/starpd/index.asp", "/xuexing/index.asp", "/name2.php",
                                      "/baiduapp/cts.php"};
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i < modules.size(); ++i) {
    for (const SiteRequest& request : {SiteRequest{"POST", paths[i], input, input},
                                       SiteRequest{"GET", paths[i], input, {}}}) {
      auto page = modules[i]->serve(request);
      if (!page) std::abort();  // every module owns its path
      if (page->status != 200 && page->status != 400 && page->status != 403) std::abort();
      if (!walkable(page->body)) std::abort();
      if (page->body.size() > 64 * 1024) std::abort();
    }
  }
  return 0;
}
