#include "common_widgets/profile/profile_body_stack.h"

#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QVBoxLayout>

namespace profile {

QString shownBodyName(const QStackedLayout* stack, std::initializer_list<std::pair<const QWidget*, QString>> names,
    const QString& otherwise)
{
    const QWidget* current = stack->currentWidget();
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

} // namespace profile
