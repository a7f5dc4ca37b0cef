// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogTempo.h"

#include "resources/DialogResources.h"
#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "sim/InputLimits.h"

// Exchanges one whole number, the cap on pictures per second, between its field and
// m_nFramesPerSecond, and checks it against its limits. The help button only shows a message and
// leaves the value alone.
CDialogTempo::CDialogTempo(QWidget* parent) : CDialog(DialogResource(IDD_TEMPO), parent)
{
    OnClicked(IDC_POMOC, [this] { OnPomoc(); });
}

void CDialogTempo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FPS, m_nFramesPerSecond);
    // The help offers 0 as an answer, so the lower limit has to admit it.
    DDV_MinMaxInt(pDX, m_nFramesPerSecond, kFramesPerSecondLimits.lowest,
                  kFramesPerSecondLimits.highest);
}

void CDialogTempo::OnPomoc()
{
    ShowMessageBox(this,
                   tr("Klatek na sekundę - największa liczba obrazów rysowanych w "
                      "ciągu sekundy;\n0 - bez ograniczenia: obliczenia i rysowanie "
                      "tak szybko, jak to możliwe"),
                   tr("Pomoc"), MessageIcon::Information);
}
