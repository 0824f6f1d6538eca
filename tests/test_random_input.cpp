// A seeded, bounded run of random input through the real windows: keys,
// clicks, held knobs, drags and Ctrl+clicks on the chart, the configuration
// panel and every choice on it (both left-hand dials, the four right-hand
// instruments, the track shown, hidden and cleared), the wind panel and its
// keys, the ways into the simulator and out of it, the window manager's
// close and minimise with each panel open. The real tick runs after every event and
// the state's invariants are checked after every tick.
//
// BALISE_RANDOM_SEED and BALISE_RANDOM_STEPS choose another run (see the
// README); a failure names the seed and the step, which replay it.
//
// Now and then a long burst of marker keys comes between two ticks, as key
// auto-repeat piles them up on a busy machine.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/param.h"
#include "config/windpanel.h"
#include "nav/beacons.h"
#include "shell/form3.h"
#include "shell/session.h"
#include "shell/taskbar.h"
#include "sim/wind.h"
#include "simulator/form1.h"
#include "toolkit/palette.h"

namespace {

int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

template <size_t N>
bool OneOf(const QString& text, const std::array<const char*, N>& list) {
  return std::any_of(list.begin(), list.end(), [&](const char* f) { return text == f; });
}

QtMessageHandler previousHandler = nullptr;

void QuietAboutOffscreenEdges(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (message.contains("occurs outside target window")) return;
  previousHandler(type, context, message);
}

class RandomRun {
 public:
  RandomRun(uint32_t seed, int steps)
      : seed_(seed),
        stepsLeft_(steps),
        random_(seed),
        taskbar_(s_),
        form3_({1024, 768}),
        form1_(s_, {1024, 768}) {
    form3_.FormCreate();
    form1_.FormCreate();
    // The tick runs after every event, not on the clock, so that a seed
    // replays exactly.
    form1_.Timer1->stop();
    session_ = std::make_unique<SimulatorSession>(s_, form1_, taskbar_);
    form3_.SetSimulator(session_.get());
    param_ = new Tparam(s_, form1_);  // owned by form1_
    param_->FormCreate();
    form3_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form3_));
  }

  void Run() {
    // The layout is wider than the offscreen test screen: every event lies
    // on a control, and Qt's note for each one outside the screen is noise.
    previousHandler = qInstallMessageHandler(QuietAboutOffscreenEdges);
    QTimer::singleShot(0, &context_, [this] { Next(); });
    done_.exec();
    qInstallMessageHandler(previousHandler);
    if (session_->IsOpen()) Fail("the simulator does not close");
  }

  bool Failed() const { return failed_; }

 private:
  int Uniform(int max) { return std::uniform_int_distribution<int>(0, max)(random_); }
  bool Chance(int percent) { return Uniform(99) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[Uniform(static_cast<int>(v.size()) - 1)];
  }

  bool SimulatorOpen() const { return session_->IsOpen() && form1_.isVisible(); }
  bool PanelOpen() const { return SimulatorOpen() && param_->isVisible(); }
  bool WindOpen() const { return PanelOpen() && param_->Wind()->isVisible(); }

  // Each step schedules the next before it acts. The windows open no loops
  // of their own (a way in and the panels return at once), but should an
  // action ever open one, the steps meanwhile run inside it.
  //
  // QTest delivers an event and then processes what is pending, so a step can
  // fire in the middle of the previous one; it waits until that one is done,
  // unless the previous one has opened a loop of its own.
  void Next() {
    const int level = QThread::currentThread()->loopLevel();
    if (!actingLevels_.empty() && level <= actingLevels_.back()) {
      QTimer::singleShot(1, &context_, [this] { Next(); });
      return;
    }
    if (failed_ || stepsLeft_ <= 0) {
      Finish();
      return;
    }
    --stepsLeft_;
    ++step_;
    QTimer::singleShot(0, &context_, [this] { Next(); });
    actingLevels_.push_back(level);
    Act();
    actingLevels_.pop_back();
    const bool ticks = s_.TickSuspended == 0;
    form1_.Timer1Timer();
    Check(ticks);
  }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    param_->Close();  // with the wind panel over it, if open
    if (session_->IsOpen()) {
      if (form3_.isMinimized()) form3_.showNormal();
      form1_.close();
    }
    done_.quit();
  }

  QWindow* Sim() { return form1_.windowHandle(); }
  QPoint In(QWidget* w, QPoint p) { return w->mapTo(&form1_, p); }
  QPoint Centre(QWidget* w) { return In(w, w->rect().center()); }
  QPoint Anywhere(QWidget* w) {
    return In(w, QPoint(Uniform(w->width() - 1), Uniform(w->height() - 1)));
  }
  Qt::MouseButton AButton() { return Chance(50) ? Qt::LeftButton : Qt::RightButton; }
  // A student lets go of a held button before clicking anything else; Qt
  // would otherwise hand the click to the knob that has the mouse.
  void LetGo(QWindow* w, QPoint at) {
    if (held_ != Qt::NoButton) QTest::mouseRelease(w, held_, {}, at);
    held_ = Qt::NoButton;
  }
  void LetGo() { LetGo(Sim(), Anywhere(form1_.Panel1)); }

  void Act() {
    if (session_->IsOpen()) entering_ = false;
    if (form3_.isMinimized()) {
      Note("restore from the taskbar");
      form3_.showNormal();
    } else if (!session_->IsOpen()) {
      // A way in that returns without the simulator having been seen did
      // nothing: the program locked the student out.
      Expect(!entering_, "a way in did not open the simulator");
      entering_ = false;
      ActOnStartScreen();
    } else if (WindOpen()) {
      ActOnWindPanel();
    } else if (PanelOpen()) {
      ActOnPanel();
    } else if (SimulatorOpen()) {
      ActOnSimulator();
    } else {
      Fail("the simulator is open but not on screen, and no way in works");
    }
  }

  void ActOnStartScreen() {
    QWindow* w = form3_.windowHandle();
    const int way = Uniform(4);
    entering_ = way < 4;
    switch (way) {
      case 0:
        Note("Enter on the start screen");
        QTest::keyClick(w, Qt::Key_Return);
        break;
      case 1:
        Note("Accéder au simulateur");
        form3_.BitBtn2->click();
        break;
      case 2: {
        Note("the lit GO");
        const QPoint go = form3_.Panel1->mapTo(&form3_, form3_.Image6->geometry().center());
        LetGo(w, go);  // a knob held when the simulator closed: the button has come up since
        QTest::mouseMove(w, go);
        QTest::mouseClick(w, Qt::LeftButton, {}, go);
        break;
      }
      case 3:
        Note("the unlit GO");
        form3_.Image6Click();
        break;
      default:
        Note("a tick behind the start screen");
        break;
    }
  }

  void ActOnSimulator() {
    switch (Uniform(21)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        KeyBurst();
        break;
      case 5:
        Note("close key");
        if (int k = Uniform(2); k == 0)
          QTest::keyClick(Sim(), Qt::Key_Escape);
        else
          QTest::keyClick(Sim(), k == 1 ? '?' : ',');
        break;
      case 6:
      case 7: {
        ImageControl* knobs[] = {form1_.Image10, form1_.Image11, form1_.Image14, form1_.Image15};
        ImageControl* knob = knobs[Uniform(3)];
        Note("hold a knob");
        LetGo();
        held_ = AButton();
        QTest::mousePress(Sim(), held_, {}, Centre(knob));
        break;
      }
      case 8:
        if (held_ != Qt::NoButton) {
          Note("let go of the knob");
          LetGo();
        } else {
          Note("move over the panel");
          QTest::mouseMove(Sim(), Anywhere(form1_.Panel1));
        }
        break;
      case 9: {
        Note("click or drag on the chart");
        LetGo();
        const QPoint from = Anywhere(form1_.Image8);
        QTest::mousePress(Sim(), Qt::LeftButton, {}, from);
        for (int i = Uniform(3); i > 0; --i) QTest::mouseMove(Sim(), Anywhere(form1_.Image8));
        QTest::mouseRelease(Sim(), Qt::LeftButton, {}, Anywhere(form1_.Image8));
        break;
      }
      case 10:
        Note("Pause");
        form1_.BitBtn5->click();
        break;
      case 11:
        Note("VMC / IMC");
        form1_.BitBtn6->click();
        break;
      case 12:
        Note("a radio's swap button");
        LetGo();
        QTest::mouseClick(Sim(), Qt::LeftButton, {},
                          Centre(Chance(50) ? form1_.Button1 : form1_.Button2));
        break;
      case 13:
        Note("a radio's selector");
        LetGo();
        QTest::mouseClick(Sim(), AButton(), {},
                          Centre(Chance(50) ? form1_.Image12 : form1_.Image6));
        break;
      case 14:
        Note("the throttle lever");
        LetGo();
        QTest::mouseClick(Sim(), Qt::LeftButton, {}, Anywhere(form1_.TrackBar1));
        break;
      case 15:
        Note("Config.");
        LetGo();
        QTest::mouseClick(Sim(), Qt::LeftButton, {}, Centre(form1_.BitBtn4));
        break;
      case 16:
        Note("help");
        form1_.BitBtn2->click();
        break;
      case 17:
        Note("minimise");
        form1_.BitBtn3->click();
        break;
      case 18:
        Note("the window manager's close");
        Sim()->close();
        break;
      case 19:
        Note("Ctrl+click on the chart");
        LetGo();
        if (Chance(50) && s_.Conditions < 2) form1_.BitBtn6->click();  // into IMC first
        QTest::mouseClick(Sim(), Qt::LeftButton, Qt::ControlModifier, Anywhere(form1_.Image8));
        break;
      case 20:
        Note("the desktop's minimise");
        MinimiseApplication();
        break;
      default:
        Note("a tick");
        break;
    }
  }

  void KeyBurst() {
    static const std::vector<char> letters = {'2', '4', '5', '6', '7', '8', '9', 'p', 'P',
                                              'm', 'M', 'r', 'R', 'f', 'F', 'i', 'I', 'k',
                                              'K', ':', ';', 'v', 'a', 'c', 'o', 'l', 'x'};
    static const std::vector<Qt::Key> arrows = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                Qt::Key_Down, Qt::Key_Tab};
    Note("keys");
    if (Chance(10)) {
      static const std::vector<char> marker = {'4', '6', '7', '9', 'm', 'M', 'p', 'P'};
      const char key = Pick(marker);
      for (int i = 70 + Uniform(180); i >= 0; --i) QTest::keyClick(Sim(), key);
      return;
    }
    for (int i = Uniform(3); i >= 0; --i) {
      if (Chance(25))
        QTest::keyClick(Sim(), Pick(arrows));
      else
        QTest::keyClick(Sim(), Pick(letters));
      if (!SimulatorOpen()) return;
    }
  }

  // The ways out of the simulator a desktop offers whatever panel is open.
  bool LeaveFromTheDesktop() {
    if (Chance(85)) return false;
    if (Chance(50)) {
      Note("the window manager's close over the panels");
      Sim()->close();
    } else {
      Note("the desktop's minimise over the panels");
      MinimiseApplication();
    }
    return true;
  }

  void ActOnPanel() {
    static const std::vector<char> letters = {'e', 'v', 'a', 'n', 'o', 'k', 'd',
                                              'h', 't', 'i', 'w', 'r', 'f'};
    if (LeaveFromTheDesktop()) return;
    switch (Uniform(4)) {
      case 0:
      case 1:
        Note("a panel letter");
        QTest::keyClick(Sim(), Pick(letters), Chance(30) ? Qt::AltModifier : Qt::NoModifier);
        break;
      case 2: {
        Note("a panel button");
        LetGo();
        const std::vector<Button*> buttons{
            param_->BitBtn2, param_->BitBtn3, param_->BitBtn4, param_->BitBtn5, param_->BitBtn6,
            param_->BitBtn7, param_->BitBtn8, param_->BitBtn9, param_->BitBtn1, param_->Button5,
            param_->Button6, param_->Button7, param_->Button9};
        QTest::mouseClick(Sim(), Qt::LeftButton, {}, Centre(Pick(buttons)));
        break;
      }
      case 3: {
        Note("a panel key");
        static const std::vector<Qt::Key> keys = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                                                  Qt::Key_Return, Qt::Key_Space};
        QTest::keyClick(Sim(), Pick(keys));
        break;
      }
      default:
        Note("a click beside the panel");
        LetGo();
        QTest::mouseClick(Sim(), Qt::LeftButton, {}, Anywhere(form1_.Image8));
        break;
    }
  }

  void ActOnWindPanel() {
    WindPanel* wind = param_->Wind();
    if (LeaveFromTheDesktop()) return;
    switch (Uniform(3)) {
      case 0: {
        Note("a wind key");
        static const std::vector<Qt::Key> keys = {
            Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,
            Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Tab,    Qt::Key_Backtab,
            Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Escape, Qt::Key_N};
        const Qt::Key key = Pick(keys);
        QTest::keyClick(Sim(), key,
                        key == Qt::Key_N && Chance(50) ? Qt::AltModifier : Qt::NoModifier);
        break;
      }
      case 1: {
        Note("a wind button");
        LetGo();
        const std::vector<Button*> buttons{wind->DirectionDown, wind->DirectionUp, wind->SpeedDown,
                                           wind->SpeedUp,       wind->NoWind,      wind->Ok};
        QTest::mouseClick(Sim(), Qt::LeftButton, {}, Centre(Pick(buttons)));
        break;
      }
      case 2:
        Note("a click on the configuration panel beside the wind panel");
        LetGo();
        QTest::mouseClick(Sim(), Qt::LeftButton, {}, Centre(param_->BitBtn5));
        break;
      default:
        Note("held arrows");
        for (int i = 5 + Uniform(30); i >= 0; --i)
          QTest::keyClick(Sim(), Chance(50) ? Qt::Key_Up : Qt::Key_Right);
        break;
    }
  }

  void Note(const char* what) {
    last_ = what;
    recent_.push_back(what);
    if (recent_.size() > 8) recent_.pop_front();
  }

  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    std::string before;
    for (const char* r : recent_) before += std::string(" / ") + r;
    ADD_FAILURE() << what << " after \"" << last_ << "\" at step " << step_
                  << " (BALISE_RANDOM_SEED=" << seed_ << "); the last events:" << before;
  }

  void Expect(bool condition, const std::string& what) {
    if (!condition) Fail(what);
  }

  static bool InDegrees(int32_t v) { return v >= 0 && v <= 360; }

  // ticked: the tick ran after the event. A click on the chart may leave
  // the position beyond the map until the next tick brings it back.
  void Check(bool ticked) {
    const SimState& s = s_;
    std::ostringstream state;
    state << " x=" << s.AircraftX << " y=" << s.AircraftY << " heading=" << s.Heading
          << " marker=" << s.HeadingMarker << " obs=" << s.Obs;
    const std::string at = state.str();
    if (ticked) {
      Expect(s.AircraftX >= 0 && s.AircraftX <= form1_.Image8->width(), "off the map" + at);
      Expect(s.AircraftY >= 0 && s.AircraftY <= form1_.Image8->height(), "off the map" + at);
      // A bounce may leave the heading (and the marker with it) in -90..450
      // until the next tick wraps it; a held knob steps the marker after it.
      Expect(s.Heading >= -90 && s.Heading <= 450, "heading" + at);
      Expect(s.HeadingMarker >= -97 && s.HeadingMarker <= 457, "marker" + at);
      Expect(InDegrees(s.PrevMarkerOffset), "marker offset" + at);
      Expect(s.SymbolIndex >= 0 && s.SymbolIndex <= 24, "symbol index" + at);
    }
    Expect(InDegrees(s.Obs), "OBS" + at);
    Expect(InDegrees(s.VorBearing) && InDegrees(s.AdfBearing), "bearings" + at);
    Expect(s.Throttle >= 0 && s.Throttle <= 8, "throttle" + at);
    Expect(s.Throttle == 8 - form1_.TrackBar1->Position(), "throttle lever" + at);
    Expect(OneOf(form1_.Label1->Caption(), NavFrequencies) &&
               OneOf(form1_.Label2->Caption(), NavFrequencies),
           "NAV frequencies " + form1_.Label1->Caption().toStdString() + " " +
               form1_.Label2->Caption().toStdString());
    Expect(OneOf(form1_.Label3->Caption(), AdfFrequencies) &&
               OneOf(form1_.Label4->Caption(), AdfFrequencies),
           "ADF frequencies " + form1_.Label3->Caption().toStdString() + " " +
               form1_.Label4->Caption().toStdString());
    Expect(form1_.BitBtn6->text() == (s.Conditions < 2 ? "&VMC" : "IM&C"), "VMC caption");
    const QString dme = form1_.Label5->Caption();
    bool number = false;
    const int value = dme.toInt(&number);
    Expect((number && InDegrees(value)) || dme.endsWith(" Nm"), "DME text " + dme.toStdString());
    for (uint8_t flag : {s.MarkerFastUp, s.MarkerFastDown, s.MarkerFineUp, s.MarkerFineDown,
                         s.ObsFastUp, s.ObsFastDown, s.ObsFineUp, s.ObsFineDown}) {
      Expect(flag <= 2, "knob flag");
      if (!SimulatorOpen()) Expect(flag != 1, "a knob held behind the start screen");
    }
    Expect(s.WindFrom >= 0 && s.WindFrom <= 350 && s.WindFrom % WindDirectionStep == 0 &&
               s.WindSpeed >= 0 && s.WindSpeed <= MaxWindSpeedKt &&
               s.WindSpeed % WindSpeedStepKt == 0,
           "wind");
    Expect(!param_->Wind()->isVisibleTo(&form1_) || param_->isVisibleTo(&form1_),
           "the wind panel without the configuration panel under it");
    if (!session_->IsOpen()) {
      // Closed, however it closed: as after Escape, nothing left to come back.
      Expect(!param_->isVisibleTo(&form1_) && !param_->Wind()->isVisibleTo(&form1_),
             "a panel left open behind the start screen");
      Expect(form1_.Keys()->Override() == nullptr, "the simulator's keys left with a panel");
    }
    if (WindOpen()) {
      WindPanel* wind = param_->Wind();
      Expect(wind->CaptionLabel->Caption() == WindCaption(s.WindFrom, s.WindSpeed),
             "wind caption " + wind->CaptionLabel->Caption().toStdString());
    }
    if (PanelOpen()) {
      auto red = [](Button* b) {
        return b->palette().color(QPalette::Active, QPalette::ButtonText) == palette::Red;
      };
      Expect(param_->Button9->text() == (s.TrackShown == 1 ? "Cache&r trace" : "Voi&r trace"),
             "track caption " + param_->Button9->text().toStdString());
      Expect(red(param_->Button9) == (s.TrackShown == 1), "track caption colour");
      Expect(param_->Button7->text() == "Vent (&W)", "wind button caption");
      if (!WindOpen()) Expect(red(param_->Button7) == (s.WindSpeed > 0), "wind button colour");
      Expect(red(param_->BitBtn6) == (s.NavMode == 3), "RMI ADF caption");
      Expect(red(param_->BitBtn7) == (s.NavMode == 4), "RMI VOR caption");
      Expect(red(param_->Button5) == (s.LeftMode == 2), "HSI caption");
      Expect(red(param_->BitBtn3) == (s.LeftMode != 2), "heading indicator caption");
      Expect(red(param_->BitBtn2) == (s.DmeEnabled == 1), "DME caption");
      Expect(red(param_->BitBtn4) == (s.NavMode == 1), "VOR caption");
      Expect(red(param_->BitBtn5) == (s.NavMode == 2), "ADF caption");
      Expect(red(param_->BitBtn8) == (s.RadialsShown == 1), "radials On caption");
      Expect(red(param_->BitBtn9) == (s.RadialsShown == 0), "radials Off caption");
    }
    Expect(form3_.isEnabled() == !session_->IsOpen(), "the start screen's input");
  }

  uint32_t seed_;
  int stepsLeft_;
  int step_ = 0;
  std::mt19937 random_;
  SimState s_;
  Taskbar taskbar_;
  TForm3 form3_;
  TForm1 form1_;
  std::unique_ptr<SimulatorSession> session_;
  Tparam* param_ = nullptr;
  QObject context_;
  QEventLoop done_;
  const char* last_ = "the start";
  std::deque<const char*> recent_;
  std::vector<int> actingLevels_;        // the event loop level of each step being acted
  Qt::MouseButton held_ = Qt::NoButton;  // a knob held down
  bool entering_ = false;                // a way in was taken at the last step on the start screen
  bool failed_ = false;
  bool finished_ = false;
};

TEST(RandomInput, KeepsTheStateWithinItsRangesAfterEveryTick) {
  const auto seed = static_cast<uint32_t>(EnvironmentNumber("BALISE_RANDOM_SEED", 20261218));
  const int steps = EnvironmentNumber("BALISE_RANDOM_STEPS", 3000);
  RandomRun run(seed, steps);
  run.Run();
  EXPECT_FALSE(run.Failed());
}

}  // namespace
