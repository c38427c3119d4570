#include "ContactWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "HelpWindow.h"
#include "QtText.h"
#include "Skin.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"
#include "text/Encoding.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

QString orNotSet(const std::string& gbk) { return gbk.empty() ? u"未设置"_s : toQt(gbk); }

}  // namespace

ContactAddresses readContactAddresses(const IniFile& settings) {
  return {settings.read("网络", "主页"), settings.read("网络", "在线客服"),
          settings.read("网络", "客服号"), settings.read("网络", "客服邮箱")};
}

void openAddressOrHelp(Platform& platform, const std::string& address, QWidget* parent) {
  if (address.empty()) {
    openHelpWindow(parent);
    return;
  }
  // Only web addresses are opened; the platform refuses anything else.
  platform.openUrl(gbkToUtf8(address));
}

ContactWindow::ContactWindow(Platform& platform, const ContactAddresses& addresses, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(u"联系我们"_s);
  setWindowTitle(u"联系我们"_s);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(programIcon());

  auto* grid = new QGridLayout(this);
  auto* picture = new QToolButton(this);
  picture->setObjectName(u"图片框_在线客服"_s);
  picture->setIcon(glyphIcon(u"聊"_s, QColor(0x2f, 0x9e, 0x6e)));
  picture->setIconSize(QSize(48, 48));
  picture->setToolTip(addresses.chat.empty() ? u"查看使用帮助"_s : u"点击与在线客服交谈"_s);
  picture->setAutoRaise(true);
  connect(picture, &QToolButton::clicked, this, [this, &platform, chat = addresses.chat] {
    openAddressOrHelp(platform, chat, parentWidget());
  });
  grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);

  auto addLine = [&](int row, const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, row, 1);
    return label;
  };
  addLine(0, u"标签_客服号"_s, u"客服在线号："_s + orNotSet(addresses.chatNumber));
  addLine(1, u"标签_邮箱"_s, u"客服邮箱："_s + orNotSet(addresses.email));
  auto* home = new QLabel(this);
  home->setObjectName(u"超级链接框_主页"_s);
  if (addresses.homePage.empty()) {
    home->setText(u"官方主页：未设置（<a href=\"help\">查看使用帮助</a>）"_s);
  } else {
    QString url = toQt(addresses.homePage).toHtmlEscaped();
    home->setText(u"官方主页：<a href=\""_s + url + u"\">"_s + url + u"</a>"_s);
  }
  home->setTextFormat(Qt::RichText);
  home->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(home, &QLabel::linkActivated, this, [this, &platform](const QString& link) {
    if (link == u"help"_s) {
      openHelpWindow(parentWidget());
    } else {
      platform.openUrl(link.toStdString());
    }
  });
  grid->addWidget(home, 2, 1);
  addLine(3, u"标签_说明"_s, u"使用中遇到任何问题，欢迎随时与我们联系。"_s);

  auto* close = new QPushButton(u"关闭"_s, this);
  close->setObjectName(u"按钮_关闭"_s);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  grid->addWidget(close, 4, 1, Qt::AlignRight);
  resize(400, 180);
}

}  // namespace qiming
