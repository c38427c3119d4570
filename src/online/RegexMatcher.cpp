#define PCRE2_CODE_UNIT_WIDTH 8
#include "online/RegexMatcher.h"

#include <pcre2.h>

#include "text/Encoding.h"

namespace qiming {
namespace {

constexpr size_t kUnset = static_cast<size_t>(-1);

struct CodeDeleter {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};

// Steps over one UTF-8 character.
size_t nextChar(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

RegexMatcher::RegexMatcher() : matches_(std::make_shared<std::vector<Match>>()) {}
RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(const RegexMatcher& other) = default;
RegexMatcher& RegexMatcher::operator=(const RegexMatcher& other) = default;

bool RegexMatcher::create(std::string_view pattern, std::string_view subject, bool caseSensitive,
                          bool multiline, bool global) {
  pattern_ = std::string(pattern);
  subjectUtf8_ = gbkToUtf8(subject);
  auto matches = std::make_shared<std::vector<Match>>();
  matches_ = matches;

  const std::string patternUtf8 = gbkToUtf8(pattern);
  uint32_t options = PCRE2_UTF;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  if (multiline) options |= PCRE2_MULTILINE;
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  // Only the line feed ends a line: "." matches a carriage return but never a line feed.
  pcre2_set_newline(context, PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  std::unique_ptr<pcre2_code, CodeDeleter> code(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patternUtf8.data()), patternUtf8.size(), options,
                    &error, &errorOffset, context));
  pcre2_compile_context_free(context);
  if (!code) return false;

  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(code.get(), nullptr));
  const auto* subjectPtr = reinterpret_cast<PCRE2_SPTR>(subjectUtf8_.data());
  const size_t length = subjectUtf8_.size();
  size_t start = 0;
  uint32_t flags = 0;
  while (start <= length) {
    int rc = pcre2_match(code.get(), subjectPtr, length, start, flags | PCRE2_NO_UTF_CHECK,
                         data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) {
      if (flags == 0) break;
      // No non-empty match here: step one character on and try again.
      if (start >= length) break;
      start = nextChar(subjectUtf8_, start);
      flags = 0;
      continue;
    }
    if (rc < 0) break;  // a matching error (such as a runaway pattern) ends the search
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
    const uint32_t pairs = pcre2_get_ovector_count(data.get());
    Match m;
    for (uint32_t g = 0; g < pairs; ++g) {
      if (ov[2 * g] == PCRE2_UNSET)
        m.spans.emplace_back(kUnset, kUnset);
      else
        m.spans.emplace_back(ov[2 * g], ov[2 * g + 1]);
    }
    const size_t matchStart = ov[0], matchEnd = ov[1];
    matches->push_back(std::move(m));
    if (!global) break;
    start = matchEnd;
    // After an empty match, the next one may not be empty at the same place.
    flags = matchStart == matchEnd ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
  }
  return true;
}

std::string RegexMatcher::spanText(const std::pair<size_t, size_t>& span) const {
  if (span.first == kUnset) return {};
  return utf8ToGbk(std::string_view(subjectUtf8_).substr(span.first, span.second - span.first));
}

int RegexMatcher::matchCount() const { return static_cast<int>(matches_->size()); }

std::string RegexMatcher::matchText(int index) const {
  if (index < 1 || index > matchCount()) return {};
  return spanText((*matches_)[index - 1].spans[0]);
}

std::string RegexMatcher::subMatchText(int index, int group) const {
  if (index < 1 || index > matchCount()) return {};
  const auto& spans = (*matches_)[index - 1].spans;
  if (group < 1 || static_cast<size_t>(group) >= spans.size()) return {};
  return spanText(spans[group]);
}

int RegexMatcher::subMatchCount() const {
  if (matches_->empty()) return 0;
  return static_cast<int>((*matches_)[0].spans.size()) - 1;
}

std::string RegexMatcher::replace(std::string_view replacement) const {
  const std::string rep = gbkToUtf8(replacement);
  const std::string& s = subjectUtf8_;
  std::string out;
  size_t last = 0;
  for (const Match& m : *matches_) {
    const auto [from, to] = m.spans[0];
    out.append(s, last, from - last);
    for (size_t i = 0; i < rep.size(); ++i) {
      char c = rep[i];
      if (c != '$' || i + 1 >= rep.size()) {
        out += c;
        continue;
      }
      char n = rep[i + 1];
      if (n == '$') {
        out += '$';
        ++i;
      } else if (n == '&') {
        out.append(s, from, to - from);
        ++i;
      } else if (n == '`') {
        out.append(s, 0, from);
        ++i;
      } else if (n == '\'') {
        out.append(s, to);
        ++i;
      } else if (n >= '0' && n <= '9') {
        // Two digits when that names a group, else one; "$0" and unknown groups stay literal.
        size_t groups = m.spans.size() - 1;
        size_t g = n - '0';
        size_t used = 1;
        if (i + 2 < rep.size() && rep[i + 2] >= '0' && rep[i + 2] <= '9') {
          size_t g2 = g * 10 + (rep[i + 2] - '0');
          if (g2 >= 1 && g2 <= groups) {
            g = g2;
            used = 2;
          }
        }
        if (g >= 1 && g <= groups) {
          if (m.spans[g].first != kUnset)
            out.append(s, m.spans[g].first, m.spans[g].second - m.spans[g].first);
          i += used;
        } else {
          out += c;
        }
      } else {
        out += c;
      }
    }
    last = to;
  }
  out.append(s, last);
  return utf8ToGbk(out);
}

}  // namespace qiming
