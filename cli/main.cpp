// SPDX-License-Identifier: GPL-3.0-or-later
// tavon-batch: the wave-packet simulation without a window. It performs the set-up that the
// window performs when a potential dialog is confirmed, runs the scheme's steps and writes the
// state, the half-box report and the picture.

#include "BatchCommandLine.h"
#include "BatchRun.h"
#include "BatchSetUp.h"

#include "io/NativeBytes.h"
#include "schemes/ProgramSchemes.h"
#include "sim/ExperimentSchema.h"
#include "translations/UiTranslation.h"

#include "TavonVersion.h"

#include <QApplication>
#include <QCoreApplication>

#include <csignal>
#include <iostream>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Qt's own notes (a missing XDG_RUNTIME_DIR, fonts) are no business of a script's standard
// error; its errors still are.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tavon-batch: " << EscapeNativeBytes(message.toStdString()) << '\n';
}

// --plot and --view draw text, and fonts need a GUI application; so does a lesson's teaching
// view, which is known once the options are read. (A picture drawn under the GUI application
// records the offscreen screen's 96 dots an inch, under the core application 100: the options
// that drew under it keep drawing under it, to the same bytes.)
bool DrawsText(int argc, char* argv[], const BatchOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!argument.starts_with('-'))
            continue;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        for (const std::string_view option : {"plot", "view"}) {
            if (argument == option || (argument.starts_with(option) && argument[option.size()] == '='))
                return true;
        }
    }
    const bool picture = !options.pngPath.empty() || !options.gifPath.empty() || !options.videoPath.empty();
    return picture && options.picture.teachingView;
}

constexpr char kLicenceNotice[] =
    "Copyright (C) 2026 The Tavon developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The command line as text that keeps every byte: Qt's own decoding would replace bytes that
// are not UTF-8, and a file name from an old archive would no longer name its file.
QStringList ArgumentsKeepingBytes(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromStdU16String(DecodeNativeBytes(argv[i])));
    return arguments;
}

}  // namespace

int main(int argc, char* argv[])
{
    // With descriptor 0 closed, the next file opened (one of Qt's own) would take its place
    // and be read as the potential: keep it taken by /dev/null, and say so for --file -.
    const bool standardInputClosed = ::fcntl(STDIN_FILENO, F_GETFD) == -1;
    if (standardInputClosed)
        ::open("/dev/null", O_RDONLY);
    // A write beyond the file-size limit (ulimit -f) then fails with EFBIG, a write failure
    // like a full disk, instead of killing the process before it can remove its temporary
    // files.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line is read before Qt starts (it needs no application), so that the
    // options decide which one: Qt Charts draws --plot with widgets' scene graph, and the
    // teaching view its text, on the platform that needs no display.
    CBatchCommandLine commandLine;
    const CBatchCommandLine::Outcome outcome = commandLine.Parse(ArgumentsKeepingBytes(argc, argv));
    std::unique_ptr<QCoreApplication> application;
    if (outcome == CBatchCommandLine::Outcome::Run && DrawsText(argc, argv, commandLine.Options())) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietQt);
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName("tavon-batch");
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTavonVersion));
    std::ios::sync_with_stdio(false);
    InstallPreferredTranslation();

    switch (outcome) {
    case CBatchCommandLine::Outcome::Help:
        std::cout << commandLine.HelpText().toStdString();
        return std::cout.flush() ? kExitDone : kExitFileProblem;
    case CBatchCommandLine::Outcome::Version:
        std::cout << "tavon-batch " << kTavonVersion << '\n' << kLicenceNotice;
        return std::cout.flush() ? kExitDone : kExitFileProblem;
    case CBatchCommandLine::Outcome::Schema:
        std::cout << ExperimentSchemaJson(ProgramSchemes());
        return std::cout.flush() ? kExitDone : kExitFileProblem;
    case CBatchCommandLine::Outcome::FileProblem:
        std::cerr << "tavon-batch: "
                  << EscapeNativeBytes(EncodeNativeBytes(commandLine.ErrorText().toStdU16String()))
                  << '\n';
        return kExitFileProblem;
    case CBatchCommandLine::Outcome::Error:
        std::cerr << "tavon-batch: "
                  << EscapeNativeBytes(EncodeNativeBytes(commandLine.ErrorText().toStdU16String()))
                  << "\nTry 'tavon-batch --help'.\n";
        return kExitBadOptions;
    case CBatchCommandLine::Outcome::Run:
        break;
    }
    BatchOptions options = commandLine.Options();
    options.standardInputClosed = standardInputClosed;
    return CBatchRun(options).Execute();
}
