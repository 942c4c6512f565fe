/*
 * Fills in the options of an EmptyStateWidget for a record that could not be shown and returns the
 * finished widget.
 */
#include "common_widgets/empty_state/record_not_found.h"

#include "common_widgets/empty_state/empty_state_widget.h"

EmptyStateWidget* recordNotFoundState(const QString& kind, const QString& imagePath, std::function<void()> onRetry,
    std::function<void()> onBack, QWidget* parent)
{
    EmptyStateWidget::Options o;
    o.imagePath = imagePath;
    o.description = QStringLiteral("It may have been deleted, or it could not be loaded just now.");
    o.buttonText = QStringLiteral("Try again");
    o.onButtonPressed = std::move(onRetry);
    // The test reads the option because onRetry has already been moved from and no longer tells
    // whether a callback was given.
    o.isPrimaryBtnShow = bool(o.onButtonPressed); // nothing to ask again: Back only
    o.prefixIconShow = false;
    o.secondaryButtonText = QStringLiteral("Back");
    o.onSecondaryBtnPressed = std::move(onBack);
    o.isSecondaryBtnShow = true;
    o.size = 120;
    o.titleFontSize = 18;
    // Setting this size also selects the compact layout with its smaller gaps.
    o.descFontSize = 13;
    // A kind of "Lead" gives the title "Lead not found".
    auto* state = new EmptyStateWidget(kind + QStringLiteral(" not found"), std::move(o), parent);
    state->setObjectName(QStringLiteral("recordNotFound"));
    return state;
}
