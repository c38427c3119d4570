#pragma once
// The program's help page: the README with its screenshots, shown in a window of the program,
// so it needs neither a network nor a browser. The toolbar's 官方主页 and the contact window
// open it when no home page is configured.
class QWidget;

namespace qiming {

// Opens the help window, or raises it when it is open already; returns it.
QWidget* openHelpWindow(QWidget* parent);

}  // namespace qiming
