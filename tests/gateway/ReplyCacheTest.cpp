#include <gtest/gtest.h>

#include "ReplyCache.h"

namespace qiming::gateway {
namespace {

TEST(ReplyCache, KeepsRecentRepliesWithinItsBudget) {
  ReplyCache cache(800);  // entries up to 100 bytes
  cache.insert("a", {std::string(59, 'x'), 1});
  cache.insert("b", {std::string(59, 'y'), 2});
  cache.insert("c", {std::string(59, 'z'), 3});
  ASSERT_TRUE(cache.find("a"));  // a is now the most recent
  EXPECT_EQ(cache.find("b")->values, 2u);
  EXPECT_EQ(cache.bytes(), 180u);
  // 11 more entries of 60 bytes: 840 bytes, so the least recently used (c) goes.
  for (int i = 0; i < 11; ++i)
    cache.insert(std::string{'k', char('A' + i)}, {std::string(58, 'q'), 0});
  EXPECT_EQ(cache.bytes(), 780u);
  EXPECT_FALSE(cache.find("c"));
  EXPECT_TRUE(cache.find("b"));  // b is now the most recent, a the least
  cache.insert("kL", {std::string(58, 'q'), 0});
  EXPECT_FALSE(cache.find("a"));
  EXPECT_TRUE(cache.find("b"));
  EXPECT_TRUE(cache.find("kA"));
  // Too large for the cache: not kept.
  cache.insert("big", {std::string(101, 'b'), 0});
  EXPECT_FALSE(cache.find("big"));
  // A budget of 0 keeps nothing.
  ReplyCache off(0);
  off.insert("a", {"x", 1});
  EXPECT_FALSE(off.find("a"));
}

}  // namespace
}  // namespace qiming::gateway
