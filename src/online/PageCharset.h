#pragma once
// Which character set a fetched web page is written in, and its text as GBK: a viewer shows a
// page in the charset it names (the Content-Type header first, then a <meta> near the top of
// the page) and falls back to GBK, the charset of the program's own site and of the Chinese web
// it was written for.
#include <string>
#include <string_view>

namespace qiming {

// The charset, lower-case ("gbk", "utf-8", "big5" …); "gbk" when the page names none.
std::string pageCharset(std::string_view rawHeaders, std::string_view body);

// The HTTP status of a raw header block ("HTTP/1.1 404 Not Found" → 404); 0 when there is none.
// After redirects the block holds several responses; the last one counts.
int responseStatus(std::string_view rawHeaders);

// The page as GBK text; characters GBK lacks become "?". A charset iconv does not know is read
// as GBK.
std::string pageToGbk(std::string_view body, std::string_view charset);

}  // namespace qiming
