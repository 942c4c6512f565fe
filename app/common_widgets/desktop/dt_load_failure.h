#pragma once

// What a list shows when its load failed: the short reason and a Refresh,
// either as a band over the rows it keeps or in their place. A failure is
// never shown as "no rows".

#include <QString>

#include <functional>

class QLabel;
class QWidget;

struct DtLoadFailure {
    enum class Kind { Band, Page };

    QWidget* box = nullptr;
    QLabel* text = nullptr;
    QWidget* refresh = nullptr;

    // The band is named "workspaceErrorBand", the page "workspaceErrorPage";
    // their text "workspaceErrorText" and button "workspaceErrorRefresh".
    static DtLoadFailure make(QWidget* parent, Kind kind, std::function<void()> onRefresh);
    void setText(const QString& reason) const;
};
