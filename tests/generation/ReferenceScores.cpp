// Every generation test scores names as the program does: with the three-talent luck of the
// reference database the build makes (without it no name could score 90 or 91).
#include <gtest/gtest.h>

#include "GenerationTestSupport.h"
#include "analysis/ReferenceDatabase.h"

namespace qiming::testing {

const ThreeTalentLuck& referenceLuck() {
  static const ThreeTalentLuck luck = [] {
    ReferenceDatabase db;
    EXPECT_TRUE(db.open(QIMING_DATA_DLL)) << QIMING_DATA_DLL;
    return db.threeTalentLuck();
  }();
  return luck;
}

}  // namespace qiming::testing
