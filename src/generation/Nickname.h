#pragma once
// Nicknames of three patterns, AA (贝贝), 小A (小宇) and A儿 (花儿), and their rating by the stroke
// counts of the surname and the nickname. A is drawn uniformly from the whole nickname list.
// A row has seven columns: 序号 小名 读音 五行 康熙笔画 评价(双击复制) 吉凶. Texts are GBK.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RandomSource.h"

namespace qiming {

enum class NicknamePattern { AA, XiaoA, AEr };

inline constexpr int kNicknameColumns = 7;
using NicknameRow = std::array<std::string, kNicknameColumns>;

// The column titles.
const std::array<std::string_view, kNicknameColumns>& nicknameTitles();

// How many rows a run of the pattern lists: 360 for AA, 300 for the others.
int nicknameRowCount(NicknamePattern pattern);

// The nickname of a pattern for A: AA, 小A, or A followed by " 儿" (with the space).
std::string nicknameText(NicknamePattern pattern, std::string_view a);

// One character drawn uniformly from the whole NicknameCharacterList.
std::string DrawNicknameCharacter(RandomSource& random);

// The row of a nickname whose counted characters are given: column 1 the nickname, 2 its pinyin
// (a space after each reading), 3 the elements joined by a space, 4 the Kangxi strokes joined
// by "+" then "=" and their sum (one character: its count alone), 5 and 6 the verse and luck
// class of T = that sum + the Kangxi strokes of the surname.
NicknameRow nicknameRow(long long number, std::string_view surname, std::string_view nickname,
                        const std::vector<std::string>& counted);

// A generation run: the rows of the pattern, numbered from 1, A drawn afresh for every row.
std::vector<NicknameRow> NicknameRun(NicknamePattern pattern, std::string_view surname,
                                     RandomSource& random);

// The rating of a typed nickname: the counted characters are the two-byte pieces at byte
// positions 1, 3, 5 as far as the text reaches; a text longer than six bytes fills only the
// first three columns. Nothing for an empty text.
std::optional<NicknameRow> RateNickname(std::string_view surname, std::string_view nickname);

// What a double-click copies: columns 1, 2, 5 and 6 joined by two spaces.
std::string nicknameCopyText(const NicknameRow& row);

}  // namespace qiming
