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
#ifdef QIMING_HAVE_WELCOME_TEXT
  text->setPlainText(toQt(welcomeText()));
#else
  text->setPlainText(u"欢迎您使用澄溪嘉木起名软件"_s);
#endif
  layout->addWidget(text);
}

}  // namespace qiming
