#include "pages/WelcomePage.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "QtText.h"

#if __has_include("WelcomeText.h")
#include "WelcomeText.h"
#define QIMING_HAVE_WELCOME_TEXT 1
#endif

namespace qiming {

using namespace Qt::StringLiterals;

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* text = new QTextBrowser(this);
  text->setObjectName(u"欢迎页"_s);
  // The page has no links to walk: Tab goes on to the next control.
  text->setTabChangesFocus(true);
#ifdef QIMING_HAVE_WELCOME_TEXT
  QString plain = toQt(welcomeText());
#else
  QString plain = u"欢迎您使用澄溪嘉木起名软件"_s;
#endif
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
