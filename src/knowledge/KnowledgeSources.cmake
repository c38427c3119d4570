# Compiles the texts of data/knowledge in, each file one raw string literal of a generated source
# in the build tree (GBK in the program, like every literal). Editing a text re-runs this step;
# the generated file is rewritten only when a text changed.
set(knowledge_dir ${PROJECT_SOURCE_DIR}/data/knowledge)
file(GLOB knowledge_articles CONFIGURE_DEPENDS ${knowledge_dir}/articles/*.txt)
list(SORT knowledge_articles)
set(knowledge_files ${knowledge_dir}/titles.txt ${knowledge_dir}/surnames/origins.txt
    ${knowledge_dir}/surnames/baijiaxing.txt ${knowledge_articles})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${knowledge_files})

function(knowledge_literal file out)
  file(READ ${file} text)
  set(${out} "R\"qiming(${text})qiming\"" PARENT_SCOPE)
endfunction()

knowledge_literal(${knowledge_dir}/titles.txt knowledge_titles)
knowledge_literal(${knowledge_dir}/surnames/origins.txt knowledge_origins)
knowledge_literal(${knowledge_dir}/surnames/baijiaxing.txt knowledge_baijiaxing)
set(knowledge_article_entries "")
foreach(article IN LISTS knowledge_articles)
  knowledge_literal(${article} literal)
  string(APPEND knowledge_article_entries "    ${literal},\n")
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/KnowledgeSources.cpp @ONLY CONTENT
"// Made by src/knowledge/KnowledgeSources.cmake from data/knowledge; do not edit.
#include \"knowledge/KnowledgeSources.h\"

namespace qiming {

namespace {
const std::string_view kArticles[] = {
@knowledge_article_entries@};
}  // namespace

const KnowledgeSources& knowledgeSources() {
  static const KnowledgeSources sources{@knowledge_titles@, kArticles, @knowledge_origins@,
                                        @knowledge_baijiaxing@};
  return sources;
}

}  // namespace qiming
")
target_sources(qiming_knowledge PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/KnowledgeSources.cpp)
