// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

#include "FrameworkIds.h"
#include "UnwrappedMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

std::function<void(const MessageBoxRequest&)>& Interceptor()
{
    static std::function<void(const MessageBoxRequest&)> interceptor;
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
    QWidget* owner = request.owner != nullptr ? request.owner : QApplication::activeWindow();
    const QMessageBox::Icon icon = ToQtIcon(request.icon);
    auto* box = request.lines == MessageLines::AsWritten
                    ? new CUnwrappedMessageBox(icon, request.caption, request.text, QMessageBox::Ok, owner)
                    : new QMessageBox(icon, request.caption, request.text, QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                   MessageLines lines)
{
    const MessageBoxRequest request{owner, text, caption, icon, lines};
    if (Interceptor()) {
        Interceptor()(request);
        return IDOK;
    }
    CreateMessageBox(request)->exec();
    return IDOK;
}

void SetMessageBoxInterceptor(std::function<void(const MessageBoxRequest&)> interceptor)
{
    Interceptor() = std::move(interceptor);
}
