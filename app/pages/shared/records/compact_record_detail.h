#pragma once

// A compact record detail screen (lead, deal, company) on white: its body is
// one state at a time through ScreenBody ("loading", "profile", … as the
// screen names them), the record itself in the frame that
// compact_record_screen::build makes, with its tab strip. The screen keeps
// the parts in its own Private (a `Parts`) and hands them to `hold` before
// it draws a state.

#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/screen_body/screen_body.h"
#include "core/lifetime.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// Whether `held` is the record `current` names.
template <class Record> bool isCurrentRecord(const std::optional<Record>& held, std::optional<qint64> current)
{
    return held && current && held->id == *current;
}

class CompactRecordDetail : public QWidget {
    Q_OBJECT
public:
    // The state the body shows.
    QString bodyState() const;
    TabController* tabController() const;

    struct Parts {
        QVBoxLayout* layout = nullptr; // the screen's one column
        ScreenBody bodyHost;
        QString state;
        QPointer<TabController> tabs;
        int shownExpanded = 0; // the header's expanded height the record was drawn at
        core::Lifetime lifetime;
    };

protected:
    CompactRecordDetail(const QString& objectName, QWidget* parent);
    // Lays out the screen's column and attaches the body host to it;
    // `rebuild` draws the state that is due.
    void hold(Parts& parts, std::function<void(bool force)> rebuild);
    void paintEvent(QPaintEvent* event) override;

private:
    Parts* m_parts = nullptr;
};
