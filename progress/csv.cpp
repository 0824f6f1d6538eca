/*
 * Builds the CSV text in two passes over the results. The first gathers the union of the criterion
 * columns, keyed by name, unit and occurrence, and gives each an index. The second writes one row
 * per result and places each criterion by that index, so that rows stay aligned with the header.
 * Line quotes every field through CsvField, and the text becomes UTF-8 only at the end.
 */
#include "progress/csv.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <tuple>

#include "exercises/criteria.h"

namespace {

constexpr QChar Separator = u';';

// A criterion's column: its name, its unit, and which of the result's
// criteria of that name and unit it is (a quiz may repeat a name).
using Column = std::tuple<QString, QString, int>;

// Keeps the order of r.criteria, one column each, because CsvOfResults pairs the two by index. Two
// criteria of the same name and unit are numbered 1 and 2.
std::vector<Column> ColumnsOf(const ExerciseResult& r) {
  std::vector<Column> columns;
  std::map<std::pair<QString, QString>, int> seen;
  for (const CriterionResult& c : r.criteria)
    columns.emplace_back(c.name, c.unit, ++seen[{c.name, c.unit}]);
  return columns;
}

QString Line(const QStringList& fields) {
  QStringList quoted;
  for (const QString& f : fields) quoted << CsvField(f);
  return quoted.join(Separator) + QStringLiteral("\r\n");
}

}  // namespace

QString CsvField(const QString& text) {
  if (!text.contains(u'"') && !text.contains(Separator) && !text.contains(u'\n') &&
      !text.contains(u'\r'))
    return text;
  QString doubled = text;
  doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QStringLiteral("\"%1\"").arg(doubled);
}

QString DecimalText(double value) {
  // Infinity and NaN give an empty cell.
  if (!std::isfinite(value)) return {};
  const double rounded = std::round(value * 100) / 100;
  // A value such as -0.004 rounds to minus zero; the test makes it plain zero, so no sign is left.
  // Then 12.5 goes "12.50", "12.5", "12,5", and 30 goes "30.00", "30.", "30".
  QString text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text.replace(u'.', u',');
}

QByteArray CsvOfResults(const std::vector<ExerciseResult>& results) {
  // Every criterion's column, in the order they first appear.
  std::vector<Column> columns;
  // Maps a column to its index in columns; emplace refuses one already there, so only new columns
  // are appended.
  std::map<Column, size_t> at;
  for (const ExerciseResult& r : results)
    for (const Column& c : ColumnsOf(r))
      if (at.emplace(c, columns.size()).second) columns.push_back(c);

  QStringList header{
      QStringLiteral("Date"),        QStringLiteral("Patron"),    QStringLiteral("Forme"),
      QStringLiteral("Station"),     QStringLiteral("Numéro"),    QStringLiteral("Profil"),
      QStringLiteral("Vent de (°)"), QStringLiteral("Vent (kt)"), QStringLiteral("Note (sur 100)"),
      QStringLiteral("Verdict"),     QStringLiteral("Fin")};
  for (const auto& [name, unit, nth] : columns) {
    QString title = unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, unit);
    if (nth > 1) title += QStringLiteral(" %1").arg(nth);
    header << title << QStringLiteral("%1\u00a0: verdict").arg(title);
  }

  QString text = Line(header);
  for (const ExerciseResult& r : results) {
    // ISO dates sort in time order even where the spreadsheet reads them as text.
    QStringList fields{r.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       r.pattern,
                       r.form,
                       r.station,
                       QString::number(r.number),
                       r.profile,
                       r.windSpeed > 0 ? QString::number(r.windFrom) : QString(),
                       QString::number(r.windSpeed),
                       QString::number(r.score),
                       VerdictText(Score{r.score, r.passed}),
                       r.ended};
    QStringList criteria(static_cast<qsizetype>(2 * columns.size()));
    const std::vector<Column> own = ColumnsOf(r);
    for (size_t i = 0; i < own.size(); ++i) {
      // The first pass saw these same results, so the column is found. Index 3 fills cells 6 and
      // 7, counted after the eleven fixed fields.
      const size_t c = at[own[i]];
      const CriterionResult& k = r.criteria[i];
      criteria[static_cast<qsizetype>(2 * c)] = DecimalText(k.value);
      criteria[static_cast<qsizetype>(2 * c + 1)] =
          k.passed ? QStringLiteral("réussi") : QStringLiteral("échoué");
    }
    text += Line(fields + criteria);
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
