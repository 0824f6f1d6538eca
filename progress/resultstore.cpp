/*
 * Keeps exercise results in an SQLite file, reads them back and exports them as CSV. The first
 * recording opens a writing connection, checks it, brings the file to the current schema and holds
 * the connection for the store's life; reading borrows it, or opens a read-only one for the length
 * of the call. Both paths inspect the file before touching its rows, and what they find decides
 * between reading, upgrading and leaving it alone. Failures come back as false or an empty list,
 * with the user's sentence in a shared field that a later call may replace.
 */
#include "progress/resultstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>
#include <map>

#include "progress/csv.h"

namespace {

constexpr char Driver[] = "QSQLITE";
constexpr char FileName[] = "resultats.sqlite";

// What each schema version adds to the one before, from an empty database.
struct SchemaStep {
  int version;
  std::vector<const char*> statements;
};
// Steps stand in rising version order, and the last one must match ResultStore::SchemaVersion, the
// number Upgrade stamps on the file. A step already applied is not run again on that file, so a
// schema change needs a new step at the end. The default in step 2 is required: SQLite refuses to
// add a NOT NULL column without one.
const std::vector<SchemaStep>& SchemaSteps() {
  static const std::vector<SchemaStep> steps{
      {1,
       {"CREATE TABLE results (id INTEGER PRIMARY KEY, finished TEXT NOT NULL, "
        "pattern TEXT NOT NULL, form TEXT NOT NULL, station TEXT NOT NULL, "
        "number INTEGER NOT NULL, profile TEXT NOT NULL, wind_from INTEGER NOT NULL, "
        "wind_speed INTEGER NOT NULL, score INTEGER NOT NULL, passed INTEGER NOT NULL)",
        "CREATE TABLE criteria (result_id INTEGER NOT NULL REFERENCES results(id), "
        "position INTEGER NOT NULL, name TEXT NOT NULL, value REAL NOT NULL, "
        "unit TEXT NOT NULL, passed INTEGER NOT NULL, PRIMARY KEY (result_id, position))"}},
      {2, {"ALTER TABLE results ADD COLUMN ended TEXT NOT NULL DEFAULT ''"}},
  };
  return steps;
}

// The sentences end as the caller goes on: without recording.
QString NotRecorded(const QString& why) {
  return QStringLiteral(
             "Les résultats ne peuvent pas être enregistrés\u00a0: %1. Les exercices "
             "continuent sans enregistrement.")
      .arg(why);
}

QString Quoted(const QString& path) {
  return QStringLiteral("«\u00a0%1\u00a0»").arg(QDir::toNativeSeparators(path));
}

QString Damaged(const QString& path) {
  return QStringLiteral(
             "Les résultats ne peuvent être ni lus ni enregistrés\u00a0: le fichier %1 "
             "est endommagé ou n'est pas une base de résultats de Balise. Il est laissé "
             "tel quel pour pouvoir être récupéré\u00a0; les exercices continuent sans "
             "enregistrement.")
      .arg(Quoted(path));
}

// With read true the sentence says the results are read but not recorded; with false, that they
// are neither. The three texts go into one arg call, so a "%3" inside the path is not taken for a
// place marker.
QString Newer(const QString& path, bool read) {
  return QStringLiteral(
             "Les résultats ne peuvent %1 enregistrés\u00a0: le fichier %2 vient d'une "
             "version plus récente de Balise\u00a0; il est %3. Les exercices "
             "continuent sans enregistrement.")
      .arg(read ? QStringLiteral("pas être") : QStringLiteral("être ni lus ni"), Quoted(path),
           read ? QStringLiteral("lu sans être modifié") : QStringLiteral("laissé tel quel"));
}

QString ReadOnlyFile(const QString& path) {
  return NotRecorded(QStringLiteral("le fichier %1 est en lecture seule").arg(Quoted(path)));
}

QString ReadOnlyFolder(const QString& folder) {
  return NotRecorded(QStringLiteral("le dossier %1 est en lecture seule").arg(Quoted(folder)));
}

// Qt keeps connections in a registry by name; counting up gives each one its own, even with
// several stores at once.
std::atomic<int> connections{0};

}  // namespace

// A connection of its own name, closed and removed with this object.
class StoreConnection {
 public:
  StoreConnection(const QString& path, bool readOnly)
      : name_(QStringLiteral("balise-resultats-%1").arg(++connections)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver, name_);
    db.setDatabaseName(path);
    // Options count only if set before open. Without this one the driver opens for writing and
    // creates a missing file.
    if (readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    open_ = db.open();
    if (!open_) error_ = db.lastError().text();
  }
  // The inner block ends the local handle before removeDatabase, which expects no handle or query
  // on that name to remain. Copies taken from Db() must likewise be gone before this object is.
  ~StoreConnection() {
    {
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  StoreConnection(const StoreConnection&) = delete;
  StoreConnection& operator=(const StoreConnection&) = delete;

  bool IsOpen() const { return open_; }
  QString Error() const { return error_; }
  QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
  bool open_ = false;
  QString error_;
};

namespace {

// What a database holds before anything is read from it or written to it.
struct Inspection {
  bool sound = false;  // SQLite, passing its quick check, and ours or empty
  int version = 0;
  bool empty = true;  // no table at all: a new database
};

// Opening a file does not prove it is a database, since SQLite reads it only at the first
// statement; the quick check here is what catches foreign content. Every early return leaves sound
// false, so callers must test it before trusting version or empty.
Inspection Inspect(const QSqlDatabase& db) {
  Inspection in;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
      q.value(0).toString() != QLatin1String("ok"))
    return in;
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return in;
  in.version = q.value(0).toInt();
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) return in;
  bool results = false, criteria = false;
  while (q.next()) {
    in.empty = false;
    const QString name = q.value(0).toString();
    results = results || name == QLatin1String("results");
    criteria = criteria || name == QLatin1String("criteria");
  }
  // A database without a version is ours only while it is empty; one with a
  // version holds both tables.
  in.sound = in.version == 0 ? in.empty : results && criteria;
  return in;
}

// Runs the steps above from, then stamps the version, all in one transaction: from 0 runs steps 1
// and 2, from 1 only step 2. A failure rolls back tables and version together, so the file stays a
// valid older one.
bool Upgrade(QSqlDatabase db, int from) {
  if (!db.transaction()) return false;
  QSqlQuery q(db);
  for (const SchemaStep& step : SchemaSteps()) {
    if (step.version <= from) continue;
    for (const char* statement : step.statements)
      if (!q.exec(QString::fromLatin1(statement))) {
        db.rollback();
        return false;
      }
  }
  if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(ResultStore::SchemaVersion)) ||
      !db.commit()) {
    db.rollback();
    return false;
  }
  return true;
}

// A copy beside the file before it is upgraded, never over an earlier copy.
QString BackUp(const QString& path, int version) {
  for (int n = 1; n < 1000; ++n) {
    // For version 1 the names tried are "x.v1.bak", then "x.v1-2.bak", "x.v1-3.bak" and so on.
    const QString copy = n == 1 ? QStringLiteral("%1.v%2.bak").arg(path).arg(version)
                                : QStringLiteral("%1.v%2-%3.bak").arg(path).arg(version).arg(n);
    if (QFileInfo::exists(copy)) continue;
    // Only a taken name moves on to the next; a failed copy gives an empty string at once, which
    // stops the upgrade.
    return QFile::copy(path, copy) ? copy : QString();
  }
  return {};
}

// A text bound as text, never as NULL, which the columns refuse.
QVariant Text(const QString& s) {
  return s.isNull() ? QVariant(QString("")) : QVariant(s);
}

// Fixing the offset makes the text carry it, as in "2030-05-01T14:30:00.000+02:00", so the instant
// survives a change of time zone. An invalid time gives a null string, which Text stores as empty
// and TimeOf reads back as invalid.
QString TimeText(const QDateTime& when) {
  if (!when.isValid()) return {};
  return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QDateTime TimeOf(const QString& text) {
  const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
  return t.isValid() ? t.toLocalTime() : QDateTime();
}

// The results of a sound database of this version; false where its tables
// do not hold the columns read.
bool ReadResults(const QSqlDatabase& db, int version, std::vector<ExerciseResult>& out) {
  QSqlQuery q(db);
  // Version 1 has no such column; selecting an empty literal keeps the field at position 11 for
  // both versions.
  const QString ended = version >= 2 ? QStringLiteral("ended") : QStringLiteral("''");
  if (!q.exec(QStringLiteral("SELECT id, finished, pattern, form, station, number, profile, "
                             "wind_from, wind_speed, score, passed, %1 FROM results ORDER BY id")
                  .arg(ended)))
    return false;
  // Maps a row's id to its place in out, as ids need not be consecutive: ids 1 and 3 go to places
  // 0 and 1. Criteria whose result is not found are skipped.
  std::map<qlonglong, size_t> index;
  while (q.next()) {
    ExerciseResult r;
    r.when = TimeOf(q.value(1).toString());
    r.pattern = q.value(2).toString();
    r.form = q.value(3).toString();
    r.station = q.value(4).toString();
    // Read through 64 bits, as it was written, so that numbers above 2147483647 come back
    // unchanged.
    r.number = static_cast<uint32_t>(q.value(5).toLongLong());
    r.profile = q.value(6).toString();
    r.windFrom = q.value(7).toInt();
    r.windSpeed = q.value(8).toInt();
    r.score = q.value(9).toInt();
    r.passed = q.value(10).toInt() != 0;
    r.ended = q.value(11).toString();
    index[q.value(0).toLongLong()] = out.size();
    out.push_back(std::move(r));
  }
  if (!q.exec(QStringLiteral("SELECT result_id, name, value, unit, passed FROM criteria "
                             "ORDER BY result_id, position")))
    return false;
  while (q.next()) {
    const auto at = index.find(q.value(0).toLongLong());
    if (at == index.end()) continue;
    out[at->second].criteria.push_back({q.value(1).toString(), q.value(2).toDouble(),
                                        q.value(3).toString(), q.value(4).toInt() != 0});
  }
  return true;
}

}  // namespace

ResultStore::ResultStore(QString path) : path_(std::move(path)) {}

// Defined here, where StoreConnection is complete, because the unique_ptr member must be able to
// delete it.
ResultStore::~ResultStore() = default;

QString ResultStore::DefaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QString::fromLatin1(FileName));
}

// The file and folder are checked before SQLite opens anything, so that each obstacle gets its own
// sentence. writer_ is set only at the very end: after a failure the next call starts over, while
// after a success later calls skip all the checks.
bool ResultStore::OpenForWriting() {
  if (writer_) return true;
  if (!QSqlDatabase::isDriverAvailable(Driver)) {
    problem_ =
        NotRecorded(QStringLiteral("le pilote SQLite de Qt manque (paquet libqt6sql6-sqlite)"));
    return false;
  }
  const QFileInfo file(path_);
  const QString folder = file.absolutePath();
  const bool existed = file.exists();
  if (existed) {
    if (!file.isFile()) {
      problem_ = NotRecorded(QStringLiteral("%1 n'est pas un fichier").arg(Quoted(path_)));
      return false;
    }
    if (!file.isWritable()) {
      problem_ = ReadOnlyFile(path_);
      return false;
    }
  } else if (!QDir().mkpath(folder)) {
    problem_ =
        NotRecorded(QStringLiteral("le dossier %1 ne peut pas être créé").arg(Quoted(folder)));
    return false;
  }
  // SQLite writes its journal beside the database.
  if (!QFileInfo(folder).isWritable()) {
    problem_ = ReadOnlyFolder(folder);
    return false;
  }
  auto c = std::make_unique<StoreConnection>(path_, false);
  if (!c->IsOpen()) {
    problem_ = NotRecorded(QStringLiteral("le fichier %1 ne peut pas être ouvert (%2)")
                               .arg(Quoted(path_), c->Error()));
    return false;
  }
  const Inspection in = Inspect(c->Db());
  if (!in.sound) {
    problem_ = Damaged(path_);
    return false;
  }
  if (in.version > SchemaVersion) {
    problem_ = Newer(path_, true);
    return false;
  }
  if (in.version < SchemaVersion) {
    // A new or table-less file has nothing to save and goes straight to Upgrade. One with tables
    // is copied first, and without that copy it is not altered.
    if (!in.empty && BackUp(path_, in.version).isEmpty()) {
      problem_ = NotRecorded(QStringLiteral("la copie de sauvegarde du fichier %1, à faire avant "
                                            "sa mise à jour, n'a pas pu être écrite")
                                 .arg(Quoted(path_)));
      return false;
    }
    if (!Upgrade(c->Db(), in.version)) {
      problem_ = NotRecorded(
          QStringLiteral("le fichier %1 ne peut pas être mis à jour").arg(Quoted(path_)));
      return false;
    }
  }
  writer_ = std::move(c);
  return true;
}

bool ResultStore::Record(const ExerciseResult& r) {
  if (!OpenForWriting()) return false;
  QSqlDatabase db = writer_->Db();
  // Callers pass the error before the rollback runs, so the text is that of the statement that
  // failed.
  auto failed = [&](const QSqlError& error) {
    db.rollback();
    problem_ = QStringLiteral(
                   "Le résultat n'a pas pu être enregistré dans le fichier %1 (%2). "
                   "Les exercices continuent.")
                   .arg(Quoted(path_), error.text());
    return false;
  };
  if (!db.transaction()) return failed(db.lastError());
  QSqlQuery q(db);
  q.prepare(QStringLiteral(
      "INSERT INTO results (finished, pattern, form, station, number, profile, wind_from, "
      "wind_speed, score, passed, ended) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  // The values must follow the column order of the INSERT above, since they are bound by position.
  for (const QVariant& v :
       {Text(TimeText(r.when)), Text(r.pattern), Text(r.form), Text(r.station),
        QVariant(static_cast<qlonglong>(r.number)), Text(r.profile), QVariant(r.windFrom),
        QVariant(r.windSpeed), QVariant(r.score), QVariant(r.passed ? 1 : 0), Text(r.ended)})
    q.addBindValue(v);
  if (!q.exec()) return failed(q.lastError());
  // Taken before q is prepared again, as the criteria rows need this id to point to their result.
  const qlonglong id = q.lastInsertId().toLongLong();
  q.prepare(
      QStringLiteral("INSERT INTO criteria (result_id, position, name, value, unit, passed) "
                     "VALUES (?, ?, ?, ?, ?, ?)"));
  for (size_t i = 0; i < r.criteria.size(); ++i) {
    const CriterionResult& c = r.criteria[i];
    // Each exec starts the positions over, so every pass binds all six values anew. The index i is
    // stored as the position, which ReadResults sorts by.
    q.addBindValue(id);
    q.addBindValue(static_cast<qlonglong>(i));
    q.addBindValue(Text(c.name));
    q.addBindValue(c.value);
    q.addBindValue(Text(c.unit));
    q.addBindValue(c.passed ? 1 : 0);
    if (!q.exec()) return failed(q.lastError());
  }
  if (!db.commit()) return failed(db.lastError());
  problem_.clear();
  return true;
}

std::vector<ExerciseResult> ResultStore::Results() const {
  problem_.clear();
  const QFileInfo file(path_);
  if (!file.exists()) return {};
  if (!QSqlDatabase::isDriverAvailable(Driver)) {
    problem_ = QStringLiteral(
        "Les résultats ne peuvent pas être lus\u00a0: le pilote SQLite de "
        "Qt manque (paquet libqt6sql6-sqlite).");
    return {};
  }
  // Read through a connection that cannot write, so that reading leaves the
  // file as it is whatever it holds.
  std::unique_ptr<StoreConnection> own;
  // An open writer is reused, its file having already passed the checks.
  if (!writer_) own = std::make_unique<StoreConnection>(path_, true);
  const StoreConnection& c = writer_ ? *writer_ : *own;
  if (!c.IsOpen()) {
    problem_ = QStringLiteral(
                   "Les résultats ne peuvent pas être lus\u00a0: le fichier %1 ne peut "
                   "pas être ouvert (%2). Les exercices continuent sans enregistrement.")
                   .arg(Quoted(path_), c.Error());
    return {};
  }
  const Inspection in = Inspect(c.Db());
  if (!in.sound) {
    problem_ = Damaged(path_);
    return {};
  }
  std::vector<ExerciseResult> results;
  if (!in.empty && !ReadResults(c.Db(), in.version, results)) {
    // A newer schema may have dropped or renamed columns, which is no damage; at a known version
    // the same failure is.
    problem_ = in.version > SchemaVersion ? Newer(path_, false) : Damaged(path_);
    return {};
  }
  // What will keep the next results from being recorded.
  if (in.version > SchemaVersion)
    problem_ = Newer(path_, true);
  else if (!file.isWritable())
    problem_ = ReadOnlyFile(path_);
  else if (!QFileInfo(file.absolutePath()).isWritable())
    problem_ = ReadOnlyFolder(file.absolutePath());
  // The results can be full while problem_ is set: a read-only file is still listed, with the
  // warning that nothing more will be recorded.
  return results;
}

bool ResultStore::ExportCsv(const QString& target) const {
  const std::vector<ExerciseResult> results = Results();
  const QString readProblem = problem_;
  // QSaveFile writes to a temporary file that replaces the target only at commit, so a failed
  // export leaves an existing file as it was.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly) || out.write(CsvOfResults(results)) < 0 || !out.commit()) {
    problem_ = QStringLiteral("Le fichier %1 ne peut pas être écrit.").arg(Quoted(target));
    return false;
  }
  problem_ = readProblem;
  return true;
}
