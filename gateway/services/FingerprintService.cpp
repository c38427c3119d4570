/*
 * Looks up a fingerprint code in the shared table after folding full-width letters and capitals,
 * so "ＸＯ" and "xo" match alike. The reading is placed in a red font under the normalized code. An
 * unknown code gets a message that shows the field as typed and says what five letters are wanted.
 */
#include "services/FingerprintService.h"

#include "services/ServiceForm.h"
#include "text/GbkText.h"

namespace qiming::gateway {

std::optional<SitePage> FingerprintService::serve(const SiteRequest& request) const {
  if (request.path != kPath) return std::nullopt;
  auto form = ServiceForm::of(request);
  if (!form) return badFormPage();
  // Letters typed in capitals or full width read the same.
  const std::string code = asciiLower(toHalfWidth(form->text("zwdm")));
  auto reading = tables_.fingerprint.find(code);
  SitePage page;
  std::string answer;
  if (reading != tables_.fingerprint.end()) {
    answer = reading->second;
  } else {
    // The message repeats the raw field, while the table line above shows the normalized code.
    answer = "指纹代码“" + pageText(form->text("zwdm")) +
             "”无效：请输入5个字母，每个手指一个，斗形纹为x，箕形纹为o，从拇指到小指。";
    page.outcome = "invalid code";
  }
  page.body = htmlPage("指纹预测",
                       "<table class=\"zw\"><tr><td>您的指纹代码：" + pageText(code) +
                           "</td></tr>\n<tr><td>性格解析：<font color=ff1100>" + answer +
                           "</font></td></tr></table>");
  return page;
}

}  // namespace qiming::gateway
