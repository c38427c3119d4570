// Every generation test scores names as the program does: with the three-talent luck of the
// reference database the build makes (without it no name could score 90 or 91).
#include <gtest/gtest.h>

#include "analysis/ReferenceDatabase.h"

namespace {

class ReferenceScores : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(db_.open(QIMING_DATA_DLL)) << QIMING_DATA_DLL;
    qiming::installThreeTalentLuck(db_);
  }
  void TearDown() override { qiming::uninstallThreeTalentLuck(); }

 private:
  qiming::ReferenceDatabase db_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ReferenceScores);

}  // namespace
