# Compiles the lookup services' answers in: each data/lookups/*.txt becomes one raw string
# literal of a generated source (GBK in the program, like every literal). A file that is missing
# is compiled in empty, and the gateway names it when it refuses to start.
set(qiming_lookup_files fingerprint.txt zodiac-pairs.txt constellation-pairs.txt blood-pairs.txt
                        number-owner.txt)
set(qiming_lookup_entries "")
foreach(lookup_file IN LISTS qiming_lookup_files)
  set(lookup_path ${PROJECT_SOURCE_DIR}/data/lookups/${lookup_file})
  set(lookup_text "")
  if(EXISTS ${lookup_path})
    file(READ ${lookup_path} lookup_text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lookup_path})
  endif()
  string(APPEND qiming_lookup_entries "    {\"${lookup_file}\", R\"qiming(${lookup_text})qiming\"},\n")
endforeach()
# A file that appears later must re-run this step too.
if(EXISTS ${PROJECT_SOURCE_DIR}/data/lookups)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lookups)
endif()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LookupSources.cpp @ONLY CONTENT
"// Made by gateway/services/LookupSources.cmake from data/lookups; do not edit.
#include \"services/LookupData.h\"

namespace qiming::gateway {

LookupSources builtInLookupSources() {
  return {
@qiming_lookup_entries@  };
}

}  // namespace qiming::gateway
")
