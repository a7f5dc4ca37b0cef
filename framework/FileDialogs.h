#pragma once

#include <QString>

#include <functional>

class QWidget;

// The common file dialogs. Each returns the chosen path, or an empty string on Cancel.
struct FileDialogRequest
{
    enum class Kind { Open, Save } kind;
    QString title;
    QString filter;       // Qt filter list, entries separated by ";;"
    QString initialPath;
};

// Asks for an existing file.
QString GetOpenFileName(QWidget* owner, const QString& title, const QString& filter);
// Asks for a file to write; the dialog asks before an existing file is replaced.
QString GetSaveFileName(QWidget* owner, const QString& title, const QString& filter,
                        const QString& initialPath = QString());

// While set, the dialogs are not shown and the answerer's path is taken instead; tests use
// it to choose files. Pass nullptr to show them again.
void SetFileDialogAnswerer(std::function<QString(const FileDialogRequest&)> answerer);
