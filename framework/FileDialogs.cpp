// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"

#include <QFileDialog>

namespace {

// Open and save requests both end in Ask, which passes them to the installed answerer or else
// builds a Qt dialog, runs it modally and reduces the outcome to a path. The answerer lives in a
// function-local static, so it is constructed on first use and shared by all callers. An empty
// function there means that real dialogs are shown.
std::function<QString(const FileDialogRequest&)>& Answerer()
{
    static std::function<QString(const FileDialogRequest&)> answerer;
    return answerer;
}

QString Ask(const FileDialogRequest& request)
{
    if (Answerer())
        return Answerer()(request);
    QFileDialog* dialog = CreateFileDialog(request);
    const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    // The path is copied out before the dialog that holds the selection is deleted.
    const QString path = chosen ? dialog->selectedFiles().first() : QString();
    delete dialog;
    return path;
}

}  // namespace

QFileDialog* CreateFileDialog(const FileDialogRequest& request)
{
    auto* dialog = new QFileDialog(request.owner, request.title, QString(), request.filter);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save takes any name, since its file may not exist yet; mustExist matters only for Open.
    dialog->setFileMode(save || !request.mustExist ? QFileDialog::AnyFile
                                                   : QFileDialog::ExistingFile);
    if (!request.initialPath.isEmpty())
        dialog->selectFile(request.initialPath);
    return dialog;
}

QString GetOpenFileName(QWidget* owner, const QString& title, const QString& filter, bool mustExist)
{
    return Ask({FileDialogRequest::Kind::Open, title, filter, QString(), mustExist, owner});
}

QString GetSaveFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& initialPath)
{
    return Ask({FileDialogRequest::Kind::Save, title, filter, initialPath, true, owner});
}

void SetFileDialogAnswerer(std::function<QString(const FileDialogRequest&)> answerer)
{
    Answerer() = std::move(answerer);
}
