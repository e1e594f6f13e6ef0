/*
 * Exercises a locator that finds services by type plus an optional instance name. The tests cover
 * its ways to register (a ready instance, a factory run once, a factory run per lookup), then
 * removal, reset and the errors for misuse. The fixture gives each test its own locator, so no
 * registration carries over. Fakes are registered under the Repository interface, and the number
 * inside each one tells which object a lookup returned.
 */
#include "platform/core/service_locator.h"

#include <gtest/gtest.h>

namespace plannora {
namespace service_locator_test {
namespace {

struct Repository {
  virtual ~Repository() = default;
  virtual int id() const = 0;
};
struct FakeRepository : Repository {
  explicit FakeRepository(int value) : value(value) {}
  int id() const override { return value; }
  int value;
};
// A second service type: left unregistered for lookups that must fail, and built from a Repository
// where one factory needs another service.
struct UseCase {
  std::shared_ptr<Repository> repository;
};

class ServiceLocatorTest : public ::testing::Test {
 protected:
  ServiceLocator locator;
};

TEST_F(ServiceLocatorTest, SingletonIsHandedOutAsIs) {
  auto instance = std::make_shared<FakeRepository>(1);
  locator.registerSingleton<Repository>(instance);
  EXPECT_EQ(locator.get<Repository>(), instance);
  EXPECT_EQ(locator.get<Repository>(), instance);
}

TEST_F(ServiceLocatorTest, LazySingletonIsMadeOnFirstGetOnly) {
  int made = 0;
  // The factory refers to the local `made`, which ends before the fixture's locator does, so
  // nothing may call it once the test body is over.
  locator.registerLazySingleton<Repository>([&] {
    ++made;
    return std::make_shared<FakeRepository>(made);
  });
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(locator.isRegistered<Repository>());
  auto first = locator.get<Repository>();
  auto second = locator.get<Repository>();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first, second);
}

TEST_F(ServiceLocatorTest, FactoryMakesANewInstanceEachTime) {
  int made = 0;
  // Pre-increment numbers the instances 1, 2; a reused instance would answer 1 twice.
  locator.registerFactory<Repository>([&] { return std::make_shared<FakeRepository>(++made); });
  EXPECT_EQ(locator.get<Repository>()->id(), 1);
  EXPECT_EQ(locator.get<Repository>()->id(), 2);
}

TEST_F(ServiceLocatorTest, NamedInstancesAreSeparateFromEachOtherAndTheUnnamedOne) {
  locator.registerSingleton<Repository>(std::make_shared<FakeRepository>(0));
  locator.registerSingleton<Repository>(std::make_shared<FakeRepository>(1), "HomePage::Complete");
  locator.registerLazySingleton<Repository>([] { return std::make_shared<FakeRepository>(2); },
                                            "HomePage::InComplete");
  EXPECT_EQ(locator.get<Repository>()->id(), 0);
  EXPECT_EQ(locator.get<Repository>("HomePage::Complete")->id(), 1);
  EXPECT_EQ(locator.get<Repository>("HomePage::InComplete")->id(), 2);
  // The unnamed instance is no fallback for an unknown name, and the next line shows that a name
  // taken for one type says nothing about another.
  EXPECT_FALSE(locator.isRegistered<Repository>("Other"));
  EXPECT_FALSE(locator.isRegistered<UseCase>("HomePage::Complete"));
}

TEST_F(ServiceLocatorTest, LazyFactoryMayLookUpItsDependencies) {
  locator.registerLazySingleton<Repository>([] { return std::make_shared<FakeRepository>(5); });
  // This factory calls get() while the outer get<UseCase>() is still running, so the locator must
  // allow a lookup from inside a factory.
  locator.registerLazySingleton<UseCase>([this] {
    return std::make_shared<UseCase>(UseCase{locator.get<Repository>()});
  });
  EXPECT_EQ(locator.get<UseCase>()->repository->id(), 5);
}

TEST_F(ServiceLocatorTest, UnregisterDropsTheRegistrationButNotHeldInstances) {
  locator.registerLazySingleton<Repository>([] { return std::make_shared<FakeRepository>(1); }, "a");
  auto held = locator.get<Repository>("a");
  locator.unregister<Repository>("a");
  EXPECT_FALSE(locator.isRegistered<Repository>("a"));
  EXPECT_EQ(held->id(), 1);
  // Registering afresh gives a new instance.
  locator.registerLazySingleton<Repository>([] { return std::make_shared<FakeRepository>(2); }, "a");
  EXPECT_EQ(locator.get<Repository>("a")->id(), 2);
}

TEST_F(ServiceLocatorTest, MisusesNameTheTypeAndInstance) {
  struct Case {
    const char* note;
    std::function<void()> misuse;
    std::string expectedMessage;
  };
  locator.registerSingleton<Repository>(std::make_shared<FakeRepository>(1), "taken");
  // The messages spell out the fully qualified type, so renaming a type or namespace here changes
  // the expected text.
  const Case cases[] = {
      {"missing unnamed", [&] { locator.get<UseCase>(); },
       "ServiceLocator: no plannora::service_locator_test::(anonymous namespace)::UseCase is registered; register it "
       "before looking it up"},
      {"missing named", [&] { locator.get<Repository>("SeeAllScreen::CompleteTask"); },
       "ServiceLocator: no plannora::service_locator_test::(anonymous namespace)::Repository with instance name "
       "\"SeeAllScreen::CompleteTask\" is registered; register it before looking it up"},
      {"unregister missing", [&] { locator.unregister<Repository>("nope"); },
       "ServiceLocator: cannot unregister plannora::service_locator_test::(anonymous namespace)::Repository with "
       "instance name \"nope\": it is not registered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    try {
      c.misuse();
      // Reached only if the misuse did not throw; an exception of another type leaves the loop and
      // fails the test.
      ADD_FAILURE() << "no error";
    } catch (const ServiceNotFound& e) {
      EXPECT_EQ(e.what(), c.expectedMessage);
    }
  }
  try {
    locator.registerSingleton<Repository>(std::make_shared<FakeRepository>(2), "taken");
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    // what() is wrapped because comparing it with a literal would compare two addresses; in the
    // loop above, the std::string member already makes it a text comparison.
    EXPECT_EQ(std::string(e.what()),
              "ServiceLocator: plannora::service_locator_test::(anonymous namespace)::Repository with instance name "
              "\"taken\" is already registered; check isRegistered() or unregister it first");
  }
  // The refused duplicate, id 2, has not replaced the first.
  EXPECT_EQ(locator.get<Repository>("taken")->id(), 1);
}

TEST_F(ServiceLocatorTest, ResetEmptiesTheLocator) {
  locator.registerSingleton<Repository>(std::make_shared<FakeRepository>(1));
  locator.reset();
  EXPECT_FALSE(locator.isRegistered<Repository>());
}

}  // namespace
}  // namespace service_locator_test
}  // namespace plannora
