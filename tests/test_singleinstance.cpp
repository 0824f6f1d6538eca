// The single-instance test with real processes: copies of this test binary,
// under names of our choosing, take the lock or find it taken. A child runs
// the very test that started it, sees its role in the environment, answers on
// its standard output and ends (or, holding the lock, waits to be killed).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "outils/singleinstance.h"
#include "processlock.h"

namespace {

constexpr const char* RoleVariable = "BALISE_LOCK_ROLE";
constexpr const char* FolderVariable = "BALISE_LOCK_FOLDER";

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
