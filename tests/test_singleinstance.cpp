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

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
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
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedHome = qgetenv("HOME");
  qputenv("XDG_RUNTIME_DIR", "/somewhere/else");
  qputenv("HOME", "/somewhere/else");
  const QString with = DefaultLockFolder();
  qunsetenv("XDG_RUNTIME_DIR");
  qunsetenv("HOME");
  const QString without = DefaultLockFolder();
  if (!savedRuntime.isNull()) qputenv("XDG_RUNTIME_DIR", savedRuntime);
  if (!savedHome.isNull()) qputenv("HOME", savedHome);
  EXPECT_EQ(with, without);
  const QString uid = QString::number(::getuid());
  const QString home = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
  EXPECT_TRUE(with == "/run/user/" + uid || with == home + "/.local/state/balise")
      << with.toStdString();
}

// What a user may find where the lock's folder goes: in the runtime folder's
// place and in the home's, under a fake home made for the case.
enum class Found { Nothing, PrivateFolder, OpenFolder, LinkToAPrivateFolder, File };
struct FolderCase {
  const char* name;
  Found runtime;          // at /run/user/<uid>'s place
  Found state;            // at <home>/.local/state/balise
  bool anotherUsers;      // what is there belongs to another user
  bool usedRuntime;       // the lock goes in the runtime folder
  const char* refusal;    // why the folder is refused, or nothing
};
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

void Make(const QString& path, Found what) {
  const QByteArray p = QFile::encodeName(path);
  switch (what) {
    case Found::Nothing:
      return;
    case Found::PrivateFolder:
    case Found::OpenFolder:
      ASSERT_TRUE(QDir().mkpath(path));
      ASSERT_EQ(::chmod(p.constData(), what == Found::OpenFolder ? 0777 : 0700), 0);
      return;
    case Found::LinkToAPrivateFolder: {
      const QString target = path + "-target";
      Make(target, Found::PrivateFolder);
      ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), p.constData()), 0);
      return;
    }
    case Found::File: {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      return;
    }
  }
}

class LockFolderOf : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LockFolderOf, AUserIsPrivateOrRefused) {
  const FolderCase& c = GetParam();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  LockPlaces places;
  places.uid = ::getuid() + (c.anotherUsers ? 1 : 0);
  places.runtime = root.filePath("run/user/1000");
  places.home = root.filePath("home/student");
  ASSERT_TRUE(QDir().mkpath(places.home));
  const QString state = places.home + "/.local/state/balise";
  ASSERT_TRUE(QDir().mkpath(places.home + "/.local/state"));
  Make(places.runtime, c.runtime);
  Make(state, c.state);
  // What was there before, to see that a refused place is left as it was.
  const QFileInfo before(state);

  QString why;
  const int fd = OpenLockFolder(places, &why);
  EXPECT_EQ(LockFolderIn(places), c.usedRuntime ? places.runtime : state);
  if (c.refusal) {
    EXPECT_LT(fd, 0);
    EXPECT_TRUE(why.contains(c.refusal)) << why.toStdString();
    const QFileInfo after(state);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isFile(), before.isFile());
    return;
  }
  ASSERT_GE(fd, 0) << why.toStdString();
  struct stat st {};
  ASSERT_EQ(::fstat(fd, &st), 0);
  ::close(fd);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, places.uid);
  // The runtime folder's place never makes a folder in the home.
  EXPECT_EQ(QFileInfo::exists(state), !c.usedRuntime || c.state != Found::Nothing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockFolderOf,
    ::testing::Values(
        FolderCase{"ThePrivateRuntimeFolder", Found::PrivateFolder, Found::Nothing, false, true,
                   nullptr},
        FolderCase{"AStateFolderMadeWhenMissing", Found::Nothing, Found::Nothing, false, false,
                   nullptr},
        FolderCase{"AStateFolderMadeWhenTheRuntimeOneIsOpen", Found::OpenFolder, Found::Nothing,
                   false, false, nullptr},
        FolderCase{"AStateFolderOfTheUsersOwnOpenToAllMadePrivate", Found::Nothing,
                   Found::OpenFolder, false, false, nullptr},
        FolderCase{"ARuntimeFolderOfAnotherUserIsPassedOver", Found::PrivateFolder,
                   Found::Nothing, true, false, "autre utilisateur"},
        FolderCase{"AStateFolderOfAnotherUserIsRefused", Found::Nothing, Found::PrivateFolder,
                   true, false, "autre utilisateur"},
        FolderCase{"ALinkIsRefused", Found::Nothing, Found::LinkToAPrivateFolder, false, false,
                   "lien"},
        FolderCase{"AFileIsRefused", Found::Nothing, Found::File, false, false, "fichier"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LockFolderOf, AUserWithoutAHomeIsRefused) {
  LockPlaces places;
  places.uid = ::getuid();
  places.runtime = "/nonexistent/run/user";
  QString why;
  EXPECT_LT(OpenLockFolder(places, &why), 0);
  EXPECT_FALSE(why.isEmpty());
}

TEST_F(ProgramCopies, TheFirstCallHoldsTheLockForTheWholeProcess) {
  // This process asks as its simulator windows do, several times.
  const QString folder = ProcessLockFolder();
  EXPECT_FALSE(IsAlreadyRunning());
  EXPECT_FALSE(IsAlreadyRunning());
  EXPECT_EQ(Probe(QCoreApplication::applicationFilePath(), folder), "running");
}

TEST(TheRealProgram, StartedByATestIgnoresACopyTheUserHasOpen) {
  // The user's own copy, as far as the lock can tell: its lock held in the
  // user's folder (by this process, or by a copy the user really has open).
  ASSERT_TRUE(EnsureDefaultLockFolder());
  const QString userLock = DefaultLockFolder() + "/balise.lock";
  const int userCopy = ::open(QFile::encodeName(userLock).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  ASSERT_GE(userCopy, 0);
  ::flock(userCopy, LOCK_EX | LOCK_NB);

  QTemporaryDir testFolder;
  ASSERT_TRUE(testFolder.isValid());
  // A program that took the user's copy for another would show its warning
  // and never lock the test's folder.
  QByteArray errors;
  const bool up =
      ProgramComesUp(BALISE_PROGRAM_FILE, QProcessEnvironment::systemEnvironment(),
                     testFolder.path(), &errors);
  ::close(userCopy);
  EXPECT_TRUE(up) << errors.toStdString();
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
