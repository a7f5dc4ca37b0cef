// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPar.h"

#include "resources/Resource.h"
#include "framework/DataExchange.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"
#include "sim/InputLimits.h"
#include "sim/SetUpRequest.h"
#include "sim/Simulation.h"

#include <QLineEdit>

#include <cmath>

namespace {

// The bound with three significant digits, rounded down, so that the number shown is itself
// a stable step.
QString BelowBound(double limit)
{
    // With a limit of 0.0734567 the exponent is -2 and the unit 0.0001, so 734.567 units are cut
    // to 734 and 0.0734 is shown.
    const int exponent = static_cast<int>(std::floor(std::log10(limit)));
    const double unit = std::pow(10.0, exponent - 2);
    const double shown = std::floor(limit / unit) * unit;
    // A limit that already has three digits survives the floor unchanged, so one more unit comes
    // off: 0.5 is shown as 0.499.
    return QString::number(shown < limit ? shown : shown - unit, 'g', 3);
}

}  // namespace

CDialogPar::CDialogPar(QWidget* parent)
    : CBoundaryDialog(
          IDD_PAR, IDC_BORNA,
          tr("Krok czasowy - krok czasowy zapewniający stabilność obliczeń "
             "numerycznych,\n zależny od ilość wprowadzonych liczb i maksymalnej "
             "bezwzględnej wielkości \n potencjału\nPunkt startowy - punkt z "
             "którego startuje paczka falowa"),
          parent)
{
}

void CDialogPar::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STEP, m_dStep);
    // Each range check directly follows its field's exchange, because a failure puts the focus in
    // the last field exchanged.
    DDV_MinMaxDouble(pDX, m_dStep, kTimeStepLimits.lowest, kTimeStepLimits.highest);
    DDX_Text(pDX, IDC_START, m_dStart);
    DDV_MinMaxDouble(pDX, m_dStart, kStartPointLimits.lowest, kStartPointLimits.highest);
}

void CDialogPar::SetPotential(const double* values, int count)
{
    // Only the pointer is kept, so the array must stay alive until the dialog has finished with
    // OK.
    m_pValues = values;
    m_nCount = count;
}

void CDialogPar::OnOK()
{
    // The fields are saved first, so that the stability check sees the typed step and start; if
    // either call fails, the dialog stays open.
    if (UpdateData(true) && ConfirmTimeStep())
        QDialog::accept();
}

SetUpWarnings CDialogPar::TrialWarnings(double step) const
{
    CSimulation trial;
    trial.SetUp(SetUpRequest::ForFile(m_pValues, m_nCount, step, m_dStart, m_nBoundary));
    return trial.Warnings();
}

// Only the member changes, so this has to run after the values, start and boundary are set and
// before the fields are loaded.
void CDialogPar::ProposeStableStep()
{
    if (m_pValues == nullptr)
        return;
    const SetUpWarnings warnings = TrialWarnings(m_dStep);
    // The bound is read only once the step is known to be unstable, so the order of these tests
    // matters.
    if (!warnings.unstable || !warnings.bound->finitePotential)
        return;
    const double most = 0.9 * warnings.bound->timeStepLimit;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    // The largest fitting mantissa wins: a bound of 0.006 gives most = 0.0054 and the step 0.005,
    // a bound of 0.002 gives 0.0018 and 0.001.
    for (const double mantissa : {5.0, 2.0, 1.0}) {
        if (mantissa * power <= most) {
            m_dStep = mantissa * power;
            return;
        }
    }
    // Reached only if rounding in the logarithm or the power leaves even 1 * power above most.
    m_dStep = power;
}

bool CDialogPar::ConfirmTimeStep()
{
    if (m_pValues == nullptr)
        return true;
    const SetUpWarnings warnings = TrialWarnings(m_dStep);
    // A potential that is not finite diverges with any step: the status line says so.
    if (!warnings.unstable || !warnings.bound->finitePotential)
        return true;
    const QString text =
        tr("Krok czasowy %1 leży powyżej granicy stabilności obliczeń dla tego potencjału: "
           "krok musi być mniejszy niż %2.\nZ tym krokiem obliczenia się rozbiegną (funkcja "
           "falowa urośnie bez ograniczeń).\n\nCzy mimo to rozpocząć obliczenia?")
            .arg(QString::number(m_dStep, 'g', 6), BelowBound(warnings.bound->timeStepLimit));
    // Return gives the safe answer: a run that diverges starts only when asked for.
    if (AskYesNo(this, text, tr("Ostrzezenie"), MessageIcon::Exclamation, true) == IDYES)
        return true;
    // After a refusal the step is selected, ready to be retyped, and false keeps OnOK from closing
    // the dialog.
    if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(IDC_STEP))) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return false;
}
