// The headless URL opener opens only web, mail, phone and message addresses, records what it
// opened, and can be made to refuse or to lack a store.
#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace url_opener_test {
namespace {

TEST(HeadlessUrlOpener, OpensOnlyTheAllowedSchemes) {
  struct Case {
    const char* uri;
    bool opens;
  };
  const Case cases[] = {
      {"https://plannora.app/help", true}, {"HTTP://example.com", true}, {"mailto:help@plannora.app", true},
      {"tel:+4930123", true},              {"sms:+4930123", true},       {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},       {"intent://scan#Intent", false}, {"not a uri", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    boost::asio::io_context io;
    HeadlessUrlOpener opener;
    EXPECT_EQ(runTask(io, opener.canOpen(c.uri)), c.opens);
    EXPECT_EQ(runTask(io, opener.open(c.uri, UrlOpenMode::externalApplication)), c.opens);
    EXPECT_EQ(opener.opened().size(), c.opens ? 1u : 0u);
  }
}

TEST(HeadlessUrlOpener, RefusesEverythingWhenToldAndThrowsWithoutAStore) {
  boost::asio::io_context io;
  HeadlessUrlOpener opener;
  opener.setRefuseAll(true);
  EXPECT_FALSE(runTask(io, opener.canOpen("https://plannora.app")));
  EXPECT_FALSE(runTask(io, opener.open("https://plannora.app", UrlOpenMode::platformDefault)));
  runTask(io, opener.openStoreListing());
  EXPECT_EQ(opener.storeListingsOpened(), 1);
  opener.setStoreAvailable(false);
  EXPECT_THROW(runTask(io, opener.openStoreListing()), std::runtime_error);
  EXPECT_EQ(opener.storeListingsOpened(), 1);
}

}  // namespace
}  // namespace url_opener_test
}  // namespace plannora
