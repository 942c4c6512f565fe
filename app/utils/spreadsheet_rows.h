#pragma once

// Turns the bytes of a CSV or XLSX file into rows of cell texts, for every
// import that reads a user's spreadsheet. Nothing is interpreted: the first
// row is whatever the file's first row is, and cells are text as written.
//
// CSV: UTF-16 when it starts with its byte-order mark (either order), or
// without one where its bytes read as text only as UTF-16 (a file with NUL
// bytes is refused when they read as no text in either order); UTF-8,
// also when a few of its bytes are not (fewer than its characters of more
// than one byte: they are replaced and the result names their lines); or
// Windows-1252 (the common spreadsheet export) when the bytes are not UTF-8
// at all, which the result says; CR LF and CR read as LF, a
// leading byte-order mark ignored, a first line "sep=X" names the delimiter,
// otherwise the delimiter (comma, semicolon, tab, bar) is scored over the
// first ten lines; quoted fields hold doubled quotes, delimiters and line
// breaks; rows of empty fields are dropped; nothing is trimmed.
//
// XLSX: the first sheet in workbook order, from row 1 down to the last used
// row and from column A to the last used column; empty rows stay.
//
// A file that cannot be read whole gives an error and no rows: a quoted
// field that never closes, a damaged workbook, a file over kMaxFileBytes, a
// table over kMaxRows rows or kMaxCells cells, a workbook whose parts expand
// past kMaxExpandedBytes. With Broken::ReportRows a CSV row that cannot be
// read (a quoted field never closed) or is empty is left out instead, and
// reported by its line, while the rows around it are read.

#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

namespace spreadsheet {

using Rows = QList<QStringList>;

inline constexpr qint64 kMaxFileBytes = 10 * 1024 * 1024;
inline constexpr qsizetype kMaxRows = 200000;
inline constexpr qint64 kMaxCells = 5000000;
inline constexpr qint64 kMaxExpandedBytes = 100 * 1024 * 1024;

// A row of a CSV file that was left out, by the line it starts on.
struct RowProblem {
    int line = 0; // 1-based, as an editor counts the file's lines
    QString reason; // lower case: "a quoted field is never closed", "the row is empty"
    bool emptyRow = false; // a row of no text at all

    bool operator==(const RowProblem&) const = default;
};

// What a broken CSV row does: fails the whole file, or is left out and
// reported while the other rows are read.
enum class Broken { FailFile, ReportRows };

struct ReadResult {
    Rows rows;
    QString error; // empty when the file was read; a reason in lower case otherwise
    // With Broken::ReportRows, for a CSV file: the line each row starts on, and the rows left out.
    QList<int> lines;
    QList<RowProblem> problems;
    // A CSV file that was not valid UTF-8, read as Windows-1252.
    bool windows1252 = false;
    // A UTF-8 file but for a few bytes: the lines (1-based) of the bytes replaced.
    QList<int> replacedLines;

    bool ok() const { return error.isEmpty(); }
};

// "csv" for "contacts.CSV": the text after the last ".", lower-cased; a
// name without "." is its own extension.
QString extensionOf(const QString& fileName);

// By the name's extension; any other extension is an error. Checks the size first.
ReadResult read(const QString& fileName, const QByteArray& bytes, Broken broken = Broken::FailFile);
ReadResult readCsv(const QByteArray& bytes, Broken broken = Broken::FailFile);
ReadResult readXlsx(const QByteArray& bytes);

// The delimiter the CSV reader would pick for `text` (already decoded, LF line ends, no mark).
QString detectDelimiter(QStringView text);

// The shortest decimal that reads back as `value`, always with a fractional part ("2.5", "3.0", "1e-07").
QString decimalText(double value);

} // namespace spreadsheet
