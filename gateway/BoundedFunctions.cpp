#include "BoundedFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace qiming::gateway {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of the UTF-8 character starting at s[i] (a stray byte counts as one).
size_t charLength(std::string_view s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && n < 4 && continuation(static_cast<unsigned char>(s[i + n]))) ++n;
  return n;
}

const char* find(std::string_view haystack, size_t from, std::string_view needle) {
  // glibc's memmem is linear (two-way search), whatever the two lengths.
  return static_cast<const char*>(
      memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size()));
}

std::string_view textArg(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return {p ? p : "", p ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0};
}

bool anyNull(int argc, sqlite3_value** argv) {
  return std::any_of(argv, argv + argc,
                     [](sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; });
}

void instrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return;
  if (sqlite3_value_type(argv[0]) == SQLITE_BLOB && sqlite3_value_type(argv[1]) == SQLITE_BLOB) {
    std::string_view h(static_cast<const char*>(sqlite3_value_blob(argv[0])),
                       static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    std::string_view n(static_cast<const char*>(sqlite3_value_blob(argv[1])),
                       static_cast<size_t>(sqlite3_value_bytes(argv[1])));
    if (!h.data()) h = "";
    if (!n.data()) n = "";
    const char* at = find(h, 0, n);
    sqlite3_result_int64(ctx, at ? at - h.data() + 1 : 0);
    return;
  }
  std::string_view haystack = textArg(argv[0]);
  std::string_view needle = textArg(argv[1]);
  sqlite3_result_int64(ctx, boundedInstr(haystack, needle));
}

void replaceFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return;
  std::string_view haystack = textArg(argv[0]);
  std::string_view needle = textArg(argv[1]);
  std::string_view with = textArg(argv[2]);
  const int limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
  auto out = boundedReplace(haystack, needle, with, static_cast<size_t>(limit));
  if (!out) return sqlite3_result_error_toobig(ctx);
  sqlite3_result_text64(ctx, out->data(), out->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

template <TrimEnds ends>
void trimFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return;
  std::string_view out = boundedTrim(textArg(argv[0]), textArg(argv[1]), ends);
  sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

long long boundedInstr(std::string_view haystack, std::string_view needle) {
  const char* at = find(haystack, 0, needle);
  if (!at) return 0;
  long long position = 1;
  for (const char* p = haystack.data(); p < at; ++p)
    if (!continuation(static_cast<unsigned char>(*p))) ++position;
  return position;
}

std::optional<std::string> boundedReplace(std::string_view haystack, std::string_view needle,
                                          std::string_view with, size_t maxBytes) {
  if (needle.empty()) {
    if (haystack.size() > maxBytes) return std::nullopt;
    return std::string(haystack);
  }
  std::string out;
  size_t from = 0;
  while (const char* at = find(haystack, from, needle)) {
    const size_t pos = static_cast<size_t>(at - haystack.data());
    if (out.size() + (pos - from) + with.size() > maxBytes) return std::nullopt;
    out.append(haystack.substr(from, pos - from));
    out.append(with);
    from = pos + needle.size();
  }
  if (out.size() + (haystack.size() - from) > maxBytes) return std::nullopt;
  out.append(haystack.substr(from));
  return out;
}

std::string_view boundedTrim(std::string_view text, std::string_view set, TrimEnds ends) {
  std::unordered_set<std::string_view> chars;
  for (size_t i = 0; i < set.size();) {
    size_t n = charLength(set, i);
    chars.insert(set.substr(i, n));
    i += n;
  }
  if (chars.empty()) return text;
  if (ends != TrimEnds::Right) {
    while (!text.empty()) {
      size_t n = charLength(text, 0);
      if (!chars.count(text.substr(0, n))) break;
      text.remove_prefix(n);
    }
  }
  if (ends != TrimEnds::Left) {
    while (!text.empty()) {
      size_t start = text.size() - 1;
      while (start > 0 && text.size() - start < 4 &&
             continuation(static_cast<unsigned char>(text[start])))
        --start;
      if (!chars.count(text.substr(start))) break;
      text.remove_suffix(text.size() - start);
    }
  }
  return text;
}

bool installBoundedFunctions(sqlite3* db) {
  struct Entry {
    const char* name;
    int args;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
  };
  const Entry entries[] = {
      {"instr", 2, instrFunction},
      {"replace", 3, replaceFunction},
      {"trim", 2, trimFunction<TrimEnds::Both>},
      {"ltrim", 2, trimFunction<TrimEnds::Left>},
      {"rtrim", 2, trimFunction<TrimEnds::Right>},
  };
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  for (const Entry& e : entries) {
    if (sqlite3_create_function_v2(db, e.name, e.args, flags, nullptr, e.function, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
      return false;
  }
  return true;
}

}  // namespace qiming::gateway
