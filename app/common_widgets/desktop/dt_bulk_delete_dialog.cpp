#include "common_widgets/desktop/dt_bulk_delete_dialog.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/dt_button_base.h"
#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 400;

class DeleteButton : public DtButtonBase {
public:
    DeleteButton(std::function<void()> action, QWidget* parent)
        : DtButtonBase(std::move(action), parent)
    {
        setText(QStringLiteral("Delete"));
        setFont(dt::font(13, 600));
        setFixedSize(16 + QFontMetrics(font()).horizontalAdvance(text()) + 16, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 6, dt::c(tokens::kDangerRed), Qt::transparent);
        const QColor overlay = stateOverlay(Qt::white);
        if (overlay.alpha() > 0)
            dt::paintBox(p, rect(), 6, overlay, Qt::transparent);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

DtBulkDeleteTexts dtBulkDeleteTexts(int count, const QString& pluralLabel, const QString& singularLabel)
{
    const QString label = count == 1 ? singularLabel : pluralLabel;
    return { QStringLiteral("Delete ") + label + QStringLiteral("?"),
        QStringLiteral("Are you sure you want to delete ") + QString::number(count) + u' ' + label
            + QStringLiteral("? This action cannot be undone.") };
}

QCoro::Task<bool> dtConfirmBulkDelete(QWidget* /*context*/, int count, QString pluralLabel, QString singularLabel)
{
    DtOverlayRoute* route = DtBulkDeleteDialog::open(count, pluralLabel, singularLabel);
    if (!route)
        co_return false;
    const std::optional<QVariant> result = co_await route->result();
    co_return result.has_value() && result->toBool();
}

DtBulkDeleteDialog::DtBulkDeleteDialog(DtBulkDeleteTexts texts)
    : m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("dtBulkDeleteDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 20, 16);
    column->setSpacing(0);
    column->addWidget(dt::label(m_texts.title, 18, 700, tokens::kTextOnSurface, this));
    column->addSpacing(12);
    QLabel* message = dt::label(m_texts.message, 14, 400, tokens::kCellText, this);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(20);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    QPointer<DtBulkDeleteDialog> self(this);
    m_cancel = new CustomTextButton(
        QStringLiteral("Cancel"),
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self, QVariant(false));
        },
        this);
    m_delete = new DeleteButton(
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self, QVariant(true));
        },
        this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_delete);
    column->addLayout(actions);
}

QSize DtBulkDeleteDialog::sizeHint() const
{
    return { kWidth,
        layout()->heightForWidth(kWidth) > 0 ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height() };
}

DtOverlayRoute* DtBulkDeleteDialog::open(int count, const QString& pluralLabel, const QString& singularLabel)
{
    auto* dialog = new DtBulkDeleteDialog(dtBulkDeleteTexts(count, pluralLabel, singularLabel));
    OverlayOptions o;
    o.barrierOpacity = 0.54;
    return DtOverlayRoute::push(dialog, o);
}

DtBulkDeleteDialog* DtBulkDeleteDialog::of(DtOverlayRoute* route)
{
    return route ? qobject_cast<DtBulkDeleteDialog*>(route->content()) : nullptr;
}

void DtBulkDeleteDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), 12, Qt::white, Qt::transparent);
}
