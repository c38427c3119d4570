// The service addresses: settings override the defaults key by key, trailing slashes go, and a
// base address moves every service but the web search.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramInfo.h"
#include "online/ServiceHosts.h"
#include "platform/IniFile.h"

namespace qiming {
namespace {

TEST(ServiceHosts, SettingsOverrideDefaultsKeyByKey) {
  auto dir = std::filesystem::temp_directory_path() / "qiming-service-hosts";
  std::filesystem::create_directories(dir);
  IniFile settings((dir / "setsoft.ini").string());
  ASSERT_TRUE(settings.write("网络", "占卜服务", "http://divination.example:8080//"));
  ASSERT_TRUE(settings.write("网络", "知识站点", ""));
  ASSERT_TRUE(settings.write("网络", "bd_user", "1234567890"));

  ServiceHosts hosts = readServiceHosts(settings);
  EXPECT_EQ(hosts.divination, "http://divination.example:8080");
  EXPECT_EQ(hosts.knowledgeSite, kDefaultGatewayServer);
  EXPECT_EQ(hosts.nameTest, kDefaultGatewayServer);
  EXPECT_EQ(hosts.webSearch, defaultServiceHosts().webSearch);
  EXPECT_EQ(hosts.bdUser, "1234567890");
  EXPECT_EQ(hosts.appQid.size(), 16u);
  EXPECT_EQ(hosts.bdSig.size(), 32u);
  std::filesystem::remove_all(dir);
}

TEST(ServiceHosts, BaseAddressMovesEveryServiceButTheSearch) {
  ServiceHosts hosts = serviceHostsAt("http://127.0.0.1:5/");
  for (const std::string* host : {&hosts.divination, &hosts.zodiacPairing, &hosts.appService,
                                  &hosts.nameTest, &hosts.acrostic, &hosts.knowledgeSite})
    EXPECT_EQ(*host, "http://127.0.0.1:5");
  EXPECT_EQ(hosts.webSearch, defaultServiceHosts().webSearch);
}

TEST(ServiceHosts, UrlJoinsHostAndPathWithOneSlash) {
  EXPECT_EQ(serviceUrl("http://h:1/", "/yuce/zwsm.asp"), "http://h:1/yuce/zwsm.asp");
  EXPECT_EQ(serviceUrl("http://h:1", "name2.php"), "http://h:1/name2.php");
}

}  // namespace
}  // namespace qiming
