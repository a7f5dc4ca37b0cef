// SPDX-License-Identifier: GPL-3.0-or-later
// The view's measurements of position and energy.
#include "Tavon_1_1View.h"

#include "framework/CmdUI.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "resources/Resource.h"
#include "spectrum/Measurement.h"

#include <random>

namespace {

// A draw of a generator seeded anew, as the window needs no repeatable outcomes.
double FreshDraw()
{
    // random_device gives 32 bits a call, so two calls make the 64-bit seed: one for the upper
    // half, one for the lower. The cast comes before the shift, since a 32-bit value cannot be
    // shifted by 32.
    return CMeasurementDraws((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                             std::random_device{}())
        .Next();
}

QString Number(double value)
{
    // Six significant digits: 0.123456789 reads 0.123457.
    return QString::number(value, 'g', 6);  // the point, whatever the locale
}

}  // namespace

void CTavon_1_1View::MapMeasurementCommands()
{
    MapCommand(ID_OPCJE_ZMIERZ_POLOZENIE, [this] { OnOpcjeZmierzPolozenie(); });
    MapCommand(ID_OPCJE_ZMIERZ_ENERGIE, [this] { OnOpcjeZmierzEnergie(); });
    for (const int command : {ID_OPCJE_ZMIERZ_POLOZENIE, ID_OPCJE_ZMIERZ_ENERGIE})
        MapUpdate(command, [this](CCmdUI* ui) { ui->Enable(m_sim.Points() >= 1); });
}

// A given uniform takes the place of the random draw, so a caller can fix the outcome; the menu
// command passes none. With no grid set up the call does nothing.
void CTavon_1_1View::OnOpcjeZmierzPolozenie(std::optional<double> uniform)
{
    if (m_sim.Points() <= 0)
        return;
    const PositionOutcome outcome = MeasurePosition(m_sim, uniform.value_or(FreshDraw()));
    m_teaching.SetLevelShares({});  // a narrow packet now
    GoOnFromMeasurement(tr("Zmierzone położenie: x = %1 (punkt siatki %2).\nPo pomiarze paczka "
                           "spoczywa w tym miejscu, jej szerokość to %3 punkty siatki (%4).")
                            .arg(NumberInUnits(outcome.x, m_units.LengthFactor(), "nm", m_units, 6))
                            .arg(outcome.point)
                            .arg(kMeasuredWidthPoints)
                            .arg(NumberInUnits(kMeasuredWidthPoints * m_sim.Dx(),
                                               m_units.LengthFactor(), "nm", m_units, 6)));
}

// Leaves early in three cases: no grid, an exception from the levels or the measurement, or too
// small a captured share. In each the level shares, the run's end and the picture are left as they
// were.
void CTavon_1_1View::OnOpcjeZmierzEnergie(std::optional<double> uniform)
{
    if (m_sim.Points() <= 0)
        return;
    EnergyOutcome outcome;
    try {
        outcome =
            MeasureEnergy(m_sim, m_session.LevelsWithinLimits(true), uniform.value_or(FreshDraw()));
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), AfxGetAppName(),
                       MessageIcon::Exclamation);
        return;
    }
    if (outcome.captured < kMeasuredShare) {
        ShowMessageBox(this,
                       tr("Poziomy, które ta siatka liczy, obejmują tylko %1 stanu: energii nie "
                          "można zmierzyć.")
                           .arg(Number(outcome.captured)),
                       AfxGetAppName(), MessageIcon::Information);
        return;
    }
    // The level's state now.
    m_teaching.SetLevelShares(LevelShares(InitialState(InitialState::Kind::State, outcome.level)));
    // Both %2 markers are filled by the one second arg: level 3 gives n = 3 in each sentence.
    GoOnFromMeasurement(
        tr("Zmierzona energia: E = %1 (poziom n = %2).\nPo pomiarze stan "
           "stacjonarny n = %2.")
            .arg(NumberInUnits(outcome.energy, m_units.EnergyFactor(), "eV", m_units, 6))
            .arg(outcome.level));
}

// The common end of both measurements. The empty end replaces the one FinishSetUp passed, and the
// frame is drawn before the message box, so that the window already shows the state the text
// describes.
void CTavon_1_1View::GoOnFromMeasurement(const QString& outcome)
{
    m_run.SetEnd({}, m_sim.StepCount());
    m_teaching.Reset();
    RenderFrame();
    UpdateStatusLine(true);
    ShowMessageBox(this, outcome, tr("Pomiar"), MessageIcon::Information);
}
