#pragma once
// The only crossings between the program's GBK texts and Qt's strings.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "text/Encoding.h"

namespace qiming {

inline QString toQt(std::string_view gbk) {
  std::string utf8 = gbkToUtf8(gbk);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A character that GBK lacks becomes "?".
inline std::string fromQt(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return utf8ToGbk(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace qiming
