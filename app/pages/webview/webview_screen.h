#pragma once

class QString;
class QWidget;

// The full-screen page of /web-view: one web page under a title bar with a
// back arrow. Only https addresses are opened, in an off-the-record profile
// without local-file access; a page that fails to load says why in a toast.
QWidget* createWebViewScreen(const QString& url, const QString& title);
