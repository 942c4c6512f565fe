#pragma once

// A developer page that opens the deal editors (the about and business-record
// editors, each as the desktop drawer and the compact sheet) on a loaded deal,
// until the deal profile opens them. Reached from a test or with the
// developer flag KESTRUM_GALLERY set to "deal-forms"; no route leads to it.
// It signs nobody in: it needs a session and shows the first deal listed.

class QWidget;

QWidget* createDealFormsGallery(QWidget* parent = nullptr);
