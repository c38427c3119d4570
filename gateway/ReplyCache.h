#pragma once
// Replies of recent statements, least recently used first out. The poem database is opened
// read-only and does not change while the server runs, so the same statement always gets the
// same reply; the poetry page asks the same few hundred statements over and over.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace qiming::gateway {

class ReplyCache {
 public:
  struct Entry {
    std::string reply;
    size_t values = 0;
  };
  // budgetBytes bounds the replies and keys held; 0 turns the cache off. A reply larger than an
  // eighth of the budget is not kept.
  explicit ReplyCache(size_t budgetBytes) : budget_(budgetBytes) {}

  // The reply is copied out after the lock is let go: hits on other threads do not wait for it.
  std::optional<Entry> find(const std::string& statement);
  void insert(const std::string& statement, Entry entry);
  size_t bytes() const;

 private:
  struct Held {
    std::shared_ptr<const std::string> reply;
    size_t values = 0;
  };
  using Item = std::pair<std::string, Held>;
  size_t budget_;
  size_t bytes_ = 0;
  mutable std::mutex mutex_;
  std::list<Item> items_;  // most recently used first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace qiming::gateway
