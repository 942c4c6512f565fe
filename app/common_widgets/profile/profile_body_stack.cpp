/*
 * Builds the waiting, not-found and load-failure bodies of a profile page and names the one its
 * stack shows. The first two are centredBody with different parts. The load-failure body is laid
 * out by hand, and its reason stays empty until setLoadFailureReason finds that label by object
 * name.
 */
#include "common_widgets/profile/profile_body_stack.h"

#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace profile {

QString shownBodyName(const QStackedLayout* stack, std::initializer_list<std::pair<const QWidget*, QString>> names,
    const QString& otherwise)
{
    const QWidget* current = stack->currentWidget();
    // An empty stack has a null current widget; testing `body` first keeps a body not made yet
    // from matching it.
    for (const auto& [body, name] : names)
        if (body && body == current)
            return name;
    return otherwise;
}

QWidget* centredBody(const QString& objectName, std::initializer_list<QWidget*> parts, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(objectName);
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    // addWidget gives each part its parent, so parts may come without one. The equal stretches
    // above and below keep them in the middle.
    for (QWidget* part : parts)
        v->addWidget(part, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return w;
}

QWidget* spinnerBody(const QString& objectName, QWidget* parent)
{
    return centredBody(objectName, { new CircularProgress(36) }, parent);
}

QWidget* loadingTextBody(const QString& objectName, QWidget* parent)
{
    return centredBody(objectName, { label(QStringLiteral("Loading…"), 14, 500, tokens::kTextSecondarySlate) }, parent);
}

QWidget* notFoundBody(
    const QString& objectName, const QString& iconName, int iconPx, const QString& text, QWidget* parent)
{
    return centredBody(objectName,
        { icon(iconName, iconPx, tokens::kDisabledText), label(text, 15, 600, tokens::kTextSecondarySlate) }, parent);
}

QWidget* loadFailureBody(const QString& objectName, std::function<void()> retry, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(objectName);
    auto* v = new QVBoxLayout(w);
    QLabel* reason = label(QString(), 14, 500, tokens::kTextSecondarySlate, w);
    reason->setObjectName(QStringLiteral("profileLoadFailureText"));
    reason->setTextFormat(Qt::PlainText);
    // Across the body, wrapped and centred: a long reason is never cut.
    reason->setWordWrap(true);
    // Added below without a layout alignment, the label gets the body's full width to wrap in, and
    // the text centres itself inside that.
    reason->setAlignment(Qt::AlignCenter);
    auto* again = styledButton(QStringLiteral("Retry"), QStringLiteral("profileLoadFailureRetry"),
        QStringLiteral("QPushButton{color:%1;font-size:14px;font-weight:600;padding:6px 16px;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        w);
    again->setFlat(true);
    // An empty `retry` leaves a button that does nothing. With the button as context, the
    // connection ends when it is deleted.
    QObject::connect(again, &QPushButton::clicked, again, [retry = std::move(retry)] {
        if (retry)
            retry();
    });
    v->addStretch(1);
    v->addWidget(icon(QStringLiteral("cloud_off"), 48, tokens::kDisabledText, w), 0, Qt::AlignHCenter);
    v->addWidget(reason);
    v->addWidget(again, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return w;
}

void setLoadFailureReason(QWidget* body, const QString& reason)
{
    // A null body, or one without that label, is left alone.
    if (auto* text = body ? body->findChild<QLabel*>(QStringLiteral("profileLoadFailureText")) : nullptr)
        text->setText(reason);
}

} // namespace profile
