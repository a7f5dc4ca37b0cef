// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A static text of a dialog template. A translation may be longer than the rectangle the
// template gives it: then the text is set a little narrower (down to kMinStretch percent of
// its width), so that it keeps a gap to the control beside it instead of running into it.
class CDialogLabel : public QLabel
{
    Q_OBJECT

public:
    CDialogLabel(const QString& text, QWidget* parent);

    // The width the text takes as drawn.
    int TextWidth() const;

    static constexpr int kRightGap = 4;  // pixels kept free at the rectangle's right end
    static constexpr int kMinStretch = 80;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitText();
};
