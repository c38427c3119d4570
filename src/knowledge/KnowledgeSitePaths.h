#pragma once
// The paths of the naming-knowledge site, shared by the program's views and the gateway that
// serves them. Every one is absolute on the site's host (ServiceHosts::knowledgeSite).
#include <string>

namespace qiming {

inline constexpr const char* kKnowledgeSiteRoot = "/P20090828/";
// Article n: kArticlePathPrefix + n + kArticlePathSuffix.
inline constexpr const char* kArticlePathPrefix = "/P20090828/page2/2009_05_09_";
inline constexpr const char* kArticlePathSuffix = ".htm";
inline constexpr const char* kArticleIndexPath = "/P20090828/page2/index.htm";
inline constexpr const char* kPinyinDictionaryPath = "/P20090828/html2/";
inline constexpr const char* kStrokeDictionaryPath = "/P20090828/html/";
inline constexpr const char* kSurnameOriginsPath = "/P20090828/page3/index.htm";
inline constexpr const char* kBaijiaxingPath = "/P20090828/gzzs/bjx.htm";

// The path of article n, in decimal ("/P20090828/page2/2009_05_09_1.htm").
inline std::string articlePath(int n) {
  return kArticlePathPrefix + std::to_string(n) + kArticlePathSuffix;
}

}  // namespace qiming
