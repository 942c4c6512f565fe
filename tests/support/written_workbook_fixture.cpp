// Writes the workbook of the reader's written-workbook test as a spreadsheet
// program writes it (libxlsxwriter): a header row, one row of data with a
// 20-digit number (kept with 16 significant digits, 1.234567890123457E+19)
// and a styled cell without a value on row 1,048,576, the format's last, as
// formatting a whole column leaves. A program of its own: libxlsxwriter's
// zip functions and QuaZip's copies of them (which the reader uses) cannot
// both be found in one process.
//
//     written_workbook_fixture <path.xlsx>

#include <xlsxwriter.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path.xlsx>\n", argv[0]);
        return 2;
    }
    lxw_workbook* book = workbook_new(argv[1]);
    if (!book)
        return 1;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    worksheet_write_string(sheet, 0, 0, "Name", nullptr);
    worksheet_write_string(sheet, 0, 1, "Account", nullptr);
    worksheet_write_string(sheet, 1, 0, "Ada Lovelace", nullptr);
    worksheet_write_number(sheet, 1, 1, 12345678901234567890.0, nullptr);
    worksheet_write_blank(sheet, 1048575, 0, bold);
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
