/*
 * Routes every message box and modal dialog through one shared State, reached through st(). With
 * scripting off, show builds a QMessageBox with the requested buttons and execModal runs exec().
 * With it on, queued answers and window handlers stand in for the user, and nothing blocks. Either
 * way, each message is recorded in shown and passed to the onShown handler. Tests switch scripting
 * on, queue answers and windows in the order the code will ask for them, then read shown.
 */
#include "platform/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace torven {

namespace {
// Process-wide state, shared by every static member. A function-local static is built on first
// use.
struct State {
    bool scripted = false;
    std::deque<MsgAnswer> answers;
    std::deque<MessageService::WindowHandler> windows;
    std::vector<ShownMessage> shown;
    MessageService::ShownHandler onShown;
};
State& st()
{
    static State s;
    return s;
}

// The first button listed is the fallback default when the requested default is not among the
// buttons.
std::vector<MsgAnswer> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    }
    return {MsgAnswer::Ok};
}

QMessageBox::StandardButton toStd(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Any value not listed, Ok included, comes back as Ok.
MsgAnswer fromStd(int b)
{
    switch (b) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    default: return MsgAnswer::Ok;
    }
}

QMessageBox::Icon toIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

MsgAnswer MessageService::show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                               MsgAnswer defaultAnswer, QWidget* parent)
{
    // A default that is not among the buttons becomes the first button. With show's default Ok and
    // YesNo buttons, Enter presses Yes.
    const std::vector<MsgAnswer> allowed = buttonsOf(buttons);
    bool defaultAllowed = false;
    for (MsgAnswer a : allowed)
        defaultAllowed = defaultAllowed || a == defaultAnswer;
    if (!defaultAllowed)
        defaultAnswer = allowed.front();

    MsgAnswer answer = defaultAnswer;
    // A scripted box takes the next queued answer, or its default when the queue is empty.
    if (st().scripted) {
        if (!st().answers.empty()) {
            answer = st().answers.front();
            st().answers.pop_front();
        }
    } else {
        // Without a parent, the box is centred on whatever window is active.
        QMessageBox box(toIcon(icon), title, text, QMessageBox::NoButton,
                        parent ? parent : QApplication::activeWindow());
        for (MsgAnswer a : allowed)
            box.addButton(toStd(a));
        box.setDefaultButton(toStd(defaultAnswer));
        answer = fromStd(box.exec());
    }
    // Messages are recorded in both modes, after the answer is known, so shown and the handler see
    // the answer given.
    st().shown.push_back({text, title, icon, buttons, answer, defaultAnswer});
    if (st().onShown)
        st().onShown(st().shown.back());
    return answer;
}

void MessageService::error(const QString& text, const QString& title)
{
    show(text, title, MsgIcon::Exclamation, MsgButtons::Ok);
}

void MessageService::info(const QString& text, const QString& title)
{
    show(text, title, MsgIcon::Information, MsgButtons::Ok);
}

bool MessageService::askYesNo(const QString& text, const QString& title, MsgIcon icon, bool defaultYes)
{
    return show(text, title, icon, MsgButtons::YesNo, defaultYes ? MsgAnswer::Yes : MsgAnswer::No) ==
           MsgAnswer::Yes;
}

// No is passed as the default, so Enter keeps the data.
bool MessageService::askBeforeDeleting(const QString& text, const QString& title, MsgIcon icon, QWidget* parent)
{
    return show(text, title, icon, MsgButtons::YesNo, MsgAnswer::No, parent) == MsgAnswer::Yes;
}

int MessageService::execModal(QDialog* dialog)
{
    if (!st().scripted)
        return dialog->exec();
    // When scripted, the dialog is shown non-modal and events are processed once, so the handler
    // gets a dialog that is on screen.
    dialog->setModal(false);
    dialog->show();
    QApplication::processEvents();
    if (st().windows.empty()) {
        // Nothing scripted for this window: close it as if cancelled.
        dialog->reject();
        return QDialog::Rejected;
    }
    WindowHandler h = std::move(st().windows.front());
    st().windows.pop_front();
    const int r = h(dialog);
    // A handler that left the dialog open has it closed with the handler's own return value as the
    // result.
    if (dialog->isVisible())
        dialog->done(r);
    return r;
}

void MessageService::setScripted(bool on) { st().scripted = on; }
bool MessageService::scripted() { return st().scripted; }
void MessageService::queueAnswer(MsgAnswer a) { st().answers.push_back(a); }
void MessageService::queueWindow(WindowHandler h) { st().windows.push_back(std::move(h)); }
const std::vector<ShownMessage>& MessageService::shown() { return st().shown; }
void MessageService::setShownHandler(ShownHandler h) { st().onShown = std::move(h); }
// With nothing shown yet, this returns an empty string.
QString MessageService::lastText() { return st().shown.empty() ? QString() : st().shown.back().text; }

// The scripted flag and the shown handler are kept. Only the queues and the record are emptied.
void MessageService::clear()
{
    st().answers.clear();
    st().windows.clear();
    st().shown.clear();
}

}  // namespace torven
