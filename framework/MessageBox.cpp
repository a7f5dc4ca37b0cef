// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

#include "FrameworkIds.h"
#include "UnwrappedMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Both kinds of box become a MessageBoxRequest, which goes to the installed interceptor or else to
// a Qt box run modally. One static slot serves both setters, so the later call replaces the
// earlier one. Answers come back as the framework's ids, not Qt's button values.
std::function<int(const MessageBoxRequest&)>& Interceptor()
{
    static std::function<int(const MessageBoxRequest&)> interceptor;
    return interceptor;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QMessageBox* CreateMessageBox(const MessageBoxRequest& request)
{
    // With no active window either, the box has no parent.
    QWidget* owner = request.owner != nullptr ? request.owner : QApplication::activeWindow();
    const QMessageBox::Icon icon = ToQtIcon(request.icon);
    const QMessageBox::StandardButtons buttons = request.buttons == MessageButtons::YesNo
                                                     ? QMessageBox::Yes | QMessageBox::No
                                                     : QMessageBox::Ok;
    auto* box = request.lines == MessageLines::AsWritten
                    ? new CUnwrappedMessageBox(icon, request.caption, request.text, buttons, owner)
                    : new QMessageBox(icon, request.caption, request.text, buttons, owner);
    if (request.buttons == MessageButtons::YesNo) {
        box->setDefaultButton(request.noIsDefault ? QMessageBox::No : QMessageBox::Yes);
        // Escape or closing the box counts as No, even when Yes is the default.
        box->setEscapeButton(QMessageBox::No);
    }
    // Qt would otherwise guess the format, and a text containing tags could be shown as rich text.
    box->setTextFormat(Qt::PlainText);
    // The box frees itself when closed, so ShowMessageBox keeps no pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                   MessageLines lines)
{
    const MessageBoxRequest request{owner, text, caption, icon, lines};
    if (Interceptor()) {
        // The answer is dropped, as a box with only OK has one result.
        Interceptor()(request);
        return IDOK;
    }
    CreateMessageBox(request)->exec();
    return IDOK;
}

int AskYesNo(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
             bool noIsDefault)
{
    const MessageBoxRequest request{owner, text, caption, icon, MessageLines::Wrapped,
                                    MessageButtons::YesNo, noIsDefault};
    // Any answer other than IDYES, such as IDOK, becomes IDNO.
    if (Interceptor())
        return Interceptor()(request) == IDYES ? IDYES : IDNO;
    QMessageBox* box = CreateMessageBox(request);
    // This function deletes the box itself, so deletion on close must be off or it would be freed
    // twice.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool yes = box->exec() == QMessageBox::Yes;
    delete box;
    return yes ? IDYES : IDNO;
}

void SetMessageBoxInterceptor(std::function<void(const MessageBoxRequest&)> interceptor)
{
    // An empty function must be stored as empty: wrapped in the lambda below it would test as set,
    // and calling it would throw.
    if (!interceptor) {
        Interceptor() = nullptr;
        return;
    }
    Interceptor() = [interceptor = std::move(interceptor)](const MessageBoxRequest& request) {
        interceptor(request);
        return request.buttons == MessageButtons::YesNo ? IDYES : IDOK;
    };
}

void SetMessageBoxAnswerer(std::function<int(const MessageBoxRequest&)> answerer)
{
    Interceptor() = std::move(answerer);
}
