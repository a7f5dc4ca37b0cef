// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CmdTarget.h"

#include <QString>

class CArchive;

// A document: its title and file path, and how it is stored in a file.
class CDocument : public CCmdTarget
{
public:
    CDocument();
    ~CDocument() override = default;

    virtual bool OnNewDocument();
    // Opens the file for reading and lets Serialize load it; false when it cannot be read.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the document to the file through Serialize; false on any failure, in which
    // case the file is left as it was.
    virtual bool OnSaveDocument(const QString& path);
    virtual void Serialize(CArchive& archive) = 0;

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path);

    // The title of a new document ("Untitled" unless the template names it).
    void SetDefaultTitle(const QString& title) { m_strDefaultTitle = title; }

    // Why the last open or save failed, for the message box.
    const QString& LastError() const { return m_strLastError; }

    // Save: writes to the document's file only if this document chose that file in the
    // save dialog itself; a file that was merely opened is never overwritten unasked, so
    // the save dialog comes up instead. Returns whether the document was saved.
    bool DoFileSave();
    // Save As: asks for a file (the dialog asks before replacing one) and writes it.
    bool DoSave();
    // The name the save dialog proposes: the file this document saved to, or the name of a
    // new document, in the folder of an opened file.
    QString ProposedSaveName() const;

protected:
    void DeleteContents() {}

private:
    // OnSaveDocument with the framework's message on failure.
    bool SaveTo(const QString& path);

    QString m_strTitle;
    QString m_strPathName;
    QString m_strDefaultTitle = "Untitled";
    QString m_strLastError;
    bool m_bPathChosenForSaving = false;
};
