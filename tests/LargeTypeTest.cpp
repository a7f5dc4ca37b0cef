// SPDX-License-Identifier: GPL-3.0-or-later
// Large type for the back of a room: the caption's numbers of a 1280 x 720 picture read by
// OCR from a copy a quarter as wide, as from the back of a classroom.
#include "BatchProcess.h"
#include "TempDirectory.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What tesseract reads from a copy of the picture a quarter as wide and high. Tesseract wants
// glyphs some twenty pixels tall, so the quarter is enlarged again, smoothly: no detail comes
// back that the small copy has lost.
std::string ReadAtAQuarter(const std::string& picturePath, const TempDirectory& directory)
{
    const QImage picture(QString::fromStdString(picturePath));
    const QImage quarter = picture.scaled(picture.width() / 4, picture.height() / 4,
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage enlarged =
        quarter.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::string path = (directory.Path() / "quarter.png").string();
    EXPECT_TRUE(enlarged.save(QString::fromStdString(path)));
    std::FILE* pipe = ::popen(("tesseract '" + path + "' stdout --psm 6 2>/dev/null").c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, read);
    const int status = ::pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "tesseract (tesseract-ocr)";
    return text;
}

// The text without spaces, where OCR's spacing varies.
std::string Squeezed(const std::string& text)
{
    std::string squeezed;
    for (const char c : text) {
        if (c != ' ')
            squeezed += c;
    }
    return squeezed;
}

TEST(LargeTypeTest, TheCaptionsNumbersReadAtAQuarterOfTheWidth)
{
    TempDirectory directory;
    const std::string png = (directory.Path() / "tunnelling.png").string();
    // The tunnelling lesson's barrier after the collision: T = 1.5 %, R = 98.5 %.
    const std::vector<std::string> options = {
        "--potential", "barrier", "--points", "2000",   "--strength", "1.2",
        "--absorb",    "0.1",     "--time",   "0.0012", "--theory",   "--png",
        png,           "--view",  "teaching", "--size", "1280x720"};
    std::vector<std::string> large = options;
    large.push_back("--large-type");
    RunBatch(large);
    const std::string read = Squeezed(ReadAtAQuarter(png, directory));
    EXPECT_NE(read.find("t=0.0012"), std::string::npos) << read;
    EXPECT_NE(read.find("T=1.5%"), std::string::npos) << read;
    EXPECT_NE(read.find("R=98.5%"), std::string::npos) << read;

    // The usual type does not read so: the check tells the two apart.
    RunBatch(options);
    const std::string small = Squeezed(ReadAtAQuarter(png, directory));
    EXPECT_EQ(small.find("R=98.5%"), std::string::npos) << small;
}

}  // namespace
