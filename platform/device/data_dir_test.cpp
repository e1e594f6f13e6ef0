/*
 * Checks the order in which the sources of the directory are tried, the errors for bad options,
 * and what ends up on disk. Each test that creates something works below its own TempDataDir.
 * Environment variables, the working directory and the umask belong to the whole process, so the
 * tests that change them put them back.
 */
#include "platform/device/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace data_dir_test {
namespace {

// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string, because the pointer from getenv() may not survive the
    // setenv() or unsetenv() below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, ChoosesOptionThenEnvironmentThenXdgDefault) {
  TempDataDir temp;
  const std::string root = temp.path().string();
  struct Case {
    const char* note;
    std::vector<std::string> args;
    std::optional<std::string> env;
    std::string expected;  // relative to root
  };
  const Case cases[] = {
      {"option with separate value", {"--port", "1", "--data-dir", root + "/a"}, root + "/env", "a"},
      {"option with =", {"--data-dir=" + root + "/b"}, std::nullopt, "b"},
      {"last option wins", {"--data-dir", root + "/c", "--data-dir=" + root + "/d"}, std::nullopt, "d"},
      {"environment", {"--background"}, root + "/env", "env"},
      {"empty environment is ignored", {}, "", "xdg/plannora"},
      {"XDG default", {}, std::nullopt, "xdg/plannora"},
      {"nested directories are created", {"--data-dir", root + "/x/y/z"}, std::nullopt, "x/y/z"},
  };
  // Points the default into the temporary directory, so the cases without an option or variable
  // stay out of the real home directory.
  ScopedEnv xdg("XDG_DATA_HOME", root + "/xdg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Lives for one round of the loop, so a value set for one case is gone before the next.
    ScopedEnv env(DataDir::kEnvironmentVariable, c.env);
    std::vector<std::string_view> args(c.args.begin(), c.args.end());
    auto dir = DataDir::fromArguments(args);
    ASSERT_TRUE(dir) << dir.error().message;
    EXPECT_EQ(dir->path(), temp.path() / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(dir->path()));
  }
}

TEST(DataDir, BadOptionsAreInvalidArguments) {
  struct Case {
    const char* note;
    std::vector<std::string_view> args;
    const char* message;
  };
  const Case cases[] = {
      {"missing value", {"--data-dir"}, "--data-dir needs a directory"},
      {"empty value", {"--data-dir="}, "--data-dir is empty"},
      {"empty separate value", {"--data-dir", ""}, "--data-dir is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto dir = DataDir::fromArguments(c.args);
    ASSERT_FALSE(dir);
    EXPECT_EQ(dir.error(), (StoreError{StoreError::Kind::InvalidArgument, c.message}));
  }
}

TEST(DataDir, RelativePathsBecomeAbsoluteAndDirectoriesAreOwnerOnly) {
  TempDataDir temp;
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(temp.path());
  // With no bits masked, a directory made with the usual 0777 would show it, so 0700 must come
  // from the code under test.
  mode_t previous = ::umask(0);
  auto dir = DataDir::fromArguments(std::vector<std::string_view>{"--data-dir", "profile/one"});
  ::umask(previous);
  // The umask and working directory are restored before the first ASSERT, which would leave the
  // test early on failure.
  std::filesystem::current_path(cwd);

  ASSERT_TRUE(dir) << dir.error().message;
  EXPECT_EQ(dir->path(), temp.path() / "profile" / "one");
  // Both new levels are checked, since a parent made on the way needs the same mode as the last
  // one.
  for (const auto& made : {temp.path() / "profile", dir->path()}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700) << made;
  }
  EXPECT_EQ(dir->keychainFile().parent_path(), dir->path());
}

TEST(DataDir, TempDataDirIsRemovedWithItsContents) {
  std::filesystem::path path;
  {
    TempDataDir temp;
    path = temp.path();
    std::filesystem::create_directories(path / "app-groups");
    ASSERT_TRUE(std::filesystem::exists(path / "app-groups"));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DataDir, AFileInTheWayIsAnIoError) {
  TempDataDir temp;
  auto blocker = temp.path() / "file";
  ASSERT_EQ(std::fclose(std::fopen(blocker.c_str(), "w")), 0);
  // The mkdir for "file" reports EEXIST and is passed over; the one for "file/sub" then fails
  // because its parent is no directory.
  auto dir = DataDir::at(blocker / "sub");
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.error().kind, StoreError::Kind::Io);
}

}  // namespace
}  // namespace data_dir_test
}  // namespace plannora
