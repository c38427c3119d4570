// The online lookups in the main window: every lookup's controls found by name on its tool page
// with the captions and choices the user sees, and lookups run end to end from a button click
// against our own raw server on 127.0.0.1 (hosts from the settings file, the window working
// during the wait), including a service that refuses the connection.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "QtText.h"
#include "QtWaiter.h"
#include "RawHttpServer.h"
#include "WindowLuck.h"
#include "analysis/NameScore.h"
#include "online/OnlineLookup.h"

using namespace Qt::StringLiterals;
using namespace qiming;
using namespace qiming::test;

namespace {

// A null box gives an empty list, so a missing combo box fails the comparison instead of crashing.
QStringList itemsOf(QComboBox* box) {
  QStringList items;
  for (int i = 0; box && i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Reads the fixture file byte for byte and converts it with utf8ToGbk, so the raw server serves
// GBK bytes.
std::string fixturePage(const std::string& name) {
  std::ifstream in(std::string(QIMING_FIXTURES) + "/online/lookups/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return utf8ToGbk(ss.str());
}

// The settings line that sends one service to a base address.
std::string networkSettings(const std::string& key, const std::string& base) {
  // For example, networkSettings("应用服务", base) gives the section line [网络] and the line 应用服务=base,
  // each ended by CRLF.
  return "[网络]\r\n" + key + "=" + base + "\r\n";
}

}  // namespace

class OnlineLookupPagesTest : public QObject {
  Q_OBJECT

  FakeWorld* world_ = nullptr;
  // Installed as the default waiter for each test, so a lookup's wait inside a click still runs
  // the window's events.
  QtWaiter waiter_;

  // Each call drops the previous world and makes a new one; the settings are written before the
  // window is made, and both lookup pages are built at once so findChild sees their controls.
  MainWindow& window(const std::string& settings = {}) {
    delete world_;
    world_ = new FakeWorld;
    if (!settings.empty()) world_->writeSettings(settings);
    MainWindow& w = world_->makeWindow();
    // The lookups' pages, made as when first shown.
    w.page(MainWindow::PageFunTools);
    w.page(MainWindow::PageBirthFortune);
    return w;
  }

 private slots:
  void init() {
    Dialogs::setTestMode(true);
    setDefaultWaiter(&waiter_);
  }
  // Deleting the world here ends each test's window before the next init.
  void cleanup() {
    delete world_;
    world_ = nullptr;
    setDefaultWaiter(nullptr);
  }

  // Each lookup's button must be on its page with its caption, each input on the page, and each
  // output on the page, read-only when it is a plain-text box.
  void everyLookupHasItsControlsOnItsPage() {
    MainWindow& w = window();
    // The tool pages are tabs of 高级选择夹2, taken by position; the name test has its own main-window
    // page.
    auto* tools = child<QTabWidget>(w, u"高级选择夹2"_s);
    QVERIFY(tools);
    const struct {
      LookupKind kind;
      QWidget* page;
      QString caption;
    } lookups[] = {
        {LookupKind::BirthSex, tools->widget(2), u"开始推算"_s},
        {LookupKind::BloodType, tools->widget(3), u"查看"_s},
        {LookupKind::Fingerprint, tools->widget(6), u"立刻测算"_s},
        {LookupKind::Constellation, tools->widget(7), u"开始配对"_s},
        {LookupKind::NumberLuck, tools->widget(10), u"开始分析"_s},
        {LookupKind::Zodiac, tools->widget(11), u"查看配对"_s},
        {LookupKind::Acrostic, tools->widget(14), u"开始作诗"_s},
        {LookupKind::NameTest, w.pages()->widget(MainWindow::PageBirthFortune), u"开始算命"_s},
    };
    for (const auto& l : lookups) {
      const OnlineLookup& lookup = onlineLookup(l.kind);
      auto* button = l.page->findChild<QAbstractButton*>(toQt(lookup.button));
      // The command name labels a failure.
      QVERIFY2(button, lookup.commandName.data());
      QCOMPARE(button->text(), l.caption);
      for (std::string_view name : lookup.inputs) {
        // The surname is the settings panel's, outside the page.
        QWidget* root = name == "编辑框_姓1" ? static_cast<QWidget*>(&w) : l.page;
        QVERIFY2(root->findChild<QWidget*>(toQt(name)), qPrintable(toQt(name)));
      }
      for (std::string_view name : lookup.outputs) {
        QWidget* out = l.page->findChild<QWidget*>(toQt(name));
        QVERIFY2(out, qPrintable(toQt(name)));
        if (auto* box = qobject_cast<QPlainTextEdit*>(out)) QVERIFY(box->isReadOnly());
      }
    }
  }

  // Each combo box must hold exactly these items in this order, and the three number-kind radio
  // buttons start unchecked.
  void choicesAreThoseTheServicesKnow() {
    MainWindow& w = window();
    const QStringList animals = u"鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪"_s.split(u' ');
    const QStringList signs =
        u"白羊座 金牛座 双子座 巨蟹座 狮子座 处女座 天秤座 天蝎座 射手座 摩羯座 水瓶座 双鱼座"_s
            .split(u' ');
    QStringList ages, months;
    // Ages 18 to 45 inclusive, 28 items.
    for (int n = 18; n <= 45; ++n) ages << QString::number(n);
    for (int n = 1; n <= 12; ++n) months << QString::number(n);
    const std::pair<QString, QStringList> combos[] = {
        {u"组合框生肖"_s, animals},
        {u"组合框生肖1"_s, animals},
        {u"组合框星座"_s, signs},
        {u"组合框星座1"_s, signs},
        {u"组合框血型"_s, {u"AB"_s, u"A"_s, u"B"_s, u"O"_s}},
        {u"组合框血型1"_s, {u"AB"_s, u"A"_s, u"B"_s, u"O"_s}},
        {u"组合框五言绝句"_s, {u"五言绝句"_s, u"七言律诗"_s}},
        {u"组合框隐藏方式"_s, {u"藏头"_s, u"藏中"_s, u"藏尾"_s}},
        {u"组合框生男生女岁数"_s, ages},
        {u"组合框生男生女月"_s, months},
    };
    for (const auto& [name, items] : combos) QCOMPARE(itemsOf(child<QComboBox>(w, name)), items);
    const std::pair<QString, QString> radios[] = {{u"单选框QQ号"_s, u"QQ号"_s},
                                                  {u"单选框手机号"_s, u"手机号"_s},
                                                  {u"单选框其它号码"_s, u"其它号码"_s}};
    for (const auto& [name, caption] : radios) {
      auto* radio = child<QRadioButton>(w, name);
      QVERIFY(radio);
      QCOMPARE(radio->text(), caption);
      QVERIFY(!radio->isChecked());
    }
    QCOMPARE(child<QLabel>(w, u"标签指纹代码为"_s)->text(), u"您的指纹代码为："_s);
  }

  // The acrostic poem from its button: the button is disabled and the status says to wait while
  // the request runs, the window keeps handling events meanwhile, and the poem and "已完成" come.
  void acrosticPoemEndToEnd() {
    // Set by the zero-timeout timer while the window waits; the server thread answers only after
    // it is set, or after at most 500 × 10 ms = 5 s.
    std::atomic<bool> seenWaiting{false};
    RawHttpServer server([&](const RawRequest&) {
      // Answer once the window has been seen waiting (bounded, so a fault cannot hang the test).
      for (int i = 0; i < 500 && !seenWaiting; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return RawHttpServer::response(fixturePage("acrostic.html"));
    });
    MainWindow& w = window(networkSettings("藏头诗服务", server.url("/")));
    auto* input = child<QLineEdit>(w, u"编辑框_输入汉字"_s);
    auto* button = child<QPushButton>(w, u"按钮开始作诗"_s);
    auto* status = child<QLabel>(w, u"标签藏头诗提示"_s);
    auto* poem = child<QPlainTextEdit>(w, u"编辑框_诗词"_s);
    // An old poem goes in first, to check that the box is emptied while the request runs.
    poem->setPlainText(u"上一首"_s);
    input->setText(u"春风"_s);
    child<QComboBox>(w, u"组合框隐藏方式"_s)->setCurrentText(u"藏尾"_s);
    bool disabledMeanwhile = false;
    // poemMeanwhile starts as "unset", so a timer that never ran cannot pass as an emptied box.
    QString statusMeanwhile, poemMeanwhile = u"unset"_s;
    // A zero-timeout single shot runs only when the event loop turns, which here happens during
    // the wait inside click; its readings are the window's state in the middle of the request.
    QTimer::singleShot(0, this, [&] {
      disabledMeanwhile = !button->isEnabled();
      statusMeanwhile = status->text();
      poemMeanwhile = poem->toPlainText();
      seenWaiting = true;
    });
    // click returns only after the reply is handled, so the checks below see the finished state.
    button->click();
    QVERIFY(seenWaiting);
    QVERIFY(disabledMeanwhile);
    QCOMPARE(statusMeanwhile, u"请稍后......"_s);
    QCOMPARE(poemMeanwhile, QString());
    QVERIFY(button->isEnabled());
    QCOMPARE(status->text(), u"已完成"_s);
    QCOMPARE(poem->toPlainText(),
             u"春眠不觉晓（孟浩然《春晓》）\n风急天高猿啸哀（杜甫《登高》）\n"_s);
    auto requests = server.requests();
    QCOMPARE(requests.size(), size_t(1));
    // The chosen 藏尾 is sent as poemC_type=cangwei, and the input is sent as percent-encoded GBK
    // bytes.
    QCOMPARE(requests[0].requestLine, std::string("POST /baiduapp/cts.php HTTP/1.1"));
    QCOMPARE(requests[0].body, std::string("yingcz=%B4%BA%B7%E7&cipaiid=5&poemC_type=cangwei"));
  }

  // The shown score is the program's own from scoreName, not any score in the served page.
  void nameTestShowsTheProgramsOwnScore() {
    RawHttpServer server([](const RawRequest&) {
      std::string page = fixturePage("name-test.html");
      size_t at;
      while ((at = page.find("[A3A0]")) != std::string::npos) page.replace(at, 6, "\xA3\xA0");
      return RawHttpServer::response(page);
    });
    MainWindow& w = window(networkSettings("姓名测试服务", server.url("/")));
    child<QLineEdit>(w, u"编辑框_姓1"_s)->setText(u"王"_s);
    child<QLineEdit>(w, u"编辑框生辰八字名字"_s)->setText(u"浩然"_s);
    child<QPushButton>(w, u"按钮_开始算命"_s)->click();
    const QString own = toQt(scoreName("王浩然", windowThreeTalentLuck()));
    QCOMPARE(child<QPlainTextEdit>(w, u"编辑框生辰八字"_s)->toPlainText(),
             u"王浩然\n天格：13\n总评数理得分："_s + own + u"分 \n数理得分"_s + own +
                 u"分，仅供参考。"_s);
    QCOMPARE(server.requests().size(), size_t(1));
    // The surname and the given name are sent as separate fields.
    QCOMPARE(server.requests()[0].body,
             std::string("xing=%CD%F5&ming=%BA%C6%C8%BB&Input=%BF%AA%CA%BC%B2%E2%CA%D4"));
  }

  // Any old text in the result label gives way to its fixed caption, the result box stays empty,
  // and no dialog is shown.
  void aRefusedServiceLeavesTheFixedTexts() {
    const std::string refused = "http://127.0.0.1:" + std::to_string(unusedPort());
    MainWindow& w = window(networkSettings("应用服务", refused));
    auto* result = child<QLabel>(w, u"标签星座配对结果"_s);
    result->setText(u"旧的结果"_s);
    child<QPushButton>(w, u"按钮查看星座配对"_s)->click();
    QCOMPARE(result->text(), u"星座配对结果："_s);
    QCOMPARE(child<QPlainTextEdit>(w, u"编辑框星座配对结果"_s)->toPlainText(), QString());
    QVERIFY(Dialogs::shown().empty());
  }

  // Only a left-button release clears the input; a right-button release keeps it.
  void releasingTheLeftButtonEmptiesThePoemInput() {
    MainWindow& w = window();
    auto* input = child<QLineEdit>(w, u"编辑框_输入汉字"_s);
    input->setText(u"春风"_s);
    QTest::mouseRelease(input, Qt::RightButton);
    QCOMPARE(input->text(), u"春风"_s);
    QTest::mouseRelease(input, Qt::LeftButton);
    QCOMPARE(input->text(), QString());
  }
};

QTEST_MAIN(OnlineLookupPagesTest)
#include "OnlineLookupPagesTest.moc"
