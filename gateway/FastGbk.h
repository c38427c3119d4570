#pragma once
// UTF-8 -> GBK for the gateway's replies, through a table built once from the program's own
// converter (text/Encoding.h), so that the result is byte for byte that of utf8ToGbk. The
// general converter goes through iconv for every call, which costs more than the query itself
// on a list of ten thousand poets.
#include <string>
#include <string_view>

namespace qiming::gateway {

// Same result as utf8ToGbk for every input; text that is not well-formed UTF-8 is handed to
// utf8ToGbk itself.
std::string replyToGbk(std::string_view utf8);

// Builds the table now rather than on the first reply.
void prepareReplyConversion();

}  // namespace qiming::gateway
