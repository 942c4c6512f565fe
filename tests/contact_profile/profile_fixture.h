#pragma once

// The stand-in signed in as user 1, and a 1280 × 800 window with its overlay
// host (drawers, pickers and toasts live there) holding the page under test.

#include "../contacts/window_fixture.h"

#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/overlay/overlay_host.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

class ProfileWindowTest : public ContactsWindowTest {
protected:
    // A visible label under `root` reads `text`.
    static bool shownText(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // A shown section titled `title` (its band paints the title, and the
    // section names it).
    static bool shownSection(QWidget* root, const QString& title)
    {
        for (QWidget* s : root->findChildren<QWidget*>(QStringLiteral("overviewSection")))
            if (s->isVisible() && s->property("sectionTitle").toString() == title)
                return true;
        return false;
    }

    DtSlideInPanel* panel() const { return host->findChild<DtSlideInPanel*>(); }
    bool drawerOpen() const
    {
        return testing_support::spinUntil([this] { return panel() && panel()->progress() >= 1.0; });
    }
    bool drawerClosed() const
    {
        return testing_support::spinUntil([this] { return host->layers().isEmpty(); });
    }

    // The first contact of the signed-in user's list, as the server has it.
    json::Object firstContact()
    {
        auto res = rawGet("/contacts/?page=1&page_size=5");
        const auto body = json::parseObject(QByteArray::fromStdString(res ? res->body : std::string()));
        const json::Array* rows = body ? json::Reader(*body).array("results") : nullptr;
        return rows && !rows->empty() ? rows->front().as_object() : json::Object();
    }
    json::Object contactOnServer(qint64 id)
    {
        auto res = rawGet("/contacts/" + std::to_string(id) + "/");
        return json::parseObject(QByteArray::fromStdString(res ? res->body : std::string())).value_or(json::Object());
    }
};
