#pragma once
// The baby-name run of page 宝宝取名 as a small state machine: idle, running, paused. The
// generate button presses it, the stop button stops it, and while it runs a 30 ms timer ticks it;
// each tick invents one name from the pools, scores it and hands back the row to list, if any.
// The window only shows the caption and appends the rows.
//
// There are four timers, one per sex and name length (二字/三字); the sex and the length are read
// at every press, and the press acts on the timer they choose. At most one timer runs: pausing or
// stopping stops whichever runs. Texts are GBK.
#include <optional>
#include <string>
#include <string_view>

#include "analysis/ThreeTalentLuck.h"
#include "generation/CandidatePool.h"
#include "platform/RandomSource.h"

namespace qiming {

enum class RunState { Idle, Running, Paused };

// 时钟取2个字男名字, 时钟取2个字女名字, 时钟取3个字男名字, 时钟取3个字女名字.
enum class RunTimer { Boy2, Girl2, Boy3, Girl3 };

inline bool isBoyTimer(RunTimer t) { return t == RunTimer::Boy2 || t == RunTimer::Boy3; }
inline bool isThreeCharacterTimer(RunTimer t) {
  return t == RunTimer::Boy3 || t == RunTimer::Girl3;
}

// The settings panel's options, read at the moment of use.
struct BabyNameOptions {
  std::string surname = "王";         // 编辑框_姓1
  bool boy = true;                    // 单选框选择男
  bool girl = false;                  // 单选框选择女
  std::string lengthText = "三字";    // 组合框设置名字个数
  PositionRestriction second;         // 选择框第二个字 and its radios
  PositionRestriction third;          // 选择框第三个字 and its radios
  bool fixedTicked = false;           // 选择框自定义名字
  std::string fixedPosition = "2";    // 组合框名字限定字位数
  std::string fixedCharacter = "玉";  // 编辑框限定字
  bool thresholdTicked = true;        // 选择框自定义分数
  std::string thresholdText = "90";   // 编辑框分数
};

// The timer the options choose: by sex, then by the length text ("二字" or "三字"); none when no
// sex is ticked or the length text is anything else.
std::optional<RunTimer> chosenTimer(const BabyNameOptions& options);

// "【" + (a space below 100) + score + "分】" after the name: 王浩然【 95分】, 王浩然【100分】.
std::string babyNameRow(std::string_view fullName, int score);

// Whether a score is listed under the threshold option: only a score above the threshold is
// (a name scoring exactly the threshold is dropped). A threshold text without a leading number
// counts 0. Unticked, every score is listed.
bool passesThreshold(int score, bool ticked, std::string_view thresholdText);

// The name one tick of `timer` draws, before scoring: surname + given name, with the fixed
// character applied for three-character names when ticked.
std::string drawFullName(RunTimer timer, std::string_view surname, const CandidatePool& pools,
                         const BabyNameOptions& options, RandomSource& random);

// A name drawn and scored by one tick.
struct TickResult {
  std::string fullName;
  int score = -1;                  // -1: not scored (a three-character name shown before)
  std::optional<std::string> row;  // the row to list, when it passes the filters
};

// One tick of `timer`: draw, score with scoreNameValue and the caller's three-talent luck, filter
// by the threshold and (three-character timers only) by the shown-name set. Names dropped by the
// threshold do not enter the set.
TickResult runTick(RunTimer timer, std::string_view surname, const CandidatePool& pools,
                   const BabyNameOptions& options, RandomSource& random, ShownNameSet& shown,
                   const ThreeTalentLuck& luck);

class BabyNameRun {
 public:
  enum class Press {
    NeedSurname,    // empty surname: focus the surname box, nothing else
    NothingChosen,  // no sex or no valid length: nothing happens
    Started,        // from idle: clear the list, the chosen timer runs
    Paused,         // the run stops ticking; the list keeps its rows
    Resumed,        // the chosen timer runs again, without clearing
  };

  // The generate button on page 0. Refills the pools from the sex's list when a position
  // restriction is ticked (at every press), then starts, pauses or resumes.
  Press press(const BabyNameOptions& options);
  // The stop button: every timer stops, back to idle; the rows stay.
  void stop();

  RunState state() const { return state_; }
  bool ticking() const { return state_ == RunState::Running; }
  std::optional<RunTimer> timer() const { return timer_; }
  const std::string& surname() const { return surname_; }

  // The generate button's caption for the run: "生成", "暂停" or "继续".
  std::string_view caption() const;
  // The caption while a page is showing: the run's own on the baby-name page, "生成" on any other.
  std::string_view captionShown(bool babyNamesPageShowing) const;

  // One tick of the running timer (nothing when not running).
  std::optional<TickResult> tick(const BabyNameOptions& options, RandomSource& random,
                                 ShownNameSet& shown, const ThreeTalentLuck& luck);

  CandidatePool& pools() { return pools_; }
  const CandidatePool& pools() const { return pools_; }

 private:
  RunState state_ = RunState::Idle;
  std::optional<RunTimer> timer_;
  std::string surname_;
  CandidatePool pools_;
};

}  // namespace qiming
