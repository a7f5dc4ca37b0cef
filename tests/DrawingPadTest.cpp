// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing pad: strokes as pointer events, what they repaint, and the sampled potential.

#include "dialogs/WndRys.h"
#include "plot/PlotRaster.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
constexpr int kFlat = kHeight / 2 - 2;

// One pointer event as the window system delivers it to the pad; positions outside the
// client area are what the pad would see with the implicit grab of a press inside.
struct PointerEvent
{
    enum Kind { Press, Move, Release, DoubleClick } kind;
    int x, y;
    bool leftDown;
};

class DrawingPadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(300, 200);
        pad.setParent(&host);
        pad.setGeometry(10, 10, kWidth, kHeight);
        host.show();
        QApplication::processEvents();
    }
    void TearDown() override { pad.setParent(nullptr); }

    void Send(const PointerEvent& e)
    {
        const QPointF local(e.x, e.y);
        const QPointF global = pad.mapToGlobal(local);
        const Qt::MouseButtons buttons = e.leftDown ? Qt::LeftButton : Qt::NoButton;
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        switch (e.kind) {
        case PointerEvent::Press: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
        case PointerEvent::Release: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
        case PointerEvent::DoubleClick: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
        case PointerEvent::Move: break;
        }
        QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&pad, &event);
    }

    // The columns that differ from the flat curve.
    std::map<int, int> Changed() const
    {
        std::map<int, int> changed;
        for (int c = 0; c < kWidth; ++c) {
            if (pad.Columns()[c] != kFlat)
                changed[c] = pad.Columns()[c];
        }
        return changed;
    }

    // The pad drawn anew from its column array.
    QImage FullRedraw()
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        CPlotRaster dc(image);
        pad.DrawPad(dc);
        return image;
    }

    QWidget host;
    CPadColumns columns;
    CWndRys pad{columns};
};

TEST_F(DrawingPadTest, SizeNotificationMakesTheFlatCurve)
{
    EXPECT_EQ(pad.PadWidth(), kWidth);
    EXPECT_EQ(pad.PadHeight(), kHeight);
    EXPECT_EQ(pad.Columns(), std::vector<int>(kWidth, kFlat));
    EXPECT_FALSE(pad.IsDrawing());
}

struct StrokeCase
{
    const char* name;
    std::vector<PointerEvent> events;
    std::map<int, int> changed;  // column -> y
    bool drawing;                // a stroke is in progress afterwards
};

void PrintTo(const StrokeCase& c, std::ostream* out)
{
    *out << c.name;
}

class StrokeTest : public DrawingPadTest, public ::testing::WithParamInterface<StrokeCase>
{
};

TEST_P(StrokeTest, EventsSetTheColumns)
{
    for (const PointerEvent& e : GetParam().events)
        Send(e);
    EXPECT_EQ(Changed(), GetParam().changed);
    EXPECT_EQ(pad.IsDrawing(), GetParam().drawing);
    QApplication::processEvents();
    EXPECT_EQ(pad.Picture().copy(0, 0, kWidth, kHeight), FullRedraw())
        << "what the strokes drew is what a full repaint draws";
}

using E = PointerEvent;

INSTANTIATE_TEST_SUITE_P(
    Table, StrokeTest,
    ::testing::Values(
        StrokeCase{"Click", {{E::Press, 10, 30, true}}, {{10, 30}}, true},
        StrokeCase{"ClickAndRelease", {{E::Press, 10, 30, true}, {E::Release, 10, 30, false}},
                   {{10, 30}}, false},
        // right: from the stored height of the last column to the pointer, slope 20/4
        StrokeCase{"DragRight", {{E::Press, 10, 30, true}, {E::Move, 14, 50, true}},
                   {{10, 30}, {11, 35}, {12, 40}, {13, 45}, {14, 50}}, true},
        // left: from the pointer back to the last column, which keeps its height
        StrokeCase{"DragLeft", {{E::Press, 20, 30, true}, {E::Move, 16, 10, true}},
                   {{16, 10}, {17, 15}, {18, 20}, {19, 25}, {20, 30}}, true},
        // 11 * (15 / 11.0) falls just below 15: the pointer's own column gets 14
        StrokeCase{"DragRightTruncates", {{E::Press, 10, 0, true}, {E::Move, 21, 15, true}},
                   {{10, 0}, {11, 1}, {12, 2}, {13, 4}, {14, 5}, {15, 6}, {16, 8}, {17, 9},
                    {18, 10}, {19, 12}, {20, 13}, {21, 14}},
                   true},
        StrokeCase{"SameColumn", {{E::Press, 10, 30, true}, {E::Move, 10, 20, true}},
                   {{10, 20}}, true},
        StrokeCase{"DragFromThePadsFirstColumn", {{E::Press, 0, 0, true}, {E::Move, 3, 3, true}},
                   {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true},
        // The second press of a double click sets nothing; the next move with the button
        // held starts a new stroke there.
        StrokeCase{"DoubleClick",
                   {{E::Press, 30, 10, true}, {E::Release, 30, 10, false},
                    {E::DoubleClick, 40, 5, true}},
                   {{30, 10}}, false},
        StrokeCase{"MoveAfterDoubleClick",
                   {{E::Press, 30, 10, true}, {E::Release, 30, 10, false},
                    {E::DoubleClick, 40, 5, true}, {E::Move, 42, 5, true}},
                   {{30, 10}, {42, 5}}, true},
        StrokeCase{"MoveWithoutButtonEndsStroke",
                   {{E::Press, 10, 30, true}, {E::Move, 12, 0, false}, {E::Move, 15, 20, true}},
                   {{10, 30}, {15, 20}}, true},
        StrokeCase{"EnterWithButtonHeld", {{E::Move, 50, 60, true}}, {{50, 60}}, true},
        // Outside the pad nothing is seen: re-entering with the button held joins the last
        // point inside and the entry point...
        StrokeCase{"LeaveAndReenterWithButton",
                   {{E::Press, 10, 30, true}, {E::Move, -5, 30, true}, {E::Move, 14, 10, true}},
                   {{10, 30}, {11, 25}, {12, 20}, {13, 15}, {14, 10}}, true},
        // ... and re-entering without it ends the stroke, whatever happened outside.
        StrokeCase{"LeaveReleaseOutsideReenterWithoutButton",
                   {{E::Press, 10, 30, true}, {E::Move, 10, -3, true}, {E::Release, 10, -3, false},
                    {E::Move, 14, 10, false}},
                   {{10, 30}}, false},
        StrokeCase{"ReleaseOutsideKeepsTheStroke",
                   {{E::Press, 10, 30, true}, {E::Move, 150, 30, true},
                    {E::Release, 150, 30, false}},
                   {{10, 30}}, true}),
    [](const ::testing::TestParamInfo<StrokeCase>& c) { return std::string(c.param.name); });

TEST_F(DrawingPadTest, ClickOnTheStoredHeightDrawsNothingButStartsAStroke)
{
    Send({E::Press, 10, kFlat, true});
    EXPECT_TRUE(pad.IsDrawing());
    EXPECT_TRUE(pad.LastStrokeRegion().isEmpty());
    Send({E::Move, 12, kFlat - 4, true});
    EXPECT_EQ(Changed(), (std::map<int, int>{{11, kFlat - 2}, {12, kFlat - 4}}));
}

// A stroke repaints the segments around the changed columns and the two reference lines,
// never the whole pad; a paint from the window system draws the whole pad from the columns.
TEST_F(DrawingPadTest, StrokesRepaintOnlyTheirRegion)
{
    QApplication::processEvents();
    const int fullRepaints = pad.FullRepaints();
    Send({E::Press, 40, 10, true});
    Send({E::Move, 46, 20, true});
    const QRegion referenceLines =
        QRegion(0, kHeight / 2, kWidth, 1) + QRegion(0, kHeight / 4, kWidth, 1);
    const QRect segments = (pad.LastStrokeRegion() - referenceLines).boundingRect();
    EXPECT_EQ(segments.left(), 40 - 1) << "one segment beyond the last column on the left";
    EXPECT_EQ(segments.right(), 46 + 2) << "and beyond the new one on the right";
    EXPECT_TRUE(pad.LastStrokeRegion().contains(QRect(0, kHeight / 2, kWidth, 1)));
    EXPECT_TRUE(pad.LastStrokeRegion().contains(QRect(0, kHeight / 4, kWidth, 1)));
    QApplication::processEvents();
    EXPECT_EQ(pad.FullRepaints(), fullRepaints);

    pad.repaint();  // covered and uncovered
    EXPECT_EQ(pad.FullRepaints(), fullRepaints + 1);
    EXPECT_EQ(pad.Columns()[46], 20) << "the drawing survives";
    EXPECT_EQ(pad.grab().toImage().convertToFormat(QImage::Format_RGB32), FullRedraw());
}

TEST_F(DrawingPadTest, RandomStrokesDrawWhatAFullRepaintDraws)
{
    std::mt19937 generator(3);
    std::uniform_int_distribution<int> x(0, kWidth - 1);
    std::uniform_int_distribution<int> y(0, kHeight - 1);
    for (int stroke = 0; stroke < 20; ++stroke) {
        Send({E::Press, x(generator), y(generator), true});
        for (int move = 0; move < 10; ++move)
            Send({E::Move, x(generator), y(generator), true});
        Send({E::Release, 0, 0, false});
    }
    EXPECT_EQ(pad.Picture().copy(0, 0, kWidth, kHeight), FullRedraw());
}

TEST_F(DrawingPadTest, FlatCurveSamplesASmallPositivePotential)
{
    for (const int J : {300, 301, 5000})
        for (const int i : {0, J / 2, J - 1})
            EXPECT_EQ(pad.SamplePotential(i, J), 2.0 / (kHeight / 4)) << J << " " << i;
}

TEST_F(DrawingPadTest, ReferenceLinesSampleOneAndZero)
{
    Send({E::Press, 0, kHeight / 4, true});
    Send({E::Move, 49, kHeight / 4, true});  // along the red line
    Send({E::Move, 50, kHeight / 2, true});
    Send({E::Move, kWidth - 1, kHeight / 2, true});  // along the blue line
    EXPECT_EQ(pad.SamplePotential(0, 300), 1.0);
    EXPECT_EQ(pad.SamplePotential(100, 300), 1.0);  // column 33
    EXPECT_EQ(pad.SamplePotential(200, 300), 0.0);  // column 66
    EXPECT_EQ(pad.SamplePotential(299, 300), 0.0);
}

// More grid points than columns make a staircase; fewer skip columns. Grid point i samples
// column trunc(width * i / J).
TEST_F(DrawingPadTest, GridPointsSampleTheirColumn)
{
    for (int c = 0; c < kWidth; ++c) {
        Send({E::Press, c, c % kHeight, true});
        Send({E::Release, c, c % kHeight, false});
    }
    const auto expected = [](int column) {
        return static_cast<double>(kHeight / 2 - column % kHeight) / (kHeight / 4);
    };
    for (const int J : {30, 100, 300, 5000}) {
        for (int i = 0; i < J; ++i) {
            const int column = static_cast<int>(static_cast<double>(kWidth) * i / J);
            ASSERT_EQ(pad.SamplePotential(i, J), expected(column)) << J << " " << i;
        }
    }
    EXPECT_EQ(pad.SamplePotential(299, 300), expected(99));
    EXPECT_EQ(pad.SamplePotential(4999, 5000), expected(99));
    EXPECT_EQ(pad.SamplePotential(1, 300), expected(0)) << "neighbours share a column";
}

}  // namespace
