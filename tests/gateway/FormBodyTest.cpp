#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "FormBody.h"

namespace qiming::gateway {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields flatten(const std::vector<FormField>& fields) {
  Fields out;
  for (const auto& f : fields) out.emplace_back(f.name, f.value);
  return out;
}

TEST(FormBody, ParsesFields) {
  struct Case {
    std::string body;
    Fields fields;
  };
  const Case cases[] = {
      {"", {}},
      {"AC=23A&SQL=86A-12848A", {{"AC", "23A"}, {"SQL", "86A-12848A"}}},
      {"AC=23A", {{"AC", "23A"}}},
      {"AC=23A&SQL=", {{"AC", "23A"}, {"SQL", ""}}},
      {"&&AC=1&", {{"AC", "1"}}},
      {"flag", {{"flag", ""}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"A%43=x+y%2Dz", {{"AC", "x y-z"}}},
      {"n=%e7%8E%8B", {{"n", "\xE7\x8E\x8B"}}},
  };
  for (const Case& c : cases) {
    auto parsed = parseFormBody(c.body);
    ASSERT_TRUE(parsed.has_value()) << c.body;
    EXPECT_EQ(flatten(*parsed), c.fields) << c.body;
  }
}

TEST(FormBody, RefusesWhatItCannotReadSafely) {
  const std::string refused[] = {
      "AC=1&AC=2",                            // a field twice
      "AC=1&ac=2",                            // the same name in another case
      "AC=%",                                 // "%" without digits
      "AC=%4",                                // one digit
      "AC=%zz",                               // not hex
      "a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8&i=9",  // too many fields
  };
  for (const std::string& body : refused) EXPECT_FALSE(parseFormBody(body).has_value()) << body;
  // Eight fields are still fine.
  EXPECT_TRUE(parseFormBody("a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8").has_value());
}

// The two rules for a stray "%": the data gateway refuses the component, the lookup services
// keep the "%" as it is; both decode the same otherwise and both bound the decoded length.
TEST(FormBody, DecodesOneComponentByEitherRule) {
  struct Case {
    std::string encoded;
    size_t maxBytes;
    std::optional<std::string> strict, lenient;
  };
  const Case cases[] = {
      {"x+y%2Dz", SIZE_MAX, "x y-z", "x y-z"},
      {"%C4%e3", SIZE_MAX, "\xC4\xE3", "\xC4\xE3"},
      {"100%", SIZE_MAX, std::nullopt, "100%"},
      {"%4", SIZE_MAX, std::nullopt, "%4"},
      {"%zz1", SIZE_MAX, std::nullopt, "%zz1"},
      {"a%41", SIZE_MAX, "aA", "aA"},
      {"", 0, "", ""},
      {"abc", 3, "abc", "abc"},
      {"abcd", 3, std::nullopt, std::nullopt},
      {"%41%42%43", 3, "ABC", "ABC"},
      {"%41%42%43%44", 3, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeFormComponent(c.encoded, StrayPercent::Refuse, c.maxBytes), c.strict)
        << c.encoded;
    EXPECT_EQ(decodeFormComponent(c.encoded, StrayPercent::Keep, c.maxBytes), c.lenient)
        << c.encoded;
  }
}

TEST(FormBody, FindsValuesWithoutCase) {
  auto fields = parseFormBody("Ac=23A&sql=5A");
  ASSERT_TRUE(fields);
  EXPECT_EQ(formValue(*fields, "AC"), "23A");
  EXPECT_EQ(formValue(*fields, "SQL"), "5A");
  EXPECT_EQ(formValue(*fields, "X"), std::nullopt);
}

}  // namespace
}  // namespace qiming::gateway
