#pragma once

// The phone-width unsubscribe list of the "/unsubscribe-list" route: the
// loaded entries as cards in server order under a search and a count, with
// pull-to-refresh and the next page on reaching the end. A card of a
// contact opens its profile. Only a master administrator sees the list.

#include "models/unsubscribe/unsubscribe_data.h"

#include <QWidget>

#include <functional>
#include <memory>

class UnsubscribeListTile : public QWidget {
    Q_OBJECT
public:
    UnsubscribeListTile(const UnsubscribeData& entry, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

class UnsubscribeListPage : public QWidget {
    Q_OBJECT
public:
    explicit UnsubscribeListPage(QWidget* parent = nullptr);
    ~UnsubscribeListPage() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The route's page: the list for a master administrator, a notice for anyone else.
QWidget* createUnsubscribeListPage();
