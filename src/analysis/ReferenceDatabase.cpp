#include "analysis/ReferenceDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>

#include "analysis/Element.h"
#include "analysis/ThreeTalentLuck.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

// A cell as stored (UTF-8); empty when the row has no such column or it is null.
std::string storedText(const SQLite::Statement& st, int position) {
  if (position < 1 || position > st.getColumnCount()) return {};
  SQLite::Column c = st.getColumn(position - 1);
  if (c.isNull()) return {};
  return c.getString();
}

std::string cellText(const SQLite::Statement& st, int position) {
  return utf8ToGbk(storedText(st, position));
}

// An SC row. The explanation, the long part, stays as stored until a record is looked up: a
// score needs only the luck.
struct ThreeTalentRow {
  std::string heading;
  std::string luck;
  std::string explanationUtf8;
};

}  // namespace

struct ReferenceDatabase::Impl {
  std::unique_ptr<SQLite::Database> db;
  // The SC rows by title, read once at open: scores never run SQL.
  std::map<std::string, ThreeTalentRow> threeTalents;
  // Their luck texts by heaven, person and earth element (None included).
  static constexpr size_t kSide = 6;
  std::array<std::string, kSide * kSide * kSide> luckTexts;
  static size_t slot(Element h, Element p, Element e) {
    return (static_cast<size_t>(h) * kSide + static_cast<size_t>(p)) * kSide +
           static_cast<size_t>(e);
  }
  void fillLuckTexts() {
    constexpr Element kAll[] = {Element::Metal, Element::Wood,  Element::Water,
                                Element::Fire,  Element::Earth, Element::None};
    for (Element h : kAll)
      for (Element p : kAll)
        for (Element e : kAll) {
          std::string key;
          key.append(elementName(h)).append(elementName(p)).append(elementName(e));
          auto it = threeTalents.find(key);
          luckTexts[slot(h, p, e)] = it == threeTalents.end() ? std::string() : it->second.luck;
        }
  }
};

ReferenceDatabase::ReferenceDatabase() : impl_(std::make_unique<Impl>()) {}
ReferenceDatabase::~ReferenceDatabase() = default;

bool ReferenceDatabase::open(const std::string& path) {
  close();
  try {
    auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
    std::map<std::string, ThreeTalentRow> rows;
    SQLite::Statement st(*db, "select * from SC");
    while (st.executeStep()) {
      std::string title = cellText(st, 1);
      ThreeTalentRow r{cellText(st, 2), cellText(st, 3), storedText(st, 4)};
      rows.emplace(std::move(title), std::move(r));  // the first row of a title is the one found
    }
    impl_->db = std::move(db);
    impl_->threeTalents = std::move(rows);
    impl_->fillLuckTexts();
    return true;
  } catch (const std::exception&) {
    impl_->db.reset();
    impl_->threeTalents.clear();
    return false;
  }
}

void ReferenceDatabase::close() {
  impl_->db.reset();
  impl_->threeTalents.clear();
  impl_->fillLuckTexts();
}

bool ReferenceDatabase::isOpen() const { return impl_->db != nullptr; }

SQLite::Database* ReferenceDatabase::connection() const { return impl_->db.get(); }

std::string ReferenceDatabase::lookupNumerology(std::string_view number, int position) const {
  if (!impl_->db || position < 2 || position > 5) return {};
  try {
    SQLite::Statement st(*impl_->db, "select * from N81 where num= ?");
    st.bind(1, gbkToUtf8(number));
    if (!st.executeStep()) return {};
    std::string text = cellText(st, position);
    // The verse keeps its line breaks; the other columns run on one line.
    return position == 2 ? replacePairs(text, {{"<BR>", "\r\n"}}, 1, -1, false)
                         : replacePairs(text, {{"<BR>", ""}}, 1, -1, false);
  } catch (const std::exception&) {
    return {};
  }
}

ThreeTalentRecord ReferenceDatabase::lookupThreeTalents(std::string_view heaven,
                                                        std::string_view person,
                                                        std::string_view earth) const {
  std::string key;
  key.append(heaven).append(person).append(earth);
  auto it = impl_->threeTalents.find(key);
  if (it == impl_->threeTalents.end()) return {};
  const ThreeTalentRow& row = it->second;
  return {row.heading, row.luck,
          replacePairs(utf8ToGbk(row.explanationUtf8), {{"<BR>", "\r\n"}, {"<br />", "\r\n"}}, 1,
                       -1, false)};
}

std::string_view ReferenceDatabase::threeTalentLuckText(Element heaven, Element person,
                                                        Element earth) const {
  return impl_->luckTexts[Impl::slot(heaven, person, earth)];
}

ThreeTalentLuck ReferenceDatabase::threeTalentLuck() const {
  ThreeTalentLuck luck;
  for (Element h : kFiveElements)
    for (Element p : kFiveElements)
      for (Element e : kFiveElements) luck.setLuck(h, p, e, threeTalentLuckText(h, p, e));
  return luck;
}

std::string defaultReferenceDatabasePath(const std::string& programDirectory) {
  return programDirectory + "/data/data.dll";
}

}  // namespace qiming
