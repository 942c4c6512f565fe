/*
 * Holds a built-in catalogue of ready-made workflows and derives the texts and colours shown with
 * them. Small builders each make one JSON node on top of head(), edge() joins nodes by their ids,
 * and make() packs the arrays with the descriptive texts into a record. sampleTemplates() has the
 * catalogue built on its first call and hands out lists of it from then on. triggerLabel() later
 * reads the same `node_type` and `action_type` keys that the builders write, so a renamed key or
 * type must be changed on both sides.
 */
#include "models/workflow/workflow_template_model.h"

#include "utils/design_tokens.h"
#include "utils/text_table.h"

namespace {

namespace bj = boost::json;

// Writes the five keys common to all nodes; the other builders add their own to the result. The id
// is what edges refer to, so it has to be unique within its template, though ids such as "t1"
// recur from one template to the next. The position is that of the node on the canvas.
bj::object head(const char* id, const char* type, const char* label, int x, int y)
{
    return bj::object { { "frontend_id", id }, { "node_type", type }, { "label", label }, { "pos_x", x },
        { "pos_y", y } };
}

// `fields` names the record fields that matter for an "update" event, as in the stage of a
// contact. The key is written even without fields, as an empty array, which is what the "create"
// triggers of the catalogue have.
bj::object trigger(
    const char* id, const char* label, int x, int y, const char* model, const char* event, bj::array fields = {})
{
    bj::object o = head(id, "trigger", label, x, y);
    o["trigger_model"] = model;
    o["trigger_event"] = event;
    o["trigger_fields"] = std::move(fields);
    return o;
}

// Builds a condition with a single filter, for which "AND" makes no difference to the outcome. The
// value is a text for every operator: "eq" gets one value and "in" gets several joined by commas,
// as in "Web,Online,Form". The two ways out are not part of the node; they are edges labelled
// "true" and "false".
bj::object condition(
    const char* id, const char* label, int x, int y, const char* field, const char* op, const char* value)
{
    bj::object o = head(id, "condition", label, x, y);
    o["condition_logic"] = "AND";
    o["condition_filters"] = bj::array { bj::object { { "field", field }, { "operator", op }, { "value", value } } };
    return o;
}

// A wait of fixed length, for example 3 and "days". It writes no `delay_type`, and this absence is
// what sets it apart from the node made by delayBefore().
bj::object delay(const char* id, const char* label, int x, int y, int amount, const char* unit)
{
    bj::object o = head(id, "delay", label, x, y);
    o["delay_amount"] = amount;
    o["delay_unit"] = unit;
    return o;
}

// A wait until `amount` `unit` before the record's "start".
bj::object delayBefore(const char* id, const char* label, int x, int y, int amount, const char* unit)
{
    // The node type is the same as for a plain delay, so code that looks at the type alone treats
    // both alike. The amount counts back from the reference field: 1 and "hours" mean one hour
    // before the start, however long the preceding nodes took.
    bj::object o = head(id, "delay", label, x, y);
    o["delay_type"] = "before_field";
    o["delay_reference_field"] = "start";
    o["delay_amount"] = amount;
    o["delay_unit"] = unit;
    return o;
}

// Recipient, subject and body are stored as given, including placeholders in double braces such as
// {{name}}. Nothing here fills or checks them, so a mistyped placeholder goes unnoticed at this
// point. The body is HTML.
bj::object email(const char* id, const char* label, int x, int y, const char* to, const char* subject, const char* body)
{
    bj::object o = head(id, "email", label, x, y);
    o["email_to"] = to;
    o["email_subject"] = subject;
    o["email_body_html"] = body;
    return o;
}

// Leaves out `action_config` altogether instead of writing an empty object; the overload below
// adds it for actions that take settings.
bj::object action(const char* id, const char* label, int x, int y, const char* type)
{
    bj::object o = head(id, "action", label, x, y);
    o["action_type"] = type;
    return o;
}

// Builds on the shorter overload, so both kinds of action share the same first keys. `config` is
// taken by value and moved in, which spares a copy of nested objects.
bj::object action(const char* id, const char* label, int x, int y, const char* type, bj::object config)
{
    bj::object o = action(id, label, x, y, type);
    o["action_config"] = std::move(config);
    return o;
}

// Needs nothing beyond the common keys. A template may have several of these, one for each way a
// run can finish, with labels that tell why it stopped.
bj::object end(const char* id, const char* label, int x, int y)
{
    return head(id, "end", label, x, y);
}

// `source` and `target` are the ids given to the node builders. They are not checked against the
// nodes, so a misspelt id still builds and leaves an edge to nowhere. The label is "true" or
// "false" on edges that leave a condition and an empty text on the others.
bj::object edge(const char* source, const char* target, const char* label = "")
{
    return bj::object { { "source", source }, { "target", target }, { "label", label } };
}

// All templates open with this same offset and zoom, whatever the length of their graph.
bj::object viewport()
{
    return bj::object { { "x", 50 }, { "y", 50 }, { "zoom", 0.85 } };
}

// The items are decoded as UTF-8 because some of the step texts hold arrows, which Latin-1 could
// not represent.
QStringList texts(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

// `tags` comes before `steps`, and both have the same type, so swapping them compiles and merely
// shows the wrong texts. The same holds for the run of plain strings at the front. Lists and
// arrays are taken by value and moved into the record.
WorkflowTemplateModel make(const char* id, const char* name, const char* description, const char* category,
    const char* emoji, bool popular, QStringList tags, QStringList steps, bj::array nodes, bj::array edges)
{
    WorkflowTemplateModel t;
    t.id = QString::fromUtf8(id);
    t.name = QString::fromUtf8(name);
    t.description = QString::fromUtf8(description);
    t.category = QString::fromUtf8(category);
    t.emoji = QString::fromUtf8(emoji);
    t.steps = std::move(steps);
    t.nodes = std::move(nodes);
    t.edges = std::move(edges);
    t.viewport = viewport();
    t.popular = popular;
    t.tags = std::move(tags);
    return t;
}

// Lists the templates in the order in which callers receive them. In each one the main path runs
// down a single column, with x fixed and y growing, and the ends of refused conditions stand to
// the right of it. Nodes and edges are separate arrays, so inserting a step means adding the node,
// moving the ones below it and splitting the edge it goes into.
QList<WorkflowTemplateModel> buildCatalogue()
{
    QList<WorkflowTemplateModel> all;

    // A single chain without a condition: the action comes first, then a wait of 5 minutes, then
    // the mail. It has no end node, so the path stops at the mail, which has no outgoing edge. As
    // the first node after the trigger is an action of type "meeting_prep", triggerLabel() gives
    // "Trigger → Meeting Prep".
    all << make("meeting_prep_brief", "Orvalo — Constant orbit & data transmission",
        "Orbits your calendar, scouring the web to transmit vital intelligence before every meeting. Enriches "
        "attendees via Apollo, fetches news, generates AI talking points.",
        "Leads", "📋", true,
        texts({ "meeting", "prep", "brief", "apollo", "contact", "company", "enrichment", "ai", "news", "crm" }),
        texts({ "Trigger when a new meeting is scheduled", "Enrich attendees via Apollo",
            "Fetch company news & generate AI talking points", "Wait 5 minutes",
            "Email the full prep brief to the meeting organizer" }),
        bj::array { trigger("t1", "Meeting Scheduled", 300, 80, "lead.MeetingScheduler", "create"),
            action("prep", "Enrich Contacts, News & AI Talking Points", 300, 240, "meeting_prep"),
            delay("d1", "Wait 5 Minutes", 300, 400, 5, "minutes"),
            email("email1", "Email Prep Brief to Rep", 300, 560, "{{organizer__email}}",
                "📋 Meeting Prep: {{event_title}} · {{meeting_date}} · {{meeting_slot}}",
                "<p>{{contacts_html}}</p><p>{{talking_points_html}}</p><p>{{news_html}}</p>") },
        bj::array { edge("t1", "prep"), edge("prep", "d1"), edge("d1", "email1") });

    // The trigger reacts to any new record, so the condition behind it has to pick those whose
    // source is one of the five listed values. Other records take the "false" edge to their own
    // end node and get no mail. triggerLabel() passes over the trigger and the condition and stops
    // at the first mail, giving "Trigger → Send Email".
    all << make("form_submitted_email_series", "Send an email series when a form is submitted",
        "New lead from online source → immediate welcome email → 3 days → nurture email.", "Leads", "📨", false,
        texts({ "lead", "form", "email", "nurture", "series" }),
        texts({ "Trigger when a new lead is created from an online source", "Send a welcome email immediately",
            "Wait 3 days", "Send a follow-up nurture email" }),
        bj::array { trigger("t1", "New Lead Created", 100, 80, "lead.DynamicDataRecord", "create"),
            condition("c1", "Source is Online?", 100, 220, "source", "in", "Web,Online,Form,Website,Landing Page"),
            email("e1", "Send Welcome Email", 100, 360, "{{email}}", "Thanks for reaching out, {{name}}!",
                "<p>Hi {{name}},</p><p>Thank you for getting in touch! We've received your submission and are "
                "excited to connect.</p><p>Best,<br>The Team</p>"),
            delay("d1", "Wait 3 Days", 100, 500, 3, "days"),
            email("e2", "Send Nurture Email", 100, 640, "{{email}}", "Something helpful for you, {{name}}",
                "<p>Hi {{name}},</p><p>We wanted to share something helpful.</p><p>Cheers,<br>The Team</p>"),
            end("end1", "End", 100, 780), end("end_skip", "End — Not Online Source", 380, 220) },
        bj::array { edge("t1", "c1"), edge("c1", "e1", "true"), edge("c1", "end_skip", "false"), edge("e1", "d1"),
            edge("d1", "e2"), edge("e2", "end1") });

    // The trigger names the field that changed but not its new value, so a condition must still
    // test that the stage is now "customer". Each of the four waits stands before its mail and
    // counts from the one before, so the mails fall about 90, 180, 270 and 360 days after the
    // change. The nodes are 140 apart: ten steps down from 80 put the end at 1480.
    all << make("drip_campaign_customers", "Send 4-email drip campaign to customers",
        "Sends NPS/feedback survey drip to contacts once they become customers — four emails spaced 90 days apart.",
        "Contacts", "📨", false, texts({ "contact", "drip", "survey", "email", "nps" }),
        texts({ "Trigger when a contact's stage is set to customer", "Wait 90 days → Send survey email 1",
            "Wait 90 days → Send survey email 2", "Wait 90 days → Send check-in email 3",
            "Wait 90 days → Send final NPS survey email 4" }),
        bj::array { trigger("t1", "Contact Stage → Customer", 100, 80, "lead.Contact", "update", bj::array { "stage" }),
            condition("c1", "Stage is Customer?", 100, 220, "stage", "eq", "customer"),
            delay("d1", "Wait 90 Days", 100, 360, 90, "days"),
            email("e1", "Email 1 — Customer Survey", 100, 500, "{{email}}", "We'd love your feedback, {{name}}!",
                "<p>Hi {{name}},</p><p>We hope you've been enjoying our service! Could you take 2 minutes to fill out "
                "our quick survey?</p><p><a href=\"#\">👉 Take the Survey</a></p><p>Thank you,<br>The Team</p>"),
            delay("d2", "Wait 90 Days", 100, 640, 90, "days"),
            email("e2", "Email 2 — Check In", 100, 780, "{{email}}", "Checking in, {{name}}",
                "<p>Hi {{name}},</p><p>It's been a while since we last heard from you. We'd love to know how things "
                "are going.</p><p><a href=\"#\">👉 Share Your Feedback</a></p><p>Thanks,<br>The Team</p>"),
            delay("d3", "Wait 90 Days", 100, 920, 90, "days"),
            email("e3", "Email 3 — Feedback Request", 100, 1060, "{{email}}", "A quick thought, {{name}}?",
                "<p>Hi {{name}},</p><p>We just wanted to check in. If you have a moment, we'd appreciate your "
                "thoughts.</p><p><a href=\"#\">👉 Give Feedback</a></p><p>Warm regards,<br>The Team</p>"),
            delay("d4", "Wait 90 Days", 100, 1200, 90, "days"),
            email("e4", "Email 4 — NPS Survey", 100, 1340, "{{email}}", "One quick question, {{name}}",
                "<p>Hi {{name}},</p><p>On a scale of 0–10, how likely are you to recommend us to a friend or "
                "colleague?</p><p><a href=\"#\">👉 Answer in 30 seconds</a></p><p>Best,<br>The Team</p>"),
            end("end1", "End", 100, 1480), end("end_skip", "End — Not Customer", 380, 220) },
        bj::array { edge("t1", "c1"), edge("c1", "d1", "true"), edge("c1", "end_skip", "false"), edge("d1", "e1"),
            edge("e1", "d2"), edge("d2", "e2"), edge("e2", "d3"), edge("d3", "e3"), edge("e3", "d4"), edge("d4", "e4"),
            edge("e4", "end1") });

    // The call status is tested before the wait and not again after it, so a change during those 5
    // minutes does not hold back the mail. The value is compared with "Answered", spelt with a
    // capital as here.
    all << make("welcome_email_new_customer", "Send welcome email to new customers",
        "Fires when a contact's call_status becomes Answered, waits 5 minutes, then sends a welcome email.", "Contacts",
        "👋", false, texts({ "contact", "welcome", "email", "onboarding", "customer" }),
        texts({ "Trigger when a contact's call status is updated to Answered", "Wait 5 minutes",
            "Send a welcome email" }),
        bj::array { trigger("t1", "Contact Call Status → Answered", 100, 80, "lead.Contact", "update",
                        bj::array { "call_status" }),
            condition("c1", "Call Answered?", 100, 220, "call_status", "eq", "Answered"),
            delay("d1", "Wait 5 Minutes", 100, 360, 5, "minutes"),
            email("e1", "Send Welcome Email", 100, 500, "{{email}}", "Welcome, {{name}}! 🎉 You're now a customer",
                "<p>Hi {{name}},</p><p>Welcome aboard! We're thrilled to have you as a customer.</p><ul><li>✅ "
                "Dedicated support whenever you need it</li><li>✅ Regular updates and new features</li><li>✅ A "
                "team that genuinely cares about your success</li></ul><p>Warmly,<br>The Team</p>"),
            end("end1", "End", 100, 640), end("end_skip", "End — Not Answered", 380, 220) },
        bj::array { edge("t1", "c1"), edge("c1", "d1", "true"), edge("c1", "end_skip", "false"), edge("d1", "e1"),
            edge("e1", "end1") });

    // After the condition the messages go to the person in the `committee_` placeholders, not to a
    // contact of the deal. The mail follows the action by 2 minutes and the LinkedIn message
    // follows the mail by 1 hour. triggerLabel() gives "Trigger → AI Outreach", since the action
    // type contains "lookalike" and comes before the mail in the array.
    all << make("closed_won_lookalike_campaign", "Talisk — Lookalike Outbound Agent",
        "Deal hits CLOSED_WON → Apollo finds lookalike companies → identifies buying committee → OpenAI crafts "
        "personalised email + LinkedIn message → sends both.",
        "Deals", "🎯", true,
        texts({ "deals", "closed won", "lookalike", "apollo", "ai", "linkedin", "email", "buying committee",
            "outreach" }),
        texts({ "Trigger when a deal stage is updated to Closed Won",
            "Analyse deal & find lookalike buying committee via Apollo",
            "OpenAI crafts personalised email + LinkedIn message", "Wait 2 minutes",
            "Send personalised email to committee member", "Wait 1 hour",
            "Send LinkedIn message to committee member" }),
        bj::array { trigger("t1", "Deal Stage Updated", 300, 80, "lead.DealsAndOpportunity", "update",
                        bj::array { "deal_stage" }),
            condition("c1", "Is Closed Won?", 300, 220, "deal_stage", "eq", "CLOSED_WON"),
            action("enrich1", "Analyse Deal & Find Lookalike Buying Committee", 300, 380, "closed_won_lookalike"),
            delay("d1", "Wait 2 Minutes", 300, 540, 2, "minutes"),
            email("email1", "Send Personalised Email to Committee Member", 300, 700, "{{committee_email}}",
                "{{crafted_email_subject}}", "{{crafted_email_body_html}}"),
            delay("d2", "Wait 1 Hour", 300, 860, 1, "hours"),
            [] {
                // This node type has no builder of its own, so a lambda that is called on the spot
                // makes it inside the initializer list, where only an expression can stand. It
                // begins with head() like the other nodes and then adds the recipient and the
                // text.
                bj::object o
                    = head("li1", "send_linkedin_message", "Send LinkedIn Message to Committee Member", 300, 1020);
                o["linkedin_message_to"] = "{{committee_linkedin_url}}";
                o["linkedin_message_text"] = "{{crafted_linkedin_message}}";
                return o;
            }(),
            end("end1", "End", 300, 1180), end("end_skip", "End (Not Closed Won)", 580, 340) },
        bj::array { edge("t1", "c1"), edge("c1", "enrich1", "true"), edge("c1", "end_skip", "false"),
            edge("enrich1", "d1"), edge("d1", "email1"), edge("email1", "d2"), edge("d2", "li1"),
            edge("li1", "end1") });

    // Every new deal runs through the whole chain, as there is no condition and hence a single
    // end. The stage of the deal is set twice, to MEETING_SCHEDULED before the wait of 3 days and
    // to OUTREACH_STARTED after the mail. Members are assigned twice as well, first for the task
    // and later for the deal, told apart by `assign_model`. The nested `fields` object holds the
    // values for the new task. triggerLabel() gives "Trigger → Create Record".
    all << make("deal_created_assign_task", "Create and assign tasks when a new deal is created",
        "On deal creation: creates a high-priority task, assigns round-robin, updates deal stage, waits 3 days, "
        "sends follow-up email, then advances stage to OUTREACH_STARTED.",
        "Deals", "🤝", true, texts({ "deals", "tasks", "assign", "automation" }),
        texts({ "Trigger when a new deal is created", "Create a follow-up task and assign to deal owner",
            "Update deal stage", "Wait 3 days → send follow-up email to deal contact",
            "Assign deal to team member (round robin)", "Update deal stage to Outreach Started" }),
        bj::array { trigger("t1", "New Deal Created", 100, 80, "lead.DealsAndOpportunity", "create"),
            action("a1", "Create Follow-up Task", 100, 220, "create_record",
                bj::object { { "model", "lead.Task" },
                    { "fields",
                        bj::object { { "title", "Follow up on new deal: {{deal_name}}" }, { "task_type", "to-do" },
                            { "priority", "high" }, { "status", "in_progress" } } } }),
            action("as1", "Assign Task to Deal Owner", 100, 360, "assign_member",
                bj::object { { "assign_model", "lead.Task" }, { "assign_strategy", "round_robin" } }),
            action("uf1", "Update Deal — Mark In Progress", 100, 500, "update_field",
                bj::object { { "model", "lead.DealsAndOpportunity" }, { "field", "deal_stage" },
                    { "value", "MEETING_SCHEDULED" } }),
            delay("d1", "Wait 3 Days", 100, 640, 3, "days"),
            email("e1", "Send Follow-up Email", 100, 780, "{{email}}", "Following up on {{deal_name}}",
                "<p>Hi,</p><p>Following up on <strong>{{deal_name}}</strong>.</p><ul><li>Stage: "
                "{{deal_stage}}</li><li>Amount: {{deal_amount}}</li><li>Pipeline: {{pipeline}}</li></ul><p>Best "
                "regards,<br>The Team</p>"),
            action("as2", "Assign Deal Round-Robin", 100, 920, "assign_member",
                bj::object { { "assign_model", "lead.DealsAndOpportunity" }, { "assign_strategy", "round_robin" } }),
            action("uf2", "Update Deal Stage → Outreach Started", 100, 1060, "update_field",
                bj::object { { "model", "lead.DealsAndOpportunity" }, { "field", "deal_stage" },
                    { "value", "OUTREACH_STARTED" } }),
            end("end1", "End", 100, 1200) },
        bj::array { edge("t1", "a1"), edge("a1", "as1"), edge("as1", "uf1"), edge("uf1", "d1"), edge("d1", "e1"),
            edge("e1", "as2"), edge("as2", "uf2"), edge("uf2", "end1") });

    // The status is tested once at the start and again after each wait, because a meeting can be
    // cancelled while the run is waiting; a test placed before the wait would miss that. The waits
    // count back from the start of the meeting, so they must stay in the order 1 day, 1 hour, 5
    // minutes. Each of the four conditions has its own end node on its own height, for example 560
    // for the 24-hour check, so that the label shows at which point the run stopped.
    all << make("meeting_reminder_sequence", "Automated Meeting Reminder Sequence",
        "Three precision-timed reminder emails: 1 day, 1 hour, and 5 minutes before meeting. Aborts if meeting "
        "cancelled at any stage.",
        "Meetings", "⏰", true, texts({ "meeting", "reminder", "email", "schedule", "organizer", "countdown" }),
        texts({ "Trigger when a new meeting is scheduled", "Check meeting status is SCHEDULED",
            "Wait until 24 hours before → send 1-day reminder",
            "Re-verify status → wait until 1 hour before → send 1-hour reminder",
            "Re-verify status → wait until 5 minutes before → send final reminder" }),
        bj::array { trigger("t1", "Meeting Scheduled", 300, 80, "lead.MeetingScheduler", "create"),
            condition("c_sched", "Is Meeting Scheduled?", 300, 240, "status", "eq", "SCHEDULED"),
            delayBefore("d_day", "Wait Until 1 Day Before Meeting", 300, 400, 1, "days"),
            condition("c_day", "Still Scheduled? (24h Check)", 300, 560, "status", "eq", "SCHEDULED"),
            email("email_day", "Send 1-Day Reminder", 300, 720, "{{organizer_email}}",
                "⏰ Tomorrow: {{event_title}} at {{meeting_slot}}",
                "<p>Hi,</p><p>Reminder: <strong>{{event_title}}</strong> is tomorrow at {{meeting_slot}} "
                "({{time_zone}}).</p><p>Duration: {{time_duration}} min · Attendees: {{attendees}}</p><p><a "
                "href=\"{{google_meet_link}}\">🎥 Join Google Meet</a></p>"),
            delayBefore("d_hour", "Wait Until 1 Hour Before Meeting", 300, 880, 1, "hours"),
            condition("c_hour", "Still Scheduled? (1h Check)", 300, 1040, "status", "eq", "SCHEDULED"),
            email("email_hour", "Send 1-Hour Reminder", 300, 1200, "{{organizer_email}}",
                "⏰ 1 hour to go: {{event_title}}",
                "<p>Hi,</p><p><strong>{{event_title}}</strong> starts at {{meeting_slot}} — just 1 hour away.</p><p><a "
                "href=\"{{google_meet_link}}\">🎥 Join Google Meet Now</a></p>"),
            delayBefore("d_5min", "Wait Until 5 Minutes Before Meeting", 300, 1360, 5, "minutes"),
            condition("c_5min", "Still Scheduled? (5min Check)", 300, 1520, "status", "eq", "SCHEDULED"),
            email("email_5min", "Send 5-Minute Reminder", 300, 1680, "{{organizer_email}}",
                "🔔 Starting NOW: {{event_title}}",
                "<p>Starting NOW in 5 minutes — <strong>{{event_title}}</strong> at {{meeting_slot}}.</p><p><a "
                "href=\"{{google_meet_link}}\">🎥 Join Now</a></p>"),
            end("end1", "End — Reminders Sent", 300, 1840), end("end_cancelled_sched", "End — Not Scheduled", 600, 240),
            end("end_cancelled_day", "End — Cancelled Before 1-Day Reminder", 600, 560),
            end("end_cancelled_hour", "End — Cancelled Before 1-Hour Reminder", 600, 1040),
            end("end_cancelled_5min", "End — Cancelled Before 5-Min Reminder", 600, 1520) },
        bj::array { edge("t1", "c_sched"), edge("c_sched", "d_day", "true"),
            edge("c_sched", "end_cancelled_sched", "false"), edge("d_day", "c_day"), edge("c_day", "email_day", "true"),
            edge("c_day", "end_cancelled_day", "false"), edge("email_day", "d_hour"), edge("d_hour", "c_hour"),
            edge("c_hour", "email_hour", "true"), edge("c_hour", "end_cancelled_hour", "false"),
            edge("email_hour", "d_5min"), edge("d_5min", "c_5min"), edge("c_5min", "email_5min", "true"),
            edge("c_5min", "end_cancelled_5min", "false"), edge("email_5min", "end1") });

    // The condition lets five kinds of engagement through and sends the rest to an end of their
    // own. The message has to be generated before the invitation, whose note is the
    // {{generated_message}} placeholder. triggerLabel() stops at the first action,
    // "zandrel_add_lead", which matches none of its special cases, so the label is "Trigger →
    // Action" even though an invitation follows. The settings of the second action are JSON
    // numbers, not texts.
    all << make("zandrel_social_intelligence", "Zandrel — Social Intelligence Agent",
        "Monitors LinkedIn engagement signals, adds lead via Brevik AI, generates personalised AI message, then "
        "sends a LinkedIn connection request.",
        "LinkedIn", "🔭", true, texts({ "linkedin", "engagement", "crm", "ai", "outreach", "zandrel" }),
        texts({ "LinkedIn engagement detected", "Check if contact already exists in CRM",
            "Auto-create lead from LinkedIn profile", "Generate AI personalised connection message",
            "Wait (rate-limit buffer)", "Send personalised LinkedIn connection request" }),
        bj::array { trigger("t1", "LinkedIn Signal Detected", 300, 80, "ai_sdr.LinkedInEngagement", "create"),
            condition("c_type", "Actionable Signal?", 300, 240, "engagement_type", "in",
                "comment,like,profile_view,connection_request,reaction"),
            action("lead1", "Add Lead via Brevik", 300, 400, "zandrel_add_lead"),
            action("gen1", "Generate AI Message", 300, 560, "generate_ai_message",
                bj::object { { "max_tokens", 150 }, { "temperature", 0.75 } }),
            delay("d1", "Rate-Limit Buffer", 300, 720, 1, "minutes"),
            [] {
                // Made in place like the LinkedIn message of the earlier template, but with its
                // own type and keys: this one carries a note where the other has a message text.
                bj::object o = head("conn1", "send_linkedin_invite", "Send Connection Request", 300, 880);
                o["linkedin_invite_to"] = "{{person_linkedin_url}}";
                o["linkedin_invite_note"] = "{{generated_message}}";
                return o;
            }(),
            end("end1", "End — Invite Sent", 300, 1040), end("end_no", "End — Signal Skipped", 600, 240) },
        bj::array { edge("t1", "c_type"), edge("c_type", "lead1", "true"), edge("c_type", "end_no", "false"),
            edge("lead1", "gen1"), edge("gen1", "d1"), edge("d1", "conn1"), edge("conn1", "end1") });

    return all;
}

// Lets triggerLabel() read nodes of any shape without failing. A node that is no object, a missing
// key and a value that is no text all give an empty string, which equals none of the types
// compared there.
QString nodeText(const json::Value& node, std::string_view key)
{
    if (!node.is_object())
        return {};
    const json::Value* v = node.get_object().if_contains(key);
    return v && v->is_string() ? json::toQString(v->get_string()) : QString();
}

} // namespace

// The static inside the function delays the building until the first call, and the language makes
// sure that it happens once even if several threads arrive together. The list returned shares its
// data with the catalogue until someone changes it; Qt then copies it, so a caller cannot alter
// what the next one gets.
QList<WorkflowTemplateModel> WorkflowTemplateModel::sampleTemplates()
{
    // Built once; each call hands out its own list of the shared records.
    static const QList<WorkflowTemplateModel> catalogue = buildCatalogue();
    return QList<WorkflowTemplateModel>(catalogue);
}

QString WorkflowTemplateModel::triggerLabel() const
{
    // Goes through the nodes in array order and does not follow the edges, so the order in which a
    // template lists its nodes decides the label. Triggers, conditions, delays and ends match
    // nothing here and are passed over.
    for (const json::Value& node : nodes) {
        const QString type = nodeText(node, "node_type");
        if (type == u"email")
            return QStringLiteral("Trigger → Send Email");
        if (type == u"send_linkedin_message")
            return QStringLiteral("Trigger → LinkedIn Message");
        if (type == u"send_linkedin_invite")
            return QStringLiteral("Trigger → LinkedIn Invite");
        // Whatever its action type, the first action ends the search, so a mail further down no
        // longer counts.
        if (type == u"action") {
            const QString action = nodeText(node, "action_type");
            if (action == u"create_record")
                return QStringLiteral("Trigger → Create Record");
            if (action == u"assign_member")
                return QStringLiteral("Trigger → Assign Member");
            // Matches a part of the type, unlike the two exact tests above, so
            // "closed_won_lookalike" is caught as well as any other type with that word in it.
            if (action.contains(u"lookalike"))
                return QStringLiteral("Trigger → AI Outreach");
            if (action.contains(u"meeting_prep"))
                return QStringLiteral("Trigger → Meeting Prep");
            return QStringLiteral("Trigger → Action");
        }
    }
    // Reached when no node sends or does anything, for instance with just a trigger, a wait and an
    // end, or with no nodes at all. The descriptive step texts then decide whether anything is
    // said to follow the trigger.
    return steps.isEmpty() ? QStringLiteral("Trigger") : QStringLiteral("Trigger → Automate");
}

// The catalogue writes categories with capitals, such as "Leads", while the keys of the table are
// lower case, so the text is lowered before the lookup.
tokens::Colour WorkflowTemplateModel::categoryColor() const
{
    const QString c = category.toLower();
    return valueFor(c,
        { { u"contacts", tokens::kWfCatContacts }, { u"deals", tokens::kWfCatDeals }, { u"leads", tokens::kWfCatLeads },
            { u"linkedin", tokens::kWfCatLinkedin }, { u"meetings", tokens::kWfCatMeetings },
            { u"outreach", tokens::kWfCatOutreach } },
        tokens::kWfCatOther);
}

QString WorkflowTemplateModel::shownEmoji() const
{
    return emoji.isEmpty() ? QStringLiteral("✨") : emoji;
}

// A dash marks the missing category, while categoryColor() keeps working from the stored text.
QString WorkflowTemplateModel::shownCategory() const
{
    return category.isEmpty() ? QStringLiteral("—") : category;
}
