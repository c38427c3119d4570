#pragma once
// The two explanations of the calendar clock window: the Chinese calendar (ten paragraphs) and
// the Gregorian calendar (six). Each paragraph begins with four blanks; the window separates them
// by an empty line. GBK.
#include <string>
#include <vector>

namespace qiming {

const std::vector<std::string>& lunarCalendarExplanation();
const std::vector<std::string>& gregorianCalendarExplanation();

// The paragraphs joined by an empty line ("\r\n\r\n").
std::string joinParagraphs(const std::vector<std::string>& paragraphs);

}  // namespace qiming
