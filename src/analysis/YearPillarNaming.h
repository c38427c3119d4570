#pragma once
// The naming hint for the year pillar of a birth chart: for every year of the sixty-year cycle,
// its zodiac animal and the radicals that suit or do not suit a child's name.
#include <string>
#include <string_view>

namespace qiming {

// The whole table: 60 entries, each closed by "|", entry k for cycle pair k (1 = 甲子 … 60 = 癸亥).
// "<br>" marks a line break inside an entry.
std::string_view yearPillarNamingTable();

// Entry k (1..60) without its "|"; the empty text for any other k.
std::string yearPillarNamingEntry(int k);

}  // namespace qiming
