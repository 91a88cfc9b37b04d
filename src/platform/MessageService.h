#pragma once
// Every message box, question and modal window of the program goes through
// here, so that tests can script the answers and read back what was shown
// without ever blocking on a modal dialog.

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QWidget;
class QDialog;

namespace torven {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The title most messages carry.
inline const QString kTitle = QStringLiteral("  TORVEN");
// The line break inside a message text.
inline const QString kCrLf = QStringLiteral("\r\n");

struct ShownMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer answer = MsgAnswer::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;   // the button Enter presses
};

class MessageService {
public:
    // Shows a message box and returns the button pressed.  defaultAnswer is
    // the button that Enter presses; when omitted it is the first button.
    static MsgAnswer show(const QString& text, const QString& title = kTitle, MsgIcon icon = MsgIcon::Exclamation,
                          MsgButtons buttons = MsgButtons::Ok, MsgAnswer defaultAnswer = MsgAnswer::Ok,
                          QWidget* parent = nullptr);

    // The common forms.
    static void error(const QString& text, const QString& title = kTitle);   // exclamation, OK
    static void info(const QString& text, const QString& title = kTitle);    // information, OK
    // Yes/No question; true on Yes.  defaultYes picks the button Enter presses.
    static bool askYesNo(const QString& text, const QString& title = kTitle, MsgIcon icon = MsgIcon::Question,
                         bool defaultYes = true);
    // A question whose Yes deletes or replaces data: No is the button Enter
    // presses, so Enter keeps the data.  True on Yes.
    static bool askBeforeDeleting(const QString& text, const QString& title = kTitle,
                                  MsgIcon icon = MsgIcon::Question, QWidget* parent = nullptr);

    // Runs a modal window: dialog->exec() normally; when scripted, shows it
    // without blocking and hands it to the next queued window handler, whose
    // return value is the dialog's result.
    static int execModal(QDialog* dialog);

    // --- scripting, for tests -------------------------------------------
    static void setScripted(bool on);
    static bool scripted();
    // Answers to give, in order, to the following message boxes.  When the
    // queue is empty a scripted box takes its default answer, as Enter does.
    static void queueAnswer(MsgAnswer a);
    // Handlers for the following modal windows, in order.
    using WindowHandler = std::function<int(QDialog*)>;
    static void queueWindow(WindowHandler h);
    static const std::vector<ShownMessage>& shown();
    // Called with each message as it is shown, its answer given (the crash
    // tests' program writes it out at once); {} for none.  clear() keeps it.
    using ShownHandler = std::function<void(const ShownMessage&)>;
    static void setShownHandler(ShownHandler h);
    static QString lastText();
    static void clear();   // forgets what was shown and what is queued
};

}  // namespace torven
