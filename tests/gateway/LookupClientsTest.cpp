// Every online lookup of the program against our own lookup services, end to end on 127.0.0.1:
// the program's recipe (its request bytes, its markers and replacements) meets the pages the
// gateway serves, so an answer reaches every output the lookup fills.
#include <gtest/gtest.h>

#include <thread>

#include "GatewayServer.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"
#include "gateway/FixtureDatabase.h"
#include "online/OnlineLookup.h"
#include "services/AcrosticService.h"
#include "services/BloodTypeService.h"
#include "services/ConstellationService.h"
#include "services/FingerprintService.h"
#include "services/LookupData.h"
#include "services/NameTestService.h"
#include "services/NumberLuckService.h"
#include "services/NumerologyTexts.h"
#include "services/VerseIndex.h"
#include "services/ZodiacPairingService.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

using testing::FixtureDatabase;

class LookupClientsTest : public ::testing::Test {
 protected:
  // Tables and numerology must load before the services are built from them. Each ASSERT here ends
  // SetUp early, which is why TearDown checks for a server and a joinable thread.
  void SetUp() override {
    std::string error;
    auto loaded = loadLookupTables(builtInLookupSources(), &error);
    ASSERT_TRUE(loaded) << error;
    tables = std::move(*loaded);
    auto numbers = NumerologyTexts::load(QIMING_DATA_DLL, &error);
    ASSERT_TRUE(numbers) << error;
    numerology = std::move(*numbers);
    std::shared_ptr<const VerseIndex> verses = VerseIndex::open(fixture.path(), &error);
    ASSERT_TRUE(verses) << error;
    // The lookup services go into one router, which the server serves next to the gateway service
    // itself.
    router.add(std::make_unique<FingerprintService>(tables));
    router.add(std::make_unique<NumberLuckService>(tables, numerology));
    router.add(std::make_unique<ZodiacPairingService>(tables));
    router.add(std::make_unique<ConstellationService>(tables));
    router.add(std::make_unique<BloodTypeService>(tables));
    router.add(std::make_unique<NameTestService>(numerology));
    router.add(std::make_unique<AcrosticService>(verses, 1));

    // The gateway service runs on the same fixture database that the verse index was opened on.
    database = PoemDatabase::open(fixture.path(), QueryLimits{}, 1, &error);
    ASSERT_TRUE(database) << error;
    service = std::make_unique<GatewayService>(
        database.get(), GatewayOptions{.keyList = {}, .clockStyle = ClockStyle::TwentyFourHour});
    // The log callback discards every line, keeping test output quiet.
    server = std::make_unique<GatewayServer>(*service, ServerLimits{.workers = 2},
                                             [](const std::string&) {});
    server->serveSites(router);
    // Port 0 lets the system pick a free port. bind returns the real port, and the test's clients
    // are pointed at it.
    port = server->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    // listen runs on its own thread until TearDown calls stop. TearDown then joins the thread
    // before any member is destroyed.
    thread = std::thread([this] { server->listen(); });
  }
  void TearDown() override {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
  }

  LookupTables tables;
  NumerologyTexts numerology;
  SiteRouter router;
  FixtureDatabase fixture;
  std::unique_ptr<PoemDatabase> database;
  std::unique_ptr<GatewayService> service;
  std::unique_ptr<GatewayServer> server;
  std::thread thread;
  int port = 0;
};

TEST_F(LookupClientsTest, EveryLookupGetsAnAnswerIntoEachOfItsOutputs) {
  ReferenceDatabase reference;
  ASSERT_TRUE(reference.open(QIMING_DATA_DLL));
  LookupContext context;
  // Every service host the lookups name is redirected to this local server.
  context.hosts = serviceHostsAt("http://127.0.0.1:" + std::to_string(port));
  // The three-talent luck from the reference data is passed to scoreName below, so the expected
  // total score is computed the way the name-test page computes it.
  context.luck = reference.threeTalentLuck();
  context.timeoutSeconds = 20;
  WebClient client;

  const struct {
    LookupKind kind;
    LookupFields inputs;
    // Output → a text it must hold beyond its fixed part (empty: any answer at all).
    std::vector<std::pair<std::string, std::string>> answers;
  } cases[] = {
      {LookupKind::Fingerprint, {{"编辑框指纹代码", "xxoox"}}, {{"标签性格解析", ""}}},
      {LookupKind::NumberLuck,
       {{"编辑框分析号码", "138 0013 8000"}, {"单选框手机号", "1"}},
       {{"编辑框分析号码结果", "13800138000"},
        {"编辑框分析号码结果1", ""},
        {"编辑框分析号码结果2", ""}}},
      {LookupKind::NumberLuck,
       {{"编辑框分析号码", "12345"}, {"单选框其它号码", "1"}},
       {{"编辑框分析号码结果", "12345"}, {"编辑框分析号码结果1", ""}, {"编辑框分析号码结果2", ""}}},
      {LookupKind::Zodiac,
       {{"组合框生肖", "龙"}, {"组合框生肖1", "鸡"}},
       {{"编辑框生肖查看", "龙"}}},
      {LookupKind::Constellation,
       {{"组合框星座", "白羊座"}, {"组合框星座1", "狮子座"}},
       {{"标签星座配对结果", ""}, {"标签星座配对结果1", ""}, {"编辑框星座配对结果", ""}}},
      {LookupKind::BloodType,
       {{"组合框血型", "A"}, {"组合框血型1", "AB"}},
       {{"编辑框血型配对", ""}}},
      {LookupKind::NameTest,
       {{"编辑框_姓1", "王"}, {"编辑框生辰八字名字", "浩然"}},
       {{"编辑框生辰八字", "总评数理得分：" + scoreName("王浩然", context.luck) + "分"}}},
      {LookupKind::Acrostic,
       {{"编辑框_输入汉字", "床"}, {"组合框五言绝句", "五言绝句"}, {"组合框隐藏方式", "藏头"}},
       {{"编辑框_诗词", "床前明月光"}}},
  };
  // Control names and output texts are GBK, so they are converted to UTF-8 only to make failure
  // messages readable.
  for (const auto& c : cases) {
    const OnlineLookup& lookup = onlineLookup(c.kind);
    SCOPED_TRACE(std::string(lookup.commandName));
    std::string page;
    // `page` receives the raw answer page, and the returned fields are what the lookup's recipe
    // cut from it.
    const LookupFields outputs = runLookup(lookup, c.inputs, context, client, &page);
    ASSERT_FALSE(page.empty());
    // What the outputs would show had the page carried no answer.
    const LookupFields fixed = lookup.read("", c.inputs, context);
    for (const auto& [control, text] : c.answers) {
      SCOPED_TRACE(gbkToUtf8(control));
      const std::string shown = outputs.text(control);
      EXPECT_GT(shown.size(), fixed.text(control).size()) << gbkToUtf8(shown);
      if (!text.empty()) {
        EXPECT_TRUE(containsText(shown, text)) << gbkToUtf8(shown);
      }
      // Markup the cleaning should have taken out.
      EXPECT_FALSE(containsText(shown, "<br>", true)) << gbkToUtf8(shown);
      EXPECT_FALSE(containsText(shown, "</font>", true)) << gbkToUtf8(shown);
    }
  }
}

}  // namespace
}  // namespace qiming::gateway
