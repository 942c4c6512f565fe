#include "pages/dev/table_kit_sample.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_status_circle_delegate.h"

#include "utils/design_tokens.h"

#include <QDate>

namespace table_kit_sample {
namespace {

const char* const kFirst[] = { "Amara", "Bastian", "Chiara", "Dmitri", "Elif", "Farid", "Greta", "Hiroshi", "Ines",
    "Jonas", "Keziah", "Lorenzo", "Mei", "Nikolai", "Oona", "Pavel", "Quinn", "Rosa", "Soren", "Tamsin", "Ulric",
    "Vera", "Wren", "Yusuf" };
const char* const kLast[] = { "Abernathy", "Bellweather", "Castellano", "Dunmore", "Eriksen", "Fairclough", "Galloway",
    "Hartigan", "Ingram", "Jovanovic", "Kowal", "Lindgren", "Marchetti", "Nakamura", "Oyelaran", "Pemberton",
    "Quintero", "Rasmussen", "Sandoval", "Thorne" };
const char* const kCompanies[] = { "Bluefin Logistics", "Copperleaf Studio", "Driftwood Analytics", "Emberline Foods",
    "Foxglove Medical", "Granite Peak Energy", "Harborview Realty", "Ironbark Tools", "Juniper Lane Retail",
    "Kestrel Aviation Parts" };
const char* const kTitles[] = { "Procurement Manager", "Head of Operations", "Founder", "Sales Director",
    "IT Administrator", "Marketing Lead", "Finance Controller", "Office Manager" };
const char* const kCities[] = { "Lisbon", "Rotterdam", "Austin", "Pune", "Melbourne", "Nairobi", "Montreal", "Osaka" };
const char* const kSampleCountries[]
    = { "Portugal", "Netherlands", "United States", "India", "Australia", "Kenya", "Canada", "Japan" };
const char* const kSampleSources[] = { "Website", "Referral", "Trade Show", "LinkedIn", "Cold Call", "Import" };
const char* const kStatuses[] = { "not_called", "interested", "callback", "not_interested", "no_answer", "" };
const char* const kRemarks[] = { "sent_pricing", "follow_up", "wrong_number", "demo_booked", "" };

template <class T, size_t N> const T& pick(const T (&list)[N], int i)
{
    return list[size_t(i) % N];
}

} // namespace

QList<DtColumn> columns()
{
    return {
        { QStringLiteral("select"), QString(), 44 },
        { QStringLiteral("name"), QStringLiteral("NAME"), 227, true, Qt::AlignLeft, ColumnCount },
        { QStringLiteral("email"), QStringLiteral("EMAIL"), 230, true },
        { QStringLiteral("phone"), QStringLiteral("PHONE"), 150 },
        { QStringLiteral("company_name"), QStringLiteral("COMPANY"), 190, true },
        { QStringLiteral("designation"), QStringLiteral("DESIGNATION"), 180 },
        { QStringLiteral("call_status"), QStringLiteral("CALL STATUS"), 170 },
        { QStringLiteral("call_remark"), QStringLiteral("CALL REMARK"), 170 },
        { QStringLiteral("city"), QStringLiteral("CITY"), 120, true },
        { QStringLiteral("country"), QStringLiteral("COUNTRY"), 140, true },
        { QStringLiteral("source"), QStringLiteral("SOURCE"), 120 },
        { QStringLiteral("nda_signed"), QStringLiteral("NDA SIGNED"), 110, false, Qt::AlignHCenter },
        { QStringLiteral("partnership_agreement"), QStringLiteral("AGREEMENT"), 110, false, Qt::AlignHCenter },
        { QStringLiteral("createdAt"), QStringLiteral("CREATED ON"), 130, true },
        { QStringLiteral("leads_count"), QStringLiteral("LEADS"), 90, true },
        { QStringLiteral("actions"), QString(), 110 },
    };
}

int scrollMinWidth()
{
    int sum = 0;
    const auto cols = columns();
    for (int c = kFrozenColumns; c < cols.size(); ++c)
        sum += cols[c].width;
    return sum;
}

QList<DtRow> rows(int count, int firstId)
{
    QList<DtRow> out;
    out.reserve(count);
    const QDate base(2024, 1, 8);
    for (int i = 0; i < count; ++i) {
        const int n = firstId + i - 1;
        const QString first = QString::fromLatin1(pick(kFirst, n * 7 + 3));
        const QString last = QString::fromLatin1(pick(kLast, n * 11 + 5));
        const QString company = QString::fromLatin1(pick(kCompanies, n * 3));
        QString domain = company.toLower();
        domain.remove(u' ');
        DtRow row;
        row.id = firstId + i;
        row.cells.reserve(ColumnCount + 1);
        row.cells << QVariant() << QVariant(first + u' ' + last)
                  << QVariant(first.toLower() + u'.' + last.toLower() + u'@' + domain + QStringLiteral(".example"))
                  << QVariant(QStringLiteral("+1 555 %1").arg(1000 + (n * 37) % 9000, 4, 10, QLatin1Char('0')))
                  << QVariant(company) << QVariant(QString::fromLatin1(pick(kTitles, n * 5 + 1)))
                  << QVariant(QString::fromLatin1(pick(kStatuses, n)))
                  << QVariant(QString::fromLatin1(pick(kRemarks, n * 3 + 1)))
                  << QVariant(QString::fromLatin1(pick(kCities, n * 13)))
                  << QVariant(QString::fromLatin1(pick(kSampleCountries, n * 13)))
                  << QVariant(QString::fromLatin1(pick(kSampleSources, n * 2 + 1))) << QVariant(n % 3 != 0)
                  << QVariant(n % 4 == 1)
                  << QVariant(base.addDays((n * 17) % 480).toString(QStringLiteral("yyyy-MM-dd")))
                  << QVariant((n * 29) % 140) << QVariant()
                  << QVariant(QString()); // avatar address: none, so the initials show
        out.append(std::move(row));
    }
    return out;
}

QList<DtChipOption> callStatuses()
{
    return { { QStringLiteral("not_called"), QStringLiteral("Not Called"), QStringLiteral("#677489") },
        { QStringLiteral("interested"), QStringLiteral("Interested"), QStringLiteral("#22C55E") },
        { QStringLiteral("callback"), QStringLiteral("Call Back"), QStringLiteral("#F59E0B") },
        { QStringLiteral("not_interested"), QStringLiteral("Not Interested"), QStringLiteral("#EF4444") },
        { QStringLiteral("no_answer"), QStringLiteral("No Answer"), QStringLiteral("#8B5CF6") } };
}

QList<DtChipOption> callRemarks()
{
    return { { QStringLiteral("sent_pricing"), QStringLiteral("Sent Pricing"), QStringLiteral("#3B82F6") },
        { QStringLiteral("follow_up"), QStringLiteral("Follow Up Next Week"), QStringLiteral("#14B8A6") },
        { QStringLiteral("wrong_number"), QStringLiteral("Wrong Number"), QStringLiteral("#EC4899") },
        { QStringLiteral("demo_booked"), QStringLiteral("Demo Booked"), QStringLiteral("2980B9") } };
}

void setUp(DtFrozenTableShell* shell, DtTableModel* model, int rowCount)
{
    model->setColumns(columns());
    model->setCheckColumn(Select);
    model->setRows(rows(rowCount));
    shell->setFrozenWidth(kFrozenWidth);
    shell->setScrollMinWidth(scrollMinWidth());
    shell->setRowHeight(48);
    shell->setModel(model, kFrozenColumns);
    shell->setColumnDelegate(Select, new DtCheckBoxDelegate(shell));
    shell->setColumnDelegate(Name, new DtAvatarDelegate(28, shell));

    DtOptionChipConfig status;
    status.options = callStatuses();
    status.placeholder = QStringLiteral("Call Status");
    status.tooltip = QStringLiteral("Change call status");
    status.onAddNew = [] {};
    shell->setColumnDelegate(CallStatus, new DtOptionChipDelegate(status, shell));
    DtOptionChipConfig remark;
    remark.options = callRemarks();
    remark.placeholder = QStringLiteral("Call Remark");
    remark.tooltip = QStringLiteral("Change call remark");
    shell->setColumnDelegate(CallRemark, new DtOptionChipDelegate(remark, shell));

    shell->setColumnDelegate(NdaSigned, new DtStatusCircleDelegate(18, shell));
    shell->setColumnDelegate(Partnership, new DtStatusCircleDelegate(18, shell));
    shell->setColumnDelegate(Actions,
        new DtHoverActionsDelegate({ { QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Edit") },
                                       { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                           QStringLiteral("Delete"), QColor::fromRgba(tokens::kDangerRed) } },
            shell));
}

} // namespace table_kit_sample
