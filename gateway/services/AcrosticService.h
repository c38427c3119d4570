#pragma once
// The acrostic poem, /baiduapp/cts.php: fields yingcz (the characters, GBK), cipaiid ("5" or
// "7": the line length) and poemC_type ("cangtou", "cangzhong" or "cangwei": the character at
// the head, the middle or the tail of its line; empty reads as cangtou). For each character the
// page has one "<li>" entry: a real line of the poem corpus with the character marked by
// <font style="color:red">…</font>, followed by the poet and the title. A character no line
// holds gets an entry without the mark, which the program leaves out.
//
// The line is drawn at random among the lines that fit, so asking again gives another poem;
// with a seed the draws repeat from one start of the server to the next.
#include <atomic>
#include <cstdint>
#include <memory>

#include "services/SiteModule.h"
#include "services/VerseIndex.h"

namespace qiming::gateway {

inline constexpr size_t kMaxAcrosticCharacters = 16;

class AcrosticService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/baiduapp/cts.php";
  // index may be null (a poem database without the line index): every answer then says so.
  AcrosticService(std::shared_ptr<const VerseIndex> index, uint64_t seed)
      : index_(std::move(index)), seed_(seed) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

 private:
  std::shared_ptr<const VerseIndex> index_;
  uint64_t seed_;
  mutable std::atomic<uint64_t> requests_{0};
};

}  // namespace qiming::gateway
