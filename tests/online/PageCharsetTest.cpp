// Reading a fetched page: its charset from the headers or a <meta>, its status, its text as GBK.
#include <gtest/gtest.h>

#include "online/PageCharset.h"
#include "text/Encoding.h"

namespace qiming {
namespace {

TEST(PageCharset, HeaderThenMetaThenGbk) {
  struct Case {
    std::string headers, body, charset;
  };
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=GBK\r\n", "", "gbk"},
      {"HTTP/1.1 200 OK\r\ncontent-type: text/html;charset=\"UTF-8\"\r\n", "<meta charset=gbk>",
       "utf-8"},
      // Only the last response of a redirect counts.
      {"HTTP/1.1 302 Found\r\nContent-Type: text/html; charset=iso-8859-1\r\n\r\n"
       "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=big5\r\n",
       "", "big5"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
       "utf-8"},
      {"", "<HEAD><META CHARSET='Big5'/></HEAD>", "big5"},
      {"HTTP/1.1 200 OK\r\n", "<p>charset=utf-8 in the text is no meta</p>", "gbk"},
      {"", "", "gbk"},
  };
  for (const Case& c : cases) EXPECT_EQ(pageCharset(c.headers, c.body), c.charset) << c.body;
}

TEST(PageCharset, StatusOfTheLastResponse) {
  EXPECT_EQ(responseStatus("HTTP/1.1 404 Not Found\r\nServer: x\r\n"), 404);
  EXPECT_EQ(responseStatus("HTTP/1.1 301 Moved\r\nLocation: /a\r\n\r\nHTTP/1.1 200 OK\r\n"), 200);
  EXPECT_EQ(responseStatus(""), 0);
  EXPECT_EQ(responseStatus("X-Note: HTTP/1.1 500\r\n"), 0);
}

TEST(PageCharset, TextBecomesGbk) {
  const std::string gbk = "取名知识";
  EXPECT_EQ(pageToGbk(gbk, "gbk"), gbk);
  EXPECT_EQ(pageToGbk(gbk, "gb2312"), gbk);
  EXPECT_EQ(pageToGbk(gbkToUtf8(gbk), "utf-8"), gbk);
  EXPECT_EQ(pageToGbk(fromGbk("名字", "BIG5"), "big5"), "名字");
  // An unknown charset is read as GBK.
  EXPECT_EQ(pageToGbk(gbk, "x-unknown-charset"), gbk);
}

}  // namespace
}  // namespace qiming
