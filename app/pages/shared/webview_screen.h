#pragma once

#include <QString>

class QWidget;

// The full-screen page of /web-view: one web page under a title bar with a
// back arrow. Only https addresses are opened, in an off-the-record profile
// without local-file access; a page that fails to load says why in a toast.
QWidget* createWebViewScreen(const QString& url, const QString& title);

// The route name that opens `url` under `title`. The route's query is
// decoded once when it is read and the title once more by its builder, so
// the title is encoded twice here: whatever it holds ("50%25 off") is shown
// as given.
QString webViewRoute(const QString& title, const QString& url);
