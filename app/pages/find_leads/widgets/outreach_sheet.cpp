#include "pages/find_leads/widgets/outreach_sheet.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tap/on_tap.h"
#include "core/lifetime.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "utils/toast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

using namespace find_leads_ui;

namespace {

struct Option {
    const char* type;
    const char* icon;
    const char* title;
    const char* subtitle;
};

constexpr Option kOptions[] = {
    { "email", "mail_outline", "Email outreach", "Draft & schedule personalised emails via your connected sender." },
    { "linkedin", "work", "LinkedIn outreach", "Add each person to Brevik AI for LinkedIn connection + message." },
    { "both", "auto_awesome", "Email + LinkedIn", "Reach out on both channels for maximum response rate." },
};

// One selectable tile; a click anywhere on it chooses it.
class OutreachOption : public OnTap<QFrame> {
public:
    OutreachOption(const Option& o, std::function<void()> chosen)
        : OnTap(std::move(chosen))
    {
        setObjectName(QStringLiteral("outreachOption_") + QString::fromLatin1(o.type));
        setCursor(Qt::PointingHandCursor);
        auto* h = box::row(this, QMargins(12, 10, 12, 10), 12);
        h->addWidget(new MaterialIcon(QString::fromLatin1(o.icon), 22, tokens::color(tokens::kBrandBlue)));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text(QString::fromUtf8(o.title), 14, 600, tokens::kTextOnSurface));
        texts->addWidget(wrapped(QString::fromUtf8(o.subtitle), 12, tokens::kTextMuted));
        h->addLayout(texts, 1);
        m_check = new MaterialIcon(QStringLiteral("check_circle"), 20, tokens::color(tokens::kBrandBlue));
        h->addWidget(m_check);
        setSelected(false);
    }
    void setSelected(bool on)
    {
        m_check->setVisible(on);
        const QColor blue = tokens::color(tokens::kBrandBlue);
        setStyleSheet(on ? QStringLiteral("QFrame#%1 { background: rgba(%2,%3,%4,13); border: 1.5px solid %5; "
                                          "border-radius: 12px; }")
                               .arg(objectName())
                               .arg(blue.red())
                               .arg(blue.green())
                               .arg(blue.blue())
                               .arg(blue.name())
                         : QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                               .arg(objectName(), tokens::color(tokens::kWhite).name(),
                                   tokens::color(tokens::kBorderGrey).name()));
    }

private:
    MaterialIcon* m_check;
};

} // namespace

struct OutreachSheet::Private {
    bool requiresPassword = false;
    Starter start;
    QString selected = QStringLiteral("both");
    bool submitting = false;
    QList<OutreachOption*> options;
    QLineEdit* password = nullptr;
    DtPrimaryButton* button = nullptr;
};

OutreachSheet::OutreachSheet(bool requiresPassword, Starter start, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("outreachSheet"));
    d->requiresPassword = requiresPassword;
    d->start = std::move(start);
    auto* col = box::column(this, QMargins(16, 8, 16, 16), 10);
    for (const Option& o : kOptions) {
        const QString type = QString::fromLatin1(o.type);
        auto* tile = new OutreachOption(o, [this, type] {
            d->selected = type;
            for (int i = 0; i < d->options.size(); ++i)
                d->options[i]->setSelected(QString::fromLatin1(kOptions[i].type) == type);
        });
        tile->setSelected(type == d->selected);
        d->options.append(tile);
        col->addWidget(tile);
    }
    if (requiresPassword) {
        auto* row = new QHBoxLayout;
        d->password = new QLineEdit;
        d->password->setObjectName(QStringLiteral("outreachPassword"));
        d->password->setEchoMode(QLineEdit::Password);
        d->password->setPlaceholderText(QStringLiteral("Outreach password"));
        d->password->setMinimumHeight(40);
        row->addWidget(d->password, 1);
        const QPointer<QLineEdit> field = d->password;
        auto* reveal = new DtSecondaryButton(QStringLiteral("visibility"), QStringLiteral("Show"), {});
        const QPointer<DtSecondaryButton> self = reveal;
        reveal->setAction([field, self] {
            if (!field || !self)
                return;
            const bool hidden = field->echoMode() == QLineEdit::Password;
            field->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
            self->setText(hidden ? QStringLiteral("Hide") : QStringLiteral("Show"));
        });
        row->addWidget(reveal);
        col->addLayout(row);
        connect(d->password, &QLineEdit::returnPressed, this, [this] { core::lifetimeOf(this).start(submit()); });
    }
    col->addStretch(1);
    d->button = new DtPrimaryButton(
        QString(), QStringLiteral("Start Outreach"), [this] { core::lifetimeOf(this).start(submit()); }, 48);
    d->button->setObjectName(QStringLiteral("outreachStart"));
    d->button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(d->button);
}

OutreachSheet::~OutreachSheet()
{
    if (d->password)
        d->password->clear();
}

QString OutreachSheet::selectedType() const
{
    return d->selected;
}

bool OutreachSheet::isSubmitting() const
{
    return d->submitting;
}

QCoro::Task<> OutreachSheet::submit()
{
    if (d->submitting || !d->start)
        co_return;
    const QPointer<OutreachSheet> alive = this;
    d->submitting = true;
    d->button->setBusy(true);
    const QString password = d->requiresPassword && d->password ? d->password->text().trimmed() : QString();
    const bool started = co_await d->start(d->selected, password);
    if (!alive)
        co_return;
    d->submitting = false;
    d->button->setBusy(false);
    if (!started) {
        customSnackBar(QStringLiteral("Failed to start outreach"), ToastType::failed);
        co_return;
    }
    CustomBottomSheet::closeCustom(this, QVariant(true));
    customSnackBar(QStringLiteral("Outreach started successfully"));
}

QCoro::Task<> OutreachSheet::open(bool requiresPassword, Starter start)
{
    co_await CustomBottomSheet::showCustom(
        new OutreachSheet(requiresPassword, std::move(start)), QStringLiteral("Select Outreach Type"), 0.6);
}
