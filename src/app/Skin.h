#pragma once
// The program's look: one style sheet applied to the whole application once at start-up, and the
// painted icons of the window, the tray and the toolbar.
#include <QIcon>
#include <QString>

class QApplication;

namespace qiming {

QString skinStyleSheet();
void applySkin(QApplication& app);

// The program icon (a seal with 名).
QIcon programIcon();
// A toolbar icon: a rounded square in `colour` with the glyph on it.
QIcon glyphIcon(const QString& glyph, const QColor& colour);

}  // namespace qiming
