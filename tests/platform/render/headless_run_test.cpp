// The headless run loop: scripted and queued input reaching the right frames, the script
// format, resolution changes, frame counts, quitting and the final screenshot.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/InputScript.h"
#include "platform/core/Behaviour.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/RunLoop.h"
#include "platform/sdl/WindowBackend.h"
#include "support/TestEngine.h"

namespace {

using engine::InputEvent;
using engine::Key;
using Kind = InputEvent::Kind;

// Thirteen lines give eleven events: the comment and the blank line yield nothing and do not count
// as malformed. Indentation before the frame number and a carriage return at the end are accepted
// too. Frames 3 and 6 each hold two events, which must keep the order of their lines.
TEST(InputScriptTest, GoodLinesBecomeEventsInFileOrder) {
  const auto script = engine::ParseInputScript(
      "# a drag over two letters\n"
      "0 down 10 20\n"
      "\n"
      "  3 move 10.5 -2\r\n"
      "3 up 11 22\n"
      "4 wheel -1.5\n"
      "5 text кот и пёс\n"
      "6 key backspace\n"
      "6 key enter\n"
      "7 focus 0\n"
      "8 focus 1\n"
      "9 key save\n"
      "10 resize 1920 1080\n");
  EXPECT_EQ(script.malformedLines, 0);
  struct Expected {
    int frame;
    Kind kind;
  };
  const Expected expected[] = {{0, Kind::Down},  {3, Kind::Move}, {3, Kind::Up},     {4, Kind::Wheel},
                               {5, Kind::Text},  {6, Kind::Key},  {6, Kind::Key},    {7, Kind::Focus},
                               {8, Kind::Focus}, {9, Kind::Key},  {10, Kind::Resize}};
  // Stops the test on a wrong count, since the loop below indexes the events by the table's size
  // and would read past the end of a shorter result.
  ASSERT_EQ(script.events.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(script.events[i].frame, expected[i].frame) << i;
    EXPECT_EQ(script.events[i].event.kind, expected[i].kind) << i;
  }
  // Exact comparison is fine here: 10.5, -2 and -1.5 have exact float values.
  EXPECT_EQ(script.events[1].event.position, (engine::Vec2{10.5f, -2}));
  EXPECT_EQ(script.events[3].event.wheel, -1.5f);
  // The text is the whole rest of the line, inner spaces included, not just the next word.
  EXPECT_EQ(script.events[4].event.text, "кот и пёс");
  EXPECT_EQ(script.events[5].event.key, Key::Backspace);
  EXPECT_EQ(script.events[6].event.key, Key::Enter);
  EXPECT_FALSE(script.events[7].event.focus);
  EXPECT_TRUE(script.events[8].event.focus);
  EXPECT_EQ(script.events[9].event.key, Key::Save);
  EXPECT_EQ(script.events[10].event.width, 1920);
  EXPECT_EQ(script.events[10].event.height, 1080);
}

TEST(InputScriptTest, MalformedLinesAreLoggedWithTheirNumberAndSkipped) {
  // Each entry breaks one rule: a missing, negative, fractional or too large frame number, too few
  // or too many arguments, a value that is not a finite number, empty text, bytes that are not
  // UTF-8, an unknown key or command, or a size that is zero, fractional or too large.
  const char* bad[] = {"down 1 2",          "-1 down 1 2",        "x down 1 2",   "1 down 1",       "1 down 1 2 3",
                       "1 move a b",        "1 up 1 nan",         "1 wheel",      "1 wheel 1 2",    "1 text",
                       "1 text ",           "1 key space",        "1 focus 2",    "1 focus",        "1 jump 1 2",
                       "1 text \xff\xfe",   "99999999999 up 1 2", "1.5 down 1 2", "1 resize 0 100", "1 resize 100",
                       "1 resize 9000 100", "1 resize 1.5 2"};
  for (const char* line : bad) {
    CapturedLog log;
    const auto script = engine::ParseInputScript(std::string("0 down 5 5\n") + line + "\n1 up 5 5\n", "drag.txt");
    EXPECT_EQ(script.malformedLines, 1) << line;
    EXPECT_EQ(script.events.size(), 2u) << line << ": the good lines around it stay";
    EXPECT_EQ(log.lines.CountContaining("drag.txt:2:"), 1) << line;
  }
}

// Records what the input looked like on each frame.
class InputRecorder final : public engine::Behaviour {
 public:
  // Copies of the input state, taken because pressed, released and typed text last a single frame
  // and would be gone by the time a test looks.
  struct Seen {
    bool pressed, held, released;
    engine::Vec3 position;
    std::string typed;
    std::size_t keys;
  };
  std::vector<Seen> frames;
  std::vector<bool> focusChanges;
  // Counts recorded frames from 1, so 3 asks to quit during the third update. The default of -1
  // matches no count and lets the run go on.
  int quitAtFrame = -1;

  void Update() override {
    const engine::Input& input = engine::Engine::Get().GetInput();
    // Recorded before the quit check, so the frame that asks to quit is itself in the list.
    frames.push_back({input.PointerPressedThisFrame(), input.PointerHeld(), input.PointerReleasedThisFrame(),
                      input.PointerPosition(), input.TypedText(), input.KeysPressed().size()});
    if (static_cast<int>(frames.size()) == quitAtFrame) engine::Engine::Get().RequestQuit();
  }
  void OnApplicationFocus(bool hasFocus) override { focusChanges.push_back(hasFocus); }
  const char* TypeName() const override { return "InputRecorder"; }
};

constexpr int kWidth = 100, kHeight = 200;

// A 100 x 200 screen on which one world unit is one pixel, with resources of the test's own.
class HeadlessRunTest : public ::testing::Test {
 protected:
  // Must stay above the engine: members are built in declaration order and the engine's options
  // read this path. Destruction runs in reverse, so the engine goes before its folder.
  TempDir folder;
  TestEngine test{
      {.resourcesDir = folder.Path().string(), .screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true}};
  InputRecorder& recorder = test.Scene().CreateObject("recorder")->AddComponent<InputRecorder>();
};

TEST_F(HeadlessRunTest, ScriptFileFeedsTheFramesItNames) {
  folder.Write("drag.txt",
               "1 down 10 20\n"
               "2 move 30 40\n"
               "3 up 50 60\n"
               "3 text да\n"
               "3 key enter\n"
               "4 focus 0\n"
               "4 nonsense\n");
  engine::RunOptions options;
  options.headless = true;
  options.frames = 6;
  options.scriptPath = (folder.Path() / "drag.txt").string();
  engine::HeadlessBackend backend(test.Get(), options);
  CapturedLog log;
  EXPECT_EQ(backend.Run(), 0);
  EXPECT_EQ(backend.FramesRun(), 6);
  EXPECT_EQ(log.lines.CountContaining("drag.txt:7:"), 1);
  ASSERT_EQ(recorder.frames.size(), 6u);
  // Frames are numbered from 0 and the script starts at 1, so the first one sees no input.
  EXPECT_FALSE(recorder.frames[0].held);
  EXPECT_TRUE(recorder.frames[1].pressed);
  EXPECT_EQ(recorder.frames[1].position, (engine::Vec3{10, 20, 0}));
  EXPECT_FALSE(recorder.frames[2].pressed) << "pressed lasts one frame";
  EXPECT_TRUE(recorder.frames[2].held);
  EXPECT_EQ(recorder.frames[2].position, (engine::Vec3{30, 40, 0}));
  EXPECT_TRUE(recorder.frames[3].released);
  EXPECT_EQ(recorder.frames[3].typed, "да");
  EXPECT_EQ(recorder.frames[3].keys, 1u);
  EXPECT_EQ(recorder.frames[4].typed, "");
  // Exactly one entry: losing focus on frame 4 is reported once, and starting the run reports
  // nothing.
  EXPECT_EQ(recorder.focusChanges, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(test.Get().DeltaTime(), engine::HeadlessBackend::kDefaultDt);
}

TEST_F(HeadlessRunTest, AScriptReadBeforeTheRunIsQueuedOnce) {
  // The launcher reads the script to fail early on a missing file; the run must not read it
  // again, or every event would come twice.
  folder.Write("type.txt", "1 text да\n2 down 10 20\n3 up 10 20\n");
  engine::RunOptions options;
  options.headless = true;
  options.frames = 4;
  options.scriptPath = (folder.Path() / "type.txt").string();
  engine::HeadlessBackend backend(test.Get(), options);
  ASSERT_TRUE(backend.LoadScriptFile());
  EXPECT_EQ(backend.Run(), 0);
  ASSERT_EQ(recorder.frames.size(), 4u);
  // A second reading would queue the text twice and give "дада" here.
  EXPECT_EQ(recorder.frames[1].typed, "да");
}

TEST_F(HeadlessRunTest, QueuedEventsAndTheFrameHookDriveInputFromCode) {
  engine::RunOptions options;
  options.dt = 0.05f;
  engine::HeadlessBackend backend(test.Get(), options);
  backend.QueueAt(2, InputEvent::Up({5, 6}));
  // The hook runs before its frame takes its events, so what it queues at frame 1 is seen in frame
  // 1 itself, as the recording at index 1 shows.
  backend.beforeFrame = [](engine::HeadlessBackend& b, int frame) {
    if (frame == 1) b.Queue(InputEvent::Down({1, 2}));
  };
  for (int i = 0; i < 3; ++i) backend.StepFrame();
  ASSERT_EQ(recorder.frames.size(), 3u);
  EXPECT_TRUE(recorder.frames[1].pressed);
  EXPECT_TRUE(recorder.frames[2].released);
  EXPECT_EQ(recorder.frames[2].position, (engine::Vec3{5, 6, 0}));
  EXPECT_FLOAT_EQ(test.Get().DeltaTime(), 0.05f);
  CapturedLog log;
  // Three steps have run frames 0 to 2, so this event is late and is logged.
  backend.QueueAt(0, InputEvent::Down({0, 0}));
  EXPECT_EQ(log.lines.CountContaining("frame 0"), 1) << "a frame already run cannot get events";
}

TEST_F(HeadlessRunTest, RequestedResolutionTakesEffectOnTheNextFrame) {
  engine::RunOptions options;
  options.windowWidth = 1080;
  options.windowHeight = 2400;
  engine::HeadlessBackend backend(test.Get(), options);
  engine::Screen& screen = test.Get().GetScreen();
  // Building the backend already applies the window size, replacing the fixture's 100 x 200
  // without a frame being run.
  EXPECT_EQ(screen.DeviceWidth(), 1080);
  EXPECT_EQ(screen.Height(), 2400);
  screen.SetResolution(864, 1920, true);
  // Still the old width: the request waits for the next step, so a frame never sees the size
  // change halfway through.
  EXPECT_EQ(screen.Width(), 1080);
  backend.StepFrame();
  EXPECT_EQ(screen.Width(), 864);
  EXPECT_EQ(screen.Height(), 1920);
  EXPECT_EQ(screen.SafeArea(), (engine::RectInt{0, 0, 864, 1920}));
}

TEST_F(HeadlessRunTest, QuitEndsTheRunEarlyAndTheScreenshotIsWritten) {
  recorder.quitAtFrame = 3;
  test.ColouredRect("red", {0, 0}, {20, 20}, {1, 0, 0, 1});
  engine::RunOptions options;
  // Only an upper limit; the recorder's quit ends the run at 3.
  options.frames = 100;
  options.windowWidth = kWidth;
  options.windowHeight = kHeight;
  options.screenshotPath = (folder.Path() / "shot.png").string();
  engine::HeadlessBackend backend(test.Get(), options);
  EXPECT_EQ(backend.Run(), 0);
  EXPECT_EQ(backend.FramesRun(), 3);
  SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, kWidth);
  EXPECT_EQ(shot->h, kHeight);
  SDL_FreeSurface(shot);

  options.screenshotPath = (folder.Path() / "no_such_folder/shot.png").string();
  CapturedLog log;
  engine::HeadlessBackend failing(test.Get(), options);
  EXPECT_EQ(failing.Run(), 1) << "a screenshot that cannot be written fails the run";
}

TEST_F(HeadlessRunTest, RunLoopSetsTheScreenBeforeTheSceneLoads) {
  engine::RunOptions options;
  options.headless = true;
  options.frames = 2;
  options.windowWidth = 720;
  options.windowHeight = 1280;
  // Starts at 0 so that a callback that is never called fails the check, as does one called while
  // the screen still has the fixture's width of 100.
  int widthSeenByScene = 0;
  EXPECT_EQ(engine::RunLoop(test.Get(), options, [&] { widthSeenByScene = test.Get().GetScreen().Width(); }), 0);
  EXPECT_EQ(widthSeenByScene, 720);
  EXPECT_EQ(test.Get().FrameCount(), 2);
}

TEST(WindowBackendTest, DefaultWindowIsTheLargestPortraitThatFits) {
  struct Case {
    int usableW, usableH, w, h;
  };
  // The tighter side gets nine tenths of the usable space and the other follows at 9:16, rounded
  // down. For 1920 x 1040 the height limits: 936, then 936 * 9 / 16 = 526.5, so 526. For 800 x
  // 2000 the width limits: 720, then 1280.
  const Case cases[] = {{1920, 1040, 526, 936}, {800, 2000, 720, 1280}, {1000, 1000, 506, 900}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    engine::WindowBackend::DefaultWindowSize(c.usableW, c.usableH, w, h);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
  }
}

}  // namespace
