#pragma once

// The members of one saved deal list as a desktop table: local search, sort
// by name or date added (all members sorted, then the page cut), paging and
// selection, and the deal's profile on a click on its name. Members are
// loaded by the fresh DealListDetailController its binding made for this
// opening (page catalogue: "DealListDetailScreenDesktop", argument the list
// id). Removing members is not offered: the list API has no member removal,
// and a removal that only hid rows would look done while the server kept
// them. Export shows disabled and Filter not at all: there is no such
// endpoint for one list.

#include "common_widgets/workspace/dt_saved_list_page.h"

#include <memory>
#include <optional>

class DealListDetailController;
struct LeadListRecord;
struct LeadRecordData;

class DealListDetailScreenDesktop : public DtSavedListPage {
    Q_OBJECT
public:
    DealListDetailScreenDesktop(DealListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~DealListDetailScreenDesktop() override;

    // The trimmed `str` of the member's data, else its trimmed name; empty without data.
    static QString memberLabel(const std::optional<LeadRecordData>& data);
    // The deal a member opens: its data's id, else its object id (0: none).
    static qint64 dealIdOf(const LeadListRecord& record);
    // "dd/MM/yyyy" of the local day; "—" when blank, the text when unreadable.
    static QString addedAtText(const std::optional<QString>& addedAt);

    qint64 listId() const;
    DealListDetailController* controller() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
