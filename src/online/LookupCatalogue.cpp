// The eight online lookups: for each, where it goes, the form body it sends and how its outputs
// are cut out of the returned page. The services' paths, fixed form values and page markers are
// what those services speak, so they are written out byte for byte; several form values are GBK
// texts already percent-encoded (%C1%A2%BF%CC%B2%E2%CB%E3 is 立刻测算).
#include "analysis/NameScore.h"
#include "online/OnlineLookup.h"
#include "online/TextExtraction.h"
#include "text/GbkText.h"

namespace qiming {

const std::vector<std::string_view> kZodiacAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                      "马", "羊", "猴", "鸡", "狗", "猪"};
const std::vector<std::string_view> kConstellations = {"白羊座", "金牛座", "双子座", "巨蟹座",
                                                       "狮子座", "处女座", "天秤座", "天蝎座",
                                                       "射手座", "摩羯座", "水瓶座", "双鱼座"};
const std::vector<std::string_view> kBloodTypes = {"AB", "A", "B", "O"};
const std::vector<std::string_view> kPoemForms = {"五言绝句", "七言律诗"};
const std::vector<std::string_view> kHidingPlaces = {"藏头", "藏中", "藏尾"};

namespace {

// ---- small pieces shared by the lookups ----

std::string cut(std::string_view page, std::string_view start, std::string_view end) {
  return textBetween(page, start, end);
}

std::string replaced(std::string_view text, std::string_view search, std::string_view by) {
  return replaceText(text, search, by);
}

// A cut text shown with its line breaks converted.
std::string withLineBreaks(std::string_view text) { return replaced(text, "<br>", "\r\n"); }

std::string encoded(std::string_view text) { return percentEncode(text, false); }

bool checked(const LookupFields& in, std::string_view radio) { return !in.text(radio).empty(); }

// ---- fingerprint forecast ----

LookupRequest fingerprintRequest(const LookupFields& in, const ServiceHosts& hosts) {
  return {serviceUrl(hosts.divination, "/yuce/zwsm.asp"),
          "act=ok&zwdm=" + in.text("编辑框指纹代码") + "&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"};
}

LookupFields fingerprintRead(std::string_view page, const LookupFields& in, const LookupContext&) {
  const std::string code = in.text("编辑框指纹代码");
  // The request has gone out whatever the code; only a code of five letters or more is shown.
  if (code.size() > 4) {
    return {{"标签指纹代码", code},
            {"标签指纹代码为", std::string(kFingerprintCaption)},
            {"标签性格解析", cut(page, "性格解析：<font color=ff1100>", "</font>")}};
  }
  // The reading of an earlier code must not stay beside the error.
  return {{"标签指纹代码", std::string(kFingerprintCodeError)},
          {"标签指纹代码为", ""},
          {"标签性格解析", ""}};
}

// ---- number luck ----

// The number kind as the service's "k" field carries it. "其它号码" sends the next field's name,
// so that its body holds "&Submit1" twice, the first one without a value.
std::string numberKind(const LookupFields& in) {
  if (checked(in, "单选框QQ号")) return "QQ%BA%C5%C2%EB";
  if (checked(in, "单选框手机号")) return "%CA%D6%BB%FA%BA%C5%C2%EB";
  if (checked(in, "单选框其它号码")) return "&Submit1";
  return {};
}

LookupRequest numberLuckRequest(const LookupFields& in, const ServiceHosts& hosts) {
  const std::string number = replaced(in.text("编辑框分析号码"), " ", "");
  return {serviceUrl(hosts.divination, "/yuce/hmjx.asp"),
          "act=ok&word=" + number + "&k=" + numberKind(in) + "&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"};
}

std::string withoutNumberMarkup(std::string text, bool blueToo) {
  text = replacePairs(text, {{"<span class=\"red\">", ""}, {"</span></td>", ""}, {"</span>", ""}});
  if (blueToo)
    text = replacePairs(text, {{"<font color=blue><strong>", ""}, {"</strong></font>", ""}});
  return text;
}

LookupFields numberLuckRead(std::string_view page, const LookupFields&, const LookupContext&) {
  return {{"编辑框分析号码结果",
           "您分析的号码：" + withoutNumberMarkup(cut(page, "您分析的号码：", "</td>"), false)},
          {"编辑框分析号码结果1",
           "号码吉凶分析：" + withoutNumberMarkup(cut(page, ">号码吉凶分析：", "</span>"), true)},
          {"编辑框分析号码结果2",
           "主人个性分析：" + withoutNumberMarkup(cut(page, ">主人个性分析：", "</td>"), true)}};
}

// ---- birth-sex prediction ----

LookupRequest birthSexRequest(const LookupFields& in, const ServiceHosts& hosts) {
  return {serviceUrl(hosts.divination, "/yuce/snsn.asp"),
          "act=ok&cs=1&mqname=" + encoded(in.text("编辑框生男生女名字")) +
              "&nn=" + in.text("组合框生男生女岁数") + "&yue=" + in.text("组合框生男生女月") +
              "&sub=%BF%AA%CA%BC%CD%C6%CB%E3"};
}

LookupFields birthSexRead(std::string_view page, const LookupFields&, const LookupContext&) {
  std::string answer = cut(page, "#0000FF\">", "</font><br><br>");
  answer = replacePairs(
      answer, {{"</font>", " "}, {"<br>", "\r\n"}, {"&nbsp;<font color=\"#FF0000\">", ""}});
  return {{"编辑框生男生女查询结果", answer}};
}

// ---- zodiac pairing ----

LookupRequest zodiacRequest(const LookupFields& in, const ServiceHosts& hosts) {
  // The animals hold no "%", so their GBK bytes go into the body as they are.
  return {serviceUrl(hosts.zodiacPairing, "/shengxiaopeidui.asp"),
          "chk=shengxiaopeidui&p5=" + percentDecode(in.text("组合框生肖")) +
              "&p6=" + percentDecode(in.text("组合框生肖1")) + "&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"};
}

LookupFields zodiacRead(std::string_view page, const LookupFields&, const LookupContext&) {
  const std::string heading =
      replaced(cut(page, "><font color=#FF0000>", "</font></td>"), "&nbsp;", "  ");
  std::vector<std::string> entries;
  extractAllBetween(page, "td valign=\"middle\">", "</td>", entries, 0, "<br>", "<br>");
  std::string box;
  for (const std::string& entry : entries) box += withLineBreaks(entry);
  return {{"编辑框生肖查看", heading + "\r\n" + box}};
}

// ---- constellation pairing ----

LookupRequest constellationRequest(const LookupFields& in, const ServiceHosts& hosts) {
  return {serviceUrl(hosts.appService, "/starpd/index.asp"),
          "chk=xingzuopeidui&p1=" + encoded(in.text("组合框星座")) +
              "&p2=" + encoded(in.text("组合框星座1")) + "&imgbtngo.x=51&imgbtngo.y=18"};
}

LookupFields constellationRead(std::string_view page, const LookupFields&, const LookupContext&) {
  return {{"标签星座配对结果", "星座配对结果：" + cut(page, "星座配对结果：", "</div>")},
          {"标签星座配对结果1", withLineBreaks(cut(page, ">返回首页</a></span>", "</div>"))},
          {"编辑框星座配对结果",
           withLineBreaks(cut(page, "border-top:dashed 1px #fff;\">", "</div>"))}};
}

// ---- blood-type pairing ----

// The app platform's parameters of the page, in the order the platform expects them. The three
// deployment values come from the settings; anything in them that could end the value is
// encoded, so a mistyped setting cannot add parameters of its own.
std::string bloodTypeQuery(const ServiceHosts& hosts) {
  return "canvas_pos=search&keyword=%E8%A1%80%E5%9E%8B%E9%85%8D%E5%AF%B9&app_qid=" +
         percentEncode(hosts.appQid, true) +
         "&app_sid=1179&app_cid=0&bd_user=" + percentEncode(hosts.bdUser, true) +
         "&bd_sig=" + percentEncode(hosts.bdSig, true);
}

LookupRequest bloodTypeRequest(const LookupFields& in, const ServiceHosts& hosts) {
  return {serviceUrl(hosts.appService, "/xuexing/index.asp") + "?" + bloodTypeQuery(hosts),
          "chk=xuexingpeidui&p3=" + in.text("组合框血型") + "&p4=" + in.text("组合框血型1") +
              "&imageField.x=39&imageField.y=12"};
}

LookupFields bloodTypeRead(std::string_view page, const LookupFields&, const LookupContext&) {
  const std::string a = cut(page, "<font color=#FF6666>", "</font> <br />");
  const std::string b = cut(page, "<font color=#FF6666><b>", "</b></font><br />");
  const std::string c = withLineBreaks(cut(page, "</b></font><br />", "</div>"));
  return {{"编辑框血型配对", "配对血型：" + a + "\r\n\r\n" + b + "\r\n\r\n" + c}};
}

// ---- online name test ----

// The byte pair A3 A0 is the service's full-width space.
constexpr std::string_view kWideSpace = "\xA3\xA0";

LookupRequest nameTestRequest(const LookupFields& in, const ServiceHosts& hosts) {
  return {serviceUrl(hosts.nameTest, "/name2.php"),
          "xing=" + encoded(in.text("编辑框_姓1")) + "&ming=" +
              encoded(in.text("编辑框生辰八字名字")) + "&Input=%BF%AA%CA%BC%B2%E2%CA%D4"};
}

LookupFields nameTestRead(std::string_view page, const LookupFields& in,
                          const LookupContext& context) {
  const std::string start =
      "<br><font color=#CC3300><b>" + std::string(kWideSpace) + std::string(kWideSpace);
  const std::string end = "<br><br></ul>" + std::string(16, ' ') + "</span><center><span class=";
  const std::string greenHeading = "</ul><font color=green><b>" + std::string(kWideSpace);
  std::string t = cut(page, start, end);
  t = replacePairs(
      t,
      {{"<br>", "\r\n"}, {greenHeading, ""}, {"</b></font>", ""}, {"<ul><li>", ""}, {"<li>", ""}});
  t = replacePairs(t, {{"</font></b>", ""}, {"<font color=green><b>", ""}, {"&nbsp;", ""}});
  // The page always carries the program's own score in place of the service's: every
  // occurrence of the service's score text is replaced, wherever it stands.
  const std::string serviceScore = textBetween(t, "总评数理得分：", "分 ");
  const std::string fullName = in.text("编辑框_姓1") + in.text("编辑框生辰八字名字");
  t = replaced(t, serviceScore, scoreName(fullName, context.luck));
  t = replaced(t, "更多信息：", "");
  return {{"编辑框生辰八字", t}};
}

// ---- acrostic poem ----

std::string hidingType(std::string_view place) {
  if (place == "藏头") return "cangtou";
  if (place == "藏中") return "cangzhong";
  if (place == "藏尾") return "cangwei";
  return {};
}

LookupRequest acrosticRequest(const LookupFields& in, const ServiceHosts& hosts) {
  const std::string form = in.text("组合框五言绝句") == "五言绝句" ? "5" : "7";
  return {serviceUrl(hosts.acrostic, "/baiduapp/cts.php"),
          "yingcz=" + encoded(in.text("编辑框_输入汉字")) + "&cipaiid=" + form +
              "&poemC_type=" + hidingType(in.text("组合框隐藏方式"))};
}

LookupFields acrosticRead(std::string_view page, const LookupFields&, const LookupContext&) {
  static constexpr std::string_view kRed = "<font style=\"color:red\">";
  std::vector<std::string> entries;
  extractAllBetween(page, "<li>", "</li>", entries);
  std::string poem;
  for (const std::string& entry : entries) {
    // A line is an entry with its hidden character marked in red; the rest of the page's list
    // items (links, notes) are not part of the poem.
    if (!containsText(entry, kRed)) continue;
    std::string line = replaceText(entry, kRed, "", 1, 1);
    line = replaceText(line, "</font>", "", 1, 1);
    poem += line + "\r\n";
  }
  return {{"编辑框_诗词", poem}, {"标签藏头诗提示", std::string(kAcrosticDone)}};
}

}  // namespace

const std::vector<OnlineLookup>& onlineLookups() {
  static const std::vector<OnlineLookup> lookups = {
      {LookupKind::BirthSex,
       "birth-sex",
       "按钮开始推算男女",
       {"编辑框生男生女名字", "组合框生男生女岁数", "组合框生男生女月"},
       {"编辑框生男生女查询结果"},
       {{"编辑框生男生女查询结果", ""}},
       false,
       birthSexRequest,
       birthSexRead},
      {LookupKind::BloodType,
       "blood",
       "按钮查看血型配对",
       {"组合框血型", "组合框血型1"},
       {"编辑框血型配对"},
       {},
       false,
       bloodTypeRequest,
       bloodTypeRead},
      {LookupKind::Fingerprint,
       "fingerprint",
       "按钮指纹代码测算",
       {"编辑框指纹代码"},
       {"标签指纹代码", "标签指纹代码为", "标签性格解析"},
       {},
       false,
       fingerprintRequest,
       fingerprintRead},
      {LookupKind::Constellation,
       "constellation",
       "按钮查看星座配对",
       {"组合框星座", "组合框星座1"},
       {"标签星座配对结果", "标签星座配对结果1", "编辑框星座配对结果"},
       {},
       false,
       constellationRequest,
       constellationRead},
      {LookupKind::NumberLuck,
       "number",
       "按钮号码吉凶开始分析",
       {"编辑框分析号码", "单选框QQ号", "单选框手机号", "单选框其它号码"},
       {"编辑框分析号码结果", "编辑框分析号码结果1", "编辑框分析号码结果2"},
       {},
       false,
       numberLuckRequest,
       numberLuckRead},
      {LookupKind::Zodiac,
       "zodiac",
       "按钮查看生肖",
       {"组合框生肖", "组合框生肖1"},
       {"编辑框生肖查看"},
       {{"编辑框生肖查看", ""}},
       false,
       zodiacRequest,
       zodiacRead},
      {LookupKind::Acrostic,
       "acrostic",
       "按钮开始作诗",
       {"编辑框_输入汉字", "组合框五言绝句", "组合框隐藏方式"},
       {"编辑框_诗词", "标签藏头诗提示"},
       {{"编辑框_诗词", ""}, {"标签藏头诗提示", std::string(kAcrosticWaiting)}},
       true,
       acrosticRequest,
       acrosticRead},
      {LookupKind::NameTest,
       "name-test",
       "按钮_开始算命",
       {"编辑框_姓1", "编辑框生辰八字名字"},
       {"编辑框生辰八字"},
       {},
       false,
       nameTestRequest,
       nameTestRead},
  };
  return lookups;
}

}  // namespace qiming
