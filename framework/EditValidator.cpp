// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditValidator.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// A line edit keeps this many pixels between its frame and its text on either side.
constexpr int kTextMargin = 2;

}  // namespace

CEditValidator::CEditValidator(QLineEdit* edit, bool digitsOnly, bool autoScroll)
    : QValidator(edit),
      m_edit(edit),
      m_bDigitsOnly(digitsOnly),
      m_bAutoScroll(autoScroll)
{
}

int CEditValidator::VisibleTextWidth() const
{
    const QMargins margins = m_edit->textMargins();
    const int frame = m_edit->hasFrame()
                          ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit)
                          : 0;
    return m_edit->contentsRect().width() - margins.left() - margins.right() - 2 * frame -
           2 * kTextMargin;
}

QValidator::State CEditValidator::validate(QString& input, int& /*pos*/) const
{
    if (m_bDigitsOnly && !std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        // The character is dropped; say why, below the field, as number-only fields do.
        QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())),
                           QString::fromLatin1(kDigitsOnlyHint), m_edit);
        return Invalid;
    }
    if (!m_bAutoScroll && m_edit->fontMetrics().horizontalAdvance(input) > VisibleTextWidth())
        return Invalid;
    return Acceptable;
}
