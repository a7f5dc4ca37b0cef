// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogLekcja.h"

#include "framework/DataExchange.h"
#include "lesson/LessonText.h"
#include "resources/DialogResources.h"
#include "resources/Resource.h"

namespace {

// A line as a lesson keeps it: tabs and other control characters become spaces.
QString Printable(QString line)
{
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return line;
}

}  // namespace

CDialogLekcja::CDialogLekcja(QWidget* parent) : CDialog(DialogResource(IDD_LEKCJA), parent)
{
}

// When saving, the title is cleaned and checked first, then the notes; the first failure ends the
// checks. When loading, the two texts are only put into their fields.
void CDialogLekcja::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITLE, m_title);
    if (pDX->m_bSaveAndValidate && !pDX->Failed()) {
        // Cleaning comes before the test for emptiness, so a title of nothing but spaces or tabs
        // is refused.
        m_title = Printable(m_title).trimmed();
        if (m_title.isEmpty())
            pDX->Fail(tr("Lekcja potrzebuje tytulu."));
        else if (static_cast<std::size_t>(m_title.toUtf8().size()) > kLessonTextLimit)
            pDX->Fail(tr("Tytul moze miec najwyzej %1 bajtow UTF-8.").arg(kLessonTextLimit));
    }
    DDX_Text(pDX, IDC_NOTES, m_notes);
    if (!pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    // The split must come before Printable, which would turn the line breaks into spaces.
    QStringList lines = m_notes.split('\n');
    // Blank lines at the end are dropped before the count, so they do not use up the limit.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        line = Printable(line);
        // The limit is in bytes, not characters: a Polish letter such as "ą" takes two.
        if (static_cast<std::size_t>(line.toUtf8().size()) > kLessonTextLimit) {
            pDX->Fail(tr("Wiersz uwag moze miec najwyzej %1 bajtow UTF-8.").arg(kLessonTextLimit));
            return;
        }
    }
    if (lines.size() > kLessonNotesLinesLimit) {
        pDX->Fail(tr("Uwagi moga miec najwyzej %1 wierszy.").arg(kLessonNotesLinesLimit));
        return;
    }
    // The member gets the cleaned notes only once every line has passed.
    m_notes = lines.join('\n');
}
