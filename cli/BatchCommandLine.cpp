// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchCommandLine.h"

#include "BatchOptionReader.h"
#include "BatchOptionSet.h"

namespace {

// Builds the --help text of tavon-batch and hands a command line to the reader. The help comes
// from a parser that is filled with the options but never given arguments, and the epilogue is
// added after it. Parsing makes a Reader for that one call, which writes straight into this
// object's options, error text and file-problem flag.
const char* const kEpilogue = R"(
Exit status:
  0  the run is done (also when it has diverged), or --help or --version
  1  a file problem: the potential file cannot be opened or read or holds fewer than
     300 numbers, the lesson cannot be opened or read, or an output cannot be written;
     an old output file is left as it was
  2  a bad command line; nothing is read or written
  A run ended by Ctrl+C or another signal writes no output and ends with that signal.
A run asked to write nothing (none of %1) says so and exits with 0.

Examples:
  tavon-batch --potential oscillator --steps 20000 --report
  tavon-batch --potential barrier --strength 1.2 --steps 4000 --png barrier.png --size 1000x600
  generate-potential | tavon-batch --potential file --file - --time-step 5e-7 --csv state.csv
  tavon-batch --potential barrier --points 5000 --absorb 0.1 --time auto \
      --sweep strength=0.2:1.4:0.2 --csv transmission.csv
  tavon-batch --potential barrier --points 2000 --absorb 0.1 --steps 10000 --every 200 \
      --gif tunnelling.gif
)";

}  // namespace


QString CBatchCommandLine::HelpText() const
{
    QCommandLineParser parser;
    BatchOptionSet().AddTo(parser);
    // Qt names the program by the path it was started with; a tool's usage line names it.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
    // The name lies between "Usage: ", 7 characters long, and " [options]"; if Qt words the line
    // otherwise, the text stays as it is.
    if (text.startsWith(QStringLiteral("Usage: ")) && end > 0)
        text.replace(7, end - 7, QStringLiteral("tavon-batch"));
    // The outputs' names from their table, the line broken as --help's lines are.
    QString epilogue = QString::fromLatin1(kEpilogue).arg(QString::fromStdString(OutputOptionNames(" or ")));
    const qsizetype line = epilogue.indexOf(QStringLiteral("A run asked to write nothing"));
    // Only this one sentence is wrapped. The first space at or past width 84 becomes a newline in
    // place, so no index shifts; the search text above must match kEpilogue.
    for (qsizetype at = line, width = 0; at < epilogue.size() && epilogue[at] != '\n'; ++at, ++width) {
        if (width >= 84 && epilogue[at] == ' ') {
            epilogue[at] = '\n';
            width = 0;
        }
    }
    return text + epilogue;
}

CBatchCommandLine::Outcome CBatchCommandLine::Parse(const QStringList& arguments)
{
    const Outcome outcome = Reader(m_options, m_error, m_fileProblem).Read(arguments);
    // The reader returns Error for an unreadable lesson too; the flag alone tells exit status 1
    // from 2.
    return outcome == Outcome::Error && m_fileProblem ? Outcome::FileProblem : outcome;
}
