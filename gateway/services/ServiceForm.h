#pragma once
// What the lookup services share: reading a request's form, echoing user text into a page, and
// the frame of a page.
//
// The forms come from the network and from clients written against old scripts: a name may
// appear twice (the number-luck form sends "Submit1" twice), a stray "%" is kept as it is, and
// values are GBK bytes. So the reader is lenient about form and strict about size: at most
// kMaxServiceFields fields, each name and value at most kMaxFieldBytes once decoded.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/SiteModule.h"

namespace qiming::gateway {

inline constexpr size_t kMaxServiceFields = 16;
inline constexpr size_t kMaxFieldBytes = 256;

class ServiceForm {
 public:
  // The fields of an encoded form ("a=1&b=%C4%E3"); nullopt when it holds too many fields or a
  // field too long.
  static std::optional<ServiceForm> read(std::string_view encoded);
  // The form of a request: the body of a POST, the query of a GET.
  static std::optional<ServiceForm> of(const SiteRequest& request);

  // The first value of a name (ASCII case ignored); nullopt when the name is absent.
  std::optional<std::string_view> value(std::string_view name) const;
  // The same, the empty text when absent.
  std::string_view text(std::string_view name) const { return value(name).value_or(""); }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// User text as a page may show it: well-formed GBK characters and printable ASCII only (a
// broken lead byte would swallow the markup behind it when the client walks the page), with
// the HTML specials escaped.
std::string pageText(std::string_view gbk);

// A whole GBK HTML page with the title and the body as given (both already HTML).
std::string htmlPage(std::string_view title, std::string_view body);

// The page for a form that could not be read at all.
SitePage badFormPage();

// True when the text is one or more GBK characters of two bytes each, nothing else.
bool isAllDoubleByte(std::string_view gbk);

}  // namespace qiming::gateway
