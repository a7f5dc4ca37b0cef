#include "Dialogbar.h"

CDialogbar::CDialogbar(QWidget* parent) : CPresetDialog(PresetKind::Barrier, parent)
{
    m_nJ = 0;
}
