#pragma once

// The desktop profile of a member (a team member or a partner): the
// member's card, shortcuts and About on the left; Overview and Assigned
// Leads in the middle; the record's times and its leads by status on the
// right. The member's controller holds one record for every profile; the
// page shows it only while it is the record of the page's own id, so a
// page never shows or edits the member shown before.

#include "core/lifetime.h"
#include "pages/shared/members/member_profile/assigned_leads_tab.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DtTabStrip;
struct TeamDetails;

class MemberProfilePage : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, assignedLeads };

    // What the page reads of its controller and asks it.
    struct Source {
        QPointer<QObject> owner; // the controller; nothing is asked once it is gone
        QString pageName; // the page's object name
        QString partPrefix; // names the page's parts: "<prefix>ProfileCard", …
        QString notFoundText;
        // The record the controller holds now, of any id, or none.
        std::function<const TeamDetails*()> held;
        // A load of the page's id is on its way.
        std::function<bool()> loadingOwn;
        // Names the page's id as the profile shown and loads it.
        std::function<QCoro::Task<>()> load;
        std::function<QCoro::Task<>()> loadLeads;
        // Calls `changed` whenever the record or its loading changes.
        std::function<void(core::Lifetime&, std::function<void()> changed)> watch;
        member_leads::Source leads;
        // Opens the edit drawer of the record shown; `saved` reloads it.
        std::function<void(QWidget* page, const TeamDetails&, std::function<void()> saved)> edit;
        bool whatsApp = false; // a WhatsApp tile beside Email and Call
        // The rows of the Record Info card: label and value.
        std::function<QList<QPair<QString, QString>>(const TeamDetails&)> recordInfo;
    };

    MemberProfilePage(Source source, qint64 recordId, QWidget* parent = nullptr);
    ~MemberProfilePage() override;

    qint64 recordId() const;
    Tab activeTab() const;
    // "loading", "profile" or "notFound".
    QString bodyState() const;
    DtTabStrip* tabStrip() const;
    // Reloads the record (after an edit).
    void refresh();

    // The name the card, the About card and the avatar show ("" when blank).
    static QString displayName(const TeamDetails& details);
    // The avatar's colour for a name: one of six, by the name's stable hash.
    static QColor avatarColor(const QString& name);
    // "MMM d, yyyy, HH:mm" in local time; "" for "" and an unparsable text as it is.
    static QString overviewDate(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
