// The invoice list, figures, create, PDF and delete against the stand-in:
// every tab paged to its end, a refused list or figures told as a failure,
// a superseded search, an invoice created byte for byte and listed, the PDF
// in a private folder removed with its owner, a number holding a slash,
// the delete reloading the tab, and the partner's refusal.

#include "invoices_fixture.h"

#include "controller/add_invoice_controller.h"
#include "controller/invoice_pdf_actions.h"
#include "service/invoice_service.h"

#include "../support/test_support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;

namespace {

// The tabs are walked in one controller, so each pass also checks that a change of tab replaces
// the query of the tab before. What a tab should ask for comes from tabQuery itself. The date
// bounds are compared only for being there, and tabBoundsUnderAPinnedZone in the records test
// checks their days.
TEST_F(InvoicesTest, everyTabPagesToItsEndWithItsOwnQuery)
{
    InvoiceController* c = invoices();
    for (int tab = 0; tab < InvoiceController::kTabCount; ++tab) {
        c->onTabChanged(tab);
        const core::ListState<InvoiceModel>& s = c->list(tab).state;
        // The flag for the figures has to be down as well: the checks below read the last request
        // to the figures address, and they dereference the figures.
        ASSERT_TRUE(spinUntil([&] { return settled(s) && !c->figuresLoading.peek(); })) << tab;
        const QUrlQuery q = lastQuery("/invoices/");
        EXPECT_EQ(q.queryItemValue("ordering"), "-created_on");
        EXPECT_EQ(q.queryItemValue("all"), "false");
        EXPECT_EQ(q.queryItemValue("page_size"), "20");
        EXPECT_FALSE(q.hasQueryItem("search"));
        const InvoiceQuery expected = InvoiceController::tabQuery(tab, QDateTime::currentDateTime());
        EXPECT_EQ(q.queryItemValue("status"), expected.status) << tab;
        EXPECT_EQ(q.hasQueryItem("due_date_after"), bool(expected.dueAfter)) << tab;
        EXPECT_EQ(q.hasQueryItem("due_date_before"), bool(expected.dueBefore)) << tab;
        const QUrlQuery stats = lastQuery("/invoices/stats/");
        EXPECT_EQ(stats.queryItemValue("status"), expected.status) << tab;
        ASSERT_TRUE(c->figures.peek()) << tab;
        int loads = 0;
        // With 20 rows a page the 90 invoices of the All tab need four more loads (40, 60, 80,
        // 90). The cap of 10 is never reached by a working list. It ends the loop if hasMoreFor
        // stays true, and the check after the loop then fails instead of the test hanging.
        while (c->hasMoreFor(tab) && loads < 10) {
            await(c->loadMore(tab));
            ++loads;
        }
        EXPECT_FALSE(c->hasMoreFor(tab)) << tab;
        const QList<InvoiceModel>& rows = s.rows.peek();
        // The Overdue query sends a day bound and no status, while none of its rows may be a paid
        // invoice. Its row count is therefore not held to the server's total, as it is for the
        // other tabs.
        if (tab != InvoiceController::Overdue)
            EXPECT_EQ(rows.size(), s.total.peek()) << tab;
        for (const InvoiceModel& m : rows) {
            if (tab == InvoiceController::Paid)
                EXPECT_EQ(m.status, InvoiceStatus::paid);
            if (tab == InvoiceController::Upcoming) {
                EXPECT_EQ(m.status, InvoiceStatus::pending);
                // An invoice due today belongs to Upcoming and not to Overdue, hence "at least
                // today" here and "before today" below. The dereference relies on each row of
                // these two tabs having a due date.
                EXPECT_GE(m.dueDate->date(), QDate::currentDate());
            }
            if (tab == InvoiceController::Overdue) {
                EXPECT_NE(m.status, InvoiceStatus::paid);
                EXPECT_LT(m.dueDate->date(), QDate::currentDate());
            }
        }
        // Newest first.
        for (qsizetype i = 1; i < rows.size(); ++i)
            EXPECT_GE(*rows[i - 1].createdOn, *rows[i].createdOn);
    }
    // All tab: every seeded invoice of business 1, one of them with a slash.
    c->onTabChanged(0);
    // The list and its figures are asked for together and may answer in either order.
    ASSERT_TRUE(spinUntil([&] {
        return settled(c->list(0).state) && !c->list(0).state.rows.peek().isEmpty() && !c->figuresLoading.peek();
    }));
    // The total is the server's count and not the number of rows held, which is a single page of
    // 20 after a fresh load.
    EXPECT_EQ(c->list(0).state.total.peek(), 90);
    EXPECT_EQ(c->figures.peek()->totalCount, 90);
}

// The figures name the business's currency and sum the listed invoices in
// it alone: over invoices in ₹, $ and € they neither add the amounts as they
// stand nor convert the others; every listed invoice is counted.
TEST_F(InvoicesTest, theFiguresSumOnlyTheInvoicesInTheBusinessesCurrency)
{
    InvoiceController* c = invoices();
    const core::ListState<InvoiceModel>& s = c->list(0).state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty() && !c->figuresLoading.peek(); }));
    // The sums below are made from the rows held, so the pages are loaded to the end first. If
    // some were missing, the sums would fall short of figures the server made over the whole list,
    // and the assertion after the loop stops the test before that.
    for (int loads = 0; c->hasMoreFor(0) && loads < 10; ++loads)
        await(c->loadMore(0));
    ASSERT_FALSE(c->hasMoreFor(0));
    const auto products = await(InvoiceService::fetchProducts());
    ASSERT_TRUE(products.ok());
    QHash<qint64, QString> symbolOf;
    qint64 own = 0;
    // The invoices do not say which currency is the business's own. The product catalogue does: it
    // is the one with a conversion rate of 1, and the symbol check below makes sure that this is
    // the rupee.
    for (const ProductCatalogModel& p : *products.value) {
        symbolOf.insert(p.currency.id, p.currency.symbol);
        if (p.currency.conversionRate == 1.0)
            own = p.currency.id;
    }
    ASSERT_EQ(symbolOf.value(own), QStringLiteral("₹"));
    QSet<QString> symbols;
    double paid = 0, outstanding = 0, overdue = 0;
    int others = 0;
    const QDate today = QDate::currentDate();
    for (const InvoiceModel& m : s.rows.peek()) {
        symbols.insert(m.currency.symbol);
        // An invoice in another currency leaves the loop before any sum is touched, but it has
        // already added its symbol to the set and still counts towards the total count.
        if (m.currency.id != own) {
            ++others;
            continue;
        }
        // The sums overlap on purpose. A pending invoice of 100 due yesterday adds 100 to overdue
        // here and 100 to outstanding below. One marked overdue adds to overdue only, and a paid
        // one to paid only.
        if (m.status == InvoiceStatus::paid)
            paid += m.amount;
        else if (m.status == InvoiceStatus::overdue
            || (m.status == InvoiceStatus::pending && m.dueDate && m.dueDate->date() < today))
            overdue += m.amount;
        if (m.status == InvoiceStatus::pending)
            outstanding += m.amount;
    }
    // These two checks keep the test meaningful: if the seeded invoices were all in rupees,
    // figures that wrongly added up other currencies would pass as well.
    EXPECT_EQ(symbols, (QSet<QString> { QStringLiteral("₹"), QStringLiteral("$"), QStringLiteral("€") }));
    EXPECT_GT(others, 0);
    const InvoiceStatsModel& f = *c->figures.peek();
    EXPECT_EQ(f.currencySymbol, QStringLiteral("₹"));
    EXPECT_EQ(f.totalCount, s.rows.peek().size());
    // The two sides may add the same amounts in a different order, and doubles then differ in
    // their last digits, so the comparison allows a hundredth.
    EXPECT_NEAR(f.totalPaid, paid, 0.01);
    EXPECT_NEAR(f.totalOutstanding, outstanding, 0.01);
    EXPECT_NEAR(f.totalOverdue, overdue, 0.01);
}

// The detail screen shows each line's quantity times its price and the
// invoice's amount as the subtotal, and no tax or discount: every stored
// invoice adds up on it, each line with its amount.
TEST_F(InvoicesTest, everyStoredInvoiceAddsUpToTheSubtotalItShows)
{
    InvoiceController* c = invoices();
    const core::ListState<InvoiceModel>& s = c->list(0).state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    for (int loads = 0; c->hasMoreFor(0) && loads < 10; ++loads)
        await(c->loadMore(0));
    ASSERT_FALSE(c->hasMoreFor(0));
    // Counts the invoices that have lines. Those without are skipped, and the check after the loop
    // would catch a list in which nearly nothing was added up.
    int withLines = 0;
    for (const InvoiceModel& m : s.rows.peek()) {
        SCOPED_TRACE(m.invoiceId.toStdString());
        EXPECT_EQ(m.taxAmount, 0);
        EXPECT_EQ(m.discount, 0);
        if (m.invoiceProducts.isEmpty())
            continue;
        ++withLines;
        double shown = 0;
        for (const InvoiceProduct& p : m.invoiceProducts) {
            EXPECT_GT(p.unitPrice, 0) << p.productName.toStdString();
            EXPECT_EQ(p.tax, 0) << p.productName.toStdString();
            EXPECT_EQ(p.discount, 0) << p.productName.toStdString();
            // Tax and discount are left out of the product because both were just checked to be 0.
            // For two units at 1500 the line shows 3000, and that goes into the sum as it is.
            shown += p.quantity * p.unitPrice;
        }
        // Half a hundredth is the most that rounding to two decimals can move an amount, so a
        // larger gap would be a real difference on the screen.
        EXPECT_NEAR(m.amount, shown, 0.005);
    }
    EXPECT_GT(withLines, 40);
}

TEST_F(InvoicesTest, aRefusedListOrFiguresIsAFailureWithAToast)
{
    InvoiceController* c = invoices();
    const core::ListState<InvoiceModel>& s = c->list(0).state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty() && !c->figuresLoading.peek(); }));
    // No earlier request may still be open when the failures are set up, or it could use up the
    // one meant for the load below.
    ASSERT_TRUE(waitForAnswers());
    // This is a copy of the figures, not a reference into the controller, so it still holds the
    // old values if the load replaces them.
    const InvoiceStatsModel before = *c->figures.peek();
    ToastCapture toasts;
    server().failNext("/invoices/", 404);
    server().failNext("/invoices/stats/", 500);
    // One loadTab asks for both the list and the figures, so a single call meets both refusals and
    // has to raise two separate toasts.
    await(c->loadTab(0));
    // The rows held stay under the failure: a failed load is never an empty list.
    EXPECT_EQ(s.rows.peek().size(), 20);
    EXPECT_FALSE(s.error.peek().isEmpty());
    EXPECT_TRUE(toasts.failures().contains(InvoiceController::loadFailedText()));
    EXPECT_TRUE(toasts.failures().contains("Failed to load invoice figures. Please try again."));
    // The figures received before stay.
    EXPECT_EQ(c->figures.peek()->totalCount, before.totalCount);

    // A body that is no JSON fails the same way.
    server().malformNext("/invoices/");
    await(c->fetchTabList(0));
    EXPECT_FALSE(s.error.peek().isEmpty());
    // The broken body was good for one answer only. The next load succeeds, clears the error and
    // replaces the rows: there are 20 of them again, not 40.
    await(c->fetchTabList(0));
    EXPECT_TRUE(s.error.peek().isEmpty());
    EXPECT_EQ(s.rows.peek().size(), 20);
}

TEST_F(InvoicesTest, theLatestSearchWinsAndATabChangeEmptiesIt)
{
    InvoiceController* c = invoices();
    const core::ListState<InvoiceModel>& s = c->list(0).state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    ASSERT_TRUE(waitForAnswers());
    // The delay falls on the next list request alone, which is the one for "North". The answer for
    // "Acme" overtakes it, which is the order this test needs.
    server().delayNext("/invoices/", 400);
    c->onSearchChanged(QStringLiteral("North"));
    c->onSearchChanged(QStringLiteral("Acme"));
    ASSERT_TRUE(spinUntil([&] { return settled(s); }));
    // The list is settled as soon as the "Acme" answer is in. The late "North" answer has to
    // arrive before the rows are checked, or the test would end without seeing whether it
    // overwrites them.
    ASSERT_TRUE(waitForAnswers());
    ASSERT_FALSE(s.rows.peek().isEmpty());
    for (const InvoiceModel& m : s.rows.peek())
        EXPECT_EQ(m.clientDetails.name, "Acme Labs");
    // The answer taken is the one for the newest text (the older one, held
    // back by the server, came later and was dropped).
    EXPECT_TRUE(c->list(0).answeredUrl().endsWith("&search=Acme"));

    // A text of blanks counts as no search: the parameter is left out of the address, not sent
    // empty.
    c->onSearchChanged(QStringLiteral("   "));
    ASSERT_TRUE(spinUntil([&] { return settled(s); }));
    EXPECT_FALSE(lastQuery("/invoices/").hasQueryItem("search"));

    // A search without a match is a successful load, so the rows are empty and there is no error.
    // A refused load is the opposite: it keeps its rows and sets the error.
    c->onSearchChanged(QStringLiteral("nothing matches this"));
    ASSERT_TRUE(spinUntil([&] { return settled(s); }));
    EXPECT_TRUE(s.rows.peek().isEmpty());
    EXPECT_TRUE(s.error.peek().isEmpty());
    c->onTabChanged(3);
    // The text is checked before the new tab has answered, because the change of tab itself
    // empties both the stored text and the field. The request it sends must already go without the
    // search.
    EXPECT_EQ(c->list(3).state.searchText.peek(), "");
    EXPECT_EQ(c->searchField.text(), "");
    ASSERT_TRUE(spinUntil([&] { return settled(c->list(3).state); }));
    EXPECT_FALSE(lastQuery("/invoices/").hasQueryItem("search"));
}

TEST_F(InvoicesTest, aCreatedInvoiceIsSentAsBuiltAndListed)
{
    InvoiceController* list = invoices();
    ASSERT_TRUE(spinUntil([&] { return settled(list->list(0).state) && !list->list(0).state.rows.peek().isEmpty(); }));
    auto& locator = core::ServiceLocator::instance();
    // The factory has to be registered before core::find asks for the controller. The arguments
    // say that a contact is billed, which gives the "Contact" label and the wording of the toast
    // below.
    locator.lazyPut<AddInvoiceController>([] {
        return std::make_unique<AddInvoiceController>(QVariantMap { { "clientType", "contact" } });
    });
    AddInvoiceController* c = core::find<AddInvoiceController>();
    // The invoice number, the currencies and the catalogue come with the initial load, so nothing
    // of the form is read before it ends.
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingInitial.peek(); }));
    EXPECT_EQ(c->invoiceNumberController.text(), "INV-0095");
    ASSERT_TRUE(c->selectedCurrency.peek());
    EXPECT_EQ(c->selectedCurrency.peek()->code, "INR");
    EXPECT_EQ(c->currencies.size(), 4);
    ASSERT_GE(c->catalogProducts.size(), 12);
    EXPECT_EQ(c->fieldLabel(), "Contact");

    ToastCapture toasts;
    // Nothing is sent without a client, and a line needs a quantity of 1.
    EXPECT_FALSE(await(c->submitInvoice()));
    EXPECT_TRUE(toasts.failures().contains("Please select a Contact to bill to"));
    c->selectEntity(QStringLiteral("ava@northwind.io"), 3, QStringLiteral("Ava Thompson"));
    EXPECT_FALSE(c->validateStep2());
    EXPECT_TRUE(toasts.failures().contains("Please add at least one product to the invoice"));
    // Each chosen product becomes a line, in the order given, with its catalogue price filled in.
    // The first line keeps that price and the second has it overwritten below.
    c->updateSelectedProducts({ c->catalogProducts.at(0), c->catalogProducts.at(2) });
    c->lineItems.at(0)->quantityController.setText(QString());
    EXPECT_FALSE(c->validateStep2());
    c->lineItems.at(0)->quantityController.setText(QStringLiteral("2"));
    c->lineItems.at(0)->taxController.setText(QStringLiteral("18"));
    c->lineItems.at(1)->unitPriceController.setText(QStringLiteral("24000"));
    c->lineItems.at(1)->discountController.setText(QStringLiteral("150"));
    // The field itself holds a percentage to at most 100 as it is set, so 150 never reaches the
    // totals or the body.
    EXPECT_EQ(c->lineItems.at(1)->discountController.text(), "100");
    c->lineItems.at(1)->discountController.setText(QStringLiteral("10"));
    c->notesController.setText(QStringLiteral("  Paid by transfer  "));
    // The body is taken after the last edit and before the submit, so that it can be compared with
    // the bytes the server received.
    const QByteArray body = json::serialize(json::Value(c->buildBody()));

    const std::optional<InvoiceModel> created = await(c->submitInvoice());
    ASSERT_TRUE(created);
    const auto seen = server().lastRequest("/invoices/", "POST");
    ASSERT_TRUE(seen);
    EXPECT_EQ(QByteArray::fromStdString(seen->body), body);
    EXPECT_EQ(created->invoiceId, "INV-0095");
    // The first line is 2 × 1500 with 18 % tax, which is 3540. The second is 24000 less 10 %,
    // which is 21600. Together they make 25140.
    EXPECT_NEAR(created->amount, 2 * 1500 * 1.18 + 24000 * 0.9, 1e-6);
    EXPECT_EQ(created->invoiceProducts.size(), 2);
    EXPECT_DOUBLE_EQ(created->invoiceProducts[1].unitPrice, 24000);
    EXPECT_EQ(created->status, InvoiceStatus::pending);
    // The list behind reloads its tab and shows it first.
    ASSERT_TRUE(spinUntil([&] {
        // No reload is asked for here: the list controller has to do it by itself once the invoice
        // is created. The check for rows comes before first(), which must not be called on an
        // empty list.
        const auto& rows = list->list(0).state.rows.peek();
        return settled(list->list(0).state) && !rows.isEmpty() && rows.first().invoiceId == "INV-0095";
    }));
    EXPECT_EQ(list->list(0).state.total.peek(), 91);

    // The same number again is refused; the toast ends with the status.
    const std::optional<InvoiceModel> again = await(c->submitInvoice());
    EXPECT_FALSE(again);
    EXPECT_TRUE(toasts.failures().contains("Failed to create invoice: Failed to submit invoice: 400"));
}

TEST_F(InvoicesTest, theStandInChecksANewInvoicesBody)
{
    // Posts a raw body over a connection of its own, past the controller that would never build
    // such a body, but with the token of the account signed in.
    const auto post = [&](const char* body) {
        httplib::Client client("127.0.0.1", server().port());
        return client.Post("/invoices/",
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, body, "application/json");
    };
    // Each body has a single fault, so a 400 can be put down to it: no client_id, a line without
    // its product, no lines, a due date of 30 February, a quantity of 0, and a currency that does
    // not exist.
    const char* refused[] = {
        R"({"amount":"10.00","client_type":"Contact","due_date":"2026-04-01","invoice_id":"X1","invoice_date":"2026-03-01","invoice_products":[{"product":1,"quantity":1,"tax":"0","discount":"0"}]})",
        R"({"amount":"10.00","client_id":3,"due_date":"2026-04-01","invoice_id":"X1","invoice_date":"2026-03-01","invoice_products":[{"quantity":1,"tax":"0","discount":"0"}]})",
        R"({"amount":"10.00","client_id":3,"due_date":"2026-04-01","invoice_id":"X1","invoice_date":"2026-03-01","invoice_products":[]})",
        R"({"amount":"10.00","client_id":3,"due_date":"2026-02-30","invoice_id":"X1","invoice_date":"2026-03-01","invoice_products":[{"product":1,"quantity":1,"tax":"0","discount":"0"}]})",
        R"({"amount":"10.00","client_id":3,"due_date":"2026-04-01","invoice_id":"X1","invoice_date":"2026-03-01","invoice_products":[{"product":1,"quantity":0,"tax":"0","discount":"0"}]})",
        R"({"amount":"10.00","client_id":3,"due_date":"2026-04-01","invoice_id":"X1","invoice_date":"2026-03-01","currency_id":77,"invoice_products":[{"product":1,"quantity":1,"tax":"0","discount":"0"}]})",
    };
    for (const char* body : refused) {
        const auto r = post(body);
        // An empty result means that no answer came at all, and its status could not be read.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
    }
    const auto list = rawGet("/invoices/?due_date_after=yesterday");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 400);
    // A partner sees no invoices.
    signInAs(4);
    const auto partner = rawGet("/invoices/?page=1");
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->status, 403);
}

TEST_F(InvoicesTest, thePdfLivesInAPrivateFolderUntilItsOwnerGoes)
{
    InvoiceModel invoice;
    invoice.invoiceId = QStringLiteral("INV/2026/017");
    // Both paths are kept outside the block, because they are checked once the InvoicePdfFiles
    // that made them has been destroyed.
    QString folder;
    QString path;
    {
        InvoicePdfFiles files;
        const Result<QString> first = await(files.ensurePdf(invoice));
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
        path = *first.value;
        folder = files.folder();
        // A slash would be read as a folder in the path, so each one becomes an underscore. The
        // file then lies directly in the private folder, as the next check confirms.
        EXPECT_EQ(QFileInfo(path).fileName(), "INV_2026_017.pdf");
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        // The mask picks out three rights, reading by the group and reading or writing by others,
        // and none of them may be set on the folder.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
        EXPECT_TRUE(pdf.contains("INVOICE INV/2026/017"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        // A second share reuses the file; a removed one is fetched again.
        const int calls = server().callCount("/invoices/INV/2026/017/download-pdf/");
        EXPECT_EQ(*await(files.ensurePdf(invoice)).value, path);
        // The count is looked up under the path with plain slashes, although the address is sent
        // with them encoded. The count going up by one further down shows that this is the path
        // the requests are counted under.
        EXPECT_EQ(server().callCount("/invoices/INV/2026/017/download-pdf/"), calls);
        QFile::remove(path);
        EXPECT_EQ(*await(files.ensurePdf(invoice)).value, path);
        EXPECT_EQ(server().callCount("/invoices/INV/2026/017/download-pdf/"), calls + 1);
        // A download always fetches afresh.
        EXPECT_TRUE(await(files.download(invoice)).ok());
        EXPECT_EQ(server().callCount("/invoices/INV/2026/017/download-pdf/"), calls + 2);

        // A number of dots names no invoice of its own ("/invoices/../").
        InvoiceModel missing;
        missing.invoiceId = QStringLiteral("..");
        InvoicePdfFiles other;
        // The failure has to come back as the result's error with the status at its end, not as a
        // file holding the body of the 404.
        const Result<QString> none = await(other.ensurePdf(missing));
        EXPECT_FALSE(none.ok());
        EXPECT_EQ(none.error, "PDF download failed: 404");
    }
    // The block has ended, and the destructor must have removed the PDF and the folder around it.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(InvoicesTest, aDeleteRemovesTheInvoiceAndTheTabReloads)
{
    InvoiceController* c = invoices();
    const core::ListState<InvoiceModel>& s = c->list(0).state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    // The number is copied, since the rows it comes from are replaced by the reload.
    const QString first = s.rows.peek().first().invoiceId;
    EXPECT_TRUE(await(InvoiceService::deleteInvoice(first)).ok());
    const EndpointReply again = await(InvoiceService::deleteInvoice(first));
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.error, "Delete failed: 404");
    // The service only talks to the server and is called here without the controller, so the tab
    // is reloaded by hand. The total then drops from the seeded 90 to 89, and to 88 after the
    // second invoice.
    await(c->fetchTabList(c->currentTab.peek()));
    EXPECT_EQ(s.total.peek(), 89);
    EXPECT_NE(s.rows.peek().first().invoiceId, first);
    // The number with a slash is one invoice, deleted as such.
    EXPECT_TRUE(await(InvoiceService::deleteInvoice(QStringLiteral("INV/2026/017"))).ok());
    await(c->fetchTabList(0));
    EXPECT_EQ(s.total.peek(), 88);
}

} // namespace
