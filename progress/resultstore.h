#pragma once
// The student's results, kept in an SQLite database through Qt SQL's
// "QSQLITE" driver. Nothing is written, and no folder or file made, before a
// first result is recorded; reading a database that does not exist finds no
// results and leaves no file. A store never throws: what keeps it from
// reading or recording is told by Problem(), one French sentence the caller
// shows once, and the exercises go on without it.
//
// The database, schema version 2 (PRAGMA user_version):
//   results(id INTEGER PRIMARY KEY, finished TEXT  -- ISO 8601 local time and its offset,
//           pattern TEXT, form TEXT, station TEXT, number INTEGER, profile TEXT,
//           wind_from INTEGER, wind_speed INTEGER, score INTEGER, passed INTEGER,
//           ended TEXT)  -- the end reason, since version 2
//   criteria(result_id INTEGER REFERENCES results(id), position INTEGER, name TEXT,
//            value REAL, unit TEXT, passed INTEGER, PRIMARY KEY (result_id, position))
// Each result is written in one transaction, criteria with it. An older
// database is upgraded in place only after a copy of it is made beside it
// ("resultats.sqlite.v1.bak"); one of a newer version is read where its
// tables still hold our columns and never written; a damaged one, or a file
// that is not ours, is neither read nor written, and left for the user to
// rescue.

#include <QString>

#include <memory>
#include <vector>

#include "progress/result.h"

class StoreConnection;

class ResultStore {
 public:
  // The schema this program writes.
  static constexpr int SchemaVersion = 2;

  // A store over the database file at path, which need not exist yet.
  explicit ResultStore(QString path);
  ~ResultStore();
  ResultStore(const ResultStore&) = delete;
  ResultStore& operator=(const ResultStore&) = delete;

  // "resultats.sqlite" in the user's data folder (QStandardPaths'
  // AppDataLocation, after the application's and organisation's names).
  static QString DefaultPath();
  QString Path() const { return path_; }

  // Writes one result, all of it or nothing; false, with Problem() saying
  // why, when it cannot be kept.
  bool Record(const ExerciseResult& result);
  // Every result kept, in the order recorded; none where the file does not
  // exist or cannot be read. Problem() then says what keeps the store from
  // reading, or from recording the next ones.
  std::vector<ExerciseResult> Results() const;
  // Empty while nothing stands in the way.
  QString Problem() const { return problem_; }

  // The results as CSV (progress/csv.h) into file; false, with Problem()
  // saying why, when it cannot be written.
  bool ExportCsv(const QString& file) const;

 private:
  // Opens the connection for writing, made, upgraded and checked: false,
  // with problem_ set, where it cannot be written.
  bool OpenForWriting();

  QString path_;
  std::unique_ptr<StoreConnection> writer_;  // open from the first result recorded
  mutable QString problem_;
};
