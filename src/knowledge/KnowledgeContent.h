#pragma once
// The naming-knowledge texts the program carries: the titles of the 取名知识 articles (the list
// the article tree shows, title n opening article n) and the articles themselves, the origins of
// the 100 most common surnames, and the 百家姓 with the reading of every character. All texts are
// GBK. They are read from the compiled-in sources once, on first use, from any thread.
#include <string>
#include <vector>

namespace qiming {

inline constexpr int kKnowledgeArticleCount = 366;

// The titles joined by CR LF, with no line end after the last.
const std::string& knowledgeArticleList();

// The titles in order: title n (from 1) at index n - 1.
const std::vector<std::string>& knowledgeArticleTitles();

// The paragraphs of article n (1 … kKnowledgeArticleCount); empty for any other n.
const std::vector<std::string>& knowledgeArticleParagraphs(int n);

struct SurnameOrigin {
  std::string surname;
  std::vector<std::string> paragraphs;
};

// The 100 most common surnames of today in rank order, each with its origin.
const std::vector<SurnameOrigin>& surnameOrigins();

struct BaijiaxingLine {
  std::string characters;             // four characters
  std::vector<std::string> readings;  // one pinyin reading with its tone mark per character
};

// The 百家姓, line by line.
const std::vector<BaijiaxingLine>& baijiaxingLines();

}  // namespace qiming
