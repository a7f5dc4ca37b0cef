// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

enum class MessageIcon { None, Information, Exclamation, Error };

// Long lines are wrapped to the box's usual width, or the box is made as wide as the text so
// that every line stays as written.
enum class MessageLines { Wrapped, AsWritten };

// A box that only informs has OK; a question has Yes and No, Yes the default unless the
// question asks for No (where Yes would do harm, Return must not give it).
enum class MessageButtons { Ok, YesNo };

// One message box as the program asked for it.
struct MessageBoxRequest
{
    QWidget* owner;
    QString text;
    QString caption;
    MessageIcon icon;
    MessageLines lines = MessageLines::Wrapped;
    MessageButtons buttons = MessageButtons::Ok;
    bool noIsDefault = false;  // a question's default answer is No
};

// A modal message box with a single OK button, owned by the given window (the main window
// when none). Returns IDOK when the user has closed it.
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                   MessageLines lines = MessageLines::Wrapped);
// A modal question with Yes and No; returns IDYES or IDNO (closing the box answers No).
// Return gives Yes, or No when noIsDefault.
int AskYesNo(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
             bool noIsDefault = false);

// The box that ShowMessageBox runs, ready to be shown.
QMessageBox* CreateMessageBox(const MessageBoxRequest& request);

// While set, message boxes are handed to the interceptor instead of being shown; tests
// use it to see every box without a nested event loop. Pass nullptr to show them again.
// A question handed to such an interceptor is answered Yes.
void SetMessageBoxInterceptor(std::function<void(const MessageBoxRequest&)> interceptor);
// The same, with the interceptor giving each box's answer (IDOK, IDYES or IDNO).
void SetMessageBoxAnswerer(std::function<int(const MessageBoxRequest&)> answerer);
