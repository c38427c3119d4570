#include "generation/Nickname.h"

#include "analysis/CharacterTables.h"
#include "analysis/NameScore.h"
#include "analysis/NumberVerses.h"
#include "generation/CandidatePool.h"
#include "generation/CharacterLists.h"

namespace qiming {

const std::array<std::string_view, kNicknameColumns>& nicknameTitles() {
  static const std::array<std::string_view, kNicknameColumns> titles = {
      "序号", "小名", "读音", "五行", "康熙笔画", "评价(双击复制)", "吉凶"};
  return titles;
}

int nicknameRowCount(NicknamePattern pattern) { return pattern == NicknamePattern::AA ? 360 : 300; }

std::string nicknameText(NicknamePattern pattern, std::string_view a) {
  std::string text;
  switch (pattern) {
    case NicknamePattern::AA: text.append(a).append(a); break;
    case NicknamePattern::XiaoA: text.append("小").append(a); break;
    case NicknamePattern::AEr: text.append(a).append(" 儿"); break;
  }
  return text;
}

std::string DrawNicknameCharacter(RandomSource& random) {
  return PoolPick(NicknameCharacterList(), random);
}

NicknameRow nicknameRow(long long number, std::string_view surname, std::string_view nickname,
                        const std::vector<std::string>& counted) {
  NicknameRow row;
  row[0] = std::to_string(number);
  row[1] = std::string(nickname);
  row[2] = pinyinOf(nickname, true);
  if (counted.empty()) return row;
  int sum = 0;
  std::string equation;
  for (size_t i = 0; i < counted.size(); ++i) {
    if (i) {
      row[3] += ' ';
      equation += '+';
    }
    row[3] += characterElement(counted[i]);
    int strokes = kangxiStrokes(counted[i]);
    equation += std::to_string(strokes);
    sum += strokes;
  }
  row[4] = counted.size() == 1 ? equation : equation + "=" + std::to_string(sum);
  int t = sum + kangxiStrokes(surname);
  row[5] = std::string(numberVerse(t));
  row[6] = std::string(luckClassOf(std::to_string(t)));
  return row;
}

std::vector<NicknameRow> NicknameRun(NicknamePattern pattern, std::string_view surname,
                                     RandomSource& random) {
  std::vector<NicknameRow> rows;
  int count = nicknameRowCount(pattern);
  rows.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    std::string a = DrawNicknameCharacter(random);
    std::vector<std::string> counted;
    switch (pattern) {
      case NicknamePattern::AA: counted = {a, a}; break;
      case NicknamePattern::XiaoA: counted = {"小", a}; break;
      case NicknamePattern::AEr: counted = {a, "儿"}; break;
    }
    rows.push_back(nicknameRow(k, surname, nicknameText(pattern, a), counted));
  }
  return rows;
}

std::optional<NicknameRow> RateNickname(std::string_view surname, std::string_view nickname) {
  if (nickname.empty()) return std::nullopt;
  std::vector<std::string> counted;
  if (nickname.size() <= 6) {
    for (size_t at = 0; at < nickname.size(); at += 2) {
      counted.emplace_back(nickname.substr(at, 2));
    }
  }
  return nicknameRow(1, surname, nickname, counted);
}

std::string nicknameCopyText(const NicknameRow& row) {
  return row[1] + "  " + row[2] + "  " + row[5] + "  " + row[6];
}

}  // namespace qiming
