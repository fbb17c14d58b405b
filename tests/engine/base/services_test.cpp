#include "engine/base/services.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Registry {
  int nId = 0;
};
struct Context {};

TEST(Services, EachTypeFindsWhatWasProvidedForIt) {
  Services services;
  EXPECT_EQ(services.Find<Registry>(), nullptr);
  Registry registry;
  Context context;
  services.Provide(registry);
  services.Provide(context);
  EXPECT_EQ(services.Find<Registry>(), &registry);
  EXPECT_EQ(&services.Get<Context>(), &context);
  services.Withdraw(registry);
  EXPECT_EQ(services.Find<Registry>(), nullptr);
  EXPECT_EQ(services.Find<Context>(), &context);
}

// The newest provider stands in for an older one, and the older one going
// away must not take the newer one with it.
TEST(Services, AProviderWithdrawsOnlyItself) {
  Services services;
  Registry first{1};
  Registry second{2};
  services.Provide(first);
  services.Provide(second);
  EXPECT_EQ(services.Find<Registry>(), &second);
  services.Withdraw(first);
  EXPECT_EQ(services.Find<Registry>(), &second);
  services.Withdraw(second);
  EXPECT_EQ(services.Find<Registry>(), nullptr);
}

}  // namespace
}  // namespace engine
