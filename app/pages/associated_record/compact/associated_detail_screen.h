#pragma once

// The profile of a team member, a partner or a client business
// (/team-profile, /partner-profile, /business-profile): a header, e-mail
// (and for a business WhatsApp) actions, the tabs and the Overview cards.
// The record is held by the kind's controller.

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class AssociatedDetailScreen : public QWidget {
    Q_OBJECT
public:
    enum class Source { team, partner, business };

    AssociatedDetailScreen(Source source, const QVariant& arguments, QWidget* parent = nullptr);
    ~AssociatedDetailScreen() override;

    // The kind from the route's arguments and name, its controller
    // registered when none is.
    static AssociatedDetailScreen* fromRoute();
    // `source` ("team", "partner", "business" in any case), else the route
    // name, else a team member.
    static Source detectSource(const QVariant& arguments, const QString& routeName);

    Source source() const;
    QStringList tabs() const;
    // "loading", "error", "notFound" or "profile".
    QString bodyState() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
