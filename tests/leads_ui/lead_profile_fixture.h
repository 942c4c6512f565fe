/*
 * Drives a lead profile inside the shell window that ShellNavTest supplies. A test takes an id
 * from firstLeadId, hands it to openProfile, opens a drawer, types with replaceText, presses
 * clickSave and reads the sent body back with lastPut. The drawer helpers look the drawer up anew
 * on each call, so none of them keeps a pointer to a closed one.
 */
#pragma once

// The desktop shell with the Leads tab's controllers, and the steps of a
// user on a lead profile: open it, find a drawer's field, type, save.

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "controller/leads_controller.h"
#include "pages/leads/lead_page_links.h"
#include "pages/leads/profile/lead_profile_screen_desktop.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <QTest>

class LeadProfileTest : public ShellNavTest {
protected:
    LeadsController* leads() const { return core::find<LeadsController>(); }

    // The first lead of the signed-in user's first page (loaded as the leads
    // tab loads it when it first shows: the shell opens on the dashboard).
    qint64 firstLeadId()
    {
        if (!leads()->all.state.wasAskedFor())
            testing_support::await(leads()->fetchLeads());
        // Rows alone are not enough: the list must also have stopped loading before an id is taken
        // from it.
        EXPECT_TRUE(testing_support::spinUntil(
            [&] { return !leads()->all.state.rows.peek().isEmpty() && !leads()->all.state.isLoading.peek(); }));
        return leads()->all.state.rows.peek().isEmpty() ? 0 : leads()->all.state.rows.peek().first().id;
    }

    LeadProfileScreenDesktop* openProfile(qint64 id, bool editPersonal = false)
    {
        lead_links::openLeadProfile(id, QStringLiteral("Lead"), editPersonal);
        testing_support::flushEvents();
        auto* page = qobject_cast<LeadProfileScreenDesktop*>(nav()->stackPages().last());
        // ASSERT macros need a function returning void, so a wrong page is recorded here and
        // handed back as null for the caller to assert on.
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(
            testing_support::spinUntil([&] { return page->shown() == LeadProfileScreenDesktop::Shown::Columns; }));
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        return page;
    }

    QWidget* drawer() const { return window->findChild<QWidget*>(QStringLiteral("leadEditDrawer")); }

    QWidget* fieldOf(const char* key) const
    {
        QWidget* d = drawer();
        if (!d)
            return nullptr;
        for (QWidget* w : d->findChildren<QWidget*>())
            if (w->property("leadField").toString() == QLatin1String(key))
                return w;
        return nullptr;
    }

    void replaceText(const char* key, const QString& text)
    {
        auto* f = qobject_cast<DrawerTextField*>(fieldOf(key));
        ASSERT_NE(f, nullptr) << key;
        QWidget* editor = f->editor();
        editor->setFocus();
        // Select all and delete clear the old value by key events, so an empty text leaves the
        // field emptied.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(editor, text);
    }

    // Needs an open drawer, since the header is searched for inside it.
    void clickSave()
    {
        auto* header = drawer()->findChild<EditDrawerHeader*>();
        ASSERT_NE(header, nullptr);
        click(header->saveButton());
    }

    static json::Object lastPut(qint64 id)
    {
        const auto seen = server().lastRequest("/records/" + std::to_string(id) + "/", "PUT");
        // No PUT seen, or a body that does not parse, gives an empty object, so a comparison fails
        // instead of crashing.
        if (!seen)
            return {};
        return json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object());
    }
};
