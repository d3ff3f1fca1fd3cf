/*
 * Checks the player that moves a camera along a path, captures frames and records new paths, and
 * the choices made before playing. The fixture joins a player to a host that keeps each camera
 * pose, a clock moved by hand and a capture that only notes its calls. A test fills the path, sets
 * the options and calls Play, then calls PlayStep until it returns false. With a fixed rate each
 * step is one frame, whatever the clock says; otherwise the clock decides how far the camera has
 * come.
 */
#include "Sc/Paths/PathStatus.h"
#include "Sc/Paths/PlayChoices.h"
#include "Support/ScriptedPrompts.h"

#include <gmock/gmock.h>

#include <cerrno>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

struct CameraHost : PlayerHost {
    void SetCamera(const CameraPose& pose) override { poses.push_back(pose); }
    // The same height is given for each place, and an empty one stands for no surface.
    std::optional<double> SurfaceHeight(const Point3d&) override { return surface; }

    std::vector<CameraPose> poses;
    std::optional<double> surface;
};

struct Frames {
    std::vector<std::string> images;
    int movieFrames = 0;
    int failMovieAt = -1;
    bool failImages = false;
    bool closed = false;
};

struct FakeCapture : FrameCapture {
    explicit FakeCapture(Frames& frames) : frames(frames) {}
    // The player owns the capture, so a test sees the closing through this flag, which outlives
    // the capture.
    ~FakeCapture() override { frames.closed = true; }

    bool SaveFrameImage(const String& path) override {
        frames.images.emplace_back(path.View());
        return !frames.failImages;
    }
    bool AddMovieFrame() override {
        // Clears any error number left by an earlier call, so that a failure here does not carry
        // one.
        errno = 0;
        // The count is compared before it goes up, so failMovieAt = 3 fails the fourth frame, and
        // the failed frame is counted too.
        return frames.movieFrames++ != frames.failMovieAt;
    }

    Frames& frames;
};

struct PlayerTest : testing::Test {
    PlayerTest() {
        player.openCapture = [this](const CaptureSettings&, double) -> std::unique_ptr<FrameCapture> {
            frames.closed = false;
            return std::make_unique<FakeCapture>(frames);
        };
    }

    void TwoPoints(double duration) {
        player.path.relative = false;
        player.path.AddPoint({0, 0, 0}, {1, 0, 0}, 0);
        // The last direction is zero on purpose: the camera must then keep the one before it.
        player.path.AddPoint({10, 0, 0}, {0, 0, 0}, duration);
    }

    // Returns the number of steps that showed a frame. The limit on the steps ends the loop even
    // if the playback would go on forever.
    int PlayToEnd(double secondsPerStep = 0) {
        int steps = 0;
        while (player.PlayStep(0) && steps < 100000) {
            clock.Advance(secondsPerStep);
            ++steps;
        }
        return steps;
    }

    Testing::ScriptedPrompts prompts;
    CameraHost host;
    ManualClock clock;
    // Takes the host and the clock, so it is declared after both.
    PathStatus player{host, clock};
    Frames frames;
};

TEST_F(PlayerTest, CapturesAFixedRateFrameByFrame) {
    TwoPoints(2);
    player.options.fixedRate = true;
    player.options.fps = 8;
    player.options.capture = {.saveImages = true, .saveMovie = true, .width = 802, .height = 600};
    player.options.capture.imageBaseName = "/out/tour";
    player.options.capture.imageExtension = "png";
    player.Play(/*quiet*/ true);
    ASSERT_TRUE(player.IsCapturing());

    // 2 s at 8 frames per second are 16 intervals, which makes 17 frames with both ends.
    EXPECT_EQ(PlayToEnd(), 17);
    EXPECT_EQ(frames.movieFrames, 17);
    ASSERT_THAT(frames.images, SizeIs(17));
    EXPECT_EQ(frames.images.front(), "/out/tour-0000.png");
    EXPECT_EQ(frames.images.back(), "/out/tour-0016.png");
    EXPECT_TRUE(frames.closed);
    EXPECT_EQ(player.GetState(), PathStatus::State::Idle);

    // The camera ends on the last point, looking the way of the first since the last direction is none.
    EXPECT_TRUE(IsSamePoint(host.poses.back().location, {10, 0, 0}));
    EXPECT_TRUE(IsSamePoint(host.poses.back().direction, {1, 0, 0}));
    EXPECT_THAT(prompts.boxes, SizeIs(0));
}

TEST_F(PlayerTest, RefusesRatesAndSizesThatCannotBeCaptured) {
    const struct {
        bool fixedRate;
        double fps;
        bool movie;
        int width;
        const char* message;
    } cases[] = {
        {true, -1, false, 0, "frames per second must be above 0"},
        {true, 0, false, 0, "frames per second must be above 0"},
        {false, 0.5, true, 100, "at least 1 frame per second"},
        {false, 25, true, 0, "must be above 0"},
    };
    for (const auto& [fixedRate, fps, movie, width, message] : cases) {
        // Empties the path, as TwoPoints would otherwise add its points behind those of the case
        // before.
        player.Reset();
        prompts.boxes.clear();
        TwoPoints(2);
        player.options.fixedRate = fixedRate;
        player.options.fps = fps;
        player.options.capture = {.saveMovie = movie, .width = width, .height = 100};
        // A quiet playback still reports why it cannot start.
        player.Play(/*quiet*/ true);
        EXPECT_EQ(player.GetState(), PathStatus::State::Idle) << message;
        ASSERT_THAT(prompts.boxes, SizeIs(1)) << message;
        EXPECT_THAT(prompts.boxes[0].text, HasSubstr(message));
    }
}

TEST_F(PlayerTest, ReportsFailedImagesOnceAndStopsAtAFailedMovieFrame) {
    TwoPoints(1);
    player.options = {.fixedRate = true, .fps = 10};
    player.options.capture = {.saveImages = true, .width = 10, .height = 10};
    player.options.capture.imageBaseName = "frame";
    player.options.capture.imageExtension = "jpg";
    frames.failImages = true;
    player.Play(true);
    // 1 s at 10 frames per second gives 11 frames. Each image fails, yet the playback goes on to
    // its end and only the first failure is shown.
    EXPECT_EQ(PlayToEnd(), 11);
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("\"frame-0000.jpg\""));

    prompts.boxes.clear();
    // Only the capture options change; the rate and the path stay for the second playback.
    player.options.capture = {.saveMovie = true, .width = 10, .height = 10};
    player.options.capture.movieFileName = "tour.avi";
    frames.failMovieAt = 3;
    player.Play(true);
    // Three frames succeed, and the step whose frame fails returns false. The message counts from
    // 1, so it names frame 4.
    EXPECT_EQ(PlayToEnd(), 3);
    EXPECT_TRUE(frames.closed);
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("writing frame 4 to tour.avi"));
}

TEST_F(PlayerTest, ResetClosesARunningCapture) {
    TwoPoints(10);
    player.options = {.fixedRate = true, .fps = 10};
    player.options.capture = {.saveMovie = true, .width = 10, .height = 10};
    player.Play(true);
    // One step leaves the playback under way, with its capture open.
    ASSERT_TRUE(player.PlayStep(0));
    player.Reset();
    EXPECT_TRUE(frames.closed);
    EXPECT_FALSE(player.IsCapturing());
    EXPECT_TRUE(player.IsEmpty());
}

TEST_F(PlayerTest, PlaysInRealTimeAndSkipsAPause) {
    // Each step shows the pose of the time reached so far, then moves the time on.
    const auto step = [this](double seconds) {
        clock.Advance(seconds);
        const bool going = player.PlayStep(0);
        return going ? host.poses.back().location.x : -1;
    };
    TwoPoints(1);
    player.Play(true);
    EXPECT_EQ(step(0), 0);
    EXPECT_EQ(step(0.5), 0);
    EXPECT_EQ(step(0), 5);

    player.Pause();
    // The 10 s pass while paused, and after Continue the camera goes on from x = 5 as if they had
    // not.
    EXPECT_EQ(step(10), 5);
    player.Continue();
    EXPECT_EQ(step(0), 5);
    EXPECT_EQ(step(0.25), 5);
    EXPECT_EQ(step(0), 7.5);

    // The last pose is held until the time passes the end by more than 0.04 s.
    EXPECT_EQ(step(0.27), 7.5);
    // The time is now 0.5 + 0.25 + 0.27 = 1.02 s, past the end but within the 0.04 s. The next
    // step moves it to 1.05 s, so the one after that ends the playback.
    EXPECT_EQ(step(0), 10);
    EXPECT_EQ(step(0.03), 10);
    EXPECT_EQ(step(0), -1);
    EXPECT_EQ(player.GetState(), PathStatus::State::Idle);
}

TEST_F(PlayerTest, LoopsAndFollowsTheSurfaceOfARelativePath) {
    player.path.relative = true;
    player.path.AddPoint({0, 0, 2}, {1, 0, 0}, 0);
    player.path.AddPoint({10, 0, 2}, {1, 0, 0}, 1);
    player.options = {.fixedRate = true, .fps = 2, .loopsLeft = 2};
    host.surface = 40;
    player.Play(true);
    // 1 s at 2 frames per second gives 3 frames, played twice.
    EXPECT_EQ(PlayToEnd(), 6);
    // The point's height of 2 is added to the surface at 40.
    EXPECT_EQ(host.poses.back().location.z, 42);

    // Where there is no surface the camera keeps its height.
    host.surface.reset();
    player.options = {.fixedRate = true, .fps = 2};
    player.Play(true);
    // The argument is the camera's present height, used where no surface is found.
    player.PlayStep(7);
    EXPECT_EQ(host.poses.back().location.z, 7);
}

struct CountingBenchmark : PlaybackBenchmark {
    // The number of loops to play, which takes the place of the player's own loop options.
    int Start() override { return 2; }
    void BeforeFrame() override { ++frames; }
    void AfterFrame() override {}
    void Finish() override { finished = true; }

    int frames = 0;
    bool finished = false;
};

TEST_F(PlayerTest, ABenchmarkPlaysItsLoopsAndEndsThoughTheSettingsLoopForever) {
    TwoPoints(1);
    CountingBenchmark benchmark;
    player.benchmark = &benchmark;
    player.options.loopForever = true;
    player.Play(true);
    // A step shows the time reached before it moves that time on, so with 0.1 s a step a loop
    // shows 0 twice and then 0.1 to 1.0, which makes 12 steps.
    EXPECT_EQ(PlayToEnd(0.1), 2 * 12);
    EXPECT_TRUE(benchmark.finished);
    EXPECT_EQ(player.GetState(), PathStatus::State::Idle);
}

TEST_F(PlayerTest, RecordsAndClosesALoop) {
    // Agrees to the question whether the recorded path should be closed to a loop.
    prompts.answer = BoxResult::Yes;
    int finished = 0;
    player.Record(/*clear*/ true);
    player.SetRecordingFinishedCallback([&] { ++finished; });
    player.RecordPoint({{0, 0, 0}, {1, 0, 0}}, 0);
    player.RecordPoint({{3, 0, 0}, {1, 0, 0}}, 3);
    player.RecordPoint({{3, 4, 0}, {1, 0, 0}}, 2); // not before the point ahead of it
    player.StopRecording();
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(player.path.Amount(), 4u);
    EXPECT_FALSE(player.path.relative);
    // The point came with time 2, earlier than the 3 before it, and is raised to 3 so that times
    // do not go back.
    EXPECT_EQ(player.path.TimeOf(2), 3);
    // The way back of 5 m is taken at 3 s for the 7 m before it.
    EXPECT_DOUBLE_EQ(player.path.TimeOf(3), 3 + 3 * 5 / 7.0);

    player.Record(true);
    player.RecordPoint({{0, 0, 0}, {1, 0, 0}}, 0);
    player.StopRecording();
    EXPECT_EQ(player.path.Amount(), 1u) << "a single point gets no way back";
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

// The second argument of CheckPlayChoices tells whether capturing in real time has been agreed to.
// Without it the question comes back as the text; with it the check goes on to the file names.
TEST(PlayChoicesTest, NamesTheFramesAndAsksBeforeCapturingInRealTime) {
    const struct {
        const char* file;
        const char* base;
    } names[] = {{"C:\\out\\frame.png", "C:\\out\\frame"},
                 {"C:\\out.dir\\frame", "C:\\out.dir\\frame"},
                 {"/out/frame.tar.png", "/out/frame.tar"},
                 {"frame", "frame"}};
    // Only the last extension is cut off, and a dot in a folder name is not taken for one.
    for (const auto& [file, base] : names)
        EXPECT_EQ(ImageBaseName(file), base) << file;

    PlayChoices choices;
    choices.saveMovie = true;
    EXPECT_TRUE(IsRealTimeQuestion(choices, false));
    EXPECT_THAT(CheckPlayChoices(choices, false).value_or("").View(), HasSubstr("in realtime?"));
    EXPECT_THAT(CheckPlayChoices(choices, true).value_or("").View(), HasSubstr("select a movie filename"));
    choices.movieFile = "/out/tour";
    choices.saveImages = true;
    EXPECT_THAT(CheckPlayChoices(choices, true).value_or("").View(), HasSubstr("select an image filename"));
    choices.imageFile = "/out/frame.png";
    choices.realTime = false;
    choices.framesPerSecond = 8;
    // At a fixed rate there is no question to agree to, so the choices pass without it.
    EXPECT_FALSE(CheckPlayChoices(choices, false));

    const PathStatus::Options options = OptionsForChoices(choices);
    EXPECT_TRUE(options.fixedRate);
    EXPECT_EQ(options.fps, 8);
    EXPECT_EQ(options.capture.imageBaseName, "/out/frame");
    EXPECT_EQ(options.capture.imageExtension, "png");
    EXPECT_EQ(options.capture.movieFileName, "/out/tour");
    // Width and quality were not set above, so these are the defaults of the choices.
    EXPECT_EQ(options.capture.width, 800);
    EXPECT_EQ(options.capture.imageQuality, 90);
}

} // namespace
} // namespace ZanLib
