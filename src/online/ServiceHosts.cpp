#include "online/ServiceHosts.h"

#include "ProgramInfo.h"
#include "platform/IniFile.h"

namespace qiming {

namespace {

constexpr char kDefaultWebSearch[] = "https://www.baidu.com";

std::string withoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

void readInto(const IniFile& settings, std::string_view key, std::string& value) {
  std::string text = withoutTrailingSlashes(settings.read("网络", key));
  if (!text.empty()) value = std::move(text);
}

}  // namespace

ServiceHosts defaultServiceHosts() {
  ServiceHosts hosts;
  hosts.divination = kDefaultGatewayServer;
  hosts.zodiacPairing = kDefaultGatewayServer;
  hosts.appService = kDefaultGatewayServer;
  hosts.nameTest = kDefaultGatewayServer;
  hosts.acrostic = kDefaultGatewayServer;
  hosts.knowledgeSite = kDefaultGatewayServer;
  hosts.webSearch = kDefaultWebSearch;
  hosts.appQid = "5a3f1c2e9b7d4068";
  hosts.bdUser = "1046728395";
  hosts.bdSig = "3f9c1e7a5b2d4c6e8f0a1b3c5d7e9f21";
  return hosts;
}

ServiceHosts readServiceHosts(const IniFile& settings) {
  ServiceHosts hosts = defaultServiceHosts();
  readInto(settings, "占卜服务", hosts.divination);
  readInto(settings, "生肖配对服务", hosts.zodiacPairing);
  readInto(settings, "应用服务", hosts.appService);
  readInto(settings, "姓名测试服务", hosts.nameTest);
  readInto(settings, "藏头诗服务", hosts.acrostic);
  readInto(settings, "知识站点", hosts.knowledgeSite);
  readInto(settings, "搜索引擎", hosts.webSearch);
  readInto(settings, "app_qid", hosts.appQid);
  readInto(settings, "bd_user", hosts.bdUser);
  readInto(settings, "bd_sig", hosts.bdSig);
  return hosts;
}

ServiceHosts serviceHostsAt(std::string_view base) {
  ServiceHosts hosts = defaultServiceHosts();
  std::string address = withoutTrailingSlashes(std::string(base));
  for (std::string* host : {&hosts.divination, &hosts.zodiacPairing, &hosts.appService,
                            &hosts.nameTest, &hosts.acrostic, &hosts.knowledgeSite})
    *host = address;
  return hosts;
}

std::string serviceUrl(std::string_view host, std::string_view path) {
  std::string url = withoutTrailingSlashes(std::string(host));
  if (path.empty() || path.front() != '/') url += '/';
  url += path;
  return url;
}

}  // namespace qiming
