#include <gtest/gtest.h>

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

TEST(FormBody, FindsValuesWithoutCase) {
  auto fields = parseFormBody("Ac=23A&sql=5A");
  ASSERT_TRUE(fields);
  EXPECT_EQ(formValue(*fields, "AC"), "23A");
  EXPECT_EQ(formValue(*fields, "SQL"), "5A");
  EXPECT_EQ(formValue(*fields, "X"), std::nullopt);
}

}  // namespace
}  // namespace qiming::gateway
