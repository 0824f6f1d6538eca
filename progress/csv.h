#pragma once
// The results as a CSV file an instructor opens in a French spreadsheet:
// UTF-8 with a byte order mark (without it the spreadsheet guesses an older
// encoding and garbles the accents), ';' between fields and a decimal comma,
// fields quoted as RFC 4180 says, lines ending in CR LF.
//
// One line per result, its criteria as columns: an exercise is what an
// instructor sorts by date or score and filters by pattern, station or
// profile, and each criterion keeps one column (its value, then its verdict)
// across every exercise that judges it, so that like is compared with like;
// a criterion an exercise does not judge leaves its cells empty.

#include <QByteArray>
#include <QString>

#include <vector>

#include "progress/result.h"

// A field as it stands between separators: quoted, its quotes doubled, when
// it holds a quote, a separator or a line break.
QString CsvField(const QString& text);

// A number with a decimal comma, at most two decimals, no trailing zeros:
// "12,5", "-30", "0,25".
QString DecimalText(double value);

// The whole file: the byte order mark, the header line, one line per result
// in the order given.
QByteArray CsvOfResults(const std::vector<ExerciseResult>& results);
