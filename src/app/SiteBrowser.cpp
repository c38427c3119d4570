#include "SiteBrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "MainWindow.h"
#include "QtText.h"
#include "online/PageCharset.h"
#include "online/ServiceHosts.h"
#include "online/WebClient.h"
#include "platform/Platform.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// Pages come only through the site: a page naming a picture or a file gets nothing, so no page
// can make the view read from this machine's disk.
class SiteView : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

QToolButton* barButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(name);
  button->setToolTip(name);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  return button;
}

int portOf(const QUrl& url) { return url.port(url.scheme() == u"https"_s ? 443 : 80); }

}  // namespace

SiteBrowser::SiteBrowser(const QString& name, QString startPath, QWidget* parent)
    : QWidget(parent), startPath_(std::move(startPath)) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout;
  back_ = barButton(this, u"后退"_s, QStyle::SP_ArrowBack);
  forward_ = barButton(this, u"前进"_s, QStyle::SP_ArrowForward);
  reload_ = barButton(this, u"刷新"_s, QStyle::SP_BrowserReload);
  status_ = new QLabel(this);
  status_->setObjectName(u"浏览状态"_s);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addWidget(reload_);
  bar->addWidget(status_, 1);
  layout->addLayout(bar);
  view_ = new SiteView(this);
  view_->setOpenLinks(false);
  view_->setOpenExternalLinks(false);
  layout->addWidget(view_, 1);

  connect(view_, &QTextBrowser::anchorClicked, this, &SiteBrowser::follow);
  connect(back_, &QToolButton::clicked, this, &SiteBrowser::back);
  connect(forward_, &QToolButton::clicked, this, &SiteBrowser::forward);
  connect(reload_, &QToolButton::clicked, this, &SiteBrowser::reload);
  updateButtons();
}

void SiteBrowser::setAccess(SiteAccess access) {
  access_ = std::move(access);
  hasAccess_ = true;
}

void SiteBrowser::ensureAccess() {
  if (hasAccess_) return;
  if (auto* main = qobject_cast<MainWindow*>(window())) {
    setAccess(main->siteAccess());
  } else if (!access_.siteHost) {
    access_.siteHost = [] { return defaultServiceHosts().knowledgeSite; };
  }
}

QUrl SiteBrowser::siteBase() {
  ensureAccess();
  return QUrl(toQt(access_.siteHost()) + u"/"_s);
}

bool SiteBrowser::onSite(const QUrl& url) {
  const QUrl base = siteBase();
  return url.scheme() == base.scheme() &&
         url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && portOf(url) == portOf(base);
}

QUrl SiteBrowser::currentUrl() const { return at_ >= 0 ? history_[at_] : QUrl(); }

void SiteBrowser::open(const QString& pathOrUrl) {
  started_ = true;
  follow(QUrl(pathOrUrl));
}

void SiteBrowser::follow(const QUrl& link) {
  const QUrl from = at_ >= 0 ? history_[at_] : siteBase();
  const QUrl url = from.resolved(link);
  if (!onSite(url)) {
    // Another site: the user's own browser shows it (the platform refuses what is not http(s)).
    if (access_.platform) access_.platform->openUrl(fromQt(url.toString(QUrl::FullyEncoded)));
    return;
  }
  push(url);
  showCurrent();
}

void SiteBrowser::push(const QUrl& url) {
  history_.resize(static_cast<size_t>(at_ + 1));
  history_.push_back(url);
  ++at_;
}

void SiteBrowser::back() {
  if (at_ <= 0) return;
  --at_;
  showCurrent();
}

void SiteBrowser::forward() {
  if (at_ + 1 >= static_cast<int>(history_.size())) return;
  ++at_;
  showCurrent();
}

void SiteBrowser::reload() {
  if (at_ < 0) return;
  shown_ = QUrl();
  showCurrent();
}

void SiteBrowser::showCurrent() {
  updateButtons();
  if (loading_) {
    // The page on its way is no longer wanted; the loop below fetches the new one.
    superseded_ = true;
    return;
  }
  // Another place on the page already shown: no need to fetch it again.
  const QUrl wanted = history_[at_];
  if (!shown_.isEmpty() && wanted.adjusted(QUrl::RemoveFragment) == shown_) {
    if (wanted.hasFragment()) view_->scrollToAnchor(wanted.fragment());
    emit loaded(wanted, true);
    return;
  }
  QPointer<SiteBrowser> self(this);
  loading_ = true;
  do {
    superseded_ = false;
    const QUrl url = history_[at_];
    status_->setText(u"正在打开 "_s + url.toDisplayString());
    std::string headers;
    std::string body = WebClient(access_.waiter)
                           .request(fromQt(url.toString(QUrl::FullyEncoded)), 0, {}, {}, {}, {},
                                    access_.timeoutSeconds, &headers);
    // The window may have been closed while the page was coming.
    if (!self) return;
    if (!superseded_) display(url, body, headers);
  } while (superseded_);
  loading_ = false;
  updateButtons();
}

void SiteBrowser::display(const QUrl& url, const std::string& body, const std::string& headers) {
  if (body.empty() || body == kRequestTimeoutMessage) {
    const int status = responseStatus(headers);
    showMessage(
        url,
        status > 0
            ? u"知识站点送来了一个空白网页（HTTP %1）：%2"_s.arg(status).arg(url.toDisplayString())
            : u"知识站点没有应答：%1\n\n请检查网络连接；使用本机的知识站点时，"
              u"qiming-gateway 需要在运行。然后按“刷新”再试。"_s.arg(url.toDisplayString()));
    return;
  }
  view_->setHtml(toQt(pageToGbk(body, pageCharset(headers, body))));
  shown_ = url.adjusted(QUrl::RemoveFragment);
  if (url.hasFragment()) view_->scrollToAnchor(url.fragment());
  const QString title = view_->documentTitle();
  status_->setText(title.isEmpty() ? url.toDisplayString() : title);
  emit loaded(url, true);
}

void SiteBrowser::showMessage(const QUrl& url, const QString& message) {
  view_->setPlainText(message);
  shown_ = QUrl();
  status_->setText(u"打不开"_s);
  emit loaded(url, false);
}

void SiteBrowser::updateButtons() {
  back_->setEnabled(at_ > 0);
  forward_->setEnabled(at_ + 1 < static_cast<int>(history_.size()));
  reload_->setEnabled(at_ >= 0);
}

void SiteBrowser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_ || startPath_.isEmpty()) return;
  started_ = true;
  // After the show has been painted, so the page's wait never holds up the showing.
  QMetaObject::invokeMethod(
      this, [this] { open(startPath_); }, Qt::QueuedConnection);
}

}  // namespace qiming
