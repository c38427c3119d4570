#pragma once
// The web services the gateway stands in for, besides the data gateway itself: the online lookups
// (fingerprint, number luck, birth-sex prediction, the pairings, the name test, the acrostic
// poem) and the naming-knowledge site. Each service is one module: it owns a few paths and
// answers a request for one of them with a whole page (GBK HTML unless it says otherwise). A
// module never sees the network: the server reads and bounds the request, hands it over as
// plain text, and logs the outcome the module names.
//
// The router asks the modules in the order they were added; the first one that owns the path
// answers. No module owns the path: 404.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qiming::gateway {

struct SiteRequest {
  std::string_view method;  // "GET" or "POST"
  std::string_view path;    // without the query, e.g. "/yuce/zwsm.asp"
  std::string_view query;   // after "?", undecoded; empty when there is none
  std::string_view body;    // the form body of a POST, undecoded
};

struct SitePage {
  int status = 200;
  std::string contentType = "text/html; charset=GBK";
  std::string body;
  std::string outcome = "ok";  // a short word or two for the log line ("ok", "bad form", …)
};

class SiteModule {
 public:
  virtual ~SiteModule() = default;
  // The page for a path this module owns; nullopt when the path is not its own.
  virtual std::optional<SitePage> serve(const SiteRequest& request) const = 0;
};

class SiteRouter {
 public:
  void add(std::unique_ptr<SiteModule> module) { modules_.push_back(std::move(module)); }
  bool empty() const { return modules_.empty(); }

  std::optional<SitePage> serve(const SiteRequest& request) const {
    for (const auto& module : modules_)
      if (auto page = module->serve(request)) return page;
    return std::nullopt;
  }

 private:
  std::vector<std::unique_ptr<SiteModule>> modules_;
};

}  // namespace qiming::gateway
