#pragma once
// The typed error of the voucher code: a voucher that cannot be built or
// printed.  text() is the message shown to the user, in the system's words.
// Windows catch it (with DbError) and show it through MessageService.

#include <QString>
#include <stdexcept>

namespace torven {

class VoucherError : public std::runtime_error {
public:
    explicit VoucherError(const QString& msg) : std::runtime_error(msg.toStdString()), text_(msg) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace torven
