#include "HelpWindow.h"

#include <QFile>
#include <QFont>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "Skin.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// Qt spaces markdown paragraphs by two thirds of the document font's size in points, and the
// skin's font is given in pixels (no size in points: no space). The text is read with the same
// font given in points, and shown in the skin's font again.
void setMarkdownSpaced(QTextBrowser& text, const QByteArray& markdown) {
  const QFont shown = text.document()->defaultFont();
  QFont points = shown;
  if (shown.pointSizeF() <= 0)
    points.setPointSizeF(shown.pixelSize() * 72.0 / std::max(1, text.logicalDpiY()));
  text.document()->setDefaultFont(points);
  text.setMarkdown(QString::fromUtf8(markdown));
  text.document()->setDefaultFont(shown);
}

}  // namespace

QWidget* openHelpWindow(QWidget* parent) {
  static QPointer<QWidget> open;
  if (!open) {
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(u"使用帮助"_s);
    window->setWindowTitle(u"使用帮助 - 澄溪嘉木起名软件"_s);
    window->setWindowIcon(programIcon());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QTextBrowser(window);
    text->setObjectName(u"帮助页"_s);
    // The README's pictures are named relative to it.
    text->setSearchPaths({u":/help"_s});
    text->setOpenExternalLinks(false);
    text->setOpenLinks(false);
    QFile readme(u":/help/README.md"_s);
    if (readme.open(QIODevice::ReadOnly)) setMarkdownSpaced(*text, readme.readAll());
    layout->addWidget(text);
    window->resize(820, 600);
    open = window;
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace qiming
