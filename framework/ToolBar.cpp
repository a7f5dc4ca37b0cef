// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolBar.h"

#include "CmdUI.h"
#include "Resources.h"

#include <QAction>

// Builds a toolbar from a strip of images and a list of command ids, and keeps the buttons in step
// with their commands. LoadToolBar cuts each picture out with ButtonImage and stores the id as the
// action's data, where UpdateButtons and ButtonFor find it again. Buttons start disabled, so
// UpdateButtons has to run before they can be pressed.
CToolBar::CToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(true);
    setFloatable(true);
}

QPixmap CToolBar::ButtonImage(const QImage& bitmap, int index, QSize size,
                              const QPalette& palette)
{
    // The images stand side by side: at a width of 16, index 2 starts at x = 32. The conversion
    // guarantees 32-bit pixels, which the loop needs to treat a scan line as QRgb values.
    QImage image = bitmap.copy(index * size.width(), 0, size.width(), size.height())
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque for the comparison, since qRgb() gives opaque values;
            // pixels of other colours stay untouched.
            const QRgb pixel = line[x] | 0xFF000000;
            if (pixel == qRgb(192, 192, 192))
                line[x] = qRgba(0, 0, 0, 0);
            else if (pixel == qRgb(0, 0, 0))
                line[x] = palette.color(QPalette::ButtonText).rgb();
            else if (pixel == qRgb(128, 128, 128))
                line[x] = palette.color(QPalette::Dark).rgb();
            else if (pixel == qRgb(255, 255, 255))
                line[x] = palette.color(QPalette::Light).rgb();
        }
    }
    return QPixmap::fromImage(image);
}

bool CToolBar::LoadToolBar(const FrameResources& resources, std::function<void(int)> issue)
{
    const ToolbarResource& toolbar = resources.toolbar;
    if (toolbar.bitmap.isNull() || toolbar.imageSize.isEmpty())
        return false;
    setIconSize(toolbar.imageSize);
    int image = 0;
    for (const int id : toolbar.buttons) {
        // An id of 0 is a separator and uses up no image: for the ids 5, 0, 7 the buttons take
        // images 0 and 1.
        if (id == 0) {
            addSeparator();
            continue;
        }
        const QString prompt = resources.String(id);
        // Takes the text between the first and second '\n'; a string without '\n' gives an empty
        // tooltip.
        const QString tooltip = prompt.section('\n', 1, 1);
        QAction* button = addAction(
            QIcon(ButtonImage(toolbar.bitmap, image++, toolbar.imageSize, palette())), tooltip);
        button->setData(id);
        button->setToolTip(tooltip);
        button->setEnabled(false);
        connect(button, &QAction::triggered, this, [issue, id] { issue(id); });
    }
    return true;
}

void CToolBar::UpdateButtons(const std::function<bool(CCmdUI&)>& update)
{
    for (QAction* button : actions()) {
        if (button->isSeparator())
            continue;
        CCmdUI ui(button->data().toInt(), button);
        if (!update(ui))
            ui.Enable(false);
    }
}

QAction* CToolBar::ButtonFor(int id) const
{
    for (QAction* button : actions()) {
        // A separator carries no data, which reads as 0, so without the first test a search for 0
        // would return one.
        if (!button->isSeparator() && button->data().toInt() == id)
            return button;
    }
    return nullptr;
}
