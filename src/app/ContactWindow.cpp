#include "ContactWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "Skin.h"
#include "platform/Platform.h"

namespace qiming {

using namespace Qt::StringLiterals;

ContactWindow::ContactWindow(Platform& platform, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(u"联系我们"_s);
  setWindowTitle(u"联系我们"_s);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(programIcon());

  auto* grid = new QGridLayout(this);
  auto* picture = new QToolButton(this);
  picture->setObjectName(u"图片框_在线客服"_s);
  picture->setIcon(glyphIcon(u"聊"_s, QColor(0x2f, 0x9e, 0x6e)));
  picture->setIconSize(QSize(48, 48));
  picture->setToolTip(u"点击与在线客服交谈"_s);
  picture->setAutoRaise(true);
  connect(picture, &QToolButton::clicked, this,
          [&platform] { platform.openUrl(kInstantMessagingUrl); });
  grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);

  auto addLine = [&](int row, const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, row, 1);
    return label;
  };
  addLine(0, u"标签_客服号"_s, u"客服在线号：8000 1688（工作日 9:00—18:00）"_s);
  addLine(1, u"标签_邮箱"_s, u"客服邮箱：kefu@chengxi-jiamu.example"_s);
  auto* home = new QLabel(this);
  home->setObjectName(u"超级链接框_主页"_s);
  QString url = QString::fromLatin1(kHomePageUrl);
  home->setText(u"官方主页：<a href=\""_s + url + u"\">"_s + url + u"</a>"_s);
  home->setTextFormat(Qt::RichText);
  home->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(home, &QLabel::linkActivated, this,
          [&platform](const QString& link) { platform.openUrl(link.toStdString()); });
  grid->addWidget(home, 2, 1);
  addLine(3, u"标签_说明"_s, u"使用中遇到任何问题，欢迎随时与我们联系。"_s);

  auto* close = new QPushButton(u"关闭"_s, this);
  close->setObjectName(u"按钮_关闭"_s);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  grid->addWidget(close, 4, 1, Qt::AlignRight);
  resize(380, 180);
}

}  // namespace qiming
