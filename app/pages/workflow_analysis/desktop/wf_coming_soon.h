#pragma once

// A tool icon and "<name> — coming soon", centred.

class QString;
class QWidget;

QWidget* wfComingSoon(const QString& name, QWidget* parent = nullptr);
