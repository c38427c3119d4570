#pragma once
// The online name test, /name2.php: fields xing (surname) and ming (given name), GBK and
// percent-encoded by the program. The page holds the full numerology analysis of the name by
// the program's own rules: the strokes, the five grids with their luck and texts, the three
// talents with their reading, and "总评数理得分：NN分 " with the program's own score, so the
// score the program puts in its place is the same number.
//
// The program cuts the analysis out between "<br><font color=#CC3300><b>" followed by two
// A3 A0 byte pairs and "<br><br></ul>", 16 spaces, "</span><center><span class=", and then
// strips the section markup, so the page keeps to the tags it strips.
#include "services/NumerologyTexts.h"
#include "services/SiteModule.h"

namespace qiming::gateway {

class NameTestService : public SiteModule {
 public:
  static constexpr std::string_view kPath = "/name2.php";
  // The texts must outlive the module.
  explicit NameTestService(const NumerologyTexts& texts) : texts_(texts) {}
  std::optional<SitePage> serve(const SiteRequest& request) const override;

  // The analysis between the page's markers (GBK, "<br>" for line breaks).
  std::string analysis(std::string_view surname, std::string_view given) const;

 private:
  const NumerologyTexts& texts_;
};

}  // namespace qiming::gateway
