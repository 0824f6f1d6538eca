// The program itself started where there is no desktop to show it on: one
// clear line and a non-zero exit code, instead of Qt's abort.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <ostream>
#include <string>

namespace {

// Runs the built program as a child process and judges it from outside, by how it ends and what it
// writes to standard error. Each case names the display variables to set, and a null pointer
// leaves that variable unset.
struct Environment {
  const char* name;
  const char* platform;  // QT_QPA_PLATFORM, or nothing
  const char* display;   // DISPLAY, or nothing
};
void PrintTo(const Environment& c, std::ostream* os) {
  *os << c.name;
}

class WithoutADesktop : public ::testing::TestWithParam<Environment> {};

TEST_P(WithoutADesktop, TheProgramSaysSoInOneLineAndEndsWithCodeOne) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Without this the desktop running the tests would leak into the child, which could then open
  // its window and not exit.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
  if (GetParam().platform) env.insert("QT_QPA_PLATFORM", GetParam().platform);
  if (GetParam().display) env.insert("DISPLAY", GetParam().display);
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(BALISE_PROGRAM_FILE, {});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  // Trimming drops the final newline, which would otherwise count as a second line. Empty output
  // still splits into one empty item, so the text checks below are what catch silence.
  const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("affichage")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("X11 ou Wayland")) << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Environments, WithoutADesktop,
                         ::testing::Values(Environment{"NoDisplayAtAll", nullptr, nullptr},
                                           Environment{"X11AskedWithoutDisplay", "xcb", nullptr},
                                           Environment{"ADisplayNobodyServes", nullptr, ":4711"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
