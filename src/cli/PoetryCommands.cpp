// qiming-cli poets / titles / poem / poem-names: the poetry page's browser and naming run.
//
// The first three ask the data gateway, at --url or else at the address of the settings file
// ([网络] 网关, the program's own gateway when it names none). --url may be the gateway's server
// ("http://127.0.0.1:18931"), its folder (".../shujuku/") or its script's full address.
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ProgramInfo.h"
#include "analysis/ReferenceDatabase.h"
#include "cli/CliSupport.h"
#include "generation/PoemNaming.h"
#include "lists/NameDetailRow.h"
#include "online/RemoteDataGateway.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/RealPlatform.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

// Bad input: the message goes to standard error and the command ends with 2.
struct BadInput {
  std::string message;  // GBK
};

// Only BadInput is caught and turned into its message plus kExitMalformed; any other exception
// passes through to the caller.
int guarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const BadInput& bad) {
    printError(bad.message);
    return kExitMalformed;
  }
}

bool endsWith(std::string_view text, std::string_view tail) {
  // A tail longer than the text gives false before substr is reached.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The script address for a server, folder or script address.
std::string scriptUrlFor(std::string url) {
  // An address that already ends in the script name is used unchanged.
  if (endsWith(url, kGatewayScript)) return url;
  while (!url.empty() && url.back() == '/') url.pop_back();
  std::string folder = kGatewayFolder;  // "/shujuku/"
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (!endsWith(url, folder)) url += folder;
  return url + "/" + kGatewayScript;
}

std::string settingsServer() {
  RealPlatform platform;
  // The settings value is GBK and is converted to UTF-8; an empty or absent value falls back to
  // kDefaultGatewayServer.
  std::string server = IniFile(settingsFile(platform.dataFolder())).read("网络", "网关");
  return server.empty() ? std::string(kDefaultGatewayServer) : gbkToUtf8(server);
}

// Takes "--NAME VALUE" out of the arguments; the value, or empty when the option is absent.
std::string takeOption(std::vector<std::string>& args, const std::string& name, bool* given) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    // An option in the last position has no value; the BadInput becomes exit code 2 through
    // guarded.
    if (i + 1 >= args.size()) throw BadInput{name + " needs a value"};
    std::string value = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    // `given` is set only when the option is found, so callers must initialise it to false.
    if (given) *given = true;
    return value;
  }
  return {};
}

// A gateway client at --url or at the settings' address.
struct Gateway {
  WebClient client;
  // Members are built in declaration order, so `client` exists before the gateway is constructed
  // from it.
  RemoteDataGateway gateway{client};
  explicit Gateway(std::vector<std::string>& args) {
    bool given = false;
    // Constructing a Gateway removes --url from `args`, which is why each command builds it before
    // noOtherOptions counts the positional arguments.
    std::string url = takeOption(args, "--url", &given);
    // An explicitly empty value, as in `--url ""`, is refused, not replaced by the settings
    // address.
    if (given && url.empty()) throw BadInput{"--url needs a value"};
    GatewayAddress address = splitScriptUrl(scriptUrlFor(given ? url : settingsServer()));
    gateway.setAddress(address.baseUrl, address.scriptName);
  }
};

std::string gbkArgument(const std::string& utf8, const char* what) {
  std::string gbk = utf8ToGbk(utf8);
  // The text must be valid UTF-8 and must survive the round trip to GBK and back unchanged; a
  // character GBK lacks changes on the way and is refused.
  if (!isValidUtf8(utf8) || gbkToUtf8(gbk) != utf8)
    throw BadInput{std::string(what) + " holds characters GBK lacks: " + gbk};
  return gbk;
}

std::string dynastyArgument(const std::string& text) {
  bool ok = isPoemTableNumber(text);
  int n = ok ? std::stoi(text) : 0;
  // isPoemTableNumber is checked before stoi, so stoi only sees text already accepted; the number
  // is then re-rendered by std::to_string.
  if (n < 1 || n > kDynastyCount)
    throw BadInput{"the dynasty must be a number from 1 to 14: " + utf8ToGbk(text)};
  return std::to_string(n);
}

void noOtherOptions(const std::vector<std::string>& args, size_t positional, const char* usage) {
  // The positional count must match exactly, and any leftover argument starting with "--" is
  // refused, so "poets --x" fails as an unknown option even though its count is 1.
  if (args.size() != positional) throw BadInput{std::string("usage: ") + usage};
  for (const std::string& a : args)
    if (a.rfind("--", 0) == 0) throw BadInput{"unknown option: " + utf8ToGbk(a)};
}

// Every line of the poem box for a title, or no lines when there is no such poem.
std::vector<std::string> poemLines(RemoteDataGateway& gateway, const std::string& titleGbk) {
  std::string text = poemBoxText(gateway.gatewayValue("poem", "content", poemWhere(titleGbk)));
  std::vector<std::string> lines = splitText(text, "\r\n");
  // The poem box text is split on CRLF, and the empty piece after a final CRLF is dropped.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

int poetsCommand(const std::vector<std::string>& argsIn) {
  return guarded([&] {
    std::vector<std::string> args = argsIn;
    Gateway g(args);
    noOtherOptions(args, 1, "poets DYNASTY [--url URL]");
    std::string where = poetsWhere(dynastyArgument(args[0]));
    // Both selects use the same filter, and poetRows pairs the names with the ids.
    std::string names = g.gateway.gatewaySelect("zuo", "zuo", where);
    std::string ids = g.gateway.gatewaySelect("zuo", "z_id", where);
    for (const PoetRow& poet : poetRows(names, ids)) printRow({poet.id, poet.name});
    return 0;
  });
}

int titlesCommand(const std::vector<std::string>& argsIn) {
  return guarded([&] {
    std::vector<std::string> args = argsIn;
    Gateway g(args);
    noOtherOptions(args, 2, "titles DYNASTY POET_ID [--url URL]");
    std::string dynasty = dynastyArgument(args[0]);
    if (!isPoemTableNumber(args[1]))
      throw BadInput{"the poet id must be a whole number: " + utf8ToGbk(args[1])};
    std::vector<std::string> titles =
        titleRows(g.gateway.gatewaySelect("poem", "title", titlesWhere(dynasty, args[1])));
    // The titles are numbered from 1 in the order the gateway returned them.
    for (size_t k = 0; k < titles.size(); ++k) printRow({std::to_string(k + 1), titles[k]});
    return 0;
  });
}

int poemCommand(const std::vector<std::string>& argsIn) {
  return guarded([&] {
    std::vector<std::string> args = argsIn;
    Gateway g(args);
    noOtherOptions(args, 1, "poem TITLE [--url URL]");
    std::string title = gbkArgument(args[0], "the title");
    if (title.empty()) throw BadInput{"the title is empty"};
    std::vector<std::string> lines = poemLines(g.gateway, title);
    // An empty result cannot tell a missing poem from a silent gateway, so both give exit code 1.
    if (lines.empty()) {
      printError("poem: no poem has this title, or the gateway did not answer: " + title);
      return 1;
    }
    for (const std::string& line : lines) printLine(line);
    return 0;
  });
}

int poemNamesCommand(const std::vector<std::string>& argsIn) {
  return guarded([&] {
    std::vector<std::string> args = argsIn;
    bool fromGateway = false;
    // Whether --title is present decides the source of the poem: the gateway, or standard input.
    std::string title = takeOption(args, "--title", &fromGateway);
    std::vector<std::string> urlArgs;
    bool urlGiven = false;
    std::string url = takeOption(args, "--url", &urlGiven);
    // The --url pair is rebuilt into its own argument list so that Gateway can take it out again;
    // Gateway refuses an empty value.
    if (urlGiven) urlArgs = {"--url", url};
    noOtherOptions(args, 1, "poem-names SURNAME [--title TITLE [--url URL]]");
    std::string surname = gbkArgument(args[0], "the surname");
    // A GBK Chinese character takes two bytes, so the 4-byte limit allows one or two characters.
    if (!isNameOfHanzi(surname, true) || surname.size() > 4)
      throw BadInput{"the surname must be one or two Chinese characters: " + surname};
    std::string poem;
    if (fromGateway) {
      Gateway g(urlArgs);
      // The lines are joined again with CRLF, the same form the standard-input path can supply.
      for (const std::string& line : poemLines(g.gateway, gbkArgument(title, "the title")))
        poem += line + "\r\n";
    } else {
      // Without --title no gateway is asked, so a --url given on its own is refused.
      if (urlGiven) throw BadInput{"--url only goes with --title"};
      std::string utf8((std::istreambuf_iterator<char>(std::cin)),
                       std::istreambuf_iterator<char>());
      poem = utf8ToGbk(utf8);
    }
    // Being static, the database stays open across calls in one process; open is tried again only
    // while it is not open.
    static ReferenceDatabase db;  // the three-talent luck of the scores
    if (!db.isOpen()) db.open(referenceDatabasePath());
    installThreeTalentLuck(db);
    long long k = 0;
    for (const std::string& name : PoemCandidates(surname, poem)) {
      NameDetailRow row = FillNameDetailRow(++k, name);
      printRow(std::vector<std::string>(row.begin(), row.end()));
    }
    return 0;
  });
}

const CliRegistrar poets({"poets", "poets DYNASTY [--url URL]",
                          "the poets of dynasty 1-14 from the data gateway: id, name",
                          poetsCommand});
const CliRegistrar titles({"titles", "titles DYNASTY POET_ID [--url URL]",
                           "the poet's titles in that dynasty: number, title", titlesCommand});
const CliRegistrar poem({"poem", "poem TITLE [--url URL]",
                         "the poem whose title holds TITLE, one line each", poemCommand});
const CliRegistrar poemNames({"poem-names", "poem-names SURNAME [--title TITLE [--url URL]]",
                              "the names from the poem on standard input (or the titled poem): "
                              "the eight detail columns",
                              poemNamesCommand});

}  // namespace
}  // namespace qiming::cli
