#include "Tavon_1_1View.h"

#include "PlotScene.h"

#include "app/Resource.h"
#include "dialogs/Dialoddowpot.h"
#include "dialogs/DiaolgOscy.h"
#include "dialogs/DialogPar.h"
#include "dialogs/DialogOdsw.h"
#include "dialogs/Dialogbar.h"
#include "framework/CmdUI.h"
#include "framework/FileDialogs.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "io/PotentialFileLoad.h"
#include "sim/HalfBoxReport.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <new>

CTavon_1_1View::CTavon_1_1View()
{
    MapCommand(ID_PLIK_OSCYLATOR, [this] { OnPlikOscylator(); });
    MapCommand(ID_PLIK_BARIERA, [this] { OnPlikBariera(); });
    MapCommand(ID_WIDOK_ODSWIEZANIE, [this] { OnWidokOdswiezanie(); });
    MapCommand(ID_PLIK_OTWORZ, [this] { OnPlikOtworz(); });
    MapCommand(ID_PLIK_DOWOLNY, [this] { OnPlikDowolny(); });
    MapCommand(ID_OPCJE_LICZ, [this] { OnOpcjeLicz(); });
    MapCommand(ID_OPCJE_ZATRZYMAJ, [this] { OnOpcjeZatrzymaj(); });
    MapUpdate(ID_OPCJE_LICZ, [this](CCmdUI* ui) { OnUpdateOpcjeLicz(ui); });
    MapUpdate(ID_OPCJE_ZATRZYMAJ, [this](CCmdUI* ui) { OnUpdateOpcjeZatrzymaj(ui); });
    MapCommand(ID_OPCJE_WYNIK, [this] { OnOpcjeWynik(); });
    MapUpdate(ID_OPCJE_WYNIK, [this](CCmdUI* ui) { OnUpdateOpcjeWynik(ui); });
}

CTavon_1_1View::~CTavon_1_1View() = default;

int CTavon_1_1View::IdleTick()
{
    return m_run.IdleTick(m_sim, [this] { RenderFrame(); });
}

void CTavon_1_1View::OnSize(int type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    if (cy <= 0)
        return;  // minimised: keep the last size and back buffer
    m_geometry = PlotGeometry::ForClientSize(cx, cy);
    // Beyond the cap the buffer keeps its top-left part: drawing stays bounded in time and
    // memory, and the pixels that are drawn are those of the whole client area.
    m_bmpBack = QImage(std::min(cx, kMaxPictureSide), std::min(cy, kMaxPictureSide),
                       QImage::Format_RGB32);
    m_bFullRedraw = true;
}

void CTavon_1_1View::DrawIntoBackBuffer()
{
    if (!m_bmpBack.isNull())  // null for a width of 0
        DrawPlotScene(m_bmpBack, m_geometry, m_sim);
    m_bFullRedraw = false;
}

void CTavon_1_1View::RenderFrame()
{
    DrawIntoBackBuffer();
    // Paints now; the paint copies the back buffer, and only its area changed.
    repaint(m_bmpBack.rect());
}

void CTavon_1_1View::DrawScene(QPainter& target)
{
    DrawIntoBackBuffer();
    target.drawImage(0, 0, m_bmpBack);
}

void CTavon_1_1View::OnDraw(QPainter& painter)
{
    if (m_sim.m_nPoints <= 0)
        return;
    if (m_bFullRedraw)
        DrawScene(painter);
    else
        painter.drawImage(0, 0, m_bmpBack);
}

void CTavon_1_1View::OnOpcjeLicz()
{
    if (m_sim.m_nPoints > 0)
        m_run.m_bRunning = 1;
}

void CTavon_1_1View::OnOpcjeZatrzymaj()
{
    m_run.m_bRunning = 0;
}

void CTavon_1_1View::OnOpcjeWynik()
{
    if (m_sim.m_nPoints <= 1)
        return;
    const HalfBoxSums sums = ComputeHalfBoxSums(m_sim.m_nPoints, m_sim.m_pPsi);
    ShowMessageBox(this, QString::fromStdString(FormatHalfBoxReport(sums.first, sums.second)),
                   QStringLiteral("Wynik"), MessageIcon::None, MessageLines::AsWritten);
}

void CTavon_1_1View::OnUpdateOpcjeLicz(CCmdUI* ui)
{
    ui->Enable(!(m_sim.m_nPoints < 1 || m_run.m_bRunning == 1));
}

void CTavon_1_1View::OnUpdateOpcjeZatrzymaj(CCmdUI* ui)
{
    ui->Enable(!(m_sim.m_nPoints < 1 || m_run.m_bRunning == 0));
}

void CTavon_1_1View::OnUpdateOpcjeWynik(CCmdUI* ui)
{
    ui->Enable(m_sim.m_nPoints >= 1);
}

bool CTavon_1_1View::RunSetUp(const std::function<void()>& setUp)
{
    m_run.m_bRunning = 0;
    try {
        setUp();
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessageBox(this, QStringLiteral("Out of memory."), AfxGetAppName(),
                       MessageIcon::Exclamation);
        return false;
    }
}

bool CTavon_1_1View::StartSetUp(const std::function<void()>& setUp,
                                const std::function<void()>& remember)
{
    if (!RunSetUp(setUp))
        return false;
    remember();
    m_run.m_bRunning = 1;
    RenderFrame();
    return true;
}

bool CTavon_1_1View::SetUpOscillator(int nPoints, double strength, int boundary)
{
    return StartSetUp([&] { m_sim.SetUpOscillator(nPoints, strength, boundary); }, [&] {
        m_remembered.m_nOscPoints = nPoints;
        m_remembered.m_dOscK = strength;
        m_remembered.m_nOscBoundary = boundary;
    });
}

bool CTavon_1_1View::SetUpBarrier(int nPoints, double height, int boundary)
{
    return StartSetUp([&] { m_sim.SetUpBarrier(nPoints, height, boundary); }, [&] {
        m_remembered.m_nBarPoints = nPoints;
        m_remembered.m_dBarV = height;
        m_remembered.m_nBarBoundary = boundary;
    });
}

bool CTavon_1_1View::SetUpFilePotential(const double* values, int count, double timeStep,
                                        double start, int boundary)
{
    return StartSetUp([&] { m_sim.SetUpFilePotential(values, count, timeStep, start, boundary); },
                      [&] {
                          m_remembered.m_nFileBoundary = boundary;
                          m_remembered.m_dFileStep = timeStep;
                          m_remembered.m_dFileStart = start;
                      });
}

bool CTavon_1_1View::SetUpDrawnPotential(int nPoints, int boundary,
                                         const std::function<double(int, int)>& sample)
{
    return StartSetUp([&] { m_sim.SetUpDrawnPotential(nPoints, boundary, sample); }, [&] {
        m_remembered.m_nDrawPoints = nPoints;
        m_remembered.m_nDrawBoundary = boundary;
    });
}

void CTavon_1_1View::OnPlikOscylator()
{
    CDiaolgOscy dialog;
    dialog.m_nBoundary = m_remembered.m_nOscBoundary;
    dialog.m_nJ = m_remembered.m_nOscPoints;
    dialog.m_dK = m_remembered.m_dOscK;
    if (dialog.DoModal() == IDOK)
        SetUpOscillator(dialog.m_nJ, dialog.m_dK, dialog.m_nBoundary);
}

void CTavon_1_1View::OnPlikBariera()
{
    CDialogbar dialog;
    dialog.m_nBoundary = m_remembered.m_nBarBoundary;
    dialog.m_nJ = m_remembered.m_nBarPoints;
    dialog.m_dV = m_remembered.m_dBarV;
    if (dialog.DoModal() == IDOK)
        SetUpBarrier(dialog.m_nJ, dialog.m_dV, dialog.m_nBoundary);
}

void CTavon_1_1View::OnPlikDowolny()
{
    CDialoddowpot dialog;
    dialog.m_nBoundary = m_remembered.m_nDrawBoundary;
    dialog.m_nJ = m_remembered.m_nDrawPoints;
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog's window is gone; its curve is still there to be sampled.
    SetUpDrawnPotential(dialog.m_nJ, dialog.m_nBoundary,
                        [&dialog](int i, int J) { return dialog.SamplePotential(i, J); });
}

void CTavon_1_1View::OnPlikOtworz()
{
    const QString path = GetOpenFileName(
        nullptr, QString(),
        QString::fromUtf8("Pliki z potencjałem (*.pot);;Wszystkie pliki (*)"),
        /*mustExist=*/false);  // a name that names no file reaches the reader, which says so
    if (path.isEmpty())
        return;

    CDoubleArray values(400, 400);
    const PotentialFileLoad load = LoadPotentialFile(QFile::encodeName(path).toStdString(), values);
    if (load.outcome != PotentialFileOutcome::Loaded) {
        const PotentialFileMessage message = MessageFor(load.outcome);
        const bool error = message.severity == MessageSeverity::Error;
        ShowMessageBox(this, QString::fromStdString(MessageText(message)),
                       error ? QStringLiteral("Blad") : QStringLiteral("Ostrzezenie"),
                       error ? MessageIcon::Error : MessageIcon::Information);
        if (!load.Usable())
            return;
    }

    CDialogPar dialog;
    dialog.m_dStep = m_remembered.m_dFileStep;
    dialog.m_nBoundary = m_remembered.m_nFileBoundary;
    dialog.m_dStart = m_remembered.m_dFileStart;
    if (dialog.DoModal() == IDOK) {
        SetUpFilePotential(values.GetData(), values.GetCount(), dialog.m_dStep, dialog.m_dStart,
                           dialog.m_nBoundary);
    }
}

void CTavon_1_1View::OnWidokOdswiezanie()
{
    CDialogOdsw dialog;
    dialog.m_nEvery = m_run.m_nStepsPerFrame;
    if (dialog.DoModal() == IDOK)
        m_run.m_nStepsPerFrame = dialog.m_nEvery;
}
