#include "pages/companies/compact/company_edit_sheets.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "models/company/company_details.h"
#include "pages/profile/profile_widgets.h"
#include "pages/meetings/meeting_helper.h"
#include "controller/contact_profile_writes.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace compact_company_sheets {

// The frame of the sheets: the title, CLOSE and SAVE over the scrolling form.
class SheetFrame : public QWidget {
public:
    SheetFrame(const QString& title, std::function<QCoro::Task<>(SheetFrame*)> save)
        : m_save(std::move(save))
    {
        setObjectName(QStringLiteral("companyEditSheet"));
        form = new AppForm(this);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* header = new QWidget(this);
        auto* h = new QHBoxLayout(header);
        h->setContentsMargins(16, 12, 16, 12);
        QLabel* t = profile::label(title, 17, 600, 0xFF1B1B1B);
        t->setObjectName(QStringLiteral("sheetTitle"));
        h->addWidget(t, 1);
        close = new QPushButton(QStringLiteral("CLOSE"), header);
        close->setObjectName(QStringLiteral("sheetClose"));
        close->setFlat(true);
        h->addWidget(close);
        saveButton = new QPushButton(QStringLiteral("SAVE"), header);
        saveButton->setObjectName(QStringLiteral("sheetSave"));
        saveButton->setMinimumWidth(72);
        saveButton->setStyleSheet(QStringLiteral(
            "QPushButton { background: #2196F3; color: white; border: none; border-radius: 6px; padding: 6px 14px; }"
            "QPushButton:disabled { background: #90CAF9; }"));
        spinner = new CircularProgress(16, Qt::white, saveButton);
        spinner->hide();
        h->addWidget(saveButton);
        v->addWidget(header);
        v->addWidget(profile::rule(tokens::kPanelBorder));
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        fields = new QVBoxLayout(body);
        fields->setContentsMargins(16, 16, 16, 24);
        fields->setSpacing(8);
        scroll->setWidget(body);
        v->addWidget(scroll, 1);
        connect(close, &QPushButton::clicked, this, [this] { dismiss(); });
        connect(saveButton, &QPushButton::clicked, this, [this] {
            if (!saving)
                core::lifetimeOf(this).start(m_save(this));
        });
    }

    AppTextField* addField(const QString& caption, const QString& value, const QString& hint, const char* name,
        TextInputType keyboard = TextInputType::text, Validator validator = {}, const QString& prefix = {})
    {
        fields->addWidget(meeting_helper::label(caption, this));
        AppTextField::Options o;
        o.initialValue = value;
        o.hintText = hint;
        o.keyboardType = keyboard;
        o.validator = std::move(validator);
        o.prefixText = prefix;
        o.form = form;
        o.borderRadius = 8;
        auto* f = new AppTextField(o, this);
        f->setObjectName(QString::fromLatin1(name));
        fields->addWidget(f);
        fields->addSpacing(8);
        return f;
    }

    void setSaving(bool on)
    {
        saving = on;
        close->setEnabled(!on);
        saveButton->setEnabled(!on);
        saveButton->setText(on ? QString() : QStringLiteral("SAVE"));
        spinner->setVisible(on);
        spinner->move((saveButton->width() - 16) / 2, (saveButton->height() - 16) / 2);
    }

    void dismiss()
    {
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss();
    }

    static SheetFrame* open(SheetFrame* sheet, double heightFactor)
    {
        OverlayHost* host = OverlayHost::instance();
        if (!host) {
            delete sheet;
            return nullptr;
        }
        BottomSheetOptions o;
        o.height = int(host->height() * heightFactor);
        BottomSheetFrame::open(sheet, o);
        return sheet;
    }

    AppForm* form = nullptr;
    QVBoxLayout* fields = nullptr;
    QPushButton* close = nullptr;
    QPushButton* saveButton = nullptr;
    CircularProgress* spinner = nullptr;
    bool saving = false;

private:
    std::function<QCoro::Task<>(SheetFrame*)> m_save;
};

// Sends `body`; closes and runs `onSaved` on success, else tells why.
QCoro::Task<> sendUpdate(QPointer<SheetFrame> sheet, qint64 id, json::Object body, QString success, QString fallback,
    std::function<void()> onSaved)
{
    sheet->setSaving(true);
    const ApiResponse r = co_await contact_profile_writes::saveCompany(id, std::move(body));
    // Dismissed meanwhile: the answer is dropped.
    if (!sheet)
        co_return;
    sheet->setSaving(false);
    if (r.hasTransportError()) {
        customSnackBar(fallback, ToastType::failed);
        co_return;
    }
    if (r.isOk()) {
        customSnackBar(success, ToastType::success);
        sheet->dismiss();
        if (onSaved)
            onSaved();
        co_return;
    }
    customSnackBar(r.toastText(fallback), ToastType::failed);
}

QString storedText(const json::Value& v)
{
    return json::displayText(v).trimmed();
}

} // namespace compact_company_sheets

QWidget* CompanyFinancialInfoBottomSheet::show(const CompanyDetailsModel& company, std::function<void()> onSaved)
{
    using compact_company_sheets::SheetFrame;
    struct Row {
        const char* key;
        AppTextField* field;
        QString stored;
    };
    auto rows = std::make_shared<QList<Row>>();
    auto fields = std::make_shared<std::pair<AppTextField*, AppTextField*>>();
    const qint64 id = company.id;
    const QString name = company.companyName.trimmed();
    auto* sheet = new SheetFrame(
        QStringLiteral("Edit Financial Info"), [rows, fields, id, name, onSaved](SheetFrame* s) -> QCoro::Task<> {
            json::Object body;
            body["company_name"] = json::fromQString(name);
            body["employees"] = json::fromQString(fields->first->text().trimmed());
            body["annual_revenue"] = json::fromQString(fields->second->text().trimmed());
            for (const Row& r : *rows) {
                const QString typed = r.field->text().trimmed();
                // A figure the user emptied goes as "", so the stored one goes too.
                if (!typed.isEmpty() || !r.stored.isEmpty())
                    body[r.key] = json::fromQString(typed);
            }
            co_await compact_company_sheets::sendUpdate(QPointer<SheetFrame>(s), id, std::move(body),
                QStringLiteral("Financial information updated successfully"),
                QStringLiteral("Failed to update financial information"), onSaved);
        });
    fields->first = sheet->addField(QStringLiteral("Employees"), company.employees, QStringLiteral("eg: 1000"),
        "employeesField", TextInputType::number);
    fields->second = sheet->addField(
        QStringLiteral("Annual Revenue"), company.annualRevenue, QStringLiteral("eg: $10M"), "annualRevenueField");
    const struct {
        const char* key;
        const char* label;
        const char* hint;
        const json::Value* value;
        TextInputType keyboard;
    } table[] = {
        { "total_funding", "Total Funding", "eg: $50M", &company.totalFunding, TextInputType::text },
        { "latest_funding", "Latest Funding", "eg: Series C", &company.latestFunding, TextInputType::text },
        { "latest_funding_amount", "Latest Funding Amount", "eg: $20M", &company.latestFundingAmount,
            TextInputType::text },
        { "last_raised_at", "Last Raised At", "eg: 2023-01-15", &company.lastRaisedAt, TextInputType::text },
        { "number_of_retail_locations", "Retail Locations", "eg: 50", &company.numberOfRetailLocations,
            TextInputType::number },
    };
    for (const auto& t : table) {
        const QString stored = compact_company_sheets::storedText(*t.value);
        AppTextField* f = sheet->addField(
            QString::fromLatin1(t.label), json::displayText(*t.value), QString::fromLatin1(t.hint), t.key, t.keyboard);
        rows->append({ t.key, f, stored });
    }
    sheet->fields->addStretch(1);
    return SheetFrame::open(sheet, 0.85);
}

QString CompanySocialMediaBottomSheet::editableLink(const QString& stored)
{
    QString t = stored.trimmed();
    if (t.startsWith(QLatin1String("https://")))
        t = t.mid(8);
    else if (t.startsWith(QLatin1String("http://")))
        t = t.mid(7);
    return t;
}

QString CompanySocialMediaBottomSheet::completedLink(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QString();
    if (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return t;
    return QStringLiteral("https://") + t;
}

std::optional<QString> CompanySocialMediaBottomSheet::validateLink(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1String("https://")) || text.contains(u'.'))
        return std::nullopt;
    return QStringLiteral("Please enter a valid URL");
}

QWidget* CompanySocialMediaBottomSheet::show(const CompanyDetailsModel& company, std::function<void()> onSaved)
{
    using compact_company_sheets::SheetFrame;
    auto fields = std::make_shared<std::pair<AppTextField*, AppTextField*>>();
    const qint64 id = company.id;
    const QString name = company.companyName.trimmed();
    const QString storedSite = company.website.trimmed();
    const QString storedLinkedin = company.companyLinkedinUrl.value_or(QString()).trimmed();
    auto* sheet = new SheetFrame(QStringLiteral("Edit Social Media"),
        [fields, id, name, onSaved, storedSite, storedLinkedin](SheetFrame* s) -> QCoro::Task<> {
            if (!s->form->validate()) {
                customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
                co_return;
            }
            json::Object body;
            body["company_name"] = json::fromQString(name);
            const QString website = completedLink(fields->first->text());
            const QString linkedin = completedLink(fields->second->text());
            // An emptied link goes as "", so the stored one goes too.
            if (!website.isEmpty() || !storedSite.isEmpty())
                body["website"] = json::fromQString(website);
            if (!linkedin.isEmpty() || !storedLinkedin.isEmpty())
                body["linkedin"] = json::fromQString(linkedin);
            co_await compact_company_sheets::sendUpdate(QPointer<SheetFrame>(s), id, std::move(body),
                QStringLiteral("Social media updated successfully"), QStringLiteral("Failed to update social media"),
                onSaved);
        });
    fields->first
        = sheet->addField(QStringLiteral("Website"), editableLink(storedSite), QStringLiteral("harborpine.example"),
            "websiteField", TextInputType::url, &validateLink, QStringLiteral("https://"));
    fields->second = sheet->addField(QStringLiteral("LinkedIn URL"), editableLink(storedLinkedin),
        QStringLiteral("eg: linkedin.com/company/harbor-pine"), "linkedinField", TextInputType::url, &validateLink,
        QStringLiteral("https://"));
    sheet->fields->addStretch(1);
    return SheetFrame::open(sheet, 0.5);
}
