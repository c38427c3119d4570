#include "pages/MainPages.h"

#include <QLineEdit>

#include "MainWindow.h"
#include "QtText.h"
#include "SettingsPanel.h"
#include "pages/BabyNamesPage.h"
#include "pages/BirthFortunePage.h"
#include "pages/CombinationPage.h"
#include "pages/EnglishNamesPage.h"
#include "pages/FavouritesPage.h"
#include "pages/FunToolsPage.h"
#include "pages/KnowledgePage.h"
#include "pages/NicknamePage.h"
#include "pages/PoetryPage.h"
#include "pages/ScorePage.h"
#include "pages/WelcomePage.h"

namespace qiming {

namespace {

// A page that needs nothing from the window.
template <typename Page>
QWidget* plain(MainWindow&, QWidget* parent) {
  return new Page(parent);
}

// A generation page, attached to the settings panel and the current surname.
template <typename Page>
QWidget* generating(MainWindow& window, QWidget* parent) {
  auto* page = new Page(parent);
  page->attach(window.generationHost());
  return page;
}

template <typename Page>
void generate(QWidget* page) {
  static_cast<Page*>(page)->generate();
}

QWidget* makePoetryPage(MainWindow& window, QWidget* parent) {
  auto* page = new PoetryPage(parent);
  page->attach(window.poetryServices());
  return page;
}

void namesFromPoem(QWidget* page) { static_cast<PoetryPage*>(page)->PoemNamingRun(); }

QWidget* makeFunToolsPage(MainWindow& window, QWidget* parent) {
  return new FunToolsPage(
      window.platform(), window.settings(), [&window] { window.openCalendarClockWindow(); },
      parent);
}

QWidget* makeScorePage(MainWindow& window, QWidget* parent) {
  return new ScorePage(
      parent, [&window] { return fromQt(window.settingsPanel()->surnameBox()->text()); },
      [&window] { return window.birthInfo(); });
}

constexpr QRgb kGreen = qRgb(0x2f, 0x9e, 0x6e), kBlue = qRgb(0x2e, 0x86, 0xc1),
               kOrange = qRgb(0xe6, 0x7e, 0x22), kRed = qRgb(0xc0, 0x39, 0x2b),
               kPurple = qRgb(0x8e, 0x44, 0xad), kTeal = qRgb(0x16, 0xa0, 0x85);

using enum ToolbarGate;

constexpr std::array<MainPageEntry, kMainPageCount> kPages = {{
    {PageBabyNames, u"宝宝取名", u"toolBabyNames", u"宝", kGreen, Open, generating<BabyNamesPage>,
     generate<BabyNamesPage>},
    {PageBirthFortune, u"生辰八字", u"toolBirthFortune", u"辰", kBlue, Open,
     plain<BirthFortunePage>, nullptr},
    {PageCombination, u"组合模式", u"toolCombination", u"组", kBlue, Surname,
     generating<CombinationPage>, generate<CombinationPage>},
    {PageScore, u"名字评分", u"toolScore", u"评", kOrange, Open, makeScorePage, nullptr},
    {PageFavourites, u"自选列表", u"toolFavourites", u"藏", kRed, Open, plain<FavouritesPage>,
     nullptr},
    {PageKnowledge, u"取名知识", u"toolKnowledge", u"知", kPurple, Open, plain<KnowledgePage>,
     nullptr},
    {PageFunTools, u"趣味工具", u"toolFunTools", u"趣", kTeal, Open, makeFunToolsPage, nullptr},
    {PageEnglishNames, u"取英文名", u"toolEnglishNames", u"英", kTeal, SurnameAndIdle,
     generating<EnglishNamesPage>, generate<EnglishNamesPage>},
    {PagePoetry, u"诗词模式", u"toolPoetry", u"诗", kPurple, SurnameAndIdle, makePoetryPage,
     namesFromPoem},
    {PageNicknames, u"取小名", u"toolNicknames", u"小", kOrange, SurnameAndIdle,
     generating<NicknamePage>, generate<NicknamePage>},
    {PageWelcome, u"介绍", nullptr, nullptr, 0, Open, plain<WelcomePage>, nullptr},
}};

constexpr bool numberedByRow() {
  for (int i = 0; i < kMainPageCount; ++i)
    if (kPages[static_cast<size_t>(i)].page != i) return false;
  return true;
}
static_assert(numberedByRow(), "a page's row in the table is its number");

constexpr std::array<MainPage, 10> kToolbarPages = {
    PageBabyNames, PageBirthFortune, PageScore,  PageFavourites,   PageKnowledge,
    PageFunTools,  PageCombination,  PagePoetry, PageEnglishNames, PageNicknames};

}  // namespace

const std::array<MainPageEntry, kMainPageCount>& mainPages() { return kPages; }

const std::array<MainPage, 10>& toolbarPages() { return kToolbarPages; }

}  // namespace qiming
