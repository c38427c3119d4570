# Turns the English-name catalogue (UTF-8, one entry a line) into C++ string literals; the
# compiler's execution character set makes them GBK. Lines are joined by "\r\n"; the boys' text
# ends with one, the girls' does not.
function(catalogue_literal path trailing out_var)
  file(READ ${path} text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\r\\n\"\n    \"" text "${text}")
  if(trailing)
    set(text "${text}\\r\\n")
  endif()
  set(${out_var} "    \"${text}\"" PARENT_SCOPE)
endfunction()

catalogue_literal(${BOYS} TRUE boys)
catalogue_literal(${GIRLS} FALSE girls)
file(WRITE ${OUT}.tmp
"// Generated from data/english/boys.txt and girls.txt; edit those files, not this one.
namespace qiming {
extern const char kBoyEnglishNameText[] =
${boys};
extern const char kGirlEnglishNameText[] =
${girls};
}  // namespace qiming
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
