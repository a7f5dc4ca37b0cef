// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;

// The frame's status bar: one pane of text along the bottom edge. The text never sets the
// window's width: fields (separated by three spaces) that do not fit are dropped from the
// right, shown as "…", and the whole text is the pane's tool tip. The first field and the
// last keptFields fields (a warning) stay, cut at the right end only when they alone are too
// wide.
class CStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit CStatusBar(QWidget* parent = nullptr);

    void SetText(const QString& text, int keptFields = 0);
    // The whole text, as set.
    QString Text() const;
    // What the pane shows at its present width.
    QString ShownText() const;
    // The text's size as a multiple of the application's (1: the usual size).
    void SetTextScale(double scale);

    static constexpr const char* kFieldSeparator = "   ";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QLabel* m_pane;
    QString m_strText;
    int m_nKeptFields = 0;
};
