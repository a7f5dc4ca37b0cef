// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures in the guides (docs/), made by the program itself on Qt's offscreen
// platform, so that scripts/docs-pictures.sh makes them anew after every change of a picture.
// Usage: tavon_docs_shots OUTDIR en|pl DOCS_DIR

#include "app/MainFrm.h"
#include "app/Tavon_1_1.h"
#include "framework/Dialog.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"
#include "resources/Resource.h"
#include "sim/InitialState.h"
#include "sim/Preset.h"
#include "translations/UiTranslation.h"
#include "view/Tavon_1_1View.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

void Settle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One window as a teacher sets it up: the view's switches, the size, a set-up, a number of
// steps drawn as one frame while stopped (Krok), the status line shown.
class Window
{
public:
    explicit Window(QSize size)
    {
        // A first start each time, with nothing remembered from the picture before.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        m_app = std::make_unique<CTavon_1_1App>();
        m_app->InitInstance();
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        m_view = dynamic_cast<CTavon_1_1View*>(m_frame->GetActiveView());
        m_frame->resize(size);
        if (!m_frame->IsControlBarVisible(ID_VIEW_STATUS_BAR))
            m_frame->ExecuteCommand(ID_VIEW_STATUS_BAR);
        m_frame->show();
        Settle(50);
    }
    ~Window() { m_app->ExitInstance(); }

    Window& Switch(std::initializer_list<int> commands)
    {
        for (const int command : commands)
            m_frame->ExecuteCommand(command);
        return *this;
    }

    Window& Start(const SetUpRequest& request, const InitialState& initial = {})
    {
        m_view->Remembered().m_initial = initial;
        m_view->SetUp(request);
        m_frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ);
        return *this;
    }

    // A lesson file as "Plik -> Lekcje" opens it, stopped at once.
    Window& Lesson(const QString& path)
    {
        m_view->OpenLessonFile(path);
        m_frame->ExecuteCommand(ID_OPCJE_ZATRZYMAJ);
        return *this;
    }

    // The steps that reach a time, drawn as one frame.
    Window& At(double time)
    {
        return Steps(static_cast<int>(std::lround(time / m_view->Simulation().TimeStep())));
    }

    Window& Steps(int steps)
    {
        m_view->RunControl().m_nStepsPerFrame = steps;
        m_frame->ExecuteCommand(ID_OPCJE_KROK);
        m_view->UpdateStatusLine(true);
        m_frame->OnUpdateCmdUI();  // the toolbar's buttons as the idle loop would set them
        Settle();
        return *this;
    }

    Window& Units(const UnitScale& units)
    {
        m_view->SetUnits(units);
        return *this;
    }

    void Save(const QString& path) { m_frame->grab().save(path); }
    // The window and a copy a quarter as wide and high, as the back of a room sees it.
    void SaveWithQuarter(const QString& path, const QString& quarterPath)
    {
        const QImage shot = m_frame->grab().toImage();
        shot.save(path);
        shot.scaled(shot.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(quarterPath);
    }

    // The dialog a command opens, as it first shows.
    QImage Dialog(int command)
    {
        QImage shot;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                poll.stop();
                shot = dialog->grab().toImage();
                dialog->reject();
            }
        });
        poll.start();
        m_frame->ExecuteCommand(command);
        return shot;
    }

private:
    QTemporaryDir m_settings;
    std::unique_ptr<CTavon_1_1App> m_app;
    CMainFrame* m_frame = nullptr;
    CTavon_1_1View* m_view = nullptr;
};

// Pictures side by side, 8 pixels apart on the window's background.
QImage SideBySide(const std::vector<QImage>& pictures)
{
    int width = 8 * static_cast<int>(pictures.size() - 1);
    int height = 0;
    for (const QImage& picture : pictures) {
        width += picture.width();
        height = std::max(height, picture.height());
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 0;
    for (const QImage& picture : pictures) {
        painter.drawImage(x, 0, picture);
        x += picture.width() + 8;
    }
    return sheet;
}

std::vector<double> ReadValues(const QString& path)
{
    std::ifstream in(QFile::encodeName(path).constData());
    std::vector<double> values;
    for (double value = 0.0; in >> value;)
        values.push_back(value);
    return values;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 4)
        return 2;
    // The program sees no arguments of ours (it would open the first as its document).
    int programArguments = 1;
    QApplication application(programArguments, argv);
    QApplication::setApplicationName(QStringLiteral("Tavon_1_1"));
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool english = QByteArray(argv[2]) == "en";
    const QString docs = QString::fromLocal8Bit(argv[3]);
    InstallTranslation(english ? UiLanguage::English : UiLanguage::Polish);
    const QString language = english ? QStringLiteral("en") : QStringLiteral("pl");

    SetMessageBoxInterceptor([](const MessageBoxRequest&) {});

    const SetUpRequest barrier = SetUpRequest::ForPreset(PresetKind::Barrier, 500, 0.8, 0);
    const std::vector<double> well = ReadValues(docs + QStringLiteral("/square-well.pot"));
    const SetUpRequest squareWell =
        SetUpRequest::ForFile(well.data(), static_cast<int>(well.size()), 5e-8, 0.5, 0);
    const InitialState superposition{InitialState::Kind::Superposition, 0, 1};

    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        const QString suffix = QStringLiteral("-%1-%2x%3.png").arg(language).arg(size.width()).arg(size.height());
        // The default barrier 460 steps after its OK: the original view, then the teaching view
        // with the momentum panel.
        Window(size).Switch({ID_OPCJE_POCHLANIANIE}).Start(barrier).Steps(460).Save(out + "/original" + suffix);
        Window(size)
            .Switch({ID_OPCJE_POCHLANIANIE, ID_WIDOK_LEKCYJNY, ID_WIDOK_PED})
            .Start(barrier)
            .Steps(460)
            .Save(out + "/teaching" + suffix);
        // The square well's levels and a superposition of its two lowest states.
        Window(size)
            .Switch({ID_WIDOK_LEKCYJNY, ID_WIDOK_POZIOMY})
            .Start(squareWell, superposition)
            .Steps(23380)
            .Save(out + "/levels" + suffix);
    }
    // Re psi, Im psi and the phase's colours as the packet reaches the barrier at J = 2000.
    Window(QSize(1280, 720))
        .Switch({ID_OPCJE_POCHLANIANIE, ID_WIDOK_LEKCYJNY, ID_WIDOK_RE_IM, ID_WIDOK_FAZA})
        .Start(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 0.8, 0))
        .Steps(4000)
        .Save(out + "/teaching-parts-" + language + "-1280x720.png");
    // Large type for the back of a room, with the logarithmic axis, after the collision at
    // V = 1.2, and the copy a quarter as wide.
    const int largeType = TeachingPartCommandId(static_cast<int>(TeachingPart::LargeType));
    const int logDensity = TeachingPartCommandId(static_cast<int>(TeachingPart::LogDensity));
    const int wellLevels = TeachingPartCommandId(static_cast<int>(TeachingPart::WellLevels));
    Window(QSize(1280, 720))
        .Switch({ID_OPCJE_POCHLANIANIE, ID_WIDOK_LEKCYJNY, largeType, logDensity})
        .Start(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 1.2, 0))
        .Steps(9000)
        .SaveWithQuarter(out + "/large-type-" + language + "-1280x720.png",
                         out + "/large-type-" + language + "-quarter.png");
    // An electron in a box of 10 nm: the oscillator's levels across the well in eV, and a
    // superposition of three of them with its shares and its energy spread.
    Window(QSize(1280, 720))
        .Switch({ID_WIDOK_LEKCYJNY, wellLevels})
        .Units({UnitSystem::Physical, 1e-8})
        .Start(SetUpRequest::ForPreset(PresetKind::Oscillator, 2000, 10.0, 0),
               *ParseInitialState("superposition:0:1,1:0.5i,3:-0.2"))
        .Steps(3000)
        .Save(out + "/physical-units-" + language + "-1280x720.png");
    {
        Window window(QSize(1280, 720));
        window.Dialog(ID_WIDOK_JEDNOSTKI).save(out + "/units-" + language + ".png");
        window.Dialog(ID_OPCJE_STAN).save(out + "/initial-state-" + language + ".png");
        window.Dialog(ID_OPCJE_METODA).save(out + "/method-" + language + ".png");
        if (english) {
            SideBySide({window.Dialog(ID_PLIK_BARIERA), window.Dialog(ID_OPCJE_PACZKA),
                        window.Dialog(ID_OPCJE_TEMPO)})
                .save(out + "/dialogs-en.png");
        }
    }
    // Each ready-made lesson at a moment that shows what it teaches.
    const struct
    {
        const char* file;
        double time;
    } lessons[] = {{"01-tunnelling", 0.00045},     {"02-over-a-barrier", 0.00045},
                   {"03-resonance", 0.0007},       {"04-step", 0.0005},
                   {"05-coherent-packet", 0.0006}, {"06-square-well", 0.0001},
                   {"07-superposition", 0.0006},   {"08-free-packet", 0.0008}};
    for (const auto& lesson : lessons) {
        Window(QSize(1280, 720))
            .Lesson(docs + QStringLiteral("/../lessons/%1.tavon-lesson").arg(lesson.file))
            .At(lesson.time)
            .Save(out + QStringLiteral("/lesson-%1-%2.png").arg(lesson.file, language));
    }
    // The README's picture: the quick start's tunnelling lesson as the packet has split.
    if (english) {
        Window(QSize(1280, 720))
            .Switch({ID_OPCJE_POCHLANIANIE, ID_WIDOK_LEKCYJNY})
            .Start(SetUpRequest::ForPreset(PresetKind::Barrier, 2000, 1.2, 0))
            .Steps(9000)
            .Save(out + "/window.png");
    }
    SetMessageBoxInterceptor(nullptr);
    return 0;
}
