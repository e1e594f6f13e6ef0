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

}  // namespace
}  // namespace sqlite_database_test
}  // namespace plannora
