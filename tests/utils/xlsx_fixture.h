/*
 * Builds xlsx files as byte arrays without touching the disk. The caller passes each sheet's inner
 * XML to workbook(), which wraps it and the optional shared strings and styles in their part XML,
 * then hands the list of parts to zip(). The workbook, its relationships and the sheet paths are
 * tied together only by numbers counted from 1, so they must change together. The fragments are
 * pasted in unescaped, so they must already be valid XML.
 */
#pragma once

// Small workbooks built in memory for the reader's tests: the parts a
// spreadsheet program writes, zipped with QuaZip.

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace xlsx_fixture {

using Parts = QList<QPair<QString, QByteArray>>;

// Parts are stored in list order. An empty result means that the archive or one of its entries
// could not be opened.
inline QByteArray zip(const Parts& parts)
{
    QByteArray out;
    QBuffer buffer(&out);
    QuaZip archive(&buffer);
    if (!archive.open(QuaZip::mdCreate))
        return {};
    for (const auto& [name, bytes] : parts) {
        QuaZipFile file(&archive);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return {};
        file.write(bytes);
        file.close();
    }
    // Closing writes the zip's directory at the end of the buffer, so out is a readable archive
    // only after this.
    archive.close();
    return out;
}

inline QByteArray workbookXml(const QStringList& sheetNames)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                   "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    // Index 0 becomes sheetId 1 and rId1, the id that relsXml() gives the first worksheet.
    for (int i = 0; i < sheetNames.size(); ++i)
        x += "<sheet name=\"" + sheetNames.at(i).toUtf8() + "\" sheetId=\"" + QByteArray::number(i + 1)
            + "\" r:id=\"rId" + QByteArray::number(i + 1) + "\"/>";
    return x + "</sheets></workbook>";
}

// Targets are relative to xl/: rId2 points to worksheets/sheet2.xml, which workbook() stores as
// xl/worksheets/sheet2.xml.
inline QByteArray relsXml(int sheets)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 1; i <= sheets; ++i)
        x += "<Relationship Id=\"rId" + QByteArray::number(i)
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet"
            + QByteArray::number(i) + ".xml\"/>";
    return x + "</Relationships>";
}

inline QByteArray sheetXml(const QByteArray& sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        + sheetData + "</sheetData></worksheet>";
}

// A workbook of one or more sheets (given as their sheetData contents).
inline QByteArray workbook(
    const QList<QByteArray>& sheets, const QByteArray& sharedStrings = {}, const QByteArray& styles = {})
{
    QStringList names;
    for (int i = 0; i < sheets.size(); ++i)
        names.append(QStringLiteral("Sheet%1").arg(i + 1));
    Parts parts { { QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>") },
        { QStringLiteral("xl/workbook.xml"), workbookXml(names) },
        { QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml(int(sheets.size())) } };
    for (int i = 0; i < sheets.size(); ++i)
        parts.append({ QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetXml(sheets.at(i)) });
    // A cell with t="s" holds a zero-based index into this part. With no strings given, the part
    // is left out altogether rather than written empty.
    if (!sharedStrings.isEmpty())
        parts.append({ QStringLiteral("xl/sharedStrings.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                + sharedStrings + "</sst>" });
    if (!styles.isEmpty())
        parts.append({ QStringLiteral("xl/styles.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet "
            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                + styles + "</styleSheet>" });
    return zip(parts);
}

// A people sheet whose header sits in row 3: "Name", "Email", then one person.
inline QByteArray startsOnRowThree()
{
    // A3 and B3 hold the indexes 0 and 1, which give "Name" and "Email", while row 4 carries its
    // text inline. Rows 1 and 2 do not appear in the XML at all; only the r attributes tell where
    // the data starts.
    return workbook({ "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c><c r=\"B3\" t=\"s\"><v>1</v></c></row>"
                      "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Ada Lovelace</t></is></c>"
                      "<c r=\"B4\" t=\"inlineStr\"><is><t>ada@engines.io</t></is></c></row>" },
        "<si><t>Name</t></si><si><t>Email</t></si>");
}

// A small file whose sheet expands past 100 MB.
inline QByteArray bomb()
{
    // 110 × 1024 × 1024 is 115,343,360 spaces, a run that deflate shrinks to a tiny fraction. They
    // follow the row inside sheetData, where whitespace leaves the XML well formed.
    QByteArray filler(110 * 1024 * 1024, ' ');
    return workbook({ "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>" + filler });
}

} // namespace xlsx_fixture
