// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QRectF>
#include <QString>

#include "sim/Observables.h"
#include "sim/UnitScale.h"
#include "spectrum/MomentumDistribution.h"

#include <optional>
#include <vector>

class CSimulation;

// The teaching view: the same state as the original plot, drawn to be read from the back of a
// room. An x axis in box units; on the left an energy axis for V and the packet's mean energy
// <E> (dashed); on the right |psi|^2 on its own axis, from 0 to densityTop (see
// CDensityScale); the absorbing layers as a band; a caption with t, the step and, with
// absorbing layers, T and R (and the theory's T when given); a legend. Lines grow with the picture (2 px at 1000 px wide) and
// are antialiased; text is a fortieth of the height, at least 12 px. Drawn without a window,
// so that the window and tavon-batch give the same pixels. Requires a simulation (J >= 2).
// With a momentum panel, the plot gives the picture's lower part to a second panel with the
// momentum distribution |phi(k)|^2 of the present state (see CMomentumDistribution).
struct MomentumPanel
{
    const std::vector<MomentumSample>* samples = nullptr;
    double kLow = 0.0;  // the k axis, in units of 566
    double kHigh = 1.0;
    double densityTop = 1.0;
    bool wholePacket = false;  // the whole packet's, kept from before the layers absorbed
};

// The decades of the logarithmic |psi|^2 axis: down to 1e-8 of its top.
inline constexpr int kLogDensityDecades = 8;

// Where a level's line across the well begins and ends, in box units.
struct LevelSpan
{
    double from;
    double to;
};

// A level of the grid's H for the energy axis: its number n from 0, its energy (energy units),
// and whether it lies below the potential at both walls (bound by the potential, not only by
// the box's walls); for the lines across the well, the stretches where V lies at or below it
// once found (see ClassicallyAllowed), as they hold for the whole set-up.
struct LevelMark
{
    int n;
    double energy;
    bool bound;
    std::vector<LevelSpan> spans = {};
};

// What the teaching view may show beside |psi|^2, V and <E>.
struct TeachingExtras
{
    // Re psi and Im psi as thin curves about the plot's middle, on the |psi| scale: the
    // envelope +-|psi| reaches the plot's top and bottom where |psi|^2 reaches its axis's top.
    bool realAndImaginary = false;
    // The area under |psi|^2 coloured by arg psi (see FillByPhase).
    bool phaseColours = false;
    // |psi|^2 on a logarithmic axis of kLogDensityDecades below densityTop.
    bool logDensity = false;
    // The theory's transmission of the packet, for the caption: the run's scheme's own, the
    // grid's (the leapfrog's and Crank-Nicolson's H) or the spectral one (the split operator's).
    std::optional<double> theoryTransmission;
    bool spectralTheory = false;
    const MomentumPanel* panel = nullptr;
    // The levels, ascending, as short lines on the energy axis with their numbers (see
    // DrawLevels); none when null.
    const std::vector<LevelMark>* levels = nullptr;
    // The lowest levels as lines across the well (see WellLevels.h), on an energy axis of their
    // own; none when null.
    const std::vector<LevelMark>* wellLevels = nullptr;
    // <E> to draw and to scale the energy axis by instead of the present state's: the whole
    // packet's, once the layers have begun to absorb it.
    std::optional<double> meanEnergy;
    // <E> and the momentum panel are the whole packet's, as it was before the layers took a
    // part of it: the legend and the panel say so.
    bool wholePacket = false;
    // Whether the packet has reached the scatterer, before which the caption shows no T and R
    // (everything would be "reflected").
    bool reachedScatterer = true;
    // The units of the axes' numbers and the caption's time.
    UnitScale units;
    // Type for the back of a room (TextSize), with the caption's t, T and R only.
    bool largeType = false;
    // The start's share of each level, by n (LevelShares), for bars beside the well's levels
    // and <E> +- Delta E on the energy axis; none when null.
    const std::vector<double>* levelShares = nullptr;
    // The present state's observables when the caller has them already (a scan of the grid
    // saved a frame); computed here when null.
    const Observables* observables = nullptr;
    // The potential's lowest value (energy units), the foot of the well levels' axis, when
    // known for the set-up; found here when not.
    std::optional<double> potentialBottom;
};

void DrawTeachingScene(QImage& image, const CSimulation& simulation, double densityTop,
                       const TeachingExtras& extras = {});
// The same on any painter (an SVG or PDF generator), for a picture of that size.
void DrawTeachingScene(QPainter& painter, QSize size, const CSimulation& simulation,
                       double densityTop, const TeachingExtras& extras = {});

// Where the curves lie in a picture of that size: inside the axes, whose margins grow with the
// type.
QRectF TeachingPlotArea(int width, int height, bool withPanel = false, bool largeType = false);
// Where the momentum panel's curve lies, below the plot.
QRectF MomentumPanelArea(int width, int height, bool largeType = false);

// A title under an axis: its text, its font (the picture's, or smaller where the text would be
// wider than the picture), where it is written and the box it takes.
struct BottomTitle
{
    QString text;
    QFont font;
    QPointF baseline;
    QRectF box;
};
BottomTitle LayOutBottomTitle(double pictureWidth, const QRectF& area, const QFont& font,
                              const QString& text);
// The titles under the plot and under the momentum panel.
QString LengthAxisTitle(const UnitScale& units = {});
QString MomentumPanelTitle(bool largeType, bool wholePacket);
// Every text box above and below the plot of a picture of that size with these extras (the
// caption as wide as widestCaption): what must stay inside the picture and apart.
std::vector<QRectF> TeachingTextBoxes(QSize size, const TeachingExtras& extras,
                                      const QString& widestCaption);

// The caption's text: t, the step and, for a scatterer the packet has reached, the measured T
// and R and the theory's T when given, named as the grid's or the spectral one; for a state
// that is no longer finite, that the run has diverged.
// A scheme's label, when given, leads the caption; the time is shown in the units' scale.
// The short form, for large type, is t, T and R (and the theory's T) alone.
QString TeachingCaption(const Observables& observables, std::optional<double> theoryTransmission,
                        bool diverged = false, const QString& scheme = {},
                        const UnitScale& units = {}, bool shortForm = false,
                        bool reachedScatterer = true, bool spectralTheory = false);

// The caption's longest form for the set-up the observables come from: its widest digits,
// with and without the marks that come and go. The picture lays out by it, so that nothing
// moves as the caption changes.
QString WidestCaption(const Observables& observables, std::optional<double> theoryTransmission,
                      const QString& scheme = {}, const UnitScale& units = {},
                      bool shortForm = false, bool spectralTheory = false);

// The largest |psi|^2 of the present state (0 when none is finite).
double LargestDensity(const CSimulation& simulation);
