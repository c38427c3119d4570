#pragma once
// The birth-sex prediction of the online divination service: from the mother's name, her
// nominal age and the lunar month of conception, the sex the birth-planning chart gives. The
// service turns the answer into its page; the texts here are GBK.
#include <string>
#include <string_view>

namespace qiming {

struct BirthSexAnswer {
  std::string greeting;  // 亲爱的王芳： (亲爱的网友： for no name)
  std::string question;  // 您的虚岁：28岁，受孕月份：农历三月
  std::string sex;       // 男孩 or 女孩; empty when the chart has no cell for the inputs
  std::string note;      // when `sex` is empty: which ages and months the chart covers
};

// At most this many characters of the name are used (the rest of a long name is dropped); bytes
// that are no whole GBK character or printable ASCII are left out.
inline constexpr size_t kPredictionNameCharacters = 16;

// The age and month are decimal texts; blanks around them are allowed, nothing else.
BirthSexAnswer predictBirthSex(std::string_view motherName, std::string_view ageText,
                               std::string_view monthText);

}  // namespace qiming
