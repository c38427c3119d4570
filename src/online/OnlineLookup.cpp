#include "online/OnlineLookup.h"

#include <algorithm>

namespace qiming {

LookupFields::LookupFields(std::initializer_list<Field> fields) {
  for (const Field& f : fields) set(f.control, f.text);
}

void LookupFields::set(std::string_view control, std::string text) {
  for (Field& f : fields_) {
    if (f.control == control) {
      f.text = std::move(text);
      return;
    }
  }
  fields_.push_back({std::string(control), std::move(text)});
}

std::string LookupFields::text(std::string_view control) const {
  for (const Field& f : fields_)
    if (f.control == control) return f.text;
  return {};
}

bool LookupFields::has(std::string_view control) const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const Field& f) { return f.control == control; });
}

const OnlineLookup& onlineLookup(LookupKind kind) {
  for (const OnlineLookup& lookup : onlineLookups())
    if (lookup.kind == kind) return lookup;
  return onlineLookups().front();  // every kind is in the list
}

const OnlineLookup* findOnlineLookup(std::string_view commandName) {
  for (const OnlineLookup& lookup : onlineLookups())
    if (lookup.commandName == commandName) return &lookup;
  return nullptr;
}

std::string fetchLookupPage(const LookupRequest& request, const LookupContext& context,
                            WebClient& client) {
  // POST, no proxy, extra headers or cookies, the raw reply bytes, redirects followed.
  return client.request(request.url, 1, {}, {}, request.body, {}, context.timeoutSeconds, nullptr,
                        ReplyEncoding::None, nullptr, true);
}

LookupFields runLookup(const OnlineLookup& lookup, const LookupFields& inputs,
                       const LookupContext& context, WebClient& client, std::string* page) {
  LookupFields read;
  for (std::string_view control : lookup.inputs) read.set(control, inputs.text(control));
  std::string answer = fetchLookupPage(lookup.request(read, context.hosts), context, client);
  LookupFields outputs = lookup.read(answer, read, context);
  if (page) *page = std::move(answer);
  return outputs;
}

}  // namespace qiming
