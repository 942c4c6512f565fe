#pragma once

// The outreach agent's Senders, Templates, Settings and Spam Protection
// tabs, and the pages they push above the agent screen (sender form,
// schedule, targeting, test mode, template list and preview, AI generation
// and its candidates, custom builder). The tabs are built with the agent's
// controller; the pushed pages find it in the locator.

#include <QList>

class QWidget;
class VendaroV2Controller;
struct VendaroV2Sender;
struct VendaroV2Template;
struct VendaroV2GeneratedTemplate;

QWidget* createVendaroV2SendersTab(VendaroV2Controller* controller, QWidget* parent = nullptr);
QWidget* createVendaroV2TemplatesTab(VendaroV2Controller* controller, QWidget* parent = nullptr);
QWidget* createVendaroV2SettingsTab(VendaroV2Controller* controller, QWidget* parent = nullptr);
QWidget* createVendaroV2SpamProtectionTab(VendaroV2Controller* controller, QWidget* parent = nullptr);

// Adds a sender, or edits `sender` when given.
QWidget* createVendaroV2AddSenderScreen(const VendaroV2Sender* sender);
QWidget* createVendaroV2ScheduleScreen();
QWidget* createVendaroV2TargetingScreen();
QWidget* createVendaroV2TestModeScreen();
QWidget* createVendaroV2MyTemplatesScreen(VendaroV2Controller* controller);
QWidget* createVendaroV2TemplatePreviewScreen(const VendaroV2Template& templ);
QWidget* createVendaroV2AiGenerateScreen();
// `generatePage` is the AI Generate page below, which a back after an
// added candidate closes too.
QWidget* createVendaroV2GeneratedTemplatesScreen(QList<VendaroV2GeneratedTemplate> candidates, QWidget* generatePage);
QWidget* createVendaroV2CustomBuilderScreen();
