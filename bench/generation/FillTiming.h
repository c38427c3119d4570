#pragma once
// How a results list fills as the window sees it, for the fill benchmarks: the wall time from the
// press until the page says the last row is in the list, and how long the window thread went
// without turning its event loop meanwhile (a zero-interval timer fires once per turn; the
// longest gap between two firings is the longest the window was blocked).
#include <QAbstractItemModel>
#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

namespace qiming::bench {

struct FillFigures {
  double wallMs = 0;
  double longestGapMs = 0;
  double longestTurnCpuMs = 0;  // window-thread CPU time between two event-loop turns
  double longestAppendMs = 0;   // wall time of one batch's append on the window thread
  double pressMs = 0;  // the press itself: reading the page, clearing the old rows, starting
  int rows = 0;
};

// Calls press (what the generate button does on the page) and turns the event loop until
// whenFilled's connection fires; model is the list's.
FillFigures timeFill(
    QAbstractItemModel& model, const std::function<void()>& press,
    const std::function<QMetaObject::Connection(std::function<void()>)>& whenFilled);

// The same for a page whose signal filled says the worker has listed every row.
template <typename Page>
FillFigures timeFill(Page& page, void (Page::*filled)(), QAbstractItemModel& model,
                     const std::function<void()>& press) {
  return timeFill(model, press, [&page, filled](std::function<void()> done) {
    return QObject::connect(&page, filled, std::move(done));
  });
}

// Each figure's worst over the runs (rows: the last run's).
FillFigures worstOf(const std::vector<FillFigures>& runs);

// The number of runs the command line asks for (its first argument), 5 when it names none.
int runsAsked(int argc, char** argv);

// Lays the benchmark's window out: the control above (the settings panel, or a lone generate
// button) and the page under it, taking the rest.
void layOutBenchWindow(QWidget& window, QWidget* above, QWidget* page);

// Shows the benchmark's window at the size the fills are measured in, laid out.
void showAtBenchSize(QWidget& window);

}  // namespace qiming::bench
