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
  // A reply is shared, never copied: a hit hands out the cache's own bytes, which stay alive
  // for as long as the reply is being sent, evicted or not.
  using Reply = std::shared_ptr<const std::string>;
  struct Entry {
    Entry(Reply r, size_t v) : reply(std::move(r)), values(v) {}
    Entry(std::string r, size_t v)
        : reply(std::make_shared<const std::string>(std::move(r))), values(v) {}
    Reply reply;
    size_t values = 0;
  };
  // budgetBytes bounds the replies and keys held; 0 turns the cache off. A reply larger than an
  // eighth of the budget is not kept.
  explicit ReplyCache(size_t budgetBytes) : budget_(budgetBytes) {}

  std::optional<Entry> find(const std::string& statement);
  void insert(const std::string& statement, Entry entry);
  size_t bytes() const;

 private:
  using Item = std::pair<std::string, Entry>;
  size_t budget_;
  size_t bytes_ = 0;
  mutable std::mutex mutex_;
  std::list<Item> items_;  // most recently used first
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace qiming::gateway
