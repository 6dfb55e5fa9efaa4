// The viewer run on a modelled 128K machine: each frame shows the other screen with its
// border, and every attribute byte of all 32 byte columns holds the picture's value
// when the beam reads it, on every line of both screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "tests/zxprog/zx_machine.h"
#include "tests/zxprog/zx_test_picture.h"
#include "zxprog/zx_program.h"

namespace glimmer::test {
namespace {

constexpr BorderCodes kBorder{2, 5};
constexpr int kStartFrames = 14;  // the viewer builds its line code (about 9 frames) first
constexpr int kCheckedFrames = 6;
// The writes keep at least this far from the beam's reads, so that a few T-states of
// difference between this model and a real machine or an emulator change nothing.
// The Spectrum 128's four-line and two-line engines are laid out for 8 T: their
// writes must squeeze between the beam's fetches, and the time from the interrupt to
// the first pixel is exact here and in Fuse (which shows their test pictures over a
// range of leads).
int LeastMarginT(ZxViewerEngine engine) {
    return engine == ZxViewerEngine::FourLines || engine == ZxViewerEngine::TwoLines ? 7 : 16;
}
// The engines whose writes the beam's fetch holds back, by the same slots every frame.
bool WaitsForTheFetch(ZxViewerEngine engine) {
    return engine == ZxViewerEngine::FourLines || engine == ZxViewerEngine::TwoLines;
}

using Case = std::tuple<ZxMachine, int>;

class ViewerTiming : public ::testing::TestWithParam<Case> {};

TEST_P(ViewerTiming, EveryFrameShowsTheOtherScreenWithEveryAttributeInTime) {
    const auto [machine, charHeight] = GetParam();
    const Picture picture = ZxTestPicture(charHeight);
    const ZxProgram program = BuildZxProgram(picture, kBorder, machine);
    // What the viewer is to show is the picture itself, every cell of all 32 byte columns
    // (its cells differ from the cell above in every column).
    EXPECT_TRUE(ViewerShowsWholePicture(picture, machine));
    ZxMachineModel model(program);
    for (int f = 0; f < kStartFrames; ++f) model.RunFrame();

    int lastBank = -1;
    int firstContended = -1;
    int leastLead = 1 << 30;
    int leastTrail = 1 << 30;
    for (int f = 0; f < kCheckedFrames; ++f) {
        const ShownFrame frame = model.RunFrame();
        ASSERT_TRUE(frame.bank == 5 || frame.bank == 7) << "frame " << f << " read from bank " << frame.bank;
        ASSERT_NE(frame.bank, lastBank) << "frame " << f << " shows the same screen again";
        lastBank = frame.bank;
        const int screen = frame.bank == 5 ? 0 : 1;
        EXPECT_EQ(frame.border, screen == 0 ? kBorder.first : kBorder.second) << "frame " << f;
        int wrong = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int c = 0; c < kByteColumns; ++c) {
                const int want = ShownAttrByte(picture, screen, c, y, machine);
                const int got = frame.attrs[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)];
                if (want != got && ++wrong <= 5)
                    ADD_FAILURE() << "frame " << f << " screen " << screen << " line " << y << " column " << c
                                  << ": the beam read " << got << ", the picture has " << want;
            }
        EXPECT_EQ(wrong, 0);
        // Nothing the viewer does while the beam draws may wait for it: one held-back
        // push would shift every line after it. The four-line and two-line engines'
        // writes are held back where they were laid out for that, the same every frame.
        if (WaitsForTheFetch(program.engine)) {
            if (firstContended < 0) firstContended = frame.contendedAccesses;
            EXPECT_GT(frame.contendedAccesses, 0) << "frame " << f;
            EXPECT_EQ(frame.contendedAccesses, firstContended) << "frame " << f;
        } else {
            EXPECT_EQ(frame.contendedAccesses, 0) << "frame " << f;
        }
        leastLead = std::min(leastLead, frame.leastLeadT);
        leastTrail = std::min(leastTrail, frame.leastTrailT);
        // The pixels stay as stored.
        const ZxBank& bank = model.bank(frame.bank);
        for (int y = 0; y < kPictureHeight; ++y)
            for (int c = 0; c < kByteColumns; ++c)
                ASSERT_EQ(bank[static_cast<std::size_t>(ZxLineOffset(y) + c)],
                          picture.screen(screen).pixel(c, y));
    }
    if (charHeight != 8) {
        std::printf("writes lead the beam by at least %d T, the next write trails it by at least %d T\n",
                    leastLead, leastTrail);
        EXPECT_GE(leastLead, LeastMarginT(program.engine));
        EXPECT_GE(leastTrail, LeastMarginT(program.engine));
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param) == ZxMachine::Pentagon ? "Pentagon" : "Spectrum128") + "_8x" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Machines, ViewerTiming,
                         ::testing::Combine(::testing::Values(ZxMachine::Pentagon, ZxMachine::Spectrum128),
                                            ::testing::Values(1, 2, 4, 8)),
                         CaseName);

}  // namespace
}  // namespace glimmer::test
