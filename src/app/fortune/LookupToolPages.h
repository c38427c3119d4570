#pragma once
// The controls of the online lookups on the fun-tools page 趣味工具: 血型配对 (tool page 3),
// 指纹预测 (6), 星座配对 (7), 分析号码 (10), 生肖配对 (11) and 藏头诗 (14), and the mother's row of
// 生男生女 (tool page 2). The pages only lay the controls out, under the names the lookups read and
// write (OnlineLookup); OnlineLookupsHub finds them by name and runs the lookups.
class QWidget;

namespace qiming {

// The page of a lookup's tool page index (3, 6, 7, 10, 11, 14); nullptr for any other index.
QWidget* makeLookupToolPage(int toolPage, QWidget* parent);

// The controls of the online birth-sex prediction (编辑框生男生女名字, 组合框生男生女岁数,
// 组合框生男生女月, 按钮开始推算男女, 编辑框生男生女查询结果) in one block.
QWidget* makeBirthSexRow(QWidget* parent);

}  // namespace qiming
