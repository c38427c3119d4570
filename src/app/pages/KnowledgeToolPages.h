#pragma once
// The tool pages of 趣味工具 that show the knowledge site: 新华字典拼音 (8), 新华字典笔画 (9),
// 姓氏起源 (12) and 百家姓 (13), each a site view on its page, loaded when first shown.
class QWidget;

namespace qiming {

// The view of tool page `index` (8, 9, 12 or 13); nullptr for any other page.
QWidget* makeKnowledgeToolPage(int index, QWidget* parent);

}  // namespace qiming
