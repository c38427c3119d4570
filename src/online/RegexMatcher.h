#pragma once
// A regular-expression object over PCRE2. Patterns and subjects are GBK; matching runs in UTF
// mode over their UTF-8 form, so a Chinese character is one character to the pattern. "." never
// matches a line feed, and "\s" is space, tab, line feed, vertical tab, form feed and carriage
// return.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

class RegexMatcher {
 public:
  RegexMatcher();
  ~RegexMatcher();
  RegexMatcher(const RegexMatcher& other);
  RegexMatcher& operator=(const RegexMatcher& other);

  // Compiles the pattern and collects the matches in the subject (all of them when global, else
  // the first). A pattern that does not compile gives false and no matches; a subject without
  // matches still gives true.
  bool create(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
              bool multiline = true, bool global = true);

  // The pattern of the last create, or empty before the first.
  const std::string& pattern() const { return pattern_; }
  // The subject with every collected match replaced. "$1".."$99" insert a group, "$&" the
  // match, "$`" and "$'" the text before and after it, "$$" a dollar sign.
  std::string replace(std::string_view replacement) const;
  int matchCount() const;
  // Match `index` counted from 1; empty when there is no such match.
  std::string matchText(int index) const;
  // Group `group` of match `index`, both counted from 1; empty when either is missing or the
  // group took no part in the match.
  std::string subMatchText(int index, int group) const;
  // The number of capture groups of the first match; 0 when nothing matched.
  int subMatchCount() const;

 private:
  struct Match {
    // Byte ranges in subjectUtf8_: the whole match, then each group (npos when unset).
    std::vector<std::pair<size_t, size_t>> spans;
  };
  std::string pattern_;
  std::string subjectUtf8_;
  // Shared with copies, as the matches of one create never change.
  std::shared_ptr<const std::vector<Match>> matches_;
  std::string spanText(const std::pair<size_t, size_t>& span) const;
};

}  // namespace qiming
