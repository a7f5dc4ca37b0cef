// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>

namespace {

const QString kEllipsis = QStringLiteral("…");

}  // namespace

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent), m_pane(new QLabel(this))
{
    // By default a label guesses the format, and text that looks like HTML would be shown as
    // markup.
    m_pane->setTextFormat(Qt::PlainText);
    // The pane takes the width it is given; its text adapts to it.
    m_pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pane->setMinimumWidth(1);
    // The pane's own resizes reach eventFilter this way, and the text is fitted again to the new
    // width.
    m_pane->installEventFilter(this);
    addWidget(m_pane, 1);
    setSizeGripEnabled(true);
}

void CStatusBar::SetText(const QString& text, int keptFields)
{
    m_strText = text;
    m_nKeptFields = keptFields;
    m_pane->setToolTip(text);
    Fit();
}

QString CStatusBar::Text() const
{
    return m_strText;
}

QString CStatusBar::ShownText() const
{
    return m_pane->text();
}

// Scales the bar's font, not the pane's present one, so repeated calls do not multiply: 1.5 set
// twice is still 1.5. A font sized in pixels has no point size, hence the two branches; pixels are
// rounded to the nearest, so 13 at 1.5 gives 19.5 and becomes 20.
void CStatusBar::SetTextScale(double scale)
{
    QFont font;  // none of its own: the bar's
    if (scale != 1.0) {
        font = QWidget::font();
        if (font.pixelSize() > 0)
            font.setPixelSize(static_cast<int>(font.pixelSize() * scale + 0.5));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
    }
    m_pane->setFont(font);
    Fit();
}

bool CStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pane && event->type() == QEvent::Resize)
        Fit();
    return QStatusBar::eventFilter(watched, event);
}

// Tries the whole text first, then drops fields from the right of the unkept part. With fields a,
// b, c, d and one kept field, the attempts are "a b c d", "a b … d" and "a … d"; if the last is
// still too wide, elidedText cuts it.
void CStatusBar::Fit()
{
    const QFontMetrics metrics = m_pane->fontMetrics();
    const int width = m_pane->contentsRect().width();
    const QString separator = QString::fromLatin1(kFieldSeparator);
    QStringList fields = m_strText.split(separator);
    // A keptFields above the number of fields keeps them all; the loop then has nothing to drop
    // and the text is only elided.
    const int kept = std::min<int>(m_nKeptFields, fields.size());
    const QStringList tail = fields.mid(fields.size() - kept);
    fields = fields.mid(0, fields.size() - kept);

    QString shown = m_strText;
    while (metrics.horizontalAdvance(shown) > width && fields.size() > 1) {
        fields.removeLast();
        shown = (fields + QStringList{kEllipsis} + tail).join(separator);
    }
    m_pane->setText(metrics.elidedText(shown, Qt::ElideRight, width));
}
