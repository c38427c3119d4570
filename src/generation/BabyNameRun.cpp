#include "generation/BabyNameRun.h"

#include "analysis/NameScore.h"
#include "generation/CharacterLists.h"
#include "text/GbkText.h"

namespace qiming {

std::optional<RunTimer> chosenTimer(const BabyNameOptions& options) {
  bool two = options.lengthText == "二字";
  bool three = options.lengthText == "三字";
  if (!two && !three) return std::nullopt;
  if (options.boy) return two ? RunTimer::Boy2 : RunTimer::Boy3;
  if (options.girl) return two ? RunTimer::Girl2 : RunTimer::Girl3;
  return std::nullopt;
}

std::string babyNameRow(std::string_view fullName, int score) {
  std::string row(fullName);
  row += scoreTag(std::to_string(score));
  return row;
}

bool passesThreshold(int score, bool ticked, std::string_view thresholdText) {
  if (!ticked) return true;
  double threshold = readNumber(thresholdText);
  // Not above the threshold (within the tolerance numbers read from texts allow): dropped.
  return threshold - score < -kNumberTolerance;
}

std::string drawFullName(RunTimer timer, std::string_view surname, const CandidatePool& pools,
                         const BabyNameOptions& options, RandomSource& random) {
  std::string_view list = sexCharacterList(isBoyTimer(timer));
  std::string name(surname);
  if (!isThreeCharacterTimer(timer)) {
    // A two-character name draws its one character from the sex's list; no restriction applies.
    name += PoolPick(list, random);
    return name;
  }
  name += DrawGivenName(pools, options.second, options.third, list, random);
  if (options.fixedTicked) {
    name = ApplyFixedCharacter(name, options.fixedPosition, options.fixedCharacter);
  }
  return name;
}

TickResult runTick(RunTimer timer, std::string_view surname, const CandidatePool& pools,
                   const BabyNameOptions& options, RandomSource& random, ShownNameSet& shown,
                   const ThreeTalentLuck& luck) {
  TickResult result;
  result.fullName = drawFullName(timer, surname, pools, options, random);
  // A name shown before is not listed again whatever it scores, so it is not scored.
  if (isThreeCharacterTimer(timer) && shown.contains(result.fullName)) return result;
  result.score = scoreNameValue(result.fullName, luck);
  if (!passesThreshold(result.score, options.thresholdTicked, options.thresholdText)) {
    return result;
  }
  if (isThreeCharacterTimer(timer) && !shown.add(result.fullName)) return result;
  result.row = babyNameRow(result.fullName, result.score);
  return result;
}

BabyNameRun::Press BabyNameRun::press(const BabyNameOptions& options) {
  surname_ = options.surname;
  if (surname_.empty()) return Press::NeedSurname;
  if (options.second.ticked || options.third.ticked) {
    FillElementPools(pools_, sexCharacterList(options.boy));
  }
  std::optional<RunTimer> chosen = chosenTimer(options);
  if (!chosen) return Press::NothingChosen;
  switch (state_) {
    case RunState::Idle:
      timer_ = chosen;
      state_ = RunState::Running;
      return Press::Started;
    case RunState::Running:
      // Whatever sex and length the run started with, 暂停 stops it.
      state_ = RunState::Paused;
      return Press::Paused;
    case RunState::Paused:
      timer_ = chosen;
      state_ = RunState::Running;
      return Press::Resumed;
  }
  return Press::NothingChosen;
}

void BabyNameRun::stop() {
  state_ = RunState::Idle;
  timer_.reset();
}

std::string_view BabyNameRun::caption() const {
  switch (state_) {
    case RunState::Running: return "暂停";
    case RunState::Paused: return "继续";
    case RunState::Idle: break;
  }
  return "生成";
}

std::string_view BabyNameRun::captionShown(bool babyNamesPageShowing) const {
  return babyNamesPageShowing ? caption() : std::string_view("生成");
}

std::optional<TickResult> BabyNameRun::tick(const BabyNameOptions& options, RandomSource& random,
                                            ShownNameSet& shown, const ThreeTalentLuck& luck) {
  if (state_ != RunState::Running || !timer_) return std::nullopt;
  return runTick(*timer_, surname_, pools_, options, random, shown, luck);
}

}  // namespace qiming
