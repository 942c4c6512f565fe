#pragma once

// One past run's page ("/find-leads/run"): its figures, Download (the PDF
// handed to the desktop), Enrich (scheduled runs with leads lacking an
// e-mail) and Outreach, then its leads as cards.

class RunLeadsController;
class QWidget;

QWidget* createRunLeadsScreen(RunLeadsController* controller, QWidget* parent = nullptr);
