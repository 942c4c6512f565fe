#pragma once

// Team members (the business's own users outside the Partner group, kept on
// the partners resource), the roles (groups) beyond the built-in four and the
// permission catalogue with what each group holds.

#include "core/store.h"

#include <boost/describe.hpp>
#include <boost/json/object.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct TeamMember {
    int id = 0;
    int business = 0;
    std::optional<int> userId; // the member's login user
    std::string name, email, phone, country, state, city;
    std::optional<int> businessRecordId;
    std::optional<int> group; // the member's role
    bool ndaSigned = true;
    bool partnershipAgreement = true;
    Micros createdOn = 0;
    Micros updatedAt = 0;
    int keyShape = 0; // which of the wire's key spellings the row uses
};

struct CataloguePermission {
    int id = 0;
    std::string codename, name;
    std::optional<int> contentTypeId;
    std::string model; // empty with no content type
};

struct TeamArea {
    std::vector<TeamMember> members;
    int nextMemberId = 200;
    std::vector<CataloguePermission> catalogue;
    std::map<int, std::set<int>> groupPermissions; // group id -> permission ids
    std::map<int, int> roleBusiness; // custom role -> its business
    std::map<int, Micros> roleCreated;
    std::set<int> builtInRoles;
    int nextGroupId = 50;

    const TeamMember* member(int id) const;
};

BOOST_DESCRIBE_STRUCT(TeamMember, (),
    (id, business, userId, name, email, phone, country, state, city, businessRecordId, group, ndaSigned,
        partnershipAgreement, createdOn, updatedAt, keyShape))
BOOST_DESCRIBE_STRUCT(CataloguePermission, (), (id, codename, name, contentTypeId, model))
BOOST_DESCRIBE_STRUCT(TeamArea, (),
    (members, nextMemberId, catalogue, groupPermissions, roleBusiness, roleCreated, builtInRoles, nextGroupId))

struct Exchange;

// GET /partners/ asked for the teams area (not the partners).
bool isTeamListRequest(const Exchange& ex);
void answerTeamList(Exchange& ex);

// A write to /partners/ that is about partners rather than team members
// (a create with `group_name` "Partner", the id of a partner, partner ids
// to assign), answered by the partners area; false leaves it to the teams.
bool answeredAsPartnerCreate(Exchange& ex);
bool answeredAsPartnerUpdate(Exchange& ex);
bool answeredAsPartnerDelete(Exchange& ex);
bool answeredAsPartnerBusinessAssign(Exchange& ex);

// The bearer's groups grant the catalogue permission ("add_company").
bool holdsPermission(const StoreData& data, const User& me, std::string_view codename);

// A built-in group by its identity, ranked: a custom role is none of them,
// whatever its name says, and has only its permissions.
enum class BuiltInRole { None, Partner, SubAdmin, Admin, MasterAdmin };
BuiltInRole builtInRole(const StoreData& data, int group);
// The built-in role of the user's first group (the role the client shows).
BuiltInRole userRole(const StoreData& data, const User& user);
// The user holds the built-in role in any of their groups.
bool holdsBuiltInRole(const StoreData& data, const User& user, BuiltInRole role);
// `me` may give `group` to someone: a role at or below their own, whose
// every permission they hold themselves.
bool roleGrantable(const StoreData& data, const User& me, int group);

// The team member record of `id` in the bearer's business, if any.
const TeamMember* findTeamMember(const StoreData& data, int business, int id);
// The member's profile as /partners/<id>/ answers it.
boost::json::object teamMemberProfileJson(const StoreData& data, const TeamMember& m);

} // namespace devserver
