#pragma once
// Where the online lookups, the naming-knowledge site and the web search go: one address per
// service, read from the settings file's [网络] section. A key that is missing or empty falls back
// to the program's own qiming-gateway on this machine (kDefaultGatewayServer), which answers every
// service path itself, so the program works fully without the internet; the web search falls back
// to a public search engine, opened in the user's browser. Addresses are scheme + host (+ port),
// with no trailing slash; `serviceUrl` puts a path behind one.
//
// The blood-type pairing page of the app service also needs three deployment values of the app
// platform that hosts it (app_qid, bd_user, bd_sig). They are settings too, with defaults of the
// right form that our own gateway accepts.
#include <string>
#include <string_view>

namespace qiming {

class IniFile;

struct ServiceHosts {
  std::string divination;  // [网络] 占卜服务: fingerprint, number luck, birth-sex prediction
  std::string zodiacPairing;  // [网络] 生肖配对服务
  std::string appService;     // [网络] 应用服务: constellation and blood-type pairing
  std::string nameTest;       // [网络] 姓名测试服务
  std::string acrostic;       // [网络] 藏头诗服务
  std::string knowledgeSite;  // [网络] 知识站点: articles, dictionary, surnames, 百家姓
  std::string webSearch;      // [网络] 搜索引擎
  std::string appQid;         // [网络] app_qid: 16 hexadecimal digits
  std::string bdUser;         // [网络] bd_user: 10 decimal digits
  std::string bdSig;          // [网络] bd_sig: 32 hexadecimal digits
};

// The addresses when the settings name none.
ServiceHosts defaultServiceHosts();
// The addresses of the settings file; every missing or empty key keeps its default. Trailing
// slashes are dropped.
ServiceHosts readServiceHosts(const IniFile& settings);
// Every service at one base address (the CLI's --url, tests against a local server); the
// deployment values keep their defaults.
ServiceHosts serviceHostsAt(std::string_view base);

// host + path, with exactly one "/" between them ("http://h:1" + "/yuce/zwsm.asp").
std::string serviceUrl(std::string_view host, std::string_view path);

}  // namespace qiming
