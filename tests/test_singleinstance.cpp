// The single-instance test with real processes: copies of this test binary,
// under names of our choosing, take the lock or find it taken. A child runs
// the very test that started it, sees its role in the environment, answers on
// its standard output and ends (or, holding the lock, waits to be killed).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "outils/singleinstance.h"
#include "processlock.h"
#include "shell/form3.h"
#include "shell/startup.h"

namespace {

constexpr const char* RoleVariable = "BALISE_LOCK_ROLE";
constexpr const char* FolderVariable = "BALISE_LOCK_FOLDER";

// In a child: the program's own run. A copy that finds another running shows
// the warning; the child reports what is on screen then and presses OK. A
// first copy reports its start screen shown and runs on until killed.
[[noreturn]] void RunProgramAndReport() {
  auto* watch = new QTimer;
  watch->setInterval(50);
  QObject::connect(watch, &QTimer::timeout, [watch] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      int others = 0;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != box && w->isVisible()) ++others;
      std::printf("warning|%s|%s|%d\n", qPrintable(box->windowTitle()),
                  box->text() == AlreadyRunningMessage() ? "message" : "other text", others);
      std::fflush(stdout);
      box->button(QMessageBox::Ok)->click();
      watch->stop();
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TForm3*>(w) && w->isVisible()) {
        std::printf("shown\n");
        std::fflush(stdout);
        watch->stop();
      }
  });
  watch->start();
  const int code = RunProgram();
  std::printf("ended|%d\n", code);
  std::fflush(stdout);
  std::_Exit(code);
}

// In a child: ask once, print the answer, then end at once, or hold the lock
// until killed.
void ActAsChildIfAsked() {
  const QByteArray role = qgetenv(RoleVariable);
  if (role.isEmpty()) return;
  // The lock folder the test program made for this process stays empty;
  // remove it now, as a child ends without unwinding. An empty folder asked
  // for is the program's own default.
  QDir().rmdir(ProcessLockFolder());
  SetLockFolder(qEnvironmentVariable(FolderVariable));
  if (role == "program") RunProgramAndReport();
  const bool running = IsAlreadyRunning();
  std::printf("%s\n", running ? "running" : "first");
  std::fflush(stdout);
  if (role == "hold" && !running)
    for (;;) pause();
  std::_Exit(0);
}

std::string CurrentTestFilter() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
}

// Copies of the program file under other names, and the runtime folder the
// children share.
class ProgramCopies : public ::testing::Test {
 protected:
  // Made only in the parent: a child ends without removing anything.
  void SetUp() override {
    ActAsChildIfAsked();
    files_ = std::make_unique<QTemporaryDir>();
    runtime_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(files_->isValid());
    ASSERT_TRUE(runtime_->isValid());
  }

  // A hard link keeps the name the system reports for the running file
  // (a symbolic link would be resolved to the original's name).
  QString Copy(const QString& name) {
    const QString original = QCoreApplication::applicationFilePath();
    const QString copy = files_->filePath(name);
    if (!QFile::exists(copy) &&
        ::link(QFile::encodeName(original).constData(), QFile::encodeName(copy).constData()) != 0)
      QFile::copy(original, copy);
    return copy;
  }

  // folder: the lock's folder; "default" for the program's own.
  void Start(QProcess& p, const QString& program, const char* role,
             const QString& folder = QString(),
             QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    env.insert(RoleVariable, role);
    env.insert(FolderVariable, folder == "default" ? QString()
                               : folder.isEmpty()  ? runtime_->path()
                                                   : folder);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, {QString::fromStdString(CurrentTestFilter())});
  }

  // The child's answer, "first" or "running", among what the test framework
  // prints.
  std::string Answer(QProcess& p) {
    for (;;) {
      while (!p.canReadLine())
        if (!p.waitForReadyRead(20000)) return "no answer";
      const QByteArray line = p.readLine().trimmed();
      if (line == "first" || line == "running") return line.toStdString();
    }
  }

  std::string Probe(const QString& program, const QString& folder = QString(),
                    QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    Start(p, program, "probe", folder, env);
    const std::string answer = Answer(p);
    p.waitForFinished(20000);
    errors_ = p.readAllStandardError();
    return answer;
  }

  void Kill(QProcess& p) {
    p.kill();  // SIGKILL: no chance to release anything itself
    p.waitForFinished(20000);
  }

  std::unique_ptr<QTemporaryDir> files_;
  std::unique_ptr<QTemporaryDir> runtime_;
  QByteArray errors_;  // what the last probe wrote on its standard error
};

TEST_F(ProgramCopies, ASecondCopyIsRefusedAndACopyAfterAKilledFirstOneStarts) {
  const QString program = Copy("balise");
  QProcess first;
  Start(first, program, "hold");
  ASSERT_EQ(Answer(first), "first");
  EXPECT_EQ(Probe(program), "running");
  Kill(first);
  EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(Probe(program), "first");
}

// The lines a child prints, up to and including the one that starts with
// last (or until it ends).
std::vector<std::string> LinesUntil(QProcess& p, const std::string& last) {
  std::vector<std::string> lines;
  for (;;) {
    while (!p.canReadLine())
      if (!p.waitForReadyRead(20000)) return lines;
    const std::string line = p.readLine().trimmed().toStdString();
    lines.push_back(line);
    if (line.rfind(last, 0) == 0) return lines;
  }
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ProgramCopies, ASecondProgramShowsTheWarningAloneAndEndsWithCodeZero) {
  const QString program = Copy("balise");
  QProcess first;
  Start(first, program, "program");
  ASSERT_TRUE(Contains(LinesUntil(first, "shown"), "shown"));

  QProcess second;
  Start(second, program, "program");
  const std::vector<std::string> seen = LinesUntil(second, "ended");
  ASSERT_TRUE(second.waitForFinished(20000));
  // The warning, titled as the system's own, with no window beside it.
  EXPECT_TRUE(Contains(seen, "warning|Avertissement|message|0"));
  EXPECT_TRUE(Contains(seen, "ended|0"));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  // The first copy runs on, its start screen untouched.
  EXPECT_EQ(first.state(), QProcess::Running);
  first.waitForReadyRead(300);
  EXPECT_FALSE(first.canReadLine()) << first.readAll().toStdString();
  Kill(first);
}

TEST_F(ProgramCopies, CopiesUnderOtherNamesRunSideBySide) {
  QProcess first;
  Start(first, Copy("balise"), "hold");
  ASSERT_EQ(Answer(first), "first");
  EXPECT_EQ(Probe(Copy("balise2")), "first");
  EXPECT_EQ(Probe(Copy("Balise")), "first");  // letter case makes another name
  Kill(first);
}

TEST_F(ProgramCopies, ALockThatCannotBeMadeIsSaidInOneLineAndTheProgramRuns) {
  // A folder where the lock file should go: it cannot be opened as a file.
  ASSERT_TRUE(QDir(runtime_->path()).mkdir("balise.lock"));
  EXPECT_EQ(Probe(Copy("balise")), "first");
  const QList<QByteArray> lines = errors_.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 1) << errors_.toStdString();
  EXPECT_TRUE(lines[0].contains("verrou")) << errors_.toStdString();
  EXPECT_TRUE(lines[0].contains(QFile::encodeName(runtime_->path()))) << errors_.toStdString();
}

TEST_F(ProgramCopies, ACopyWithARuntimeFolderInItsEnvironmentAndOneWithoutSeeOneLock) {
  // The program's own folder: a program name no real copy uses.
  const QString name = QString("balise-lock-%1").arg(QCoreApplication::applicationPid());
  const QString folder = DefaultLockFolder();
  const bool folderWasThere = QFileInfo::exists(folder);
  QProcessEnvironment with = QProcessEnvironment::systemEnvironment();
  with.insert("XDG_RUNTIME_DIR", runtime_->path());
  QProcessEnvironment without = QProcessEnvironment::systemEnvironment();
  without.remove("XDG_RUNTIME_DIR");

  QProcess first;
  Start(first, Copy(name), "hold", "default", with);
  ASSERT_EQ(Answer(first), "first");
  EXPECT_EQ(Probe(Copy(name), "default", without), "running");
  Kill(first);
  QProcess second;
  Start(second, Copy(name), "hold", "default", without);
  ASSERT_EQ(Answer(second), "first");
  EXPECT_EQ(Probe(Copy(name), "default", with), "running");
  Kill(second);

  QFile::remove(folder + '/' + name + ".lock");
  if (!folderWasThere) QDir().rmdir(folder);
}

TEST(DefaultLockFolder, IsTheSameWhateverTheEnvironmentSays) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", "/somewhere/else");
  const QString with = DefaultLockFolder();
  qunsetenv("XDG_RUNTIME_DIR");
  const QString without = DefaultLockFolder();
  if (!saved.isNull()) qputenv("XDG_RUNTIME_DIR", saved);
  EXPECT_EQ(with, without);
  const QString uid = QString::number(::getuid());
  EXPECT_TRUE(with == "/run/user/" + uid || with == "/tmp/balise-" + uid) << with.toStdString();
}

TEST_F(ProgramCopies, TheFirstCallHoldsTheLockForTheWholeProcess) {
  // This process asks as its simulator windows do, several times.
  const QString folder = ProcessLockFolder();
  EXPECT_FALSE(IsAlreadyRunning());
  EXPECT_FALSE(IsAlreadyRunning());
  EXPECT_EQ(Probe(QCoreApplication::applicationFilePath(), folder), "running");
}

TEST(AlreadyRunningMessage, IsTheFourLinesByteForByteInWindows1252) {
  QStringEncoder windows1252("windows-1252");
  ASSERT_TRUE(windows1252.isValid());
  const QByteArray bytes = windows1252.encode(AlreadyRunningMessage());
  ASSERT_FALSE(windows1252.hasError());
  const QByteArray expected =
      "          Attention\xa0:    Application d\xe9j\xe0 lanc\xe9"
      "e...           \r"
      "          Pr\xe9"
      "f\xe9rez utiliser celle qui est d\xe9j\xe0 active, probablement\r"
      "          minimis\xe9"
      "e.    \r"
      "          Merci.";
  EXPECT_EQ(bytes.size(), 172);
  EXPECT_EQ(bytes, expected);
}

}  // namespace
