/*
 * Turns contacts or plain text rows into the bytes of an .xlsx workbook. Both builders pass a
 * callback to writeWorkbook, which creates the book, lets the callback fill it, closes it and
 * reads the file back. The library writes to a path, hence the temporary file. One process-wide
 * mutex lets a single workbook be written at a time. For contacts, a column table drives both the
 * header and the cells, so the two stay aligned.
 */
#include "routes/contact_export.h"

#include "core/timefmt.h"
#include "routes/crm_data.h"

#include <xlsxwriter.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace devserver {

namespace {

struct Column {
    const char* header;
    // A leading # marks a computed name that cell() must handle; other keys are looked up in the
    // contact's texts.
    const char* key; // a text key, or one of the computed names below
    double width;
};

// The order here is the order in the sheet. A new entry adds header, width and values together,
// but a new # key also needs a branch in cell().
constexpr Column kColumns[] = {
    { "ID", "#id", 8 },
    { "First Name", "name", 16 },
    { "Last Name", "last_name", 16 },
    { "Title", "title", 24 },
    { "Email", "email", 34 },
    { "Mobile Phone", "mobile_phone", 18 },
    { "Corporate Phone", "corporate_phone", 18 },
    { "Company", "#company", 28 },
    { "City", "city", 16 },
    { "State", "state", 18 },
    { "Country", "country", 16 },
    { "Source", "source", 16 },
    { "Call Status", "call_status", 14 },
    { "Call Remark", "call_remark", 30 },
    { "Stage", "stage", 14 },
    { "Created On", "#created_on", 22 },
};

// A missing value gives an empty string. For the company, the linked record's name wins; the
// contact's own business_name serves when there is no link, no table or no such company.
std::string cell(const StoreData& data, const Contact& c, const std::string& key)
{
    if (key == "#id")
        return std::to_string(c.id);
    if (key == "#created_on")
        return isoTime(c.createdOn);
    if (key == "#company") {
        const CrmData* crm = data.findTable<CrmData>();
        if (c.companyId && crm)
            if (const Company* co = crm->company(*c.companyId))
                return co->name;
        return c.get("business_name").value_or("");
    }
    return c.get(key).value_or("");
}

std::mutex& writerMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

std::string writeWorkbook(const std::string& title, const std::function<void(lxw_workbook* book)>& fill)
{
    static std::atomic<int> serial { 0 };
    // The process id separates running servers and the serial separates calls. The serial is
    // atomic because it is taken before the lock.
    const std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("devserver-export-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".xlsx");
    // Held until the function returns, so `fill` runs under it and must not call writeWorkbook
    // again: the mutex is not recursive.
    std::lock_guard lock(writerMutex());
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        throw std::runtime_error("cannot create the workbook " + title);
    // A fixed creation time: the same rows give the same bytes.
    lxw_doc_properties props {};
    props.title = const_cast<char*>(title.c_str());
    props.author = const_cast<char*>("Kestrum");
    props.created = 1704067200; // 2024-01-01T00:00:00Z
    workbook_set_properties(book, &props);
    fill(book);
    // Closing writes the file and frees the book, so the bytes can be read only after this and
    // `book` must not be used again.
    const lxw_error closed = workbook_close(book);
    std::string bytes;
    if (closed == LXW_NO_ERROR) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        bytes = out.str();
    }
    // Removal comes before the throw, so a failed close leaves no file behind either. The error
    // code keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (closed != LXW_NO_ERROR)
        throw std::runtime_error(title + " workbook: " + lxw_strerror(closed));
    return bytes;
}

std::string contactWorkbook(const StoreData& data, const std::vector<const Contact*>& rows)
{
    return writeWorkbook("Contacts", [&](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Contacts");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_col_t col = 0;
        for (const Column& c : kColumns) {
            worksheet_set_column(sheet, col, col, c.width, nullptr);
            worksheet_write_string(sheet, 0, col++, c.header, bold);
        }
        worksheet_freeze_panes(sheet, 1, 0);
        lxw_row_t row = 1;
        for (const Contact* c : rows) {
            col = 0;
            for (const Column& column : kColumns) {
                const std::string value = cell(data, *c, column.key);
                // The id is written as a number so that it sorts numerically; the other values are
                // text, and empty ones leave the cell blank.
                if (std::string(column.key) == "#id")
                    worksheet_write_number(sheet, row, col, c->id, nullptr);
                else if (!value.empty())
                    worksheet_write_string(sheet, row, col, value.c_str(), nullptr);
                ++col;
            }
            ++row;
        }
    });
}

// The sheet name doubles as the book's title and must be one Excel accepts, at most 31 characters.
std::string textWorkbook(const std::string& sheetName, const std::vector<std::string>& headers,
    const std::vector<std::vector<std::string>>& rows)
{
    return writeWorkbook(sheetName, [&](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        for (std::size_t c = 0; c < headers.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c].c_str(), bold);
        lxw_row_t row = 1;
        for (const std::vector<std::string>& values : rows) {
            // Each row is written to its own length: a short one leaves cells blank, a longer one
            // runs past the headers.
            for (std::size_t c = 0; c < values.size(); ++c)
                if (!values[c].empty())
                    worksheet_write_string(sheet, row, lxw_col_t(c), values[c].c_str(), nullptr);
            ++row;
        }
    });
}

} // namespace devserver
