// libFuzzer target: a whole request body through the gateway service, over the fixture poem
// database named by QIMING_FUZZ_DB (opened read-only). Inputs starting with "S" are taken as a
// statement and sent scrambled, so the statement checks and the authorizer see arbitrary SQL;
// other inputs are sent as the raw body.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GatewayService.h"
#include "online/Scrambler.h"

using namespace qiming::gateway;

namespace {

GatewayService& service() {
  static std::unique_ptr<PoemDatabase> database = [] {
    const char* path = std::getenv("QIMING_FUZZ_DB");
    std::string error;
    QueryLimits limits;
    limits.runTime = std::chrono::milliseconds(100);
    return path ? PoemDatabase::open(path, limits, 1, &error) : nullptr;
  }();
  static GatewayService instance(database.get(), GatewayOptions{});
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string body = input;
  if (!input.empty() && input[0] == 'S')
    body = "AC=" + qiming::scrambleText("2") + "&SQL=" + qiming::scrambleText(input.substr(1));
  // What the server answers at once must be what the workers would answer.
  std::optional<GatewayReply> quick = service().answerWithoutStatement(body);
  GatewayReply reply = service().handle(body);
  if (reply.outcomeText().empty()) std::abort();
  if (quick && quick->action != "3" && quick->text() != reply.text()) std::abort();
  return 0;
}
