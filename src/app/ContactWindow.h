#pragma once
// The window 联系我们: the support contacts of the program's maker. The addresses come from the
// settings file ([网络]); a contact that is not configured reads 未设置, and the home-page link
// and the chat picture then open the program's own help page.
#include <QWidget>
#include <string>

namespace qiming {

class IniFile;
class Platform;

// The maker's contacts, GBK, each empty when not configured.
struct ContactAddresses {
  std::string homePage;  // [网络] 主页: an http(s) address
  std::string chat;  // [网络] 在线客服: an http(s) address of the instant-messaging contact
  std::string chatNumber;  // [网络] 客服号
  std::string email;       // [网络] 客服邮箱
};

ContactAddresses readContactAddresses(const IniFile& settings);

class ContactWindow : public QWidget {
  Q_OBJECT
 public:
  ContactWindow(Platform& platform, const ContactAddresses& addresses, QWidget* parent = nullptr);
};

// Opens `address` in the browser, or the program's help page when it is empty.
void openAddressOrHelp(Platform& platform, const std::string& address, QWidget* parent);

}  // namespace qiming
