/*
 * Turns a fixed table of zone identifiers into labelled entries and serves them through a
 * filterable list model. The first call to kTimeZones() asks Qt for the offset of each identifier,
 * has timeZoneLabel() format it, and keeps the result in a function-local static that later calls
 * share. timeZoneLabelFor() searches that same list, so a label looked up for a stored identifier
 * matches the one shown in a picker filled from it. The model keeps the full list beside the
 * filtered one: setQuery() rebuilds the second from the first, and rowCount() and data() read only
 * the second.
 */
#include "common_widgets/time_zone_picker/time_zones.h"

#include <QDateTime>
#include <QSize>
#include <QTimeZone>

namespace {

// The canonical zones of the database release the list was made from:
// zone1970.tab's locations plus the Etc zones and Factory.
constexpr const char* kZoneIds[] = {
    "Africa/Abidjan",
    "Africa/Algiers",
    "Africa/Bissau",
    "Africa/Cairo",
    "Africa/Casablanca",
    "Africa/Ceuta",
    "Africa/El_Aaiun",
    "Africa/Johannesburg",
    "Africa/Juba",
    "Africa/Khartoum",
    "Africa/Lagos",
    "Africa/Maputo",
    "Africa/Monrovia",
    "Africa/Nairobi",
    "Africa/Ndjamena",
    "Africa/Sao_Tome",
    "Africa/Tripoli",
    "Africa/Tunis",
    "Africa/Windhoek",
    "America/Adak",
    "America/Anchorage",
    "America/Araguaina",
    "America/Argentina/Buenos_Aires",
    "America/Argentina/Catamarca",
    "America/Argentina/Cordoba",
    "America/Argentina/Jujuy",
    "America/Argentina/La_Rioja",
    "America/Argentina/Mendoza",
    "America/Argentina/Rio_Gallegos",
    "America/Argentina/Salta",
    "America/Argentina/San_Juan",
    "America/Argentina/San_Luis",
    "America/Argentina/Tucuman",
    "America/Argentina/Ushuaia",
    "America/Asuncion",
    "America/Bahia",
    "America/Bahia_Banderas",
    "America/Barbados",
    "America/Belem",
    "America/Belize",
    "America/Boa_Vista",
    "America/Bogota",
    "America/Boise",
    "America/Cambridge_Bay",
    "America/Campo_Grande",
    "America/Cancun",
    "America/Caracas",
    "America/Cayenne",
    "America/Chicago",
    "America/Chihuahua",
    "America/Ciudad_Juarez",
    "America/Costa_Rica",
    "America/Coyhaique",
    "America/Cuiaba",
    "America/Danmarkshavn",
    "America/Dawson",
    "America/Dawson_Creek",
    "America/Denver",
    "America/Detroit",
    "America/Edmonton",
    "America/Eirunepe",
    "America/El_Salvador",
    "America/Fort_Nelson",
    "America/Fortaleza",
    "America/Glace_Bay",
    "America/Goose_Bay",
    "America/Grand_Turk",
    "America/Guatemala",
    "America/Guayaquil",
    "America/Guyana",
    "America/Halifax",
    "America/Havana",
    "America/Hermosillo",
    "America/Indiana/Indianapolis",
    "America/Indiana/Knox",
    "America/Indiana/Marengo",
    "America/Indiana/Petersburg",
    "America/Indiana/Tell_City",
    "America/Indiana/Vevay",
    "America/Indiana/Vincennes",
    "America/Indiana/Winamac",
    "America/Inuvik",
    "America/Iqaluit",
    "America/Jamaica",
    "America/Juneau",
    "America/Kentucky/Louisville",
    "America/Kentucky/Monticello",
    "America/La_Paz",
    "America/Lima",
    "America/Los_Angeles",
    "America/Maceio",
    "America/Managua",
    "America/Manaus",
    "America/Martinique",
    "America/Matamoros",
    "America/Mazatlan",
    "America/Menominee",
    "America/Merida",
    "America/Metlakatla",
    "America/Mexico_City",
    "America/Miquelon",
    "America/Moncton",
    "America/Monterrey",
    "America/Montevideo",
    "America/New_York",
    "America/Nome",
    "America/Noronha",
    "America/North_Dakota/Beulah",
    "America/North_Dakota/Center",
    "America/North_Dakota/New_Salem",
    "America/Nuuk",
    "America/Ojinaga",
    "America/Panama",
    "America/Paramaribo",
    "America/Phoenix",
    "America/Port-au-Prince",
    "America/Porto_Velho",
    "America/Puerto_Rico",
    "America/Punta_Arenas",
    "America/Rankin_Inlet",
    "America/Recife",
    "America/Regina",
    "America/Resolute",
    "America/Rio_Branco",
    "America/Santarem",
    "America/Santiago",
    "America/Santo_Domingo",
    "America/Sao_Paulo",
    "America/Scoresbysund",
    "America/Sitka",
    "America/St_Johns",
    "America/Swift_Current",
    "America/Tegucigalpa",
    "America/Thule",
    "America/Tijuana",
    "America/Toronto",
    "America/Vancouver",
    "America/Whitehorse",
    "America/Winnipeg",
    "America/Yakutat",
    "Antarctica/Casey",
    "Antarctica/Davis",
    "Antarctica/Macquarie",
    "Antarctica/Mawson",
    "Antarctica/Palmer",
    "Antarctica/Rothera",
    "Antarctica/Troll",
    "Antarctica/Vostok",
    "Asia/Almaty",
    "Asia/Amman",
    "Asia/Anadyr",
    "Asia/Aqtau",
    "Asia/Aqtobe",
    "Asia/Ashgabat",
    "Asia/Atyrau",
    "Asia/Baghdad",
    "Asia/Baku",
    "Asia/Bangkok",
    "Asia/Barnaul",
    "Asia/Beirut",
    "Asia/Bishkek",
    "Asia/Chita",
    "Asia/Colombo",
    "Asia/Damascus",
    "Asia/Dhaka",
    "Asia/Dili",
    "Asia/Dubai",
    "Asia/Dushanbe",
    "Asia/Famagusta",
    "Asia/Gaza",
    "Asia/Hebron",
    "Asia/Ho_Chi_Minh",
    "Asia/Hong_Kong",
    "Asia/Hovd",
    "Asia/Irkutsk",
    "Asia/Jakarta",
    "Asia/Jayapura",
    "Asia/Jerusalem",
    "Asia/Kabul",
    "Asia/Kamchatka",
    "Asia/Karachi",
    "Asia/Kathmandu",
    "Asia/Khandyga",
    "Asia/Kolkata",
    "Asia/Krasnoyarsk",
    "Asia/Kuching",
    "Asia/Macau",
    "Asia/Magadan",
    "Asia/Makassar",
    "Asia/Manila",
    "Asia/Nicosia",
    "Asia/Novokuznetsk",
    "Asia/Novosibirsk",
    "Asia/Omsk",
    "Asia/Oral",
    "Asia/Pontianak",
    "Asia/Pyongyang",
    "Asia/Qatar",
    "Asia/Qostanay",
    "Asia/Qyzylorda",
    "Asia/Riyadh",
    "Asia/Sakhalin",
    "Asia/Samarkand",
    "Asia/Seoul",
    "Asia/Shanghai",
    "Asia/Singapore",
    "Asia/Srednekolymsk",
    "Asia/Taipei",
    "Asia/Tashkent",
    "Asia/Tbilisi",
    "Asia/Tehran",
    "Asia/Thimphu",
    "Asia/Tokyo",
    "Asia/Tomsk",
    "Asia/Ulaanbaatar",
    "Asia/Urumqi",
    "Asia/Ust-Nera",
    "Asia/Vladivostok",
    "Asia/Yakutsk",
    "Asia/Yangon",
    "Asia/Yekaterinburg",
    "Asia/Yerevan",
    "Atlantic/Azores",
    "Atlantic/Bermuda",
    "Atlantic/Canary",
    "Atlantic/Cape_Verde",
    "Atlantic/Faroe",
    "Atlantic/Madeira",
    "Atlantic/South_Georgia",
    "Atlantic/Stanley",
    "Australia/Adelaide",
    "Australia/Brisbane",
    "Australia/Broken_Hill",
    "Australia/Darwin",
    "Australia/Eucla",
    "Australia/Hobart",
    "Australia/Lindeman",
    "Australia/Lord_Howe",
    "Australia/Melbourne",
    "Australia/Perth",
    "Australia/Sydney",
    "Etc/GMT",
    "Etc/GMT+1",
    "Etc/GMT+10",
    "Etc/GMT+11",
    "Etc/GMT+12",
    "Etc/GMT+2",
    "Etc/GMT+3",
    "Etc/GMT+4",
    "Etc/GMT+5",
    "Etc/GMT+6",
    "Etc/GMT+7",
    "Etc/GMT+8",
    "Etc/GMT+9",
    "Etc/GMT-1",
    "Etc/GMT-10",
    "Etc/GMT-11",
    "Etc/GMT-12",
    "Etc/GMT-13",
    "Etc/GMT-14",
    "Etc/GMT-2",
    "Etc/GMT-3",
    "Etc/GMT-4",
    "Etc/GMT-5",
    "Etc/GMT-6",
    "Etc/GMT-7",
    "Etc/GMT-8",
    "Etc/GMT-9",
    "Etc/UTC",
    "Europe/Andorra",
    "Europe/Astrakhan",
    "Europe/Athens",
    "Europe/Belgrade",
    "Europe/Berlin",
    "Europe/Brussels",
    "Europe/Bucharest",
    "Europe/Budapest",
    "Europe/Chisinau",
    "Europe/Dublin",
    "Europe/Gibraltar",
    "Europe/Helsinki",
    "Europe/Istanbul",
    "Europe/Kaliningrad",
    "Europe/Kirov",
    "Europe/Kyiv",
    "Europe/Lisbon",
    "Europe/London",
    "Europe/Madrid",
    "Europe/Malta",
    "Europe/Minsk",
    "Europe/Moscow",
    "Europe/Paris",
    "Europe/Prague",
    "Europe/Riga",
    "Europe/Rome",
    "Europe/Samara",
    "Europe/Saratov",
    "Europe/Simferopol",
    "Europe/Sofia",
    "Europe/Tallinn",
    "Europe/Tirane",
    "Europe/Ulyanovsk",
    "Europe/Vienna",
    "Europe/Vilnius",
    "Europe/Volgograd",
    "Europe/Warsaw",
    "Europe/Zurich",
    "Factory",
    "Indian/Chagos",
    "Indian/Maldives",
    "Indian/Mauritius",
    "Pacific/Apia",
    "Pacific/Auckland",
    "Pacific/Bougainville",
    "Pacific/Chatham",
    "Pacific/Easter",
    "Pacific/Efate",
    "Pacific/Fakaofo",
    "Pacific/Fiji",
    "Pacific/Galapagos",
    "Pacific/Gambier",
    "Pacific/Guadalcanal",
    "Pacific/Guam",
    "Pacific/Honolulu",
    "Pacific/Kanton",
    "Pacific/Kiritimati",
    "Pacific/Kosrae",
    "Pacific/Kwajalein",
    "Pacific/Marquesas",
    "Pacific/Nauru",
    "Pacific/Niue",
    "Pacific/Norfolk",
    "Pacific/Noumea",
    "Pacific/Pago_Pago",
    "Pacific/Palau",
    "Pacific/Pitcairn",
    "Pacific/Port_Moresby",
    "Pacific/Rarotonga",
    "Pacific/Tahiti",
    "Pacific/Tarawa",
    "Pacific/Tongatapu",
};

} // namespace

// Splits the offset into a sign, whole hours and leftover minutes, each worked out separately so
// that negative and sub-hour offsets come out right. For -12600 the hours are -3 and the minutes
// 210 % 60 = 30, which gives "(GMT-03:30)". Seconds beyond a whole minute are dropped.
QString timeZoneLabel(const QString& id, int offsetSeconds)
{
    const int hours = offsetSeconds / 3600; // toward zero
    // The absolute value is taken before dividing, so a negative offset cannot put a second minus
    // sign into the minutes.
    const int minutes = (std::abs(offsetSeconds) / 60) % 60;
    // The sign comes from the whole offset, not from the hours: -1800 has 0 hours, and the minus
    // of "-00:30" would be lost if it were read from them.
    const QChar sign = offsetSeconds < 0 ? u'-' : u'+';
    // Each arg() call fills the lowest-numbered marker left, so the calls must stay in this order.
    // The identifier is copied first because replace() edits in place. Etc names keep their
    // inverted sign in the text: Etc/GMT+5 lies west of Greenwich and reads "(GMT-05:00)
    // Etc/GMT+5".
    return QStringLiteral("(GMT%1%2:%3) %4")
        .arg(sign)
        .arg(std::abs(hours), 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(QString(id).replace(u'_', u' '));
}

// The returned reference stays valid until the statics are destroyed at exit, so callers may hold
// on to it. Entries keep the order of kZoneIds.
const QList<TimeZoneEntry>& kTimeZones()
{
    // The lambda runs on the first call only, and the language guarantees that concurrent first
    // calls wait for that one run.
    static const QList<TimeZoneEntry> entries = [] {
        // One instant serves every zone, so all the offsets in the list can be compared with each
        // other even if a zone changes its clocks while the loop runs.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QList<TimeZoneEntry> out;
        for (const char* raw : kZoneIds) {
            const QString id = QString::fromLatin1(raw);
            const QTimeZone zone { QByteArray(raw) };
            // A zone that the system's database does not know stays in the list, labelled
            // "(GMT+00:00)", so the number of entries does not depend on the platform.
            const int offset = zone.isValid() ? zone.offsetFromUtc(now) : 0;
            out.append({ id, timeZoneLabel(id, offset) });
        }
        return out;
    }();
    return entries;
}

// Compares identifiers exactly, case included: "Asia/Kolkata" is found, "asia/kolkata" is not. An
// empty identifier matches no entry and gives nullopt.
std::optional<QString> timeZoneLabelFor(const QString& id)
{
    for (const TimeZoneEntry& e : kTimeZones())
        if (e.id == id)
            return e.label;
    return std::nullopt;
}

TimeZoneListModel::TimeZoneListModel(QList<TimeZoneEntry> all, int rowHeight, QObject* parent)
    : QAbstractListModel(parent)
    , m_all(std::move(all))
    , m_filtered(m_all)
    , m_rowHeight(rowHeight)
{
}

int TimeZoneListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has children only under the invalid root index. Returning 0 for a valid parent
    // keeps rows from appearing to have rows of their own.
    return parent.isValid() ? 0 : int(m_filtered.size());
}

QVariant TimeZoneListModel::data(const QModelIndex& index, int role) const
{
    // Bounds are checked against the filtered rows, because an index made before a narrower query
    // can point past the new end.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_filtered.size())
        return {};
    const TimeZoneEntry& e = m_filtered.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return e.label;
    // Gives the identifier for a row, so a choice can be stored without parsing the label.
    case IdRole:
        return e.id;
    case Qt::SizeHintRole:
        // Every row reports the same height; the width of 0 asks for no particular width.
        return QSize(0, m_rowHeight);
    default:
        return {};
    }
}

// Matches against the whole label, offset included, so "+05:30" finds zones as well as "kolkata"
// does. Only the label is lowered here: a query of "Kolkata" finds nothing. Since labels carry
// spaces for underscores, "new york" matches and "new_york" does not.
void TimeZoneListModel::setQuery(const QString& query)
{
    // The reset must open before m_filtered changes and close after it, so that views drop their
    // old indexes instead of reading rows that have moved. Selection and current row are lost with
    // it.
    beginResetModel();
    if (query.isEmpty()) {
        // QList shares its data implicitly, so restoring the full list copies no entries.
        m_filtered = m_all;
    } else {
        m_filtered.clear();
        // Filtering starts from the full list each time, so shortening a query brings entries
        // back. as_const keeps the loop from detaching a list whose data is shared.
        for (const TimeZoneEntry& e : std::as_const(m_all))
            if (e.label.toLower().contains(query))
                m_filtered.append(e);
    }
    endResetModel();
}
