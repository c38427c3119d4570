#include "pages/KnowledgeToolPages.h"

#include "SiteBrowser.h"
#include "knowledge/KnowledgeSitePaths.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

struct ToolView {
  int index;
  QString name;
  const char* path;
};

}  // namespace

QWidget* makeKnowledgeToolPage(int index, QWidget* parent) {
  static const ToolView views[] = {
      {8, u"超文本浏览框2"_s, kPinyinDictionaryPath},
      {9, u"超文本浏览框4"_s, kStrokeDictionaryPath},
      {12, u"超文本浏览框6"_s, kSurnameOriginsPath},
      {13, u"超文本浏览框百家姓"_s, kBaijiaxingPath},
  };
  for (const ToolView& v : views)
    if (v.index == index) return new SiteBrowser(v.name, QString::fromLatin1(v.path), parent);
  return nullptr;
}

}  // namespace qiming
