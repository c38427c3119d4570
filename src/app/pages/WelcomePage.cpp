#include "pages/WelcomePage.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "QtText.h"
#include "WelcomeText.h"

namespace qiming {

using namespace Qt::StringLiterals;

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* text = new QTextBrowser(this);
  text->setObjectName(u"欢迎页"_s);
  // The page has no links to walk: Tab goes on to the next control.
  text->setTabChangesFocus(true);
  QString plain = toQt(welcomeText());
  // The first line is the greeting, a line ending in "：" heads a section, the rest are
  // paragraphs.
  QString html;
  bool first = true;
  for (const QString& raw : plain.split(u'\n')) {
    QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (first) {
      html += u"<h2 style=\"color:#2f7d5b\">"_s + line.toHtmlEscaped() + u"</h2>"_s;
      first = false;
    } else if (line.endsWith(u'：')) {
      html += u"<h3 style=\"color:#2f7d5b\">"_s + line.toHtmlEscaped() + u"</h3>"_s;
    } else {
      html += u"<p style=\"line-height:150%\">"_s + line.toHtmlEscaped() + u"</p>"_s;
    }
  }
  text->setHtml(html);
  layout->addWidget(text);
}

}  // namespace qiming
