/*
 * Builds one card as a single row: what pressableCardRow() lays out first, then a column of up to
 * three text lines, then the visit button. Everything is set up once in the constructor from an
 * Options value that the card keeps, so other data needs another card. Tap and long press are
 * handed to the PressableCard base, while the visit callback is called from the kept options.
 */
#include "pages/shared/companies/company_common_list.h"

#include "common_widgets/pressable_card/pressable_card_row.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The base is initialised before m_o, so it reads the flag and callbacks while `options` is still
// whole; the move comes after.
CompanyCommonList::CompanyCommonList(Options options, QWidget* parent)
    : PressableCard(options.selected, options.onTap, options.onLongPress, parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("companyCard"));
    QHBoxLayout* row = pressableCardRow(
        this, m_o.selectionMode, m_o.selected, m_o.name, m_o.logoUrl, QStringLiteral("companyCardAvatar"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = profile::label(m_o.name, 15, 700, tokens::kTextOnSurface);
    name->setObjectName(QStringLiteral("companyCardName"));
    name->setTextFormat(Qt::PlainText);
    profile::elide(name); // a long name ends in "…"
    // Its line whole, descenders too, however the card is squeezed.
    name->setMinimumHeight(name->sizeHint().height());
    texts->addWidget(name);
    // A subtitle of nothing but spaces gets no label, so the column closes up instead of holding a
    // blank line.
    if (!m_o.subtitle.trimmed().isEmpty()) {
        QLabel* sub = profile::label(m_o.subtitle, 13, 400, tokens::kSecondaryGrey);
        sub->setObjectName(QStringLiteral("companyCardSubtitle"));
        profile::elide(sub);
        texts->addWidget(sub);
    }
    const QString detail = joinNonEmpty({ m_o.firstDetail, m_o.secondDetail });
    if (!detail.isEmpty()) {
        QLabel* line = profile::label(detail, 12, 400, tokens::kSecondaryGrey);
        line->setObjectName(QStringLiteral("companyCardDetail"));
        // With its width ignored, a long detail cannot widen the card.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(line);
    }
    for (QLabel* l : findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addLayout(texts, 1);

    auto* visit = styledButton(QStringLiteral("Visit"), QStringLiteral("companyCardVisit"),
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; padding: 4px "
                       "12px; color: %2; background: white; font-size: 12px; }")
            .arg(tokens::css(tokens::kSlateBorder), tokens::css(tokens::kTextPrimarySlate)),
        this);
    visit->setIcon(QIcon());
    connect(visit, &QPushButton::clicked, this, [this] {
        if (m_o.onVisit)
            m_o.onVisit();
    });
    m_visit = visit;
    // Without an onVisit the button is hidden and takes no room, yet visitButton() still returns
    // it.
    visit->setVisible(bool(m_o.onVisit));
    row->addWidget(visit, 0, Qt::AlignVCenter);
    // 72 px at the least, taller where the font's lines need it: a fixed
    // least height would win over the lines' own in a list's column.
    const QMargins m = row->contentsMargins();
    // With margins of 12 above and below, the strut is 72 - 24 = 48.
    row->addStrut(72 - m.top() - m.bottom());
}
