#include "lib/model/core/scope_registrations.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plannora {
namespace scope_registrations_test {
namespace {

// A state holder as a page's scope registers it: closed when its registration goes.
struct Holder {
  bool closed = false;
};

struct ScopeRegistrationsTest : ::testing::Test {
  void SetUp() override { sl().reset(); }
  void TearDown() override { sl().reset(); }

  // Adds Holder the way a page's scope does, counting what its factory made and what it closed.
  void addHolder(ScopeRegistrations& scope) {
    scope.add<Holder>([this] { return made.emplace_back(std::make_shared<Holder>()); }, {},
                      [this](Holder& holder) {
                        holder.closed = true;
                        ++closes;
                      });
  }

  std::vector<std::shared_ptr<Holder>> made;
  int closes = 0;
};

// A new page's scope comes before the old page has gone: the state holder the new page shows
// must not be closed when the old page's scope goes.
TEST_F(ScopeRegistrationsTest, AHolderTwoScopesShareLastsUntilTheLastOfThemGoes) {
  ScopeRegistrations oldPage, newPage;
  addHolder(oldPage);
  std::shared_ptr<Holder> shown = sl().get<Holder>();
  addHolder(newPage);
  EXPECT_EQ(sl().get<Holder>(), shown);

  oldPage.undoAll();
  ASSERT_TRUE(sl().isRegistered<Holder>());
  EXPECT_EQ(sl().get<Holder>(), shown);
  EXPECT_FALSE(shown->closed);

  newPage.undoAll();
  EXPECT_FALSE(sl().isRegistered<Holder>());
  EXPECT_TRUE(shown->closed);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(made.size(), 1u);

  // A scope after both registers afresh.
  ScopeRegistrations later;
  addHolder(later);
  EXPECT_NE(sl().get<Holder>(), shown);
  later.undoAll();
  EXPECT_EQ(closes, 2);
}

TEST_F(ScopeRegistrationsTest, WhatWasRegisteredOutsideTheScopesStays) {
  auto own = std::make_shared<Holder>();
  sl().registerSingleton<Holder>(own);
  ScopeRegistrations scope;
  addHolder(scope);
  scope.undoAll();
  ASSERT_TRUE(sl().isRegistered<Holder>());
  EXPECT_EQ(sl().get<Holder>(), own);
  EXPECT_FALSE(own->closed);
  EXPECT_TRUE(made.empty());
}

// A scope left over from before a reset must not remove what was registered after it.
TEST_F(ScopeRegistrationsTest, AScopeFromBeforeAResetRemovesNothingRegisteredSince) {
  ScopeRegistrations stale;
  addHolder(stale);
  sl().reset();
  auto own = std::make_shared<Holder>();
  sl().registerSingleton<Holder>(own);
  stale.undoAll();
  ASSERT_TRUE(sl().isRegistered<Holder>());
  EXPECT_FALSE(own->closed);

  sl().reset();
  ScopeRegistrations fresh;
  addHolder(fresh);
  stale.undoAll();  // already given up: nothing left to undo
  EXPECT_TRUE(sl().isRegistered<Holder>());
  fresh.undoAll();
  EXPECT_FALSE(sl().isRegistered<Holder>());
}

}  // namespace
}  // namespace scope_registrations_test
}  // namespace plannora
