// tavon-batch: the wave-packet simulation without a window. It performs the set-up that the
// window performs when a potential dialog is confirmed, runs leapfrog steps and writes the
// state, the half-box report and the picture.

#include "BatchCommandLine.h"
#include "BatchRun.h"
#include "BatchSetUp.h"

#include "io/NativeBytes.h"
#include "translations/UiTranslation.h"

#include <QCoreApplication>

#include <iostream>

namespace {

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
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("tavon-batch");
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    std::ios::sync_with_stdio(false);
    InstallPreferredTranslation();

    CBatchCommandLine commandLine;
    switch (commandLine.Parse(ArgumentsKeepingBytes(argc, argv))) {
    case CBatchCommandLine::Outcome::Help:
        std::cout << commandLine.HelpText().toStdString();
        return std::cout.flush() ? kExitDone : kExitFileProblem;
    case CBatchCommandLine::Outcome::Version:
        std::cout << "tavon-batch " << PROJECT_VERSION << '\n';
        return std::cout.flush() ? kExitDone : kExitFileProblem;
    case CBatchCommandLine::Outcome::Error:
        std::cerr << "tavon-batch: " << commandLine.ErrorText().toStdString()
                  << "\nTry 'tavon-batch --help'.\n";
        return kExitBadOptions;
    case CBatchCommandLine::Outcome::Run:
        break;
    }
    return CBatchRun(commandLine.Options()).Execute();
}
