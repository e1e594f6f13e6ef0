/*
 * Checks how Database divides work between its writer and its readers, using a real file for the
 * pooled cases and ":memory:" for the single connection. The fixture gives each test a new file
 * with one table t, and count() reads it from whichever thread calls it.
 */
#include "backend/store/database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

namespace plannora {
namespace database_test {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not share a file.
    path = std::filesystem::temp_directory_path() /
           ("plannora-db-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    std::filesystem::remove(path);
    db = std::make_unique<Database>(path.string());
    db->execScript("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
  }
  void TearDown() override {
    // The connections must be closed before their files are removed.
    db.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
  std::int64_t count() { return db->queryOne("SELECT COUNT(*) FROM t")->integer(0); }

  std::filesystem::path path;
  std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, ReadsSeeCommittedWritesAndWritesThroughQueryReachTheWriter) {
  EXPECT_EQ(db->exec("INSERT INTO t(v) VALUES (?)", {std::string("a")}), 1);
  EXPECT_EQ(count(), 1);
  // A writing statement sent through query() still writes.
  auto rows = db->query("INSERT INTO t(v) VALUES (?) RETURNING id", {std::string("b")});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(db->queryOne("SELECT v FROM t WHERE id = ?", {rows[0].integer(0)})->text(0), "b");
}

TEST_F(DatabaseTest, TransactionSeesItsOwnWritesAndOthersSeeThemOnlyAfterCommit) {
  // written holds the main thread back until the row is inserted, and checked keeps the
  // transaction open until the main thread has counted. Without both, the count of 0 would depend
  // on timing.
  std::promise<void> written, checked;
  std::thread writer([&] {
    db->transaction([&] {
      db->exec("INSERT INTO t(v) VALUES ('inside')");
      EXPECT_EQ(count(), 1);  // the unit of work reads its own change
      written.set_value();
      checked.get_future().wait();
    });
  });
  written.get_future().wait();
  EXPECT_EQ(count(), 0);  // another thread reads beside the open transaction, without waiting
  checked.set_value();
  writer.join();
  EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, FailedTransactionRollsBack) {
  EXPECT_THROW(db->transaction([&] {
    db->exec("INSERT INTO t(v) VALUES ('gone')");
    throw std::runtime_error("abort");
  }),
               std::runtime_error);
  // The transaction is over, so this count comes from a reader and shows the committed state.
  EXPECT_EQ(count(), 0);
}

TEST(Database, InMemoryDatabaseUsesOneConnection) {
  Database db(":memory:");
  db.execScript("CREATE TABLE t (v TEXT)");
  db.exec("INSERT INTO t VALUES ('x')");
  EXPECT_EQ(db.queryOne("SELECT COUNT(*) FROM t")->integer(0), 1);
}

}  // namespace
}  // namespace database_test
}  // namespace plannora
