#include "lists/PickList.h"

#include "lists/ReportSubject.h"

namespace qiming {

std::optional<PickLine> PickList::pick(std::string_view rowText) {
  if (rowText.empty()) return std::nullopt;
  if (!picked_.emplace(rowText).second) return std::nullopt;
  const Rgb colour = scoreOfRowText(rowText) == 100 ? kPickRed : kPickAzure;
  return PickLine{std::string(rowText), colour};
}

}  // namespace qiming
