#pragma once

// What the add-lead tab's form and its inline results share: the tab's
// state and the painted parts both draw; nothing else includes it.

#include "pages/linkedin/tabs/linkedin_add_lead_tab.h"

#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <memory>

class LinkedinAddLeadController;
class QColor;
class QFont;
class QLabel;
class QLineEdit;
class QPainter;
class QSize;
class QVBoxLayout;

struct LinkedinAddLeadTab::Private {
    explicit Private(QObject* owner)
        : lifetime(owner)
        , resultsLifetime(std::make_unique<core::Lifetime>(owner))
    {
    }
    LinkedinAddLeadController* c = nullptr;
    int searchCount = 0;
    QVBoxLayout* column = nullptr;
    QWidget* form = nullptr;
    QWidget* results = nullptr;
    QLineEdit* maxResults = nullptr;
    core::Lifetime lifetime;
    std::unique_ptr<core::Lifetime> resultsLifetime;
};

// The painted parts both halves draw; their definitions say what each does.
int iconTextLeft(const QString& text, const QFont& font, int lead, int width, int minLeft);
void paintIconText(QPainter& p, const QSize& size, int minLeft, const QString& icon, int iconPx, int lead,
    const QString& text, const QFont& font, const QColor& fg, int rightPad, bool withIcon = true);
QLabel* addLeadText(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent);
