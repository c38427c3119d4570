#pragma once
// The online lookups of the fortune tools: fingerprint, number luck, birth-sex prediction, zodiac,
// constellation and blood-type pairing, the online name test and the acrostic poem. None of them
// has an answer of its own: each sends the user's input to a service as a GBK form post and cuts
// a few sentences out of the returned page.
//
// They all follow one recipe (runLookup): read the inputs, build the form body, POST it through
// the WebClient, take the reply as a GBK page, cut the answer out by its markers, clean it with
// fixed replacements and hand back the texts of the output controls. What differs is data: the
// service and path, how the body is built and how the page is read, all in one OnlineLookup per
// lookup (onlineLookups()).
//
// Inputs and outputs are GBK texts keyed by the names of the page controls that hold them
// (编辑框指纹代码, 组合框生肖, ...), so the desktop pages and qiming-cli read and show the very
// same things. A radio button's input is "1" when it is checked and empty otherwise. Line breaks in
// outputs are "\r\n".
//
// There is no error path: a service that is down, slow or answers something else leaves the
// markers unfound, and the outputs show only their fixed texts ("配对血型：", "已完成", ...).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ThreeTalentLuck.h"
#include "online/ServiceHosts.h"
#include "online/WebClient.h"

namespace qiming {

// Texts keyed by control name, in the order they were set.
class LookupFields {
 public:
  struct Field {
    std::string control;
    std::string text;
  };

  LookupFields() = default;
  LookupFields(std::initializer_list<Field> fields);

  // Sets the control's text, adding the control at the end when it is new.
  void set(std::string_view control, std::string text);
  // The control's text; empty when the control is not there.
  std::string text(std::string_view control) const;
  bool has(std::string_view control) const;
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

// What one lookup sends: a POST of `body` to `url`.
struct LookupRequest {
  std::string url;
  std::string body;
};

// What a lookup needs besides its inputs.
struct LookupContext {
  ServiceHosts hosts = defaultServiceHosts();
  // The three-talent luck of the program's own score (the online name test).
  ThreeTalentLuck luck;
  // The request's limit; the WebClient's default of 60 seconds when not given.
  std::optional<int> timeoutSeconds;
};

enum class LookupKind {
  Fingerprint,
  NumberLuck,
  BirthSex,
  Zodiac,
  Constellation,
  BloodType,
  NameTest,
  Acrostic,
};

struct OnlineLookup {
  LookupKind kind;
  std::string_view commandName;           // qiming-cli's name of the lookup ("fingerprint")
  std::string_view button;                // the control that starts it
  std::vector<std::string_view> inputs;   // the controls it reads, in reading order
  std::vector<std::string_view> outputs;  // the controls it writes
  // Shown before the request is sent (outputs cleared, a "please wait" status).
  LookupFields pending;
  // Whether the button stays disabled while the request runs.
  bool holdsButton = false;
  LookupRequest (*request)(const LookupFields& inputs, const ServiceHosts& hosts);
  // The outputs read from the page. The page may be anything: empty, a timeout message, junk.
  LookupFields (*read)(std::string_view page, const LookupFields& inputs,
                       const LookupContext& context);
};

// The eight lookups, in the order of the fun-tools menu and then the name test.
const std::vector<OnlineLookup>& onlineLookups();
const OnlineLookup& onlineLookup(LookupKind kind);
// The lookup of a qiming-cli name; nullptr when there is none.
const OnlineLookup* findOnlineLookup(std::string_view commandName);

// The recipe: builds the request from the inputs, sends it and reads the page. Inputs the lookup
// reads but that are missing count as empty texts. `page`, when given, receives the page read.
LookupFields runLookup(const OnlineLookup& lookup, const LookupFields& inputs,
                       const LookupContext& context, WebClient& client,
                       std::string* page = nullptr);

// The page a lookup's request brings back (the reply bytes, taken as GBK).
std::string fetchLookupPage(const LookupRequest& request, const LookupContext& context,
                            WebClient& client);

// The choices of the pages' combo boxes and what the services accept.
extern const std::vector<std::string_view> kZodiacAnimals;   // 鼠 牛 ... 猪
extern const std::vector<std::string_view> kConstellations;  // 白羊座 ... 双鱼座
extern const std::vector<std::string_view> kBloodTypes;      // AB A B O
extern const std::vector<std::string_view> kPoemForms;       // 五言绝句 七言律诗
extern const std::vector<std::string_view> kHidingPlaces;    // 藏头 藏中 藏尾
inline constexpr int kMotherAgeFirst = 18, kMotherAgeLast = 45;

// The fingerprint labels' fixed texts.
inline constexpr std::string_view kFingerprintCaption = "您的指纹代码为：\r\n";
inline constexpr std::string_view kFingerprintCodeError = "指纹代码出错，请输入5个x或o的字母";
// The acrostic poem's status texts.
inline constexpr std::string_view kAcrosticWaiting = "请稍后......";
inline constexpr std::string_view kAcrosticDone = "已完成";

}  // namespace qiming
