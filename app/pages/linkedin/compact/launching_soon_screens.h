#pragma once

// Announcement pages of LinkedIn features still to come ("/auto-post",
// "/grow-your-page"): an icon, "LAUNCHING SOON", a title, a subtitle, four
// feature lines and a "Notify Me When It Launches" button that does nothing
// yet. Each route has a controller of its own for its length.

#include "core/controller.h"

#include <QList>
#include <QString>

class QWidget;

struct FeatureItemData {
    QString icon; // Material icon name
    QString text;
};

class AutoPostController : public core::Controller {
    Q_OBJECT
};

class GrowYourPageController : public core::Controller {
    Q_OBJECT
};

QWidget* createLaunchingSoonBody(
    const QString& icon, const QString& title, const QString& subtitle, const QList<FeatureItemData>& features);
QWidget* createAutoPostScreen();
QWidget* createGrowYourPageScreen();

namespace AutoPostBinding {
void dependencies();
}
namespace GrowYourPageBinding {
void dependencies();
}
