#pragma once

// `pickAndParseRows`: the user picks one .csv or .xlsx file (or, where the
// import names it, a .txt of comma-separated rows) and it is read into rows
// (utils/spreadsheet_rows.h). Shared by every controller that
// imports people from a file. It shows nothing itself: the caller tells the
// user what `SheetPick::message()` says.

#include "utils/spreadsheet_rows.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

struct ParsedSheet {
    QString fileName; // with its extension, no folder
    QByteArray bytes;
    spreadsheet::Rows rows;
    // Read with Broken::ReportRows from a CSV file: the line of each row, and the rows left out.
    QList<int> lines;
    QList<spreadsheet::RowProblem> problems;
    // A CSV file that was not valid UTF-8, read as Windows-1252: the preview says so.
    bool windows1252 = false;
    // A UTF-8 file but for a few bytes: the lines of the bytes replaced.
    QList<int> replacedLines;
};

struct SheetPick {
    std::optional<ParsedSheet> sheet; // nothing: cancelled, or unreadable when `error` is set
    QString fileName;
    QString error;

    // `"contacts.csv" was not loaded: a quoted field is never closed`; empty when nothing failed.
    QString message() const;
};

class CsvFileMixin {
public:
    // What the file dialog offers and the pick reads: spreadsheets, or those
    // and a .txt file, read as CSV.
    enum class Kinds { Sheets, SheetsAndText };
    struct PickedFile {
        QString name;
        QByteArray bytes; // at most kMaxFileBytes + 1: a larger file is never read whole
    };
    // Nothing when the user cancelled. Without one set, the platform's open
    // dialog, filtered to the kinds asked for.
    using FilePicker = std::function<QCoro::Task<std::optional<PickedFile>>()>;
    // Replaces the picker (tests hand over their fixtures; an empty one is
    // the platform's dialog again); returns the previous one.
    static FilePicker setFilePicker(FilePicker picker);
    // The open dialog's filter for `kinds`.
    static QString dialogFilter(Kinds kinds);

    static QCoro::Task<SheetPick> pickAndParseRows(
        spreadsheet::Broken broken = spreadsheet::Broken::FailFile, Kinds kinds = Kinds::Sheets);
    // What `pickAndParseRows` does with a picked file; a file without rows is an error too.
    static SheetPick parse(const QString& fileName, const QByteArray& bytes,
        spreadsheet::Broken broken = spreadsheet::Broken::FailFile, Kinds kinds = Kinds::Sheets);
};
