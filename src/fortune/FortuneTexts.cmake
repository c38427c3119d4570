# Compiles the fun tools' texts in: the festival list and the twelve zodiac fortunes of 2012
# (UTF-8 files under data/fortune/) become C++ string literals, which the compiler's execution
# character set makes GBK. Lines end in CR LF in the program.
#   cmake -DFORTUNE_DIR=data/fortune -DOUT=FortuneTextData.cpp -P FortuneTexts.cmake
function(text_literal path out_var)
  file(READ ${path} text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\r\\n\"\n    \"" text "${text}")
  set(${out_var} "    \"${text}\"" PARENT_SCOPE)
endfunction()

set(animals 鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪)
text_literal(${FORTUNE_DIR}/festivals.txt festivals)
set(fortunes "")
set(n 1)
foreach(animal IN LISTS animals)
  if(n LESS 10)
    set(file ${FORTUNE_DIR}/zodiac-2012/0${n}-${animal}.txt)
  else()
    set(file ${FORTUNE_DIR}/zodiac-2012/${n}-${animal}.txt)
  endif()
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing fortune text ${file}")
  endif()
  text_literal(${file} literal)
  string(APPEND fortunes "    // ${animal}\n${literal},\n")
  math(EXPR n "${n} + 1")
endforeach()

file(WRITE ${OUT}.tmp
"// Generated from data/fortune/; edit those files, not this one.
namespace qiming {
extern const char kFestivalListText[] =
${festivals};
extern const char* const kZodiacFortuneTexts[12] = {
${fortunes}};
}  // namespace qiming
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
