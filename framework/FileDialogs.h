// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QFileDialog;
class QWidget;

// The common file dialogs. Each returns the chosen path, or an empty string on Cancel.
struct FileDialogRequest
{
    enum class Kind { Open, Save } kind;
    QString title;
    QString filter;       // Qt filter list, entries separated by ";;"
    QString initialPath;
    bool mustExist = true;  // Open: only names of existing files are accepted
    QWidget* owner = nullptr;
};

// Asks for a file to read. With mustExist false a typed name that names no file is accepted
// too, and the caller finds out when it opens it.
QString GetOpenFileName(QWidget* owner, const QString& title, const QString& filter,
                        bool mustExist = true);
// Asks for a file to write; the dialog asks before an existing file is replaced.
QString GetSaveFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& initialPath = QString());

// The dialog that the functions above run, ready to be shown.
QFileDialog* CreateFileDialog(const FileDialogRequest& request);

// While set, the dialogs are not shown and the answerer's path is taken instead; tests use
// it to choose files. Pass nullptr to show them again.
void SetFileDialogAnswerer(std::function<QString(const FileDialogRequest&)> answerer);
