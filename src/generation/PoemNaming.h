#pragma once
// Poetry mode without the window: the statements the poem browser sends through the data
// gateway, how their replies become list rows and poem lines, and the candidate names built from
// the characters of a poem.
//
// The poem tables are `zuo` (zuo = poet's name, z_id = poet's id, n_id = dynasty number) and
// `poem` (title, content with lines joined by "<br>", id1 = dynasty number, id2 = poet id). The
// where parts are sent as the gateway expects them, spacing included. Values that travel into a
// statement are checked or quoted here, so nothing read from a list or typed by a user can change
// what a statement does. Texts are GBK.
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

// The dynasty buttons: caption (with its number) in button order; the number is the index + 1.
inline constexpr int kDynastyCount = 14;
const std::vector<std::string>& dynastyCaptions();

// True for a plain decimal number of 1 to 9 digits: the only dynasty numbers and poet ids that
// go into a statement.
bool isPoemTableNumber(std::string_view text);

// " n_id=D": the poets of dynasty D (names and ids are asked in two statements).
std::string poetsWhere(std::string_view dynasty);
// "id1= D and  id2= P": the titles of poet P in dynasty D.
std::string titlesWhere(std::string_view dynasty, std::string_view poetId);
// " title like '%T%'", every "'" of the title doubled so that the title stays one quoted text.
std::string poemWhere(std::string_view title);

struct PoetRow {
  std::string id;
  std::string name;
};
// The poet rows from the names reply and the ids reply of one dynasty: the pieces after the
// leading separator, paired by position. Replies of different lengths give only the pairs both
// have.
std::vector<PoetRow> poetRows(std::string_view namesReply, std::string_view idsReply);
// The titles of a titles reply, in order (the list numbers them from 1).
std::vector<std::string> titleRows(std::string_view reply);

// The line feed and the link the online poem texts may carry at their end; the poem box never
// shows it.
extern const std::string_view kPoemFooter;
// What the poem box shows for a poem's content: each "<br>"-separated line followed by "\r\n",
// with every kPoemFooter removed.
std::string poemBoxText(std::string_view content);

// The characters a poem gives to names: its characters that have an element, each once, grouped
// by element in the order 金 木 水 火 土 (within a group in the order of the poem). Two bytes per
// character, no separators.
std::string poemPool(std::string_view poem);

// Every ordered pair of the pool's characters behind the surname, a character paired with itself
// included: n characters give n × n names, all pairs starting with the pool's first character
// first.
std::vector<std::string> PoemCandidates(std::string_view surname, std::string_view poem);
// The same from a pool poemPool has made.
std::vector<std::string> PoemCandidatesFromPool(std::string_view surname, std::string_view pool);

}  // namespace qiming
