#pragma once
// Luck classes of numbers, the name score and its tag, and the 81 number verses.
#include <string>
#include <string_view>

namespace qiming {

// "大吉", "吉", "半吉", "凶", "大凶" or the empty text.
std::string_view luckClassOf(std::string_view numberText);

// The score 0..100 of a full name as a decimal text. The three-talent luck comes from the table
// installed by installThreeTalentLuck (none installed: no three-talent penalty).
std::string scoreName(std::string_view fullName);
// The same score as an integer (no text is built on the way).
int scoreNameValue(std::string_view fullName);

// "【" + (a space below 100) + score + "分】".
std::string scoreTag(std::string_view scoreText);

// The verse of a number 1..81; the empty text otherwise.
std::string_view numberVerse(int number);

}  // namespace qiming
