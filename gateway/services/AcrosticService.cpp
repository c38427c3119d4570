/*
 * Answers the hidden-character poem form by picking, for each character the visitor typed, one
 * corpus line of five or seven characters that holds it at the head, middle or tail. Each line is
 * drawn at random from the verse index. The index gives a count of fitting lines for a character
 * and place, and a line by its number from 1 to that count. The request counter and seed feed a
 * SplitMix64 state that drives the draws. Each line is marked and credited to its poet and title
 * inside one page.
 */
#include "services/AcrosticService.h"

#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

const std::string kMarkOpen = "<font style=\"color:red\">";
const std::string kMarkClose = "</font>";

// SplitMix64: a small, well-mixed sequence from any start.
uint64_t nextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// An empty type counts as the head, so a form without poemC_type still gets an acrostic.
std::optional<VersePlace> placeOf(std::string_view type) {
  if (type.empty() || type == "cangtou") return VersePlace::Head;
  if (type == "cangzhong") return VersePlace::Middle;
  if (type == "cangwei") return VersePlace::Tail;
  return std::nullopt;
}

std::string_view placeName(VersePlace place) {
  return place == VersePlace::Head ? "开头" : place == VersePlace::Middle ? "中间" : "结尾";
}

// The line with the character at its place marked; every character of a line is two bytes.
std::string markedLine(const Verse& v, int length, VersePlace place) {
  // Byte offset of the hidden character: for length 5 the middle is 5/2=2, byte 4 (third
  // character) and the tail is byte 8; for length 7 the middle is byte 6 (fourth character).
  const size_t at = place == VersePlace::Head     ? 0
                    : place == VersePlace::Middle ? static_cast<size_t>(length / 2) * 2
                                                  : static_cast<size_t>(length - 1) * 2;
  return v.text.substr(0, at) + kMarkOpen + v.text.substr(at, 2) + kMarkClose +
         v.text.substr(at + 2);
}

// A line fit for the page: all two-byte characters (none lost to "?" on the way to GBK).
bool usable(const Verse& v, int length) {
  // A line whose byte size is not exactly two per character, or that holds a single-byte "?", is
  // rejected and another draw is tried.
  return v.text.size() == static_cast<size_t>(length) * 2 && isAllDoubleByte(v.text);
}

}  // namespace

std::optional<SitePage> AcrosticService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  if (!form) return badFormPage();
  const std::string_view size = form->text("cipaiid");
  const auto place = placeOf(form->text("poemC_type"));
  SitePage page;
  if ((size != "5" && size != "7") || !place) {
    page.outcome = "invalid choice";
    page.body = htmlPage("藏头诗", "<ul><li>请选择五言或七言，以及藏头、藏中或藏尾。</li></ul>");
    return page;
  }
  if (!index_) {
    page.outcome = "no verse index";
    page.body = htmlPage("藏头诗", "<ul><li>诗库尚未建立诗句索引，暂时无法作诗。</li></ul>");
    return page;
  }
  const int length = size == "5" ? 5 : 7;
  // The atomic counter gives each request its own start even when requests run at once; the odd
  // multiplier spreads consecutive counts apart before they are mixed with the seed.
  uint64_t state = seed_ ^ (requests_.fetch_add(1) * 0xD1B54A32D192ED03ull);
  std::string items;
  size_t characters = 0;
  const std::string_view input = form->text("yingcz");
  // Steps one whole character at a time, so a two-byte GBK character is never split.
  for (size_t i = 0; i < input.size(); i += charLengthAt(input, i)) {
    const std::string ch(input.substr(i, charLengthAt(input, i)));
    // Single-byte input such as ASCII letters, and the full-width space, are skipped and do not
    // count toward the limit.
    if (!isAllDoubleByte(ch) || ch == "　") continue;  // only characters can be hidden
    // The count is raised before the check, so the seventeenth character adds the note and ends
    // the loop; the sixteen before it are all served.
    if (++characters > kMaxAcrosticCharacters) {
      items += "<li>每首最多" + std::to_string(kMaxAcrosticCharacters) + "句，其余的字未用。</li>\n";
      break;
    }
    const int count = index_->count(length, *place, ch);
    std::optional<Verse> found;
    // A line may hold a character GBK lacks; the next ones are tried, a few at most.
    for (int attempt = 0; count > 0 && attempt < 4 && !found; ++attempt) {
      // The draw is mapped into 1..count, the numbering the index uses; a count of zero skips the
      // loop entirely, so there is no division by zero.
      const int number = static_cast<int>(nextRandom(state) % static_cast<uint64_t>(count)) + 1;
      found = index_->verse(length, *place, ch, number);
      if (found && !usable(*found, length)) found.reset();
    }
    if (!found) {
      items += "<li>“" + ch + "”字没有找到" + std::string(placeName(*place)) + "合适的" +
               (length == 5 ? "五言" : "七言") + "诗句。</li>\n";
      continue;
    }
    items += "<li>" + markedLine(*found, length, *place) + "　——" +
             (found->poet.empty() ? std::string() : pageText(found->poet)) + "《" +
             pageText(found->title) + "》</li>\n";
  }
  // With no usable characters the page is still sent, its list empty, and only the outcome tells
  // it apart.
  if (characters == 0) page.outcome = "no characters";
  page.body = htmlPage("藏头诗", "<div class=\"poem\"><ul>\n" + items + "</ul></div>");
  return page;
}

}  // namespace qiming::gateway
