#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace data {
class Db;
}

namespace server {

// A member of the demo whose confinements of one year come near the yearly limit of confinement
// days (45, or 90 for a hemodialysis patient): the availment windows find them by last name.
struct DemoAvailmentMember {
    QString lastName;
    QString memberNumber;
    QString hospNum;
    bool hemodialysis = false;  // with dialysis visits, the latest the one a clerk works on
    int days = 0;               // confinement days counted in the year
    QString dialysisVisit;      // the latest dialysis visit (hemodialysis members only)
};

// The four members near the limit, on both sides of 45 and of 90 days.
const std::vector<DemoAvailmentMember>& demoAvailmentMembers();
// The in-patient admissions they add to the demo's (three confinements each).
int demoAvailmentAdmissions();
// The first day of the year their confinements are counted in, for the demo made on `today`.
QDate demoAvailmentYearStart(const QDate& today);

// Writes the four members with their persons, admissions, claims and Claim Forms 1 (and the
// dialysis visits). Runs inside the demo loader's transaction.
void loadDemoAvailmentMembers(data::Db& db, const QDate& today);

}  // namespace server
