#include "knowledge/KnowledgeContent.h"

#include <string_view>

#include "knowledge/KnowledgeSources.h"

namespace qiming {

namespace {

// Line ends, tabs and spaces are single bytes below 0x40 and never the second byte of a GBK
// character, so the texts are cut bytewise.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Paragraphs are runs of non-empty lines; a run of several lines is one paragraph.
std::vector<std::string> paragraphs(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (std::string_view line : lines(text)) {
    line = trimmed(line);
    if (line.empty()) {
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
    } else {
      current += line;
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = text.find_first_not_of(' ', i);
    if (start == std::string_view::npos) break;
    size_t end = text.find(' ', start);
    out.emplace_back(text.substr(start, end - start));
    i = end == std::string_view::npos ? text.size() : end;
  }
  return out;
}

}  // namespace

const std::vector<std::string>& knowledgeArticleTitles() {
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> out;
    for (std::string_view line : lines(knowledgeSources().titles))
      if (!trimmed(line).empty()) out.emplace_back(trimmed(line));
    return out;
  }();
  return titles;
}

const std::string& knowledgeArticleList() {
  static const std::string list = [] {
    std::string out;
    for (const std::string& title : knowledgeArticleTitles()) {
      if (!out.empty()) out += "\r\n";
      out += title;
    }
    return out;
  }();
  return list;
}

const std::vector<std::string>& knowledgeArticleParagraphs(int n) {
  static const std::vector<std::vector<std::string>> articles = [] {
    std::vector<std::vector<std::string>> out;
    for (std::string_view text : knowledgeSources().articles) out.push_back(paragraphs(text));
    return out;
  }();
  static const std::vector<std::string> none;
  if (n < 1 || n > static_cast<int>(articles.size())) return none;
  return articles[static_cast<size_t>(n - 1)];
}

const std::vector<SurnameOrigin>& surnameOrigins() {
  static const std::vector<SurnameOrigin> origins = [] {
    std::vector<SurnameOrigin> out;
    for (std::string_view line : lines(knowledgeSources().origins)) {
      line = trimmed(line);
      if (line.starts_with("## ")) {
        out.push_back({std::string(trimmed(line.substr(3))), {}});
      } else if (!line.empty() && !out.empty()) {
        out.back().paragraphs.emplace_back(line);
      }
    }
    return out;
  }();
  return origins;
}

const std::vector<BaijiaxingLine>& baijiaxingLines() {
  static const std::vector<BaijiaxingLine> verse = [] {
    std::vector<BaijiaxingLine> out;
    for (std::string_view line : lines(knowledgeSources().baijiaxing)) {
      size_t tab = line.find('\t');
      if (tab == std::string_view::npos) continue;
      out.push_back({std::string(trimmed(line.substr(0, tab))), words(line.substr(tab + 1))});
    }
    return out;
  }();
  return verse;
}

}  // namespace qiming
