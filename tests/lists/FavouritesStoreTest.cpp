// The favourites table: add, load in table order, delete by record id, delete all, and a
// database that cannot be written.
#include <gtest/gtest.h>

#include "ListsTestSupport.h"
#include "lists/FavouritesStore.h"

namespace qiming {
namespace {

using testing::TempDir;

std::vector<std::string> names(const std::vector<Favourite>& favourites) {
  std::vector<std::string> out;
  for (const auto& f : favourites) out.push_back(f.name);
  return out;
}

TEST(FavouritesStore, LoadsEveryRecordOnceInTableOrder) {
  TempDir dir;
  testing::makeFavouritesDatabase(dir.file("data.dll"), {"王浩然", "王子轩", "王浩然"});
  SQLite::Database db(dir.file("data.dll"), SQLite::OPEN_READWRITE);
  FavouritesStore store(&db);
  auto first = store.load();
  ASSERT_EQ(names(first), (std::vector<std::string>{"王浩然", "王子轩", "王浩然"}));
  EXPECT_EQ(first[0].id, 1);
  EXPECT_EQ(first[2].id, 3);
  // Loading again gives the same records, not more.
  EXPECT_EQ(names(store.load()), names(first));
}

TEST(FavouritesStore, AddKeepsDuplicatesAndOrder) {
  TempDir dir;
  testing::makeFavouritesDatabase(dir.file("data.dll"), {});
  SQLite::Database db(dir.file("data.dll"), SQLite::OPEN_READWRITE);
  FavouritesStore store(&db);
  EXPECT_TRUE(store.add("欧阳明月"));
  EXPECT_TRUE(store.add("李明"));
  EXPECT_TRUE(store.add("欧阳明月"));
  // A name with a quote is data, never part of the statement.
  EXPECT_TRUE(store.add("x'); delete from mz; --"));
  EXPECT_EQ(names(store.load()),
            (std::vector<std::string>{"欧阳明月", "李明", "欧阳明月", "x'); delete from mz; --"}));
}

TEST(FavouritesStore, DeletesTheRecordOfTheGivenId) {
  TempDir dir;
  testing::makeFavouritesDatabase(dir.file("data.dll"), {"甲一", "乙二", "丙三", "丁四"});
  SQLite::Database db(dir.file("data.dll"), SQLite::OPEN_READWRITE);
  FavouritesStore store(&db);
  auto all = store.load();
  // Whatever row position the list shows it at, the record with this id goes.
  EXPECT_TRUE(store.remove(all[2].id));
  EXPECT_EQ(names(store.load()), (std::vector<std::string>{"甲一", "乙二", "丁四"}));
  EXPECT_FALSE(store.remove(all[2].id));  // gone already
  EXPECT_FALSE(store.remove(-1));
  EXPECT_EQ(store.load().size(), 3u);
  EXPECT_TRUE(store.removeAll());
  EXPECT_TRUE(store.load().empty());
  EXPECT_TRUE(store.removeAll());  // an empty table stays empty
}

TEST(FavouritesStore, ReadOnlyDatabaseChangesNothing) {
  // The tests run as root, whom file modes do not stop: the connection itself is read-only.
  TempDir dir;
  testing::makeFavouritesDatabase(dir.file("data.dll"), {"王浩然", "王子轩"});
  SQLite::Database db(dir.file("data.dll"), SQLite::OPEN_READONLY);
  FavouritesStore store(&db);
  EXPECT_FALSE(store.add("李明"));
  EXPECT_FALSE(store.addAll({"李明", "张三"}));
  EXPECT_FALSE(store.remove(1));
  EXPECT_FALSE(store.removeAll());
  EXPECT_EQ(names(store.load()), (std::vector<std::string>{"王浩然", "王子轩"}));
}

TEST(FavouritesStore, ABatchIsStoredWhollyOrNotAtAll) {
  TempDir dir;
  testing::makeFavouritesDatabase(dir.file("data.dll"), {"王浩然"});
  SQLite::Database db(dir.file("data.dll"), SQLite::OPEN_READWRITE);
  FavouritesStore store(&db);
  EXPECT_TRUE(store.addAll({"李明", "张三"}));
  EXPECT_EQ(store.load().size(), 3u);
  // A failing insert in the middle of a batch (here: a constraint) leaves nothing of it.
  db.exec(
      "create trigger refuse before insert on mz when new.name = 'bad' "
      "begin select raise(abort, 'refused'); end");
  EXPECT_FALSE(store.addAll({"赵六", "bad", "钱七"}));
  EXPECT_EQ(names(store.load()), (std::vector<std::string>{"王浩然", "李明", "张三"}));
}

TEST(FavouritesStore, NoDatabaseMeansNothingStoredNothingListed) {
  FavouritesStore store(nullptr);
  EXPECT_FALSE(store.add("王浩然"));
  EXPECT_TRUE(store.load().empty());
  EXPECT_FALSE(store.remove(1));
  EXPECT_FALSE(store.removeAll());
}

}  // namespace
}  // namespace qiming
