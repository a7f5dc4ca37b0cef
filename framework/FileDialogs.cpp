#include "FileDialogs.h"

#include <QFileDialog>

namespace {

std::function<QString(const FileDialogRequest&)>& Answerer()
{
    static std::function<QString(const FileDialogRequest&)> answerer;
    return answerer;
}

}  // namespace

QString GetOpenFileName(QWidget* owner, const QString& title, const QString& filter)
{
    if (Answerer())
        return Answerer()({FileDialogRequest::Kind::Open, title, filter, QString()});
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
}

QString GetSaveFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& initialPath)
{
    if (Answerer())
        return Answerer()({FileDialogRequest::Kind::Save, title, filter, initialPath});
    return QFileDialog::getSaveFileName(owner, title, initialPath, filter);
}

void SetFileDialogAnswerer(std::function<QString(const FileDialogRequest&)> answerer)
{
    Answerer() = std::move(answerer);
}
