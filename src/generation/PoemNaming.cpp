#include "generation/PoemNaming.h"

#include <algorithm>

#include "generation/CandidatePool.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

constexpr std::string_view kReplySeparator = "々☆";

// The pieces of a gateway reply after its leading separator (the piece before it is no value).
// An empty reply gives none.
std::vector<std::string> replyValues(std::string_view reply) {
  std::vector<std::string> pieces = splitText(reply, kReplySeparator);
  if (!pieces.empty()) pieces.erase(pieces.begin());
  return pieces;
}

}  // namespace

const std::vector<std::string>& dynastyCaptions() {
  static const std::vector<std::string> captions = {
      "1.先秦", "2.汉", "3.魏晋", "4.南北朝", "5.隋",  "6.唐",      "7.宋",
      "8.元",   "9.辽", "10.金",  "11.明",    "12.清", "13.现当代", "14.不详"};
  return captions;
}

bool isPoemTableNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string poetsWhere(std::string_view dynasty) {
  std::string where = " n_id=";
  where += dynasty;
  return where;
}

std::string titlesWhere(std::string_view dynasty, std::string_view poetId) {
  std::string where = "id1= ";
  where += dynasty;
  where += " and  id2= ";
  where += poetId;
  return where;
}

std::string poemWhere(std::string_view title) {
  // Boundary-aware, so the second byte of a two-byte character is never taken for a quote.
  std::string where = " title like '%";
  where += replaceText(title, "'", "''");
  where += "%'";
  return where;
}

std::vector<PoetRow> poetRows(std::string_view namesReply, std::string_view idsReply) {
  std::vector<std::string> names = replyValues(namesReply);
  std::vector<std::string> ids = replyValues(idsReply);
  std::vector<PoetRow> rows;
  size_t n = std::min(names.size(), ids.size());
  rows.reserve(n);
  for (size_t k = 0; k < n; ++k) rows.push_back({std::move(ids[k]), std::move(names[k])});
  return rows;
}

std::vector<std::string> titleRows(std::string_view reply) { return replyValues(reply); }

const std::string_view kPoemFooter =
    "\n<a href=\"http://www.gushici.example/\" target=\"_blank\"><font "
    "color=\"#000000\">免费</font></a>";

std::string poemBoxText(std::string_view content) {
  std::string text;
  for (const std::string& line : splitText(content, "<br>")) {
    text += line;
    text += "\r\n";
  }
  return replacePairs(text, {{kPoemFooter, ""}});
}

std::string poemPool(std::string_view poem) {
  CandidatePool pools;
  FillElementPools(pools, poem);
  std::string pool;
  for (const std::string& p : pools.pools) pool += p;
  // The pools hold two-byte characters with an element only; the clean-up keeps punctuation or a
  // line break out of the pool should an element ever be given to one.
  pool = replacePairs(pool, {{"，", ""}, {"。", ""}, {"；", ""}, {"?", ""}, {"\r\n", ""}});
  pool = replacePairs(pool, {{"\r\n", ""}, {"？", ""}, {"<", ""}, {">", ""}, {"!", ""}});
  return replaceText(pool, " ", "");
}

std::vector<std::string> PoemCandidates(std::string_view surname, std::string_view poem) {
  return PoemCandidatesFromPool(surname, poemPool(poem));
}

std::vector<std::string> PoemCandidatesFromPool(std::string_view surname, std::string_view pool) {
  std::vector<std::string> names;
  const size_t n = pool.size() / 2;
  names.reserve(n * n);
  for (size_t i = 0; i + 1 < pool.size(); i += 2) {
    for (size_t j = 0; j + 1 < pool.size(); j += 2) {
      std::string name(surname);
      name.append(pool, i, 2);
      name.append(pool, j, 2);
      names.push_back(std::move(name));
    }
  }
  return names;
}

}  // namespace qiming
