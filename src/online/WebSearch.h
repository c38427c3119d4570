#pragma once
// The web search of a listed name: the address of the search engine's results page for it, to be
// opened in the user's browser. The engine is the settings' 搜索引擎 host (ServiceHosts); the
// query is the engine's usual one, the name going in as UTF-8, percent-encoded, as the query's
// own "ie=utf-8" says.
#include <string>
#include <string_view>

namespace qiming {

// Every byte other than the unreserved ASCII letters, digits and "-._~" as "%" and two upper-case
// hex digits.
std::string percentEncodeUtf8Query(std::string_view utf8);

// host + "/s?wd=" + the GBK name as encoded UTF-8 + the fixed rest of the query. The empty text
// when the name is empty: there is nothing to search for.
std::string webSearchUrl(std::string_view host, std::string_view nameGbk);

}  // namespace qiming
