// The invoice records read tolerantly, the list and figure addresses, the
// tabs' date bounds under a pinned clock and zone, line and invoice
// totals, the body of a new invoice, template HTML as plain text and the
// due badges.

#include "controller/add_invoice_controller.h"
#include "controller/invoice_controller.h"
#include "controller/invoice_pdf_actions.h"
#include "models/invoices/invoice.h"
#include "service/invoice_service.h"
#include "utils/env.h"
#include "utils/locale_format.h"

#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads one invoice by way of the parsed document. Nothing comes back both for a text that is no
// JSON object and for an invoice that is refused, but only the second can fill in the error.
std::optional<InvoiceModel> readInvoice(const char* text, QString* error = nullptr)
{
    const auto o = json::parseObject(QByteArray(text));
    if (!o)
        return std::nullopt;
    return InvoiceModel::fromJson(*o, error);
}

TEST(InvoiceRecords, statusReadsInAnyCaseAndUnknownOtherwise)
{
    // The text is not trimmed, so " paid" with a blank before it is unknown, just like a missing
    // or null status. None of these fails the invoice.
    const struct {
        const char* json;
        InvoiceStatus status;
    } cases[] = {
        { R"({"status": "PAID"})", InvoiceStatus::paid },
        { R"({"status": "paid"})", InvoiceStatus::paid },
        { R"({"status": "Paid"})", InvoiceStatus::paid },
        { R"({"status": "Overdue"})", InvoiceStatus::overdue },
        { R"({"status": "pending"})", InvoiceStatus::pending },
        { R"({"status": "pAiD"})", InvoiceStatus::paid },
        { R"({"status": "OVERDUE"})", InvoiceStatus::overdue },
        // Beyond ASCII the text's lower case decides: a dotted capital I
        // lowers to two characters, and full-width letters stay full-width.
        { "{\"status\": \"PA\u0130D\"}", InvoiceStatus::unknown },
        { "{\"status\": \"\uFF30\uFF21\uFF29\uFF24\"}", InvoiceStatus::unknown },
        { R"({"status": " paid"})", InvoiceStatus::unknown },
        { R"({"status": "Draft"})", InvoiceStatus::unknown },
        { R"({"status": null})", InvoiceStatus::unknown },
        { R"({})", InvoiceStatus::unknown },
    };
    for (const auto& c : cases) {
        // These records have neither a number nor an amount and are still read. Only a page of the
        // list insists on both and leaves such a row out.
        const auto m = readInvoice(c.json);
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->status, c.status) << c.json;
    }
    EXPECT_EQ(invoice_status::label(InvoiceStatus::overdue), "Overdue");
    EXPECT_EQ(invoice_status::label(InvoiceStatus::unknown), "Unknown");
}

TEST(InvoiceRecords, numbersTextsAndNestedBlocksFollowTheTolerantRules)
{
    // Counts: a text is parsed, a real (even 37.0) is no whole number.
    const struct {
        const char* json;
        qint64 count;
    } counts[] = {
        { R"({"count": 37})", 37 },
        { R"({"count": "37"})", 37 },
        { R"({"count": 37.0})", 0 },
        { R"({"count": "37.0"})", 0 },
        { R"({"count": null})", 0 },
        { R"({})", 0 },
    };
    // A count that cannot be read falls back to 0 and the page stays valid. The total count of the
    // figures behaves differently: it becomes -1, which stands for no figure.
    for (const auto& c : counts) {
        const auto page = InvoiceListResponse::fromBytes(QByteArray(c.json));
        ASSERT_TRUE(page) << c.json;
        EXPECT_EQ(page->count, c.count) << c.json;
    }

    // Several values come in another JSON type than the one they are kept in: a number as the
    // invoice's id, texts for the amount, the price and the ids, and a real for the quantity. The
    // currency has an id only, so its other fields show their defaults.
    const auto m = readInvoice(R"({"invoice_id": 12, "amount": "1200.50", "due_date": "2026-03-05",
        "created_on": "2026-03-01T23:30:00Z", "currency": {"id": "3"}, "invoice_products": [
        {"id": 1, "product_name": "Seat", "product": "4", "quantity": 2.0, "unit_price": "19.99", "tax": 18}]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->invoiceId, "12");
    EXPECT_DOUBLE_EQ(m->amount, 1200.5);
    ASSERT_TRUE(m->dueDate);
    EXPECT_EQ(m->dueDate->date(), QDate(2026, 3, 5));
    // A zoned time keeps the calendar day written in UTC.
    EXPECT_EQ(m->createdOn->date(), QDate(2026, 3, 1));
    EXPECT_EQ(m->currency.id, 3);
    // A missing symbol is replaced by the rupee sign, while a missing name stays absent. The
    // client's name is a plain text and becomes empty, but the client's email is optional and
    // stays unset.
    EXPECT_EQ(m->currency.symbol, "₹");
    EXPECT_FALSE(m->currency.name);
    EXPECT_EQ(m->clientDetails.name, "");
    EXPECT_FALSE(m->clientDetails.email);
    EXPECT_FALSE(m->createdBy);
    ASSERT_EQ(m->invoiceProducts.size(), 1);
    EXPECT_EQ(m->invoiceProducts[0].product, 4);
    EXPECT_DOUBLE_EQ(m->invoiceProducts[0].quantity, 2);
    EXPECT_DOUBLE_EQ(m->invoiceProducts[0].unitPrice, 19.99);

    // A null block counts as one that is not there, so the default symbol applies. A date that
    // cannot be read leaves the invoice without a due date and does not fail it.
    const auto amounts = readInvoice(R"({"amount": null, "currency": null, "due_date": "not a date"})");
    ASSERT_TRUE(amounts);
    EXPECT_EQ(amounts->amount, 0);
    EXPECT_EQ(amounts->currency.symbol, "₹");
    EXPECT_FALSE(amounts->dueDate);
    // An empty symbol stays empty.
    EXPECT_EQ(readInvoice(R"({"currency": {"symbol": ""}})")->currency.symbol, "");
    EXPECT_EQ(InvoiceStatsModel::fromBytes(R"({"currency_symbol": ""})")->currencySymbol, "");
    EXPECT_EQ(InvoiceStatsModel::fromBytes(R"({"detail": "Not found."})")->currencySymbol, "₹");
    // A fraction is no count: no figure (shown as "—"), never a 0.
    EXPECT_EQ(InvoiceStatsModel::fromBytes(R"({"total_count": 12.5, "total_paid": "99.5"})")->totalCount, -1);
    // A text that is no whole number is no count either; one that is, is.
    EXPECT_EQ(InvoiceStatsModel::fromBytes(R"({"total_count": "n/a"})")->totalCount, -1);
    EXPECT_EQ(InvoiceStatsModel::fromBytes(R"({"total_count": "37"})")->totalCount, 37);
    EXPECT_EQ(InvoiceStatsModel::fromBytes(R"({"total_count": 0})")->totalCount, 0);
    EXPECT_DOUBLE_EQ(InvoiceStatsModel::fromBytes(R"({"total_paid": "99.5"})")->totalPaid, 99.5);

    // A nested block or list of the wrong kind fails the invoice: its page
    // leaves it out and counts it. A `results` that is no list fails the page.
    const char* unreadable[] = {
        R"({"results": [{"invoice_id": "A", "amount": 1, "created_by": 7}]})",
        R"({"results": [{"invoice_id": "A", "amount": 1, "currency": "INR"}]})",
        R"({"results": [{"invoice_id": "A", "amount": 1, "client_details": []}]})",
        R"({"results": [{"invoice_id": "A", "amount": 1, "invoice_products": {}}]})",
        R"({"results": [{"invoice_id": "A", "amount": 1, "invoice_products": [3]}]})",
        R"({"results": [5]})",
    };
    // Except for the bare 5, the rows carry a number and an amount, so that the nested block is
    // the only reason to leave them out. The page itself stays valid, with no results and one row
    // counted as unreadable.
    for (const char* text : unreadable) {
        const auto page = InvoiceListResponse::fromBytes(QByteArray(text));
        ASSERT_TRUE(page) << text;
        EXPECT_TRUE(page->results.isEmpty()) << text;
        EXPECT_EQ(page->unreadable, 1) << text;
    }
    // Results of the wrong kind and a body that is no JSON leave no page at all. An object without
    // results, as in the last line, is a valid page with no rows.
    EXPECT_FALSE(InvoiceListResponse::fromBytes(R"({"results": {}})"));
    EXPECT_FALSE(InvoiceListResponse::fromBytes("<html>Server Error</html>"));
    EXPECT_TRUE(InvoiceListResponse::fromBytes(R"({"detail": "Not found."})")->results.isEmpty());
}

// A row of the list is an invoice only with its number and its amount: one
// without (missing, null, an amount that is no number) is left out and
// counted, never shown as "• Unknown" for ₹0.00. An amount in text is the
// server's own form for stored decimals and is read.
TEST(InvoiceRecords, aRowWithoutItsNumberOrAmountIsLeftOutAndCounted)
{
    // The amount is compared only for rows that are kept. The cases show the limits: 0 is a valid
    // amount, " 7 " is trimmed and read, and an empty text, true or "inf" are no amounts. A null
    // status or symbol does no harm, but one of another type loses the row.
    const struct {
        const char* row;
        bool kept;
        double amount;
    } cases[] = {
        { R"({"invoice_id": "INV-1", "amount": 1200.5})", true, 1200.5 },
        { R"({"invoice_id": "INV-1", "amount": "1200.50"})", true, 1200.5 },
        { R"({"invoice_id": "INV-1", "amount": " 7 "})", true, 7 },
        { R"({"invoice_id": 12, "amount": 0})", true, 0 },
        { R"({"invoice_id": "INV-1", "amount": null})", false, 0 },
        { R"({"invoice_id": "INV-1"})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": "n/a"})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": ""})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": true})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": [1, {"a": 2}]})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": "inf"})", false, 0 },
        { R"({"invoice_id": null, "amount": 5})", false, 0 },
        { R"({"invoice_id": "  ", "amount": 5})", false, 0 },
        { R"({"invoice_id": [1], "amount": 5})", false, 0 },
        { R"({"amount": 5})", false, 0 },
        { R"({"invoice_id": null, "amount": null, "status": null, "currency": null})", false, 0 },
        // Beside the amount the card shows a status and a symbol: as texts.
        { R"({"invoice_id": "INV-1", "amount": 5, "status": null, "currency": {"symbol": null}})", true, 5 },
        { R"({"invoice_id": "INV-1", "amount": 5, "status": 12345})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": 5, "status": [1, {"a": 2}]})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": 5, "currency": {"symbol": 12345}})", false, 0 },
        { R"({"invoice_id": "INV-1", "amount": 5, "currency": {"symbol": "$"}, "status": "Paid"})", true, 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The row under test is followed by a good one. A row that is left out must not take the
        // next with it, nor leave the reader in the wrong place in the bytes.
        const QByteArray body = QByteArray(R"({"count": 2, "results": [)") + c.row
            + R"(, {"invoice_id": "INV-2", "amount": 3, "status": "paid"}]})";
        const auto fromBytes = InvoiceListResponse::fromBytes(body);
        const auto object = json::parseObject(body);
        ASSERT_TRUE(object);
        const auto parsed = InvoiceListResponse::fromJson(*object);
        // The page has two readers, one working on the bytes and one on the parsed document. Each
        // case runs through both, so that they cannot drift apart in what they keep.
        for (const auto& page : { fromBytes, parsed }) {
            ASSERT_TRUE(page);
            EXPECT_EQ(page->unreadable, c.kept ? 0 : 1);
            // A kept row gives two results, a refused one leaves only INV-2. The count in the body
            // says 2 in either case and plays no part in this.
            ASSERT_EQ(page->results.size(), c.kept ? 2 : 1);
            EXPECT_EQ(page->results.last().invoiceId, "INV-2");
            if (c.kept)
                EXPECT_DOUBLE_EQ(page->results.first().amount, c.amount);
        }
    }
}

// Every field of an invoice as text, for comparing two readings.
QStringList invoiceFields(const InvoiceModel& m)
{
    // The equals sign keeps an empty text apart from an absent one: the first gives "=", the
    // second "-", and a text that is itself a dash gives "=-".
    const auto opt = [](const std::optional<QString>& t) { return t ? QStringLiteral("=") + *t : QStringLiteral("-"); };
    // Writes the date as read and also the moment it stands for. Two readings with the same clock
    // time in different zones would look alike from the first part alone.
    const auto at = [](const std::optional<QDateTime>& d) {
        return d ? d->toString(Qt::ISODateWithMs) + QStringLiteral("@") + QString::number(d->toMSecsSinceEpoch())
                 : QStringLiteral("-");
    };
    QStringList out { m.invoiceId, QString::number(m.amount), at(m.dueDate), at(m.createdOn),
        invoice_status::label(m.status), m.clientType, QString::number(m.currency.id), m.currency.symbol,
        opt(m.currency.name), QString::number(m.clientDetails.id), m.clientDetails.name, opt(m.clientDetails.email),
        m.createdBy ? QString::number(m.createdBy->id) + m.createdBy->name : QStringLiteral("-"),
        QString::number(m.taxAmount), QString::number(m.discount), opt(m.description) };
    // Each line of the invoice adds one entry, so a line lost or read twice changes the length of
    // the list and the comparison fails.
    for (const InvoiceProduct& p : m.invoiceProducts)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(p.id)
                   .arg(p.productName)
                   .arg(p.product)
                   .arg(p.quantity)
                   .arg(p.unitPrice)
                   .arg(p.tax)
                   .arg(p.discount);
    return out;
}

// The list page read from its bytes, row by row as they are parsed, is the
// page read from the parsed document: the same invoices, the same refusal.
TEST(InvoiceRecords, thePageFromBytesIsThePageOfTheParsedDocument)
{
    // One of the bodies has a due date without a zone, which is read in the zone in force. Pinning
    // the zone makes the result the same on any machine.
    const testing_support::ScopedTimeZone zone("Asia/Kolkata");
    // A row with every kind of value at once: amounts as text, a null email, a discount that is no
    // number, an escaped letter and a key the model does not know. The first body below holds it
    // twice.
    const QByteArray full = R"({"invoice_id": "INV-7", "amount": "1200.50", "due_date": "2026-03-05",
        "created_on": "2026-03-01T10:00:00Z", "status": "PAID", "client_type": "contact",
        "currency": {"id": 2, "symbol": "$", "name": "Dollar"}, "client_details": {"id": 9, "name": "Ana",
        "email": null}, "created_by": {"id": 1, "name": "Mei"}, "tax_amount": 12, "discount": "x",
        "description": "caf\u00e9", "invoice_products": [{"id": 1, "product_name": "Seat", "product": "4",
        "quantity": 2.5, "unit_price": "10", "tax": null, "discount": 1}], "extra": {"a": [1]}})";
    // Beside the plain pages there are the cases in which a reader working row by row could part
    // from the parsed document: a count after the results, keys given twice, faults inside the
    // lines, results of another kind, and a top level that is no object.
    const QList<QByteArray> bodies {
        "{\"count\": 2, \"next\": \"p2\", \"results\": [" + full + ", " + full + "]}",
        R"({"results": [{"invoice_id": 5, "due_date": "2026-03-08T02:30:00"}, {}], "count": "3"})",
        R"({"count": 1, "results": [{"currency": 7}]})",
        R"({"count": 1, "results": [{"invoice_products": [1]}]})",
        // The lines: one of another kind or unreadable fails its invoice alone,
        // the first such fault names it, and the last list of the row counts.
        R"({"count": 3, "results": [{"invoice_id": "A", "amount": 1, "invoice_products": [{"id": 1}, [2], {"id": 3}]},
            {"invoice_id": "B", "amount": 2, "invoice_products": [{"id": 1, "quantity": 2}, {"id": 2}]},
            {"invoice_id": "C", "amount": 3, "invoice_products": [{"id": 1}, null]}]})",
        R"({"count": 2, "results": [{"invoice_id": "A", "amount": 1, "invoice_products": [{"quantity": "x"}, 7]},
            {"invoice_id": "B", "amount": 2, "invoice_products": [{"quantity": [1]}, {"tax": {"a": 1}}]}]})",
        R"({"count": 3, "results": [{"invoice_id": "A", "amount": 1, "invoice_products": [{"id": 9}],
            "invoice_products": [{"id": 1, "product_name": "Seat"}, {"id": 2, "description": "x"}]},
            {"invoice_id": "B", "amount": 2, "invoice_products": [5], "invoice_products": null},
            {"invoice_id": "C", "amount": 3, "invoice_products": [{"id": 1}], "invoice_products": {"id": 2}},
            {"invoice_id": "D", "amount": 4, "invoice_products": [{"id": 1}], "invoice_products": []},
            {"invoice_id": "E", "amount": 5}, {"invoice_id": "F", "amount": 6, "invoice_products": "x"}]})",
        R"({"count": 1, "results": [{"invoice_id": "A", "amount": 1, "invoice_products": [{"id": 1,
            "product_name": "caf\u00e9", "unit_price": " 12.5 ", "tax": 1e2, "discount": true}]}]})",
        R"({"count": 1, "results": [3]})",
        R"({"count": 1, "results": {"invoice_id": 1}})",
        R"({"count": 1, "results": [{"invoice_id": "a"}], "results": [{"invoice_id": "b"}]})",
        R"({"count": 1})",
        "[]",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        QString fromBytesError, parsedError;
        const auto fromBytes = InvoiceListResponse::fromBytes(body, &fromBytesError);
        const auto object = json::parseObject(body);
        // A body that is no object never gets as far as fromJson, so the second reading is simply
        // absent, and the reading from bytes must refuse it too.
        const auto parsed = object ? InvoiceListResponse::fromJson(*object, &parsedError) : std::nullopt;
        ASSERT_EQ(fromBytes.has_value(), parsed.has_value());
        // The error texts are compared only if the document could be parsed. Otherwise fromJson
        // was never called and its error is still empty, while the reader of the bytes may well
        // have given one.
        if (object)
            EXPECT_EQ(fromBytesError, parsedError);
        // Both readings refused the body, as the assertion above has shown, so there are no pages
        // to compare.
        if (!parsed)
            continue;
        EXPECT_EQ(fromBytes->count, parsed->count);
        EXPECT_EQ(fromBytes->next, parsed->next);
        EXPECT_EQ(fromBytes->unreadable, parsed->unreadable);
        // This has to be an assertion that stops the test, because the loop below uses one index
        // for both lists.
        ASSERT_EQ(fromBytes->results.size(), parsed->results.size());
        for (qsizetype i = 0; i < parsed->results.size(); ++i)
            EXPECT_EQ(invoiceFields(fromBytes->results[i]), invoiceFields(parsed->results[i]));
    }
}

// Due days repeat down a page and are made once per text: each row's dates
// are the ones the row read alone has, in the zone in force for each page.
TEST(InvoiceRecords, aDueDayRepeatedDownAPageIsTheDayOfEachRowReadAlone)
{
    // The repeats are not next to each other, and one differs only by the blanks around it. 02:30
    // on 8 March 2026 does not exist in New York, where the clocks go from 02:00 to 03:00 that
    // night, while in Kolkata it is an ordinary time.
    const char* const days[] = { "2026-03-05", " 2026-03-05 ", "2026-03-08T02:30:00", "2026-03-05",
        "2026-03-05T10:00:00+05:30", "not a day", "2026-03-08T02:30:00", "2026-02-30", "2026-03-05" };
    // Both zones run in one process, so a day remembered from the first page would show up in the
    // second. Midnight of 5 March in Kolkata and in New York are ten and a half hours apart.
    for (const char* tz : { "Asia/Kolkata", "America/New_York" }) {
        SCOPED_TRACE(tz);
        const testing_support::ScopedTimeZone zone(tz);
        QByteArray body = R"({"count": 9, "results": [)";
        QList<QByteArray> rows;
        // The same text goes into both date fields, so a due date and a creation date read from
        // equal texts are compared as well.
        for (const char* day : days)
            rows << QByteArray(R"({"invoice_id": "INV-1", "amount": 10, "due_date": ")") + day + R"(", "created_on": ")"
                    + day + R"("})";
        body += rows.join(", ") + "]}";
        const auto page = InvoiceListResponse::fromBytes(body);
        const auto object = json::parseObject(body);
        const auto parsed = object ? InvoiceListResponse::fromJson(*object) : std::nullopt;
        ASSERT_TRUE(page && parsed);
        ASSERT_EQ(page->results.size(), rows.size());
        ASSERT_EQ(parsed->results.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(days[i]);
            // The row read by itself is the measure: it has no earlier row from which a date could
            // be carried over.
            const auto alone = InvoiceModel::fromBytes(rows[i]);
            ASSERT_TRUE(alone);
            for (const InvoiceModel* read : { &page->results[i], &parsed->results[i] }) {
                EXPECT_EQ(read->dueDate, alone->dueDate);
                EXPECT_EQ(read->createdOn, alone->createdOn);
                // QDateTime compares moments, so two equal dates may still differ in being local
                // or UTC, which changes the day they show. The kind is therefore compared too,
                // where there is a date at all.
                if (read->dueDate && alone->dueDate)
                    EXPECT_EQ(read->dueDate->timeSpec(), alone->dueDate->timeSpec());
            }
        }
    }
}

// Whatever text comes where a date goes, alone or down a page, it reads as
// the date reader reads it trimmed: blanks of any kind before it, a sign,
// digits of another script, a text of megabytes that is no date.
TEST(InvoiceRecords, aDateTextReadsAsTheDateReaderReadsItTrimmed)
{
    const testing_support::ScopedTimeZone zone("Asia/Kolkata");
    // Two million letters with a blank at the end. It is no date, and the blank means that the
    // text still has to be trimmed before it is given up.
    const QString huge = QString(u'x').repeated(2 * 1024 * 1024) + u' ';
    // Trimming in Qt also removes the no-break space and the wide blank U+3000, so these are not
    // left to plain ASCII rules. The other texts try signs, Arabic digits, very long fractions of
    // a second, and days and hours that do not exist.
    const QString texts[] = { QStringLiteral("2026-03-05"), QStringLiteral(" \t\n2026-03-05T10:00:00Z\r\n"),
        QStringLiteral("\u00a02026-03-05"), QStringLiteral("\u3000 2026-03-05"), QStringLiteral("+2026-03-05"),
        QStringLiteral("-0001-03-05"), QStringLiteral("\u0662\u0660\u0662\u0666-\u0660\u0663-\u0660\u0665"),
        QStringLiteral("\u001f2026-03-05"), QString(), QStringLiteral("   "), QStringLiteral("-"),
        QStringLiteral("March 5"), QStringLiteral("x2026-03-05"), huge, QStringLiteral("  ") + huge,
        QStringLiteral("2026-03-05T10:00:00.123456789+05:30\n"), QStringLiteral("20260305T100000+0530 "),
        QStringLiteral("2026-03-05T10:00:00.") + QString(u'1').repeated(60) + u'Z', QStringLiteral("2026-03-05 10:00"),
        QStringLiteral("2026-02-30"), QStringLiteral("2026-03-05T25:00:00") };
    for (const QString& text : texts) {
        // The trace is cut to 40 characters, or a failure would print the text of megabytes.
        SCOPED_TRACE(text.left(40).toStdString());
        // The expected value comes from the date reader itself, given the trimmed text. The test
        // does not fix which texts are dates, only that an invoice agrees with that reader.
        const std::optional<QDateTime> expected = locale_format::parseIso8601InSystemZone(text.trimmed());
        // The row is written by the serializer, since tabs, line ends and control characters have
        // to be escaped to be valid JSON.
        const QByteArray sent = json::serialize(json::Value(json::Object { { "invoice_id", "INV-1" }, { "amount", 10 },
            { "due_date", text.toStdString() }, { "created_on", text.toStdString() } }));
        const auto alone = InvoiceModel::fromBytes(sent);
        // The same row stands in the page twice, so the second one repeats a date text that the
        // page has already read.
        const auto page = InvoiceListResponse::fromBytes("{\"results\": [" + sent + ", " + sent + "]}");
        ASSERT_TRUE(alone && page);
        ASSERT_EQ(page->results.size(), 2);
        for (const InvoiceModel* read : { &*alone, &page->results[0], &page->results[1] }) {
            EXPECT_EQ(read->dueDate, expected);
            EXPECT_EQ(read->createdOn, expected);
        }
    }
}

// A due date without a zone is the local day as written, and the same
// moment as the local time of the zone in force when it is read.
TEST(InvoiceRecords, aZonelessDateIsTheLocalTimeOfTheZoneInForce)
{
    for (const char* tz : { "Asia/Kolkata", "America/New_York" }) {
        SCOPED_TRACE(tz);
        const testing_support::ScopedTimeZone zone(tz);
        const auto m = InvoiceModel::fromBytes(R"({"due_date": "2026-03-05", "created_on": "2026-03-01 23:30:00"})");
        ASSERT_TRUE(m && m->dueDate && m->createdOn);
        // The expected value is local time as well, built while the zone is pinned. Made before
        // the loop, it would stand for a moment in the zone of the machine.
        EXPECT_EQ(*m->dueDate, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        EXPECT_EQ(m->dueDate->date(), QDate(2026, 3, 5));
        EXPECT_EQ(*m->createdOn, QDateTime(QDate(2026, 3, 1), QTime(23, 30)));
        EXPECT_EQ(m->createdOn->date(), QDate(2026, 3, 1));
    }
}

TEST(InvoiceRecords, catalogueAndCurrencies)
{
    // The second product has neither a price nor a currency and is still listed. Its currency then
    // has the id 0 and the default rupee sign.
    const auto products = ProductCatalogResponse::fromBytes(
        R"({"count": 2, "results": [{"id": 1, "name": "Seat", "price": "1500.00", "currency": {"id": 2,
        "name": "US Dollar", "symbol": "$", "conversion_rate": 83.2}}, {"id": 2, "name": "Setup"}]})");
    ASSERT_TRUE(products);
    ASSERT_EQ(products->results.size(), 2);
    EXPECT_DOUBLE_EQ(products->results[0].price, 1500);
    EXPECT_EQ(products->results[0].currency.symbol, "$");
    EXPECT_EQ(products->results[1].currency.id, 0);
    EXPECT_EQ(products->results[1].currency.symbol, "₹");

    const auto currencies = CurrencyModel::listFromBytes(
        R"([{"id": 1, "code": "INR", "name": "Indian Rupee", "symbol": "₹", "enabled": true},
        {"id": 2, "code": "USD", "name": "US Dollar", "symbol": "$", "enabled": "true"}])");
    ASSERT_TRUE(currencies);
    EXPECT_TRUE((*currencies)[0].enabled);
    // Only a JSON true enables a currency. The text "true" does not, although numbers are accepted
    // as text elsewhere in these records.
    EXPECT_FALSE((*currencies)[1].enabled);
    EXPECT_EQ((*currencies)[0].displayLabel(), "INR — Indian Rupee (₹)");
    // The currencies come as a bare list, so an object with results is refused. An entry that is
    // no object fails the whole list, unlike a page of invoices, which only leaves the bad row
    // out.
    EXPECT_FALSE(CurrencyModel::listFromBytes(R"({"results": []})"));
    EXPECT_FALSE(CurrencyModel::listFromBytes(R"([1, 2])"));
}

TEST(InvoiceRecords, listAndFigureAddressesKeepTheirOrderAndEncoding)
{
    const QString b = env::baseUrl();
    InvoiceQuery upcoming { QStringLiteral("Pending"), QDate(2026, 3, 5), std::nullopt };
    // The search comes last and is encoded as a single value. Left as they are, its "&" and "="
    // would start a new parameter and its "#" would end the query.
    EXPECT_EQ(InvoiceService::listUrl(2, upcoming, QStringLiteral("a&b=c #d")),
        b
            + "/invoices/?ordering=-created_on&all=false&page=2&page_size=20&status=Pending"
              "&due_date_after=2026-03-05&search=a%26b%3Dc%20%23d");
    // Filters that are not set and an empty search add nothing to the address, not even a key
    // without a value.
    EXPECT_EQ(
        InvoiceService::listUrl(1, {}, QString()), b + "/invoices/?ordering=-created_on&all=false&page=1&page_size=20");
    EXPECT_EQ(InvoiceService::statsUrl({}), b + "/invoices/stats/");
    EXPECT_EQ(InvoiceService::statsUrl({ QString(), std::nullopt, QDate(2026, 2, 28) }),
        b + "/invoices/stats/?due_date_before=2026-02-28");
    // The slashes are encoded, so the number stays a single segment of the path. In the next line
    // the dots are encoded too, because a plain ".." would be resolved to the folder above and the
    // request would go to another address.
    EXPECT_EQ(InvoiceService::pdfUrl(QStringLiteral("INV/2026/017")), b + "/invoices/INV%2F2026%2F017/download-pdf/");
    EXPECT_EQ(InvoiceService::deleteUrl(QStringLiteral("..")), b + "/invoices/%2E%2E/");
    EXPECT_EQ(InvoiceService::deleteUrl(QStringLiteral("a b?")), b + "/invoices/a%20b%3F/");
}

TEST(InvoiceRecords, tabBoundsUnderAPinnedZone)
{
    // The times in the table are local, and the case after the change of clocks holds only in a
    // zone that makes the change on 29 March 2026.
    testing_support::ScopedTimeZone zone("Europe/Berlin");
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    const struct {
        int tab;
        QDateTime now;
        QString status;
        std::optional<QDate> after, before;
    } cases[] = {
        { InvoiceController::All, at(2026, 3, 5, 12, 0), QString(), std::nullopt, std::nullopt },
        { InvoiceController::Upcoming, at(2026, 3, 5, 12, 0), "Pending", QDate(2026, 3, 5), std::nullopt },
        { InvoiceController::Overdue, at(2026, 3, 1, 0, 30), QString(), std::nullopt, QDate(2026, 2, 28) },
        { InvoiceController::Overdue, at(2024, 3, 1, 0, 30), QString(), std::nullopt, QDate(2024, 2, 29) },
        { InvoiceController::Overdue, at(2026, 1, 1, 0, 0), QString(), std::nullopt, QDate(2025, 12, 31) },
        // 86,400 s before 00:30 on the day after the clocks went forward is
        // 23:30 two calendar days back.
        { InvoiceController::Overdue, at(2026, 3, 30, 0, 30), QString(), std::nullopt, QDate(2026, 3, 28) },
        { InvoiceController::Paid, at(2026, 3, 5, 23, 59), "Paid", std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        // The time is handed in, so the bounds do not depend on the day the test runs. Upcoming
        // starts with today itself. Overdue ends the day before, which on 1 March is 28 February
        // in 2026 and 29 February in 2024.
        const InvoiceQuery q = InvoiceController::tabQuery(c.tab, c.now);
        EXPECT_EQ(q.status, c.status) << c.tab;
        EXPECT_EQ(q.dueAfter, c.after) << c.tab << " " << c.now.toString().toStdString();
        EXPECT_EQ(q.dueBefore, c.before) << c.tab << " " << c.now.toString().toStdString();
    }
}

TEST(InvoiceRecords, lineTotalsWithDiscountAndTax)
{
    // The discount comes off before the tax is added: 2 × 100 is 200, less 10 % is 180, plus 18 %
    // is 212.40. A negative discount counts as none, so the line with -5 gives 100 plus 12.5 %
    // tax, or 112.50.
    const struct {
        const char *qty, *price, *discount, *tax;
        double total;
        const char* shown;
    } cases[] = {
        { "2", "100", "10", "18", 212.4, "212.40" },
        { "3", "19.99", "5", "0", 56.9715, "56.97" },
        { "", "100", "0", "0", 0, "0.00" },
        { "1.5", "100", "0", "0", 0, "0.00" }, // no whole quantity
        { "1", "abc", "0", "0", 0, "0.00" },
        { "1", "100", "150", "0", 0, "0.00" }, // held at 100 %
        { "1", "100", "-5", "12.5", 112.5, "112.50" },
        { "4", "0.125", "0", "0", 0.5, "0.50" },
    };
    for (const auto& c : cases) {
        const double t = AddInvoiceController::lineTotal(c.qty, c.price, c.discount, c.tax);
        EXPECT_NEAR(t, c.total, 1e-9) << c.qty << " " << c.price;
        // Rounding happens only when the total is shown: 3 × 19.99 less 5 % stays 56.9715 in the
        // value and is written as 56.97.
        EXPECT_EQ(invoice_format::money(QString(), t), c.shown);
    }
    // The percentage is handled as text, so a value within the range comes back just as it was
    // typed. An empty text stays empty, which lets the field be cleared while typing.
    EXPECT_EQ(InvoiceLineItemInput::clampedPercent("150"), "100");
    EXPECT_EQ(InvoiceLineItemInput::clampedPercent("-1"), "0");
    EXPECT_EQ(InvoiceLineItemInput::clampedPercent("12.5"), "12.5");
    EXPECT_EQ(InvoiceLineItemInput::clampedPercent(""), "");
}

TEST(InvoiceRecords, theBodyOfANewInvoiceKeepsTheServersKeyOrder)
{
    AddInvoiceController c(QVariantMap { { QStringLiteral("clientType"), QStringLiteral("lEAD") } });
    c.clientType = QStringLiteral("lEAD");
    // The dates are set directly and not through setInvoiceDate, which may move the due date
    // along.
    c.invoiceDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    c.dueDate = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    c.invoiceNumberController.setText(QStringLiteral(" INV-0100 "));
    c.selectEntity(QStringLiteral("a@b.example"), 42, QStringLiteral("Ada Lovelace"));
    c.selectCurrency(CurrencyModel { 2, "USD", "US Dollar", "$", true });
    ProductCatalogModel seat;
    seat.id = 7;
    seat.name = QStringLiteral("Seat");
    seat.price = 100;
    ProductCatalogModel setup;
    setup.id = 9;
    setup.name = QStringLiteral("Setup");
    setup.price = 19.99;
    // The lines exist only from here on. Each starts with the price of its product, so below only
    // quantities, percentages and one description are filled in.
    c.updateSelectedProducts({ seat, setup });
    ASSERT_EQ(c.lineItems.size(), 2);
    InvoiceLineItemInput* first = c.lineItems.at(0);
    first->quantityController.setText(QStringLiteral("2"));
    first->discountController.setText(QStringLiteral("10"));
    first->taxController.setText(QStringLiteral("18"));
    first->descriptionController.setText(QStringLiteral("  Two seats "));
    c.lineItems.at(1)->quantityController.setText(QStringLiteral("3"));
    c.lineItems.at(1)->discountController.setText(QStringLiteral("5"));
    // Counts pieces and not lines: 2 and 3 make 5.
    EXPECT_EQ(c.totalItems(), 5);
    // The amount is rounded once, at the end: 212.40 and 56.9715 make 269.3715, sent as "269.37".
    // The client type is put in its proper case and the line's description is trimmed, but the
    // invoice number keeps its blanks. An empty note is sent as null, while a line without a
    // description leaves the key out.
    EXPECT_EQ(QString::fromUtf8(json::serialize(json::Value(c.buildBody()))),
        QStringLiteral(R"({"amount":"269.37","client_id":42,"client_type":"Lead","due_date":"2026-04-01",)"
                       R"("status":"Pending","description":null,"invoice_id":" INV-0100 ",)"
                       R"("invoice_date":"2026-03-05","currency_id":2,"invoice_products":[)"
                       R"({"product":7,"quantity":2,"unit_price":"100.00","tax":"18.00","discount":"10.00",)"
                       R"("description":"Two seats"},)"
                       R"({"product":9,"quantity":3,"unit_price":"19.99","tax":"0.00","discount":"5.00"}]})"));

    // Choosing B and C after A and B keeps B's line with its edits.
    ProductCatalogModel third;
    third.id = 11;
    third.name = QStringLiteral("Support");
    third.price = 5;
    // The pointer is kept so that the same line object can be recognised afterwards. An equal copy
    // would not do, as its fields hold what the user has typed.
    InvoiceLineItemInput* kept = c.lineItems.at(1);
    // The line for the seat is dropped, so the setup line moves from place 1 to place 0. Its
    // quantity of 3 must survive the move.
    c.updateSelectedProducts({ setup, third });
    ASSERT_EQ(c.lineItems.size(), 2);
    EXPECT_EQ(c.lineItems.at(0), kept);
    EXPECT_EQ(kept->quantityController.text(), "3");
    EXPECT_EQ(c.lineItems.at(1)->product.id, 11);
    // A new line has its price written with two decimals, as the body sends it.
    EXPECT_EQ(c.lineItems.at(1)->unitPriceController.text(), "5.00");
    EXPECT_EQ(AddInvoiceController::capitalised(QString()), "");
}

TEST(InvoiceRecords, anIssueDatePastTheDueDateMovesItADayOn)
{
    AddInvoiceController c;
    c.invoiceDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    c.dueDate = QDateTime(QDate(2026, 3, 6), QTime(0, 0));
    // An issue date before the due date leaves the due date alone. The one below, 31 March, lies
    // past 6 March and moves it to the next day, 1 April, over the end of the month.
    c.setInvoiceDate(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(c.dueDate.peek().date(), QDate(2026, 3, 6));
    c.setInvoiceDate(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    EXPECT_EQ(c.dueDate.peek().date(), QDate(2026, 4, 1));
    EXPECT_EQ(AddInvoiceController::apiFormatDate(c.dueDate.peek()), "2026-04-01");
    // Only "lead" and "deal" have labels of their own. An empty or unknown type is treated as a
    // contact.
    for (const char* type : { "lead", "deal", "contact", "", "vendor" }) {
        AddInvoiceController k;
        k.clientType = QString::fromLatin1(type);
        const QString expected = k.clientType == u"lead" ? "Lead" : k.clientType == u"deal" ? "Deal" : "Contact";
        EXPECT_EQ(k.fieldLabel(), expected) << type;
        EXPECT_EQ(k.sheetTitle(), "Select " + expected) << type;
    }
    // A deal bills its lead's address, else its company's, else none.
    DealModel deal;
    EXPECT_FALSE(AddInvoiceController::dealEmail(deal));
    deal.companyData = DealCompanyData { 1, "Acme", QStringLiteral("ap@acme.example"), {}, {} };
    EXPECT_EQ(AddInvoiceController::dealEmail(deal), "ap@acme.example");
    // An email that is there but empty still wins over the company's. The lead decides as soon as
    // it has the field, and the result is an empty text and not an absent one.
    deal.leadData = DealLeadData {};
    deal.leadData->email = QString();
    EXPECT_EQ(AddInvoiceController::dealEmail(deal), "");
}

TEST(InvoiceRecords, localPickerPagesOfFifty)
{
    AddInvoiceController c;
    QList<CurrencyModel> list;
    // Sixty currencies match "us" by their code and the euro does not, so the pages hold 50, then
    // 10, then none. A page past the end is empty and no error.
    for (int i = 0; i < 60; ++i)
        list.append(
            CurrencyModel { i + 1, QStringLiteral("US%1").arg(i), QStringLiteral("Dollar %1").arg(i), "$", true });
    list.append(CurrencyModel { 99, "EUR", "Euro", "€", true });
    c.currencies.assign(list);
    // The codes run US0, US1 and so on, with names like "Dollar 0". "usd" is in none of them, and
    // a match may not be pieced together from the end of the code and the start of the name.
    EXPECT_EQ(c.fetchCurrenciesForPicker(1, "usd").size(), 0);
    EXPECT_EQ(c.fetchCurrenciesForPicker(1, "us").size(), 50);
    EXPECT_EQ(c.fetchCurrenciesForPicker(2, "us").size(), 10);
    EXPECT_EQ(c.fetchCurrenciesForPicker(3, "us").size(), 0);
    // The match ignores case and also looks at the name: the code EUR alone does not contain
    // "EURO".
    EXPECT_EQ(c.fetchCurrenciesForPicker(1, "EURO").size(), 1);
}

TEST(InvoiceRecords, templateHtmlAsPlainText)
{
    // A paragraph breaks the line where it closes, not where it opens, so "Hello<p>World</p>" runs
    // together. Longer runs of breaks shrink to one blank line. The doubly escaped tag comes out
    // as "<tag>", which also shows that tags are removed before entities are decoded, or it would
    // be lost.
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        { "<p>Hello</p><p>World</p>", "Hello\nWorld" },
        { "Hello<p>World</p>", "HelloWorld" },
        { "a<br>b<BR/>c<br />d", "a\nb\nc\nd" },
        { "<ul><li>One</li><li class=\"x\">Two</li></ul>", "• One\n• Two" },
        { "<div style=\"x\">A</div ><div>B</div>", "A\nB" },
        { "<b>Tom &amp; Jerry</b> &lt;3 &gt; &quot;x&quot; &#39;y&#39;&nbsp;z", "Tom & Jerry <3 > \"x\" 'y' z" },
        { "&amp;lt;tag&amp;gt;", "<tag>" },
        { "a<br><br><br><br>b", "a\n\nb" },
        { "  <p>  padded  </p>  ", "padded" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(invoice_pdf::htmlToPlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;

    Template t;
    // The placeholders match whatever their case and the blanks inside the braces. One without a
    // value, like the phone here, is replaced by nothing, so that no braces reach the client.
    t.templateBody = QStringLiteral("<p>Dear {{ Name }},</p><p>Please find {{phone}}attached.</p>");
    InvoiceModel invoice;
    invoice.invoiceId = QStringLiteral("INV-7");
    invoice.clientDetails.name = QStringLiteral("Acme Labs");
    const invoice_pdf::EmailDraft d = invoice_pdf::emailDraft(invoice, t);
    // The client has no email, so the draft leaves the recipient empty and is still made.
    EXPECT_EQ(d.to, "");
    EXPECT_EQ(d.subject, "Invoice INV-7");
    EXPECT_EQ(d.body, "Dear Acme Labs,\nPlease find attached.");
    // Slashes become underscores, but dots inside a longer name stay, since they cannot lead out
    // of a folder without a slash. A name of dots alone gets an underscore in front: "_", ".." and
    // ".pdf" make "_...pdf".
    EXPECT_EQ(invoice_pdf::pdfFileName("INV/2026/../x"), "INV_2026_.._x.pdf");
    EXPECT_EQ(invoice_pdf::pdfFileName(".."), "_...pdf");
    EXPECT_EQ(invoice_pdf::pdfFileName("INV-7"), "INV-7.pdf");
}

TEST(InvoiceRecords, dueBadgesAndTimingTexts)
{
    const QDate today(2026, 3, 5);
    // Builds an invoice with only the two fields these texts depend on. Without a day the due date
    // stays unset, which is not the same as an invalid date.
    const auto invoice = [](InvoiceStatus s, std::optional<QDate> due) {
        InvoiceModel m;
        m.status = s;
        if (due)
            m.dueDate = QDateTime(*due, QTime(0, 0));
        return m;
    };
    // The badge starts from the status, the timing from the date alone, except that a paid invoice
    // has no timing. That is why an unknown status due on 1 March shows "Unknown" on its badge and
    // "4d overdue" as its timing on 5 March.
    const struct {
        InvoiceStatus status;
        std::optional<QDate> due;
        const char* badge;
        const char* timing;
    } cases[] = {
        { InvoiceStatus::pending, QDate(2026, 3, 6), "• Due in 1d", "Due in 1d" },
        { InvoiceStatus::pending, QDate(2026, 3, 5), "• Due today", "Due today" },
        { InvoiceStatus::pending, QDate(2026, 3, 3), "• 2d overdue", "2d overdue" },
        { InvoiceStatus::pending, QDate(2026, 3, 4), "• 1d overdue", "1d overdue" },
        // Marked overdue but not past its day: the status alone, never a
        // count of days below one; the timing tells the date as it is.
        { InvoiceStatus::overdue, QDate(2026, 3, 7), "• Overdue", "Due in 2d" },
        { InvoiceStatus::overdue, QDate(2026, 3, 8), "• Overdue", "Due in 3d" },
        { InvoiceStatus::overdue, QDate(2026, 3, 5), "• Overdue", "Due today" },
        { InvoiceStatus::overdue, QDate(2026, 3, 2), "• 3d overdue", "3d overdue" },
        { InvoiceStatus::paid, QDate(2026, 3, 1), "• Paid", "" },
        { InvoiceStatus::unknown, QDate(2026, 3, 1), "• Unknown", "4d overdue" },
        { InvoiceStatus::pending, std::nullopt, "• Pending", "" },
        { InvoiceStatus::overdue, std::nullopt, "• Overdue", "" },
    };
    for (const auto& c : cases) {
        const InvoiceModel m = invoice(c.status, c.due);
        EXPECT_EQ(invoice_format::badgeText(m, today), QString::fromUtf8(c.badge));
        EXPECT_EQ(invoice_format::timingText(m, today), QString::fromUtf8(c.timing));
    }
    // The amount has two decimals and no separator between the thousands.
    EXPECT_EQ(invoice_format::money(QStringLiteral("₹"), 1234.5), "₹1234.50");
    // An amount past what any invoice can hold is no figure.
    for (const double none : { 1e30, -1e30, 1e308, std::nan(""), HUGE_VAL })
        EXPECT_EQ(invoice_format::money(QStringLiteral("₹"), none), QStringLiteral("\u2014")) << none;
    // The card pads the day to two digits and the short form does not.
    EXPECT_EQ(invoice_format::cardDate(QDate(2026, 3, 5)), "05 Mar 2026");
    EXPECT_EQ(invoice_format::shortDate(QDate(2026, 3, 5)), "5 Mar 2026");
    EXPECT_EQ(invoice_format::quantity(2.0), "2");
    EXPECT_EQ(invoice_format::quantity(1.5), "1.5");
    // A quantity no integer holds is written as the real number it is.
    EXPECT_EQ(invoice_format::quantity(1e33), "1e+33");
}

} // namespace

TEST(InvoiceRecords, aDueDateCenturiesAwayIsNoDayCountToTell)
{
    const QDate today(2026, 3, 5);
    // The last of these days is the closest to the limit, a little under 101 years ahead. The
    // other two are far enough away that a count of days would be a meaningless long number.
    for (const QDate due : { QDate(999999, 1, 1), QDate(-4000, 6, 1), QDate(2127, 1, 1) }) {
        SCOPED_TRACE(due.toString(Qt::ISODate).toStdString());
        InvoiceModel m;
        m.status = InvoiceStatus::pending;
        m.dueDate = QDateTime(due, QTime(0, 0));
        // Without a day count the badge falls back to the status and the timing is empty, as for
        // an invoice that has no due date.
        EXPECT_EQ(invoice_format::badgeText(m, today), QStringLiteral("• Pending"));
        EXPECT_EQ(invoice_format::timingText(m, today), QString());
    }
    // Within a century the days are told.
    InvoiceModel near;
    near.status = InvoiceStatus::pending;
    // Seventy years ahead is still within the limit. Only the start of the text is checked, so the
    // number of days is not fixed here.
    near.dueDate = QDateTime(QDate(2096, 3, 5), QTime(0, 0));
    EXPECT_TRUE(invoice_format::timingText(near, today).startsWith(QStringLiteral("Due in ")));
    // Written out as an integer, 1e300 would take 301 digits and burst the line it stands in, so
    // the length of the text is limited. Values that are no finite number give a dash.
    for (const double absurd : { 1e300, -1e300 })
        EXPECT_LE(invoice_format::quantity(absurd).size(), 24) << absurd;
    for (const double none : { HUGE_VAL, std::nan("") })
        EXPECT_EQ(invoice_format::quantity(none), QStringLiteral("\u2014")) << none;
}

TEST(InvoiceRecords, keyFiguresTheAnswerDoesNotHoldAreNoFigureNeverZero)
{
    // Four ways for a figure to be unusable: null, a text that is no number, a number larger than
    // any amount shown, and a list. None of them fails the answer as a whole.
    const auto odd = InvoiceStatsModel::fromBytes(
        R"({"total_outstanding": null, "total_paid": "n/a", "total_overdue": 1e308, "total_count": [3]})");
    ASSERT_TRUE(odd);
    // The figures are checked through the text the user sees. Had one fallen back to 0, it would
    // read "₹0.00" and pass for a real result.
    for (const double figure : { odd->totalOutstanding, odd->totalPaid, odd->totalOverdue })
        EXPECT_EQ(invoice_format::money(QStringLiteral("₹"), figure), QStringLiteral("\u2014")) << figure;
    EXPECT_EQ(odd->totalCount, -1);
    // The counterpart: a paid total of 0 that the server did send is a figure and is shown as
    // "₹0.00", and an amount sent as text is read like a number.
    const auto good = InvoiceStatsModel::fromBytes(
        R"({"total_outstanding": "120.5", "total_paid": 0, "total_overdue": 7, "total_count": 4})");
    ASSERT_TRUE(good);
    EXPECT_EQ(invoice_format::money(QStringLiteral("₹"), good->totalOutstanding), QStringLiteral("₹120.50"));
    EXPECT_EQ(invoice_format::money(QStringLiteral("₹"), good->totalPaid), QStringLiteral("₹0.00"));
    EXPECT_EQ(good->totalCount, 4);
}
