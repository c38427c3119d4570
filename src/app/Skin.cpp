#include "Skin.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// The skin's type, in pixels (as the rest of the skin is measured).
constexpr int kFontPixels = 13;

// Set as the application's font rather than by a rule for every widget: such a rule makes the
// sheet give each widget its own font, with a font change, as it is polished (a tenth of the
// start), after the widget was laid out in the platform's font, whose glyphs were loaded too.
QFont skinFont() {
  QFont font;
  font.setFamilies(
      {u"Noto Sans CJK SC"_s, u"Noto Sans CJK"_s, u"WenQuanYi Micro Hei"_s, u"sans-serif"_s});
  font.setPixelSize(kFontPixels);
  return font;
}

}  // namespace

QString skinStyleSheet() {
  // Group boxes keep a font rule: a group box measures its frame when it is made, before the
  // object name that picks its rules (#宝宝生日, #名字限定) is set, and measures it again on the
  // font change the rule brings.
  return uR"(
QWidget { color: #2b3440; }
QMainWindow, QDialog { background: #f4f6f8; }
QToolBar#工具条1 { background: #ffffff; border: none; border-bottom: 1px solid #dde3ea;
                   padding: 2px 6px; spacing: 2px; }
QToolBar#工具条1 QToolButton { border: 1px solid transparent; border-radius: 8px;
                               padding: 2px 6px; color: #2b3440; }
QToolBar#工具条1 QToolButton#qt_toolbar_ext_button { padding: 0px; border-radius: 4px;
                                                    min-width: 18px; }
QToolBar#工具条1 QToolButton:hover { background: #eaf3ef; border-color: #cfe5da; }
QToolBar#工具条1 QToolButton:pressed { background: #d7ebe1; }
QGroupBox { background: #ffffff; border: 1px solid #dde3ea; border-radius: 10px;
            margin-top: 14px; padding: 10px 8px 6px 8px; font-size: %1px; }
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px;
                   color: #2f7d5b; font-weight: bold; }
QLineEdit, QComboBox, QPlainTextEdit, QTextEdit, QTextBrowser, QListWidget, QTreeWidget,
QTableWidget, QTableView, QTreeView {
  background: #ffffff; border: 1px solid #cfd7df; border-radius: 6px; padding: 2px 6px;
  selection-background-color: #2f9e6e; selection-color: #ffffff; }
QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus { border-color: #2f9e6e; }
QLineEdit:disabled, QComboBox:disabled { background: #f0f2f4; color: #9aa5b1; }
QComboBox QLineEdit { border: none; padding: 0px; background: transparent; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;
                       border: none; width: 18px; }
QComboBox::down-arrow { image: url(:/skin/arrow-down.png); width: 10px; height: 6px; }
QComboBox::down-arrow:disabled { image: url(:/skin/arrow-down-disabled.png); }
QComboBox QAbstractItemView { background: #ffffff; border: 1px solid #cfd7df;
                              selection-background-color: #2f9e6e; selection-color: #ffffff; }
QPushButton { background: #2f9e6e; color: #ffffff; border: none; border-radius: 6px;
              padding: 5px 14px; min-width: 48px; }
QPushButton:hover { background: #36b07c; }
QPushButton:pressed { background: #268559; }
QPushButton:disabled { background: #b8c4bd; }
QPushButton#按钮停止, QPushButton#按钮导出 { background: #e8edf1; color: #2b3440; }
QPushButton#按钮停止:hover, QPushButton#按钮导出:hover { background: #dbe3ea; }
QRadioButton:disabled, QCheckBox:disabled { color: #a4aeb8; }
QLabel#说明 { color: #c0392b; font-size: 12px; }
QLabel#提示_评分 { color: #c0392b; }
QStatusBar { background: #ffffff; border-top: 1px solid #dde3ea; color: #c0392b; }
QStatusBar::item { border: none; }
QGroupBox#宝宝生日, QGroupBox#名字限定 { background: transparent; border: none; margin: 0px;
                                       padding: 0px; }
QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }
QHeaderView::section { background: #eef2f5; border: none; border-right: 1px solid #dde3ea;
                       padding: 4px; font-weight: bold; }
QTabWidget::pane { border: 1px solid #dde3ea; border-radius: 10px; background: #ffffff; }
QTabBar::tab { background: #eef2f5; border-radius: 6px; padding: 5px 12px; margin: 2px; }
QTabBar::tab:selected { background: #2f9e6e; color: #ffffff; }
QToolBox::tab { background: #eef2f5; border-radius: 6px; padding: 4px 8px; }
QToolBox::tab:selected { background: #2f9e6e; color: #ffffff; }
QTextBrowser#欢迎页 { border: none; padding: 12px 18px; }
QWidget#BusyPopup { background: #ffffff; border: 1px solid #cfd7df; border-radius: 10px; }
)"_s.arg(kFontPixels);
}

void applySkin(QApplication& app) {
  // Applying the sheet again would re-polish every widget for nothing.
  QString sheet = skinStyleSheet();
  if (app.styleSheet() == sheet) return;
  QApplication::setStyle(u"Fusion"_s);
  // Every window, also those that are plain widgets (the birth chart, the contact window), has
  // the main window's background.
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf8));
  QApplication::setPalette(palette);
  QApplication::setFont(skinFont());
  app.setStyleSheet(sheet);
}

static QPixmap roundedGlyph(const QString& glyph, const QColor& colour, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size * 0.28, size * 0.28);
  p.fillPath(path, colour);
  QFont font(u"Noto Sans CJK SC"_s);
  font.setPixelSize(static_cast<int>(size * 0.58));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
  return pixmap;
}

QIcon programIcon() {
  // Drawn once: the application and the main window both carry it. Never destroyed, so no
  // pixmap outlives the application's end in a static's destructor.
  static const QIcon* icon = [] {
    auto* made = new QIcon;
    for (int size : {32, 64})
      made->addPixmap(roundedGlyph(u"名"_s, QColor(0xc0, 0x39, 0x2b), size));
    return made;
  }();
  return *icon;
}

QIcon glyphIcon(const QString& glyph, const QColor& colour) {
  // One size drawn at start-up; the toolbar shows it at 30 px.
  return QIcon(roundedGlyph(glyph, colour, 32));
}

}  // namespace qiming
