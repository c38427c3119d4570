#pragma once
// The window 联系我们: the support contacts of the program's maker.
#include <QWidget>

namespace qiming {

class Platform;

// The maker's addresses (placeholders of our own; the .example names are reserved and reach
// nobody).
inline constexpr const char* kHomePageUrl = "https://chengxi-jiamu.example/";
inline constexpr const char* kInstantMessagingUrl = "https://chengxi-jiamu.example/kefu/";

class ContactWindow : public QWidget {
  Q_OBJECT
 public:
  ContactWindow(Platform& platform, QWidget* parent = nullptr);
};

}  // namespace qiming
