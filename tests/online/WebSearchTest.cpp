// The web search's address: the name as percent-encoded UTF-8 behind the engine's host.
#include <gtest/gtest.h>

#include "online/WebSearch.h"

using namespace qiming;

namespace {
const std::string kRest = "&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg&inputT=5296";
}

TEST(WebSearch, Address) {
  struct Case {
    const char* host;
    const char* nameGbk;
    std::string url;
  };
  const Case cases[] = {
      {"https://www.baidu.com", "王明月",
       "https://www.baidu.com/s?wd=%E7%8E%8B%E6%98%8E%E6%9C%88" + kRest},
      {"https://www.baidu.com/", "欧阳明月",
       "https://www.baidu.com/s?wd=%E6%AC%A7%E9%98%B3%E6%98%8E%E6%9C%88" + kRest},
      {"http://127.0.0.1:8080", "李", "http://127.0.0.1:8080/s?wd=%E6%9D%8E" + kRest},
      // Whatever a name holds stays inside the one query value.
      {"https://s.example", "a b&c=d#e%/?+",
       "https://s.example/s?wd=a%20b%26c%3Dd%23e%25%2F%3F%2B" + kRest},
      {"https://s.example", "Az09-._~", "https://s.example/s?wd=Az09-._~" + kRest},
      {"https://www.baidu.com", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(webSearchUrl(c.host, c.nameGbk), c.url) << c.nameGbk;
}

TEST(WebSearch, EncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(percentEncodeUtf8Query(std::string("\x00\x0A\x7F\xFF", 4)), "%00%0A%7F%FF");
  EXPECT_EQ(percentEncodeUtf8Query(""), "");
}
