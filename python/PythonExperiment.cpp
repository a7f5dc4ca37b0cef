// SPDX-License-Identifier: GPL-3.0-or-later
#include "PythonExperiment.h"

#include "cli/BatchCommandLine.h"
#include "cli/BatchSetUp.h"
#include "io/NativeBytes.h"
#include "sim/Preset.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

// Reads an experiment from name and value pairs by rebuilding a tavon-batch command line and
// handing it to that program's parser. The constructor keeps the pairs as given beside the parsed
// options, so that With can merge further pairs and parse the whole again. Messages from the
// parser or the potential's loader pass through InKeywords before they are thrown.
BatchOptions ReadBatchOptions(const std::vector<OptionValue>& options)
{
    QStringList arguments = {QStringLiteral("tavon-batch")};
    for (const auto& [name, value] : options) {
        arguments.append(QStringLiteral("--") + QString::fromStdString(name));
        // Paths keep their bytes, as the program's command line does.
        if (value)
            arguments.append(QString::fromStdU16String(DecodeNativeBytes(value->c_str())));
    }
    CBatchCommandLine commandLine;
    if (commandLine.Parse(arguments) != CBatchCommandLine::Outcome::Run)
        throw std::invalid_argument(InKeywords(
            EscapeNativeBytes(EncodeNativeBytes(commandLine.ErrorText().toStdU16String()))));
    return commandLine.Options();
}

std::string InKeywords(const std::string& message)
{
    std::string said;
    for (std::size_t i = 0; i < message.size();) {
        // An option counts only at the start of the message or after a space or an opening
        // parenthesis, and only with a lower-case letter after the dashes. So "(--time-step"
        // becomes "(time_step", while "a--b" stays as it is.
        const bool option = message.compare(i, 2, "--") == 0 && i + 2 < message.size() &&
                            message[i + 2] >= 'a' && message[i + 2] <= 'z' &&
                            (i == 0 || message[i - 1] == ' ' || message[i - 1] == '(');
        if (!option) {
            said += message[i++];
            continue;
        }
        for (i += 2; i < message.size() &&
                     (std::isalnum(static_cast<unsigned char>(message[i])) || message[i] == '-');
             ++i)
            said += message[i] == '-' ? '_' : message[i];
    }
    return said;
}

// m_options is read from m_given, not from the moved-from parameter; this relies on m_given being
// declared first in the class.
CPythonExperiment::CPythonExperiment(std::vector<OptionValue> options)
    : m_given(std::move(options)),
      m_options(ReadBatchOptions(m_given)),
      m_samples(std::make_shared<CDoubleArray>(400, 400))
{
    if (PresetFor(m_options.potential).takesGrid)
        return;
    const PotentialLoadText load = LoadBatchPotentialText(m_options, *m_samples);
    if (!load.loaded)
        throw std::invalid_argument(InKeywords(load.message));
}

BatchOptions CPythonExperiment::With(const std::vector<OptionValue>& more) const
{
    const auto isLength = [](const OptionValue& option) {
        return option.first == "steps" || option.first == "time";
    };
    // Either length replaces both kinds: with steps given and time in more, the old steps are
    // dropped, so the two never meet in one command line.
    const bool newLength = std::any_of(more.begin(), more.end(), isLength);
    std::vector<OptionValue> options;
    for (const OptionValue& option : m_given) {
        if (!(newLength && isLength(option)))
            options.push_back(option);
    }
    options.insert(options.end(), more.begin(), more.end());
    return ReadBatchOptions(options);
}

::Experiment CPythonExperiment::Value() const
{
    return BatchExperiment(m_options, ValuesOf(*m_samples));
}
