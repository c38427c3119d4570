# Compiles the character tables in. Every data/chartables/*.txt becomes one raw string literal of a
# generated source in the build tree; like every other literal it is GBK in the program. The file
# is rewritten only when a table changes, and editing a table re-runs this step.
file(GLOB qiming_chartable_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/chartables/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qiming_chartable_files})
set(qiming_chartable_entries "")
foreach(table_file IN LISTS qiming_chartable_files)
  get_filename_component(table_name ${table_file} NAME_WE)
  file(READ ${table_file} table_text)
  string(APPEND qiming_chartable_entries
         "    {\"${table_name}\", R\"qiming(${table_text})qiming\"},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CharacterTableSources.cpp @ONLY CONTENT
"// Made by src/analysis/CharacterTables.cmake from data/chartables; do not edit.
#include \"analysis/CharacterTableSources.h\"

namespace qiming {

namespace {
const CharacterTableSource kSources[] = {
@qiming_chartable_entries@};
}  // namespace

std::span<const CharacterTableSource> characterTableSources() { return kSources; }

}  // namespace qiming
")
target_sources(qiming_chartable_sources PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/CharacterTableSources.cpp)
