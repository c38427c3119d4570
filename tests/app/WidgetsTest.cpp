// The settings panel's controls and enabling rules, the busy popup, the contact window and the
// waiter that keeps the window working during a transfer.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <thread>

#include "BusyPopup.h"
#include "ContactWindow.h"
#include "HelpWindow.h"
#include "QtWaiter.h"
#include "SettingsPanel.h"
#include "platform/FakePlatform.h"

using namespace Qt::StringLiterals;
using namespace qiming;

class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void settingsPanelItemsAndDesignTexts() {
    SettingsPanel panel;
    panel.show();
    QCOMPARE(panel.title(), u"请设置宝宝相关信息："_s);
    // Each row gives a combo box's object name, its item count, its first and last items, and the
    // item selected at start.
    struct Case {
      QString name;
      int count;
      QString first, last, text;
    } cases[] = {
        {u"组合框出生日1"_s, 3, u"生日"_s, u"未知"_s, u"生日"_s},
        {u"组合框年1"_s, 91, u"1970"_s, u"2060"_s, u"2014"_s},
        {u"组合框月1"_s, 12, u"01"_s, u"12"_s, u"01"_s},
        {u"组合框日1"_s, 31, u"01"_s, u"31"_s, u"01"_s},
        {u"组合框时1"_s, 24, u"01"_s, u"00"_s, u"01"_s},
        {u"组合框分1"_s, 60, u"01"_s, u"00"_s, u"01"_s},
        {u"组合框10_血型"_s, 5, u"血型"_s, u"AB型"_s, u"血型"_s},
        {u"组合框设置名字个数"_s, 2, u"二字"_s, u"三字"_s, u"三字"_s},
        {u"组合框名字限定字位数"_s, 2, u"2"_s, u"3"_s, u"2"_s},
    };
    for (const Case& c : cases) {
      auto* box = panel.findChild<QComboBox*>(c.name);
      QVERIFY2(box, qPrintable(c.name));
      QCOMPARE(box->count(), c.count);
      QCOMPARE(box->itemText(0), c.first);
      QCOMPARE(box->itemText(c.count - 1), c.last);
      QCOMPARE(box->currentText(), c.text);
    }
    // The hour box runs 01 to 23 and ends with 00, so item 22 is 23.
    QCOMPARE(panel.findChild<QComboBox*>(u"组合框时1"_s)->itemText(22), u"23"_s);
    QVERIFY(panel.findChild<QRadioButton*>(u"单选框选择男"_s)->isChecked());
    QCOMPARE(panel.findChild<QLineEdit*>(u"编辑框限定字"_s)->text(), u"玉"_s);
    QCOMPARE(panel.findChild<QLineEdit*>(u"编辑框分数"_s)->text(), u"90"_s);
    QCOMPARE(panel.findChild<QPushButton*>(u"按钮生成"_s)->text(), u"生成"_s);
    QCOMPARE(panel.findChild<QPushButton*>(u"按钮停止"_s)->text(), u"停止"_s);
    QCOMPARE(panel.findChild<QPushButton*>(u"按钮导出"_s)->text(), u"导出"_s);
    QVERIFY(panel.findChild<QLabel*>(u"说明"_s)->text() ==
            u"说明：五行限定/自动挑选评分只能在《宝宝取名》下才生效！！！！！"_s);

    // birthInfo reads the current selections, so these values are the defaults checked above.
    BirthInfo birth = panel.birthInfo();
    QCOMPARE(birth.year, std::string("2014"));
    QCOMPARE(birth.hour, std::string("01"));
    QCOMPARE(birth.sex, std::string("男"));
    QCOMPARE(birth.dateKind, std::string("生日"));
    QTest::mouseClick(panel.findChild<QRadioButton*>(u"单选框选择女"_s), Qt::LeftButton);
    // A click on the other radio button changes the sex that birthInfo reports.
    QCOMPARE(panel.birthInfo().sex, std::string("女"));
  }

  void restrictionBoxesEnableTheirOwnControls() {
    SettingsPanel panel;
    panel.show();
    const QString elements[] = {u"金"_s, u"木"_s, u"水"_s, u"火"_s, u"土"_s};
    const QString boxes[] = {u"选择框第二个字"_s, u"选择框第三个字"_s, u"选择框第四个字"_s};
    // Counts how many of the five element radios in one group are enabled. A radio that cannot be
    // found counts as disabled.
    auto radiosEnabled = [&](int group) {
      int enabled = 0;
      for (const QString& e : elements) {
        auto* radio = panel.findChild<QRadioButton*>(u"单选框"_s + e + QString::number(group));
        if (radio && radio->isEnabled()) ++enabled;
      }
      return enabled;
    };
    // Before any box is checked, all three groups are disabled.
    for (int g = 1; g <= 3; ++g) QCOMPARE(radiosEnabled(g), 0);
    for (int g = 1; g <= 3; ++g) {
      auto* box = panel.findChild<QCheckBox*>(boxes[g - 1]);
      // The click lands near the left edge at mid-height, on the box rather than its text.
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
      QVERIFY(box->isChecked());
      // After checking box g, groups 1 to g have all five radios enabled and later groups none.
      // For g = 2 that gives 5, 5, 0.
      for (int other = 1; other <= 3; ++other) QCOMPARE(radiosEnabled(other), other <= g ? 5 : 0);
    }
    // Unchecking the first box disables group 1 only, while group 2 stays enabled. So each box
    // governs just its own group.
    QTest::mouseClick(panel.findChild<QCheckBox*>(boxes[0]), Qt::LeftButton, {}, QPoint(4, 8));
    QCOMPARE(radiosEnabled(1), 0);
    QCOMPARE(radiosEnabled(2), 5);

    auto* fixed = panel.findChild<QCheckBox*>(u"选择框自定义名字"_s);
    auto* position = panel.findChild<QComboBox*>(u"组合框名字限定字位数"_s);
    auto* character = panel.findChild<QLineEdit*>(u"编辑框限定字"_s);
    QVERIFY(!position->isEnabled() && !character->isEnabled());
    // Each click on the custom-name box toggles both the position box and the character field
    // together.
    QTest::mouseClick(fixed, Qt::LeftButton, {}, QPoint(4, fixed->height() / 2));
    QVERIFY(position->isEnabled() && character->isEnabled());
    QTest::mouseClick(fixed, Qt::LeftButton, {}, QPoint(4, fixed->height() / 2));
    QVERIFY(!position->isEnabled() && !character->isEnabled());
  }

  void busyPopupCountsAndClosesItselfAt2000() {
    QPointer<BusyPopup> popup = new BusyPopup;
    popup->show();
    QCOMPARE(popup->size(), QSize(109, 73));
    auto* label = popup->findChild<QLabel*>(u"透明标签1"_s);
    // Waits for at least three ticks, then checks that the label shows the counter with a percent
    // sign.
    QTRY_VERIFY(popup->counter() >= 3);
    QCOMPARE(label->text(), QString::number(popup->counter()) + u'%');
    // Run the remaining ticks without waiting 20 seconds.
    popup->findChild<QTimer*>(u"时钟1"_s)->setInterval(0);
    // The timeout is long enough for the remaining ticks at zero interval.
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 10000);
  }

  void contactWindowOpensTheConfiguredAddressesOrTheHelpPage() {
    FakePlatform platform;
    // Fields in order: home page, chat link, service number and mail address.
    ContactAddresses configured{"https://www.example.org/", "https://chat.example.org/kefu",
                                "8000 1688", "kefu@example.org"};
    {
      ContactWindow window(platform, configured);
      QCOMPARE(window.windowTitle(), u"联系我们"_s);
      auto* home = window.findChild<QLabel*>(u"超级链接框_主页"_s);
      QVERIFY(home && home->text().contains(u"https://www.example.org/"_s));
      QCOMPARE(window.findChild<QLabel*>(u"标签_邮箱"_s)->text(), u"客服邮箱：kefu@example.org"_s);
      emit home->linkActivated(u"https://www.example.org/"_s);
      emit home->linkActivated(u"file:///etc/passwd"_s);  // refused by the platform
      QTest::mouseClick(window.findChild<QToolButton*>(u"图片框_在线客服"_s), Qt::LeftButton);
      // Only the home page and the chat link were opened. The file URL is absent from the list.
      QCOMPARE(platform.openedUrls, (std::vector<std::string>{"https://www.example.org/",
                                                              "https://chat.example.org/kefu"}));
      QVERIFY(window.findChild<QPushButton*>(u"按钮_关闭"_s));
    }
    // Nothing configured: no made-up address; the links open the program's own help page.
    platform.openedUrls.clear();
    QWidget main;
    // Parented to main, so the help window it opens can be found among main's children.
    auto* window = new ContactWindow(platform, ContactAddresses{}, &main);
    QCOMPARE(window->findChild<QLabel*>(u"标签_客服号"_s)->text(), u"客服在线号：未设置"_s);
    emit window->findChild<QLabel*>(u"超级链接框_主页"_s)->linkActivated(u"help"_s);
    QWidget* help = main.findChild<QWidget*>(u"使用帮助"_s);
    QVERIFY(help && help->isVisible());
    auto* page = help->findChild<QTextBrowser*>(u"帮助页"_s);
    QVERIFY(page && page->toPlainText().contains(u"澄溪嘉木起名软件"_s));
    // With nothing configured, no URL reaches the platform at all.
    QVERIFY(platform.openedUrls.empty());
    // The chat picture opens the same window, not a second one.
    QTest::mouseClick(window->findChild<QToolButton*>(u"图片框_在线客服"_s), Qt::LeftButton);
    // A second click reuses the open help window, so there is still exactly one.
    QCOMPARE(main.findChildren<QWidget*>(u"使用帮助"_s).size(), 1);
  }

  void helpParagraphsAreSpacedUnderTheSkinsPixelFont() {
    // The skin gives the program's font in pixels, of which Qt's markdown reader would make no
    // space between paragraphs.
    const QFont before = QApplication::font();
    QFont pixels = before;
    pixels.setPixelSize(13);
    QApplication::setFont(pixels);
    QWidget main;
    auto* page = openHelpWindow(&main)->findChild<QTextBrowser*>(u"帮助页"_s);
    // Both values are read before the font is restored. The assertions come after restoring, so a
    // failure cannot leave the 13 px font for later tests.
    const int shownPixels = page ? page->document()->defaultFont().pixelSize() : 0;
    int spaced = 0;
    // Counts the paragraphs that have space below them.
    for (QTextBlock b = page ? page->document()->begin() : QTextBlock(); b.isValid(); b = b.next())
      spaced += b.blockFormat().bottomMargin() > 0;
    QApplication::setFont(before);
    QVERIFY(page);
    QCOMPARE(shownPixels, 13);  // shown in the skin's font
    QVERIFY(spaced > 10);
  }

  void waiterKeepsEventsFlowingUntilTheWorkerEnds() {
    QtWaiter waiter;
    Completion done;
    int ticks = 0;
    QTimer timer;
    // The ticks show that timer events keep arriving while waitUntil blocks.
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    std::thread worker([&] {
      // The worker signals after 150 ms, so a 5 ms timer should tick many times meanwhile.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      done.signal();
    });
    auto start = WaitClock::now();
    bool finished = false;
    // waitUntil is called again whenever it returns without completion, always with the same 10 s
    // deadline.
    while (!finished && WaitClock::now() < start + std::chrono::seconds(10)) {
      finished = waiter.waitUntil(done, start + std::chrono::seconds(10));
    }
    auto took = WaitClock::now() - start;
    worker.join();
    QVERIFY(finished);
    QVERIFY(ticks > 3);
    // The wait must end close to the 150 ms signal, not at the deadline.
    QVERIFY(took < std::chrono::seconds(5));

    Completion never;
    // A completion that is never signalled makes waitUntil return false once its 30 ms deadline
    // passes.
    QVERIFY(!waiter.waitUntil(never, WaitClock::now() + std::chrono::milliseconds(30)));
  }
};

QTEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
