// The start-up probe with the program's real gateway client against a gateway of our own that
// accepts the connection and never answers: the user is told within 3 s, the window keeps
// working meanwhile, and closing the program does not wait for the probe (the process is gone at
// once). The quitting case runs this program a second time as the program to be closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "RealServices.h"

using namespace Qt::StringLiterals;
using namespace qiming;
using namespace qiming::test;

namespace {

const QString kNetworkMessage = u"网络连接失败，请检查网络是否链接"_s;

// A server on 127.0.0.1 that takes connections into its queue and never reads or answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

bool shownMessage(const QString& text) {
  for (const ShownDialog& d : Dialogs::shown())
    if (d.text == text) return true;
  return false;
}

// The real services, with the database and the skin faked.
class ProbeServices : public RealServices {
 public:
  explicit ProbeServices(FakeWorld& world)
      : RealServices(*world.platform), fake_(world.services()) {}
  void applySkin() override { fake_.applySkin(); }
  bool openDatabase(const std::string& path) override { return fake_.openDatabase(path); }
  void closeDatabase() override { fake_.closeDatabase(); }
  bool trayAvailable() override { return fake_.trayAvailable(); }

 private:
  AppServices& fake_;
};

// A world whose window runs on the real services; the window goes before them.
struct ProbeWorld : FakeWorld {
  ProbeServices real{*this};
  ~ProbeWorld() { window.reset(); }
  MainWindow& makeWindow() {
    window = std::make_unique<MainWindow>(real);
    return *window;
  }
};

void pointAt(FakeWorld& world, int port) {
  world.writeSettings("[网络]\r\n网关=http://127.0.0.1:" + std::to_string(port) + "\r\n");
}

// The program to be closed: starts against the silent gateway on the given port, and closes
// (answering Yes) while the probe still waits.
int runClosingProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  Dialogs::setTestMode(true);
  ProbeWorld world;
  pointAt(world, std::stoi(argv[2]));
  MainWindow& w = world.makeWindow();
  endProgramWhenAsked(w, app);
  if (!w.startUp()) return 3;
  QTimer::singleShot(300, &w, [&w] {
    Dialogs::setNextAnswer(Answer::Yes);
    std::fputs("closing\n", stdout);
    std::fflush(stdout);
    w.close();
  });
  return app.exec();
}

}  // namespace

class GatewayProbeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Dialogs::setTestMode(true); }

  void aSilentGatewayIsReportedWithinThreeSeconds() {
    SilentServer server;
    QVERIFY(server.port() > 0);
    ProbeWorld world;
    pointAt(world, server.port());
    MainWindow& w = world.makeWindow();
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(w.startUp());
    QTRY_VERIFY_WITH_TIMEOUT(shownMessage(kNetworkMessage), 6000);
    qint64 took = clock.elapsed();
    qInfo("reported %lld ms after the start", took);
    QVERIFY2(took < 3000, qPrintable(QString::number(took)));
    // The window was never held up by the probe.
    QVERIFY2(ticks >= took / 50 / 2, qPrintable(QString::number(ticks)));
    QCOMPARE(Dialogs::shown().size(), size_t(1));
  }

  void closingDoesNotWaitForTheProbe() {
    SilentServer server;
    QVERIFY(server.port() > 0);
    // The closed program leaves its folder behind (it ends without clean-up): it goes in ours.
    QTemporaryDir scratch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TMPDIR"_s, scratch.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {u"--closing-program"_s, QString::number(server.port())});
    QVERIFY(program.waitForStarted(5000));
    QElapsedTimer sinceClose;
    bool closing = false;
    for (int i = 0; i < 100 && !closing; ++i) {
      program.waitForReadyRead(100);
      closing = program.readAllStandardOutput().contains("closing");
    }
    QVERIFY(closing);
    sinceClose.start();
    QVERIFY(program.waitForFinished(10000));
    qint64 took = sinceClose.elapsed();
    qInfo("the process ended %lld ms after the close", took);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(took < 1000, qPrintable(QString::number(took)));
  }
};

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--closing-program")
    return runClosingProgram(argc, argv);
  QApplication app(argc, argv);
  GatewayProbeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GatewayProbeTest.moc"
