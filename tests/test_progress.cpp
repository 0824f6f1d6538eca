// The student's results: a flown exercise's result, the SQLite store (what it
// writes and when, how it reads, upgrades, refuses and goes on), and the CSV
// export read back by a parser of the test's own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "exercises/outcome.h"
#include "progress/csv.h"
#include "progress/result.h"
#include "progress/resultstore.h"

namespace {

// Gives a local time in December 2026. The seconds are fixed at 7, so a result that lost them
// would show: At(18, 14, 35, 250) is 14:35:07.250 on the 18th.
QDateTime At(int day, int hour, int minute, int ms = 0) {
  return QDateTime(QDate(2026, 12, day), QTime(hour, minute, 7, ms));
}

// A result whose every field differs from a default one.
ExerciseResult Sample(int day = 18, int score = 62) {
  // Results are compared whole with ==, so a field left at its default here could be lost by the
  // store without a test noticing. The fractional values, 3.25 and 71.5, are exact in binary and
  // can be compared without a tolerance.
  ExerciseResult r;
  r.when = At(day, 14, 35, 250);
  r.pattern = "TTI";
  r.form = "En vol";
  r.station = "CLM";
  // Above 2147483647, the largest signed 32-bit value, so a number squeezed through an int on its
  // way to the database or the CSV would come back changed.
  r.number = 4000000123u;
  r.profile = "Examen IR";
  r.windFrom = 270;
  r.windSpeed = 15;
  r.ended = "Temps écoulé";
  r.criteria = {{"Cap d'interception", 30, "°", true},
                {"Écart quadratique moyen", 3.25, "°", false},
                {"Temps dans la tolérance", 71.5, "%", false}};
  r.score = score;
  // Follows the score alone: 62 fails and 80 passes, whatever the criteria's own flags say.
  r.passed = score >= 75;
  return r;
}

// A file that cannot be opened gives the same empty array as an empty file, so a test that
// compares two snapshots must know that the first one was really read.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SQL on a file through a connection of the test's own.
void Exec(const QString& path, const QStringList& statements) {
  {
    // The connection and its query live in this inner block because Qt wants every object using a
    // connection gone before removeDatabase() is called on its name.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-hand");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
  }
  // Frees the fixed name for the next call, and closes the file so that a snapshot or a store
  // opened afterwards finds no connection of the test's on it.
  QSqlDatabase::removeDatabase("test-hand");
}

// Returns -1 when the file cannot be opened or asked, which differs from the 0 that SQLite reports
// for a database whose version was not set.
int UserVersion(const QString& path) {
  int v = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-version");
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("PRAGMA user_version") && q.next()) v = q.value(0).toInt();
    }
  }
  QSqlDatabase::removeDatabase("test-version");
  return v;
}

// The first schema, as the program wrote it: no end reason.
const QStringList VersionOne{
    "CREATE TABLE results (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, pattern TEXT NOT NULL, "
    "form TEXT NOT NULL, station TEXT NOT NULL, number INTEGER NOT NULL, profile TEXT NOT NULL, "
    "wind_from INTEGER NOT NULL, wind_speed INTEGER NOT NULL, score INTEGER NOT NULL, "
    "passed INTEGER NOT NULL)",
    "CREATE TABLE criteria (result_id INTEGER NOT NULL, position INTEGER NOT NULL, "
    "name TEXT NOT NULL, value REAL NOT NULL, unit TEXT NOT NULL, passed INTEGER NOT NULL, "
    "PRIMARY KEY (result_id, position))",
    "INSERT INTO results VALUES (1, '2026-11-02T09:15:00.000+01:00', 'Bases', 'En vol', 'MV', "
    "77, 'Élève', 0, 0, 100, 1)",
    "INSERT INTO criteria VALUES (1, 0, 'Ralliement de la station', 0.25, 'NM', 1)",
    "PRAGMA user_version = 1"};

// Each test gets a temporary directory that is deleted, with its contents, when this object goes
// out of scope. Declare it before the stores that use it, so that they are destroyed first.
struct StoreFolder {
  QTemporaryDir dir;
  // In a folder of its own that does not exist yet.
  QString folder() const { return dir.filePath("Balise"); }
  // The parent folder is not made here. Tests that put a file in place by hand call mkpath()
  // first; the others leave it to the store's first Record().
  QString path() const { return dir.filePath("Balise/resultats.sqlite"); }
};

// Root passes over the permission bits, so a store would write where these tests expect a refusal.
// The effective user is asked for, as that is the one file access is checked against.
bool IsRoot() {
  return geteuid() == 0;
}

}  // namespace

// The outcome holds codes and the result holds words: the station index becomes the ident alone,
// without "(D)" or the frequency, and each criterion's unit comes from its kind, seconds for
// Passage and percent for TrackShare. One criterion passes while the whole fails, so the two
// verdicts cannot be mixed up unseen.
TEST(ExerciseResultOf, AFlownOutcomeGivesEveryFieldInTheWordsOfTheResults) {
  ExerciseOutcome o;
  o.exercise.number = 48213;
  o.exercise.pattern = Pattern::Tri;
  o.exercise.form = ExerciseForm::InFlight;
  o.exercise.station = 7;  // "(D)CLM 112.9"
  o.profile = &ExamenIrProfile;
  o.windFrom = 250;
  o.windSpeed = 20;
  o.end = EndReason::OffChart;
  o.criteria = {{CriterionKind::Passage, "Passage de la station", 184.5, true},
                {CriterionKind::TrackShare, "Temps dans la tolérance", 64, false}};
  o.score = {55, false};
  const ExerciseResult r = ResultOf(o, At(19, 10, 5));
  EXPECT_EQ(r.when, At(19, 10, 5));
  EXPECT_EQ(r.pattern, "TRI");
  EXPECT_EQ(r.form, "En vol");
  EXPECT_EQ(r.station, "CLM");
  EXPECT_EQ(r.number, 48213u);
  EXPECT_EQ(r.profile, "Examen IR");
  EXPECT_EQ(r.windFrom, 250);
  EXPECT_EQ(r.windSpeed, 20);
  EXPECT_EQ(r.ended, "Sortie de carte");
  ASSERT_EQ(r.criteria.size(), 2u);
  EXPECT_EQ(r.criteria[0].name, "Passage de la station");
  EXPECT_EQ(r.criteria[0].unit, "s");
  EXPECT_DOUBLE_EQ(r.criteria[0].value, 184.5);
  EXPECT_TRUE(r.criteria[0].passed);
  EXPECT_EQ(r.criteria[1].unit, "%");
  EXPECT_FALSE(r.criteria[1].passed);
  EXPECT_EQ(r.score, 55);
  EXPECT_FALSE(r.passed);
}

// The profile is left as the outcome has it by default, which must come out as "Élève".
TEST(ExerciseResultOf, AnNdbGivesItsIdentAndNoWindGivesNoDirection) {
  ExerciseOutcome o;
  o.exercise.pattern = Pattern::Bases;
  o.exercise.form = ExerciseForm::Questions;
  o.exercise.station = 2;  // "MV 434"
  o.windFrom = 120;        // left over from a wind set to nothing
  o.windSpeed = 0;
  const ExerciseResult r = ResultOf(o, At(19, 10, 5));
  EXPECT_EQ(r.station, "MV");
  EXPECT_EQ(r.pattern, "Bases");
  EXPECT_EQ(r.form, "Questions");
  EXPECT_EQ(r.profile, "Élève");
  // With a speed of 0 the leftover direction of 120 is dropped, so calm results all carry the same
  // 0.
  EXPECT_EQ(r.windFrom, 0);
  EXPECT_EQ(WindText(r.windFrom, r.windSpeed), "Sans vent");
  // The direction is padded to three digits, 90 giving 090, and a no-break space keeps the unit on
  // the line of its figure.
  EXPECT_EQ(WindText(90, 5), "090° / 5\u00a0kt");
}

// The quiz covers the empty cases: no end reason, no wind, and a criterion without a unit. The
// writing store is closed before another opens the file, so what is read can only come from the
// disk.
TEST(ResultStore, AResultIsReadBackFieldForFieldAndInTheOrderRecorded) {
  StoreFolder f;
  ExerciseResult quiz = Sample(19, 90);
  quiz.form = "Questions";
  quiz.ended.clear();
  quiz.windSpeed = quiz.windFrom = 0;
  quiz.criteria = {{"Réponses justes", 9, "", true}};
  {
    ResultStore store(f.path());
    ASSERT_TRUE(store.Record(Sample())) << store.Problem().toStdString();
    ASSERT_TRUE(store.Record(quiz));
    EXPECT_TRUE(store.Problem().isEmpty());
  }
  const ResultStore again(f.path());
  const std::vector<ExerciseResult> read = again.Results();
  // Asked after Results(), because a read can leave a message even though it is const.
  EXPECT_TRUE(again.Problem().isEmpty()) << again.Problem().toStdString();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], Sample());
  EXPECT_EQ(read[1], quiz);
  // Local time, to the millisecond.
  EXPECT_EQ(read[0].when.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(read[0].when.time().msec(), 250);
  EXPECT_EQ(UserVersion(f.path()), ResultStore::SchemaVersion);
}

// Both a store and a second reader look at the missing file, and neither may create the folder or
// report its absence as a problem.
TEST(ResultStore, NothingIsMadeOnDiskBeforeTheFirstResult) {
  StoreFolder f;
  {
    ResultStore store(f.path());
    EXPECT_TRUE(store.Results().empty());
    EXPECT_TRUE(store.Problem().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.folder()));
    ResultStore reader(f.path());
    EXPECT_TRUE(reader.Results().empty());
    EXPECT_FALSE(QFileInfo::exists(f.folder()));
    // Having found nothing to read must not stop the same store from making the folder and the
    // file when a result arrives.
    ASSERT_TRUE(store.Record(Sample()));
  }
  EXPECT_TRUE(QFileInfo(f.path()).isFile());
  EXPECT_TRUE(ResultStore::DefaultPath().endsWith("/resultats.sqlite"));
}

// Two stores are open at once and their records are interleaved. If they shared a connection name,
// the second would take over the first one's database and the counts of 2 and 1 would not come
// out.
TEST(ResultStore, ConnectionsHaveNamesOfTheirOwnAndGoWithTheirStores) {
  StoreFolder f, g;
  const QStringList before = QSqlDatabase::connectionNames();
  {
    ResultStore a(f.path()), b(g.path());
    ASSERT_TRUE(a.Record(Sample()));
    ASSERT_TRUE(b.Record(Sample(19)));
    ASSERT_TRUE(a.Record(Sample(20)));
    EXPECT_EQ(a.Results().size(), 2u);
    EXPECT_EQ(b.Results().size(), 1u);
    // Only growth is asked for, which leaves a store free in how many connections it holds. The
    // exact comparison comes after the block, once both destructors have run.
    EXPECT_GT(QSqlDatabase::connectionNames().size(), before.size());
  }
  EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

// The trigger is added through another connection while the store is open, so the store must not
// keep the file locked between two calls, and must notice the changed schema.
TEST(ResultStore, AResultIsWrittenWholeOrNotAtAll) {
  StoreFolder f;
  ResultStore store(f.path());
  ASSERT_TRUE(store.Record(Sample()));
  // The second criterion of the next result is refused by the database.
  Exec(f.path(), {"CREATE TRIGGER refuse BEFORE INSERT ON criteria WHEN NEW.position = 1 "
                  "BEGIN SELECT RAISE(ABORT, 'refusé'); END"});
  // The result's row and its criterion at position 0 go in, then position 1 is refused.
  // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so taking back
  // the earlier rows is up to the store.
  EXPECT_FALSE(store.Record(Sample(19)));
  EXPECT_FALSE(store.Problem().isEmpty());
  const std::vector<ExerciseResult> read = store.Results();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], Sample());
  int criteria = -1;
  {
    // Counted directly in the table, since a criterion left behind without its result need not
    // show in Results().
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-count");
    db.setDatabaseName(f.path());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM criteria") && q.next());
    criteria = q.value(0).toInt();
  }
  QSqlDatabase::removeDatabase("test-count");
  // The first Sample's three criteria. Had the refused result's first criterion stayed, there
  // would be 4.
  EXPECT_EQ(criteria, 3);
}

// Who may not write where.
struct Permissions {
  const char* name;
  // Applied once a good database is in place, the file's bits before the folder's.
  QFile::Permissions file, folder;
  const char* said;  // in Problem()
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// struct. Without it a failure would print the parameter's raw bytes.
void PrintTo(const Permissions& p, std::ostream* os) {
  *os << p.name;
}

class ReadOnlyStore : public ::testing::TestWithParam<Permissions> {};

// A writable store makes the file first, then a second store meets it with the row's permissions.
// The second store is closed before the permissions are given back, so nothing it does on closing
// escapes the final comparison.
TEST_P(ReadOnlyStore, RecordsNothingSaysWhyOnceAndLeavesTheFileAsItWas) {
  if (IsRoot()) GTEST_SKIP() << "permissions do not hold for root";
  StoreFolder f;
  ASSERT_TRUE(ResultStore(f.path()).Record(Sample()));
  // Taken before the permissions change, because in the unsearchable folder the file can no longer
  // be opened.
  const QByteArray before = Bytes(f.path());
  const Permissions& p = GetParam();
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  QFile::setPermissions(f.path(), p.file);
  QFile::setPermissions(f.folder(), p.folder);
  {
    ResultStore store(f.path());
    EXPECT_FALSE(store.Record(Sample(19)));
    EXPECT_TRUE(store.Problem().contains(QString::fromUtf8(p.said)))
        << store.Problem().toStdString();
    EXPECT_TRUE(store.Problem().contains("continuent")) << store.Problem().toStdString();
    // The caller goes on, and the next exercise's result is refused the same way.
    EXPECT_FALSE(store.Record(Sample(20)));
  }
  // The folder comes first: without search permission on it the file inside cannot be reached to
  // have its own bits restored. The temporary directory also needs this to be able to delete its
  // contents.
  QFile::setPermissions(f.folder(), owner);
  QFile::setPermissions(f.path(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(Bytes(f.path()), before);
  // SQLite's rollback journal stands beside the database. One left behind could be played back
  // into the file at a later opening.
  EXPECT_FALSE(QFileInfo::exists(f.path() + "-journal"));
}

// Each row gives the file's permissions, the folder's, and words the message must contain. A
// writable file in a read-only folder is refused too, since SQLite has to create its journal
// there, and the message then speaks of the folder. The row names become test names, so they must
// be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Permissions, ReadOnlyStore,
    ::testing::Values(
        Permissions{"ReadOnlyFile", QFile::ReadOwner,
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, "lecture seule"},
        Permissions{"ReadOnlyFileAndFolder", QFile::ReadOwner, QFile::ReadOwner | QFile::ExeOwner,
                    "lecture seule"},
        Permissions{"ReadOnlyFolder", QFile::ReadOwner | QFile::WriteOwner,
                    QFile::ReadOwner | QFile::ExeOwner, "dossier"},
        // chmod 0444 on the folder: not even searched.
        Permissions{"FolderNotSearchable", QFile::ReadOwner, QFile::ReadOwner, "lecture seule"}),
    [](const auto& info) { return std::string(info.param.name); });

// No Record() is tried on this store, so the warning has to come from the read itself and the
// student learns of it before flying.
TEST(ReadOnlyStore, StillListsItsResultsAndSaysTheNextWillNotBeRecorded) {
  if (IsRoot()) GTEST_SKIP() << "permissions do not hold for root";
  StoreFolder f;
  ASSERT_TRUE(ResultStore(f.path()).Record(Sample()));
  QFile::setPermissions(f.path(), QFile::ReadOwner);
  const ResultStore store(f.path());
  const std::vector<ExerciseResult> read = store.Results();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], Sample());
  EXPECT_TRUE(store.Problem().contains("lecture seule")) << store.Problem().toStdString();
  QFile::setPermissions(f.path(), QFile::ReadOwner | QFile::WriteOwner);
}

// Files that are not a sound database of ours.
struct Damage {
  const char* name;
  // Called with the store's folder already made. It must leave a file that is not empty at the
  // path and no other file beside it, as the test lists the folder at the end.
  std::function<void(const QString& path)> make;
};
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedStore : public ::testing::TestWithParam<Damage> {};

// The store is asked to read, then to write twice, and none of it may touch the file. The message
// changes on the way: after the read it says the file is damaged, and after the refused record
// also that it was left as it is.
TEST_P(DamagedStore, IsNeitherReadNorWrittenAndKeptByteForByte) {
  StoreFolder f;
  QDir().mkpath(f.folder());
  GetParam().make(f.path());
  const QByteArray before = Bytes(f.path());
  // Guards the comparison below: if the row had failed to make its file, both snapshots would be
  // empty and equal.
  ASSERT_FALSE(before.isEmpty());
  {
    ResultStore store(f.path());
    EXPECT_TRUE(store.Results().empty());
    EXPECT_TRUE(store.Problem().contains("endommagé")) << store.Problem().toStdString();
    EXPECT_FALSE(store.Record(Sample()));
    EXPECT_TRUE(store.Problem().contains("laissé tel quel")) << store.Problem().toStdString();
    EXPECT_FALSE(store.Record(Sample(19)));
  }
  EXPECT_EQ(Bytes(f.path()), before);
  // Nothing else may appear in the folder, neither a journal nor a copy.
  EXPECT_EQ(QDir(f.folder()).entryList(QDir::Files), QStringList{"resultats.sqlite"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(Damage{"TextFile",
                             [](const QString& path) {
                               QFile t(path);
                               ASSERT_TRUE(t.open(QIODevice::WriteOnly));
                               t.write(
                                   "Date;Note\n2026-12-18;82\nCe fichier n'est pas une base.\n");
                             }},
                      // A database of ours whose pages past the first have been scribbled over.
                      Damage{"FailsItsIntegrityCheck",
                             [](const QString& path) {
                               {
                                 // Enough results to fill more than four pages. The day runs from
                                 // 1 to 28 and starts again, i = 27 giving 28 and i = 28 giving 1,
                                 // so every date exists. The block closes the store before its
                                 // file is overwritten.
                                 ResultStore store(path);
                                 for (int i = 0; i < 200; ++i)
                                   ASSERT_TRUE(store.Record(Sample(1 + i % 28)));
                               }
                               QFile t(path);
                               // ReadWrite keeps the contents, where WriteOnly would empty the
                               // file.
                               ASSERT_TRUE(t.open(QIODevice::ReadWrite));
                               // The scribble covers bytes 4104 to 16391, eight past the fourth
                               // page's end at 16384. A file of whole pages that is larger than
                               // 16384 has at least 20480 bytes, so the write stays inside it and
                               // does not lengthen it.
                               ASSERT_GT(t.size(), 4 * 4096);
                               // The first page, with SQLite's header and the table definitions,
                               // stays whole. The file therefore still opens as a database of
                               // ours, and the harm shows only when the other pages are examined.
                               t.seek(4096 + 8);
                               t.write(QByteArray(3 * 4096, '\xA5'));
                             }},
                      // Someone else's database, without a schema version.
                      Damage{"NotOurs",
                             [](const QString& path) {
                               // A sound SQLite file whose user_version is still 0. It must be
                               // refused like the broken ones, or our tables would be added to it.
                               Exec(path, {"CREATE TABLE carnet (jour TEXT, heures REAL)",
                                           "INSERT INTO carnet VALUES ('2026-12-01', 1.5)"});
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first Record() does all the work: it copies the old file, brings the schema up to date, then
// adds the new result. The copy must equal the original byte for byte, so it has to be made before
// the upgrade writes anything.
TEST(ResultStoreUpgrade, AnOlderDatabaseIsCopiedBesideItThenUpgradedKeepingItsResults) {
  StoreFolder f;
  QDir().mkpath(f.folder());
  Exec(f.path(), VersionOne);
  const QByteArray original = Bytes(f.path());
  // Reading alone upgrades nothing.
  {
    const ResultStore reader(f.path());
    const std::vector<ExerciseResult> read = reader.Results();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].pattern, "Bases");
    EXPECT_EQ(Bytes(f.path()), original);
  }
  ResultStore store(f.path());
  ASSERT_TRUE(store.Record(Sample())) << store.Problem().toStdString();
  EXPECT_EQ(Bytes(f.path() + ".v1.bak"), original);
  EXPECT_EQ(UserVersion(f.path()), ResultStore::SchemaVersion);
  const std::vector<ExerciseResult> read = store.Results();
  ASSERT_EQ(read.size(), 2u);
  const ExerciseResult& old = read[0];
  // QDateTime compares instants, so this holds in any time zone the test runs in, although the
  // stored text has an offset of +01:00.
  EXPECT_EQ(old.when, QDateTime::fromString("2026-11-02T09:15:00.000+01:00", Qt::ISODateWithMs));
  EXPECT_EQ(old.station, "MV");
  EXPECT_EQ(old.number, 77u);
  EXPECT_EQ(old.profile, "Élève");
  EXPECT_EQ(old.score, 100);
  EXPECT_TRUE(old.passed);
  // The first schema had no such column, so an upgraded result has an empty end reason, as a quiz
  // does.
  EXPECT_TRUE(old.ended.isEmpty());
  ASSERT_EQ(old.criteria.size(), 1u);
  EXPECT_EQ(old.criteria[0].name, "Ralliement de la station");
  EXPECT_DOUBLE_EQ(old.criteria[0].value, 0.25);
  EXPECT_EQ(read[1], Sample());
}

// The name is taken by a file that is not even a database, and it is still respected: the copy
// goes to the next free name, .v1-2.bak, and the upgrade goes on.
TEST(ResultStoreUpgrade, AnEarlierCopyIsNeverOverwritten) {
  StoreFolder f;
  QDir().mkpath(f.folder());
  Exec(f.path(), VersionOne);
  const QByteArray original = Bytes(f.path());
  {
    QFile earlier(f.path() + ".v1.bak");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier copy");
  }
  ASSERT_TRUE(ResultStore(f.path()).Record(Sample()));
  EXPECT_EQ(Bytes(f.path() + ".v1.bak"), "an earlier copy");
  EXPECT_EQ(Bytes(f.path() + ".v1-2.bak"), original);
}

// The added column may be null and the ones we know are unchanged, so the results can still be
// read. Writing is refused because this version cannot tell what the later one expects in a row.
// No copy is made either, as there is no upgrade.
TEST(ResultStoreUpgrade, ANewerDatabaseIsReadButNeverWritten) {
  StoreFolder f;
  QDir().mkpath(f.folder());
  {
    ResultStore store(f.path());
    ASSERT_TRUE(store.Record(Sample()));
  }
  // A later version that added a column of its own.
  Exec(f.path(), {"ALTER TABLE results ADD COLUMN instructor TEXT", "PRAGMA user_version = 7"});
  const QByteArray before = Bytes(f.path());
  ResultStore store(f.path());
  const std::vector<ExerciseResult> read = store.Results();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], Sample());
  EXPECT_TRUE(store.Problem().contains("plus récente")) << store.Problem().toStdString();
  EXPECT_FALSE(store.Record(Sample(19)));
  EXPECT_TRUE(store.Problem().contains("plus récente"));
  EXPECT_EQ(Bytes(f.path()), before);
  EXPECT_EQ(QDir(f.folder()).entryList(QDir::Files), QStringList{"resultats.sqlite"});
}

// Here even reading fails, for the expected columns are missing. The message must say that the
// results are not read, so that the empty list is not taken for an empty history.
TEST(ResultStoreUpgrade, ANewerDatabaseOfOtherColumnsIsLeftAsItIs) {
  StoreFolder f;
  QDir().mkpath(f.folder());
  Exec(f.path(), {"CREATE TABLE results (id INTEGER PRIMARY KEY, quand TEXT)",
                  "CREATE TABLE criteria (id INTEGER)", "INSERT INTO results VALUES (1, 'hier')",
                  "PRAGMA user_version = 9"});
  const QByteArray before = Bytes(f.path());
  ResultStore store(f.path());
  EXPECT_TRUE(store.Results().empty());
  EXPECT_TRUE(store.Problem().contains("ni lus")) << store.Problem().toStdString();
  EXPECT_FALSE(store.Record(Sample()));
  EXPECT_EQ(Bytes(f.path()), before);
}

// A tiny RFC 4180 reader of the test's own: fields split on ';', quoted
// fields with their quotes doubled and line breaks kept, lines ending CR LF.
std::vector<QStringList> ReadCsv(const QString& text) {
  // A line is added only when its CR LF is met, so counting the lines also checks that the last
  // one is properly ended.
  std::vector<QStringList> lines;
  QStringList line;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // Inside quotes, two quotes in a row stand for one and the second is skipped; a single one
      // closes the field. From "le ""bon""" the pairs around bon give one quote each, and the last
      // quote closes. The pair has to be tested first, or the field would end at its first inner
      // quote.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      line << field;
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The last field of a line has no semicolon after it, so it is added here. A CR without an
      // LF is kept as ordinary text.
      line << field;
      field.clear();
      lines.push_back(line);
      line.clear();
      // Steps over the LF, which would otherwise begin the next line's first field.
      ++i;
    } else {
      field += c;
    }
  }
  return lines;
}

struct FieldCase {
  const char* name;
  // The text as it is given, then the field as it must stand in the file.
  QString text, field;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}
class CsvFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFields, AreQuotedOnlyWhereTheyMustBe) {
  EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
}

// The separator is the semicolon, so a decimal comma needs no quotes. Inner quotes are doubled
// before the whole is wrapped in a pair, and an empty text stays empty instead of becoming two
// quotes.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvFields,
    ::testing::Values(FieldCase{"Plain", "Cap d'interception", "Cap d'interception"},
                      FieldCase{"Comma", "12,5", "12,5"},
                      FieldCase{"Semicolon", "TTI; TRI", "\"TTI; TRI\""},
                      FieldCase{"Quote", "le \"bon\" côté", "\"le \"\"bon\"\" côté\""},
                      FieldCase{"LineFeed", "deux\nlignes", "\"deux\nlignes\""},
                      FieldCase{"CarriageReturn", "a\r\nb", "\"a\r\nb\""},
                      FieldCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvNumbers, HaveADecimalCommaAndAtMostTwoDecimals) {
  EXPECT_EQ(DecimalText(12.5), "12,5");
  EXPECT_EQ(DecimalText(-30), "-30");
  EXPECT_EQ(DecimalText(0.254), "0,25");
  // Rounds to 4.00 at two decimals, after which the useless zeros and the comma go. The zero of
  // -30 belongs to the number and stays.
  EXPECT_EQ(DecimalText(3.999), "4");
  // Rounds to minus zero, which must not keep its sign.
  EXPECT_EQ(DecimalText(-0.001), "0");
  EXPECT_EQ(DecimalText(184.5), "184,5");
}

// The three results are judged on different criteria, so the columns are the union of them all: a
// criterion shared by two results has one column, and a result not judged on it leaves the cell
// empty. The odd result puts a quote, a semicolon and a line break into a cell and a header.
TEST(CsvExport, ReadsBackLineForLineWithEachCriterionInAColumnOfItsOwn) {
  ExerciseResult bases = Sample(17, 100);
  bases.pattern = "Bases";
  bases.station = "MV";
  bases.windSpeed = 0;
  bases.windFrom = 0;
  bases.criteria = {{"Ralliement de la station", 0.25, "NM", true}};
  ExerciseResult odd = Sample(18, 40);
  odd.profile = "Élève \"pressé\"; test";
  odd.criteria = {{"Cap d'interception", 45, "°", false}, {"Nom\nsur deux lignes", 1, "", true}};
  const QByteArray csv = CsvOfResults({bases, Sample(), odd});
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  // The three bytes of the byte order mark are taken off first, or they would become part of the
  // first column's name.
  const auto lines = ReadCsv(QString::fromUtf8(csv.mid(3)));
  // The header and one line for each result. The line break inside a quoted header must not count
  // as another line.
  ASSERT_EQ(lines.size(), 4u);
  const QStringList& header = lines[0];
  for (const QStringList& l : lines) EXPECT_EQ(l.size(), header.size());
  // Cells are found by column name, so the order of columns is free. A missing column fails here,
  // even where the expected cell is empty and the returned text would match.
  auto cell = [&](size_t line, const QString& column) {
    const qsizetype i = header.indexOf(column);
    EXPECT_GE(i, 0) << column.toStdString();
    return i < 0 ? QString() : lines[line][i];
  };
  // The milliseconds of Sample(), 250, are not exported.
  EXPECT_EQ(cell(1, "Date"), "2026-12-17 14:35:07");
  EXPECT_EQ(cell(1, "Patron"), "Bases");
  EXPECT_EQ(cell(1, "Station"), "MV");
  // A calm wind has no direction, so this cell is empty and not 0, which could be read as a wind
  // from the north.
  EXPECT_EQ(cell(1, "Vent de (°)"), "");
  EXPECT_EQ(cell(1, "Vent (kt)"), "0");
  EXPECT_EQ(cell(1, "Verdict"), "Réussi");
  EXPECT_EQ(cell(1, "Ralliement de la station (NM)"), "0,25");
  EXPECT_EQ(cell(1, "Cap d'interception (°)"), "");  // not judged in Bases
  EXPECT_EQ(cell(2, "Numéro"), "4000000123");
  EXPECT_EQ(cell(2, "Vent de (°)"), "270");
  EXPECT_EQ(cell(2, "Note (sur 100)"), "62");
  EXPECT_EQ(cell(2, "Verdict"), "Échoué");
  EXPECT_EQ(cell(2, "Fin"), "Temps écoulé");
  EXPECT_EQ(cell(2, "Écart quadratique moyen (°)"), "3,25");
  // Each criterion has a second column for its verdict, named after the first with a no-break
  // space before the colon. These verdicts are in lower case, while the exercise's own has a
  // capital.
  EXPECT_EQ(cell(2, "Écart quadratique moyen (°)\u00a0: verdict"), "échoué");
  EXPECT_EQ(cell(2, "Temps dans la tolérance (%)"), "71,5");
  EXPECT_EQ(cell(2, "Ralliement de la station (NM)"), "");
  EXPECT_EQ(cell(3, "Profil"), "Élève \"pressé\"; test");
  EXPECT_EQ(cell(3, "Cap d'interception (°)"), "45");
  // A criterion without a unit gives a column name without parentheses.
  EXPECT_EQ(cell(3, "Nom\nsur deux lignes"), "1");
  EXPECT_EQ(cell(3, "Nom\nsur deux lignes\u00a0: verdict"), "réussi");
}

TEST(CsvExport, TheStoreWritesWhatItReads) {
  StoreFolder f;
  ResultStore store(f.path());
  ASSERT_TRUE(store.Record(Sample()));
  ASSERT_TRUE(store.Record(Sample(19, 80)));
  const QString file = f.dir.filePath("export.csv");
  ASSERT_TRUE(store.ExportCsv(file));
  EXPECT_EQ(Bytes(file), CsvOfResults(store.Results()));
  // Unlike the database's folder, the folder of an export is not created: the call fails and
  // Problem() says that the file cannot be written.
  EXPECT_FALSE(store.ExportCsv(f.dir.filePath("absent/export.csv")));
  EXPECT_TRUE(store.Problem().contains("ne peut pas être écrit"));
}
