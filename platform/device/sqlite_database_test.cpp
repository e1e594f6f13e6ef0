#include "platform/device/sqlite_database.h"

#include <gtest/gtest.h>

#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace sqlite_database_test {
namespace {

std::int64_t pragma(SqliteDatabase& db, std::string_view name) {
  auto statement = db.prepare("PRAGMA " + std::string(name));
  EXPECT_TRUE(statement) << statement.error().message;
  auto row = statement->step();
  EXPECT_TRUE(row && *row);
  return statement->columnInt(0);
}

// What a commit waits for decides how long a store's writer is held up; what another
// connection (another process) sees of it must not depend on that.
TEST(SqliteDatabaseTest, ACommitIsFlushedOnlyWhereAskedAndIsEveryonesAtOnce) {
  struct Case {
    const char* name;
    SqliteDatabase::Options options;
    std::int64_t synchronous;  // 2: FULL (every commit), 1: NORMAL (at checkpoints)
  };
  const Case cases[] = {
      {"default", {}, 2},
      {"no flush per commit", {.flushEachCommit = false}, 1},
      {"no flush, own mode", {.fileMode = 0600, .flushEachCommit = false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir temp;
    const auto file = temp.path() / "store.sqlite";
    auto writer = SqliteDatabase::open(file, c.options);
    ASSERT_TRUE(writer) << writer.error().message;
    EXPECT_EQ(pragma(*writer, "synchronous"), c.synchronous);
    ASSERT_TRUE(writer->exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (7)"));

    auto reader = SqliteDatabase::open(file);
    ASSERT_TRUE(reader) << reader.error().message;
    EXPECT_EQ(pragma(*reader, "synchronous"), 2) << "the setting is the connection's own";
    auto read = reader->prepare("SELECT v FROM t");
    ASSERT_TRUE(read);
    auto row = read->step();
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(read->columnInt(0), 7);
  }
}

// A statement comes back for the next prepare of its text, reset and unbound: a row read half
// way holds no read open (a checkpoint elsewhere is not held up), old bindings do not leak into
// the next use, and two uses at once get two statements.
TEST(SqliteDatabaseTest, AStatementIsKeptForItsNextUseAndComesBackClean) {
  TempDataDir temp;
  const auto file = temp.path() / "store.sqlite";
  auto db = SqliteDatabase::open(file);
  ASSERT_TRUE(db) << db.error().message;
  ASSERT_TRUE(db->exec("CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER);"
                       "INSERT INTO t VALUES ('a', 1), ('b', 2), ('c', 3)"));
  constexpr std::string_view kSelect = "SELECT v FROM t WHERE k >= ?1 ORDER BY k";
  {
    auto first = db->prepare(kSelect);
    ASSERT_TRUE(first);
    first->bind(1, "a");
    auto row = first->step();
    ASSERT_TRUE(row && *row);  // left after its first row of three
    EXPECT_EQ(first->columnInt(0), 1);

    auto second = db->prepare(kSelect);  // while the first is in use: one of its own
    ASSERT_TRUE(second);
    second->bind(1, "c");
    row = second->step();
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(second->columnInt(0), 3);
  }

  auto other = SqliteDatabase::open(file);
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->exec("INSERT INTO t VALUES ('d', 4)"));
  auto checkpoint = other->prepare("PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(checkpoint);
  auto done = checkpoint->step();
  ASSERT_TRUE(done && *done);
  EXPECT_EQ(checkpoint->columnInt(0), 0) << "a kept statement still holds a read open";

  auto again = db->prepare(kSelect);
  ASSERT_TRUE(again);
  auto row = again->step();  // ?1 unbound: NULL, which no key is >=
  ASSERT_TRUE(row);
  EXPECT_FALSE(*row) << "the last use's binding leaked into this one";
  again->bind(1, "d");
  (void)again->step();  // the reset below starts it over
}

TEST(SqliteDatabaseTest, StatementsOutliveAMoveOfTheirDatabase) {
  TempDataDir temp;
  auto opened = SqliteDatabase::open(temp.path() / "store.sqlite");
  ASSERT_TRUE(opened);
  SqliteDatabase db = std::move(*opened);
  ASSERT_TRUE(db.exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (5)"));
  for (int round = 0; round < 3; ++round) {
    SqliteDatabase moved = std::move(db);
    auto statement = moved.prepare("SELECT v FROM t");
    ASSERT_TRUE(statement);
    auto row = statement->step();
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(statement->columnInt(0), 5);
    db = std::move(moved);
  }
}

}  // namespace
}  // namespace sqlite_database_test
}  // namespace plannora
