#include "server/DemoLoader.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace server::demodata {

namespace {

constexpr const char* kPrivateEmployers[] = {
    "Marikina Shoe Trading Corporation", "Rizal Agro Industries Inc.",
    "Pasig River Logistics Corporation", "Sierra Madre Foods Inc.",
    "Bayanihan Transport Cooperative",   "Kalayaan Security Agency",
    "Sampaguita Garments Inc.",          "Mayon Hardware and Construction Supply",
    "Taal Lakeside Resort Corporation",  "Banaue Business Process Services Inc.",
    "Maharlika Call Center Solutions",   "Bagong Lipunan Bakery",
};
constexpr const char* kGovernmentEmployers[] = {
    "Department of Education - Division of Marikina",
    "City Government of Marikina",
    "Philippine National Police - Eastern Police District",
    "Bureau of Fire Protection - Marikina",
};
constexpr int kEmployerCount =
    static_cast<int>(std::size(kPrivateEmployers) + std::size(kGovernmentEmployers));

// The rank of each of a list's names among the names of the lists, as QString orders them
// (equal names share a rank): ranks compare as the names do.
std::vector<int> ranksAmong(const std::vector<std::span<const char* const>>& lists,
                            std::span<const char* const> list) {
    std::vector<QString> all;
    for (const std::span<const char* const> l : lists) {
        for (const char* name : l) {
            all.push_back(s(name));
        }
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<int> ranks;
    ranks.reserve(list.size());
    for (const char* name : list) {
        ranks.push_back(
            static_cast<int>(std::lower_bound(all.begin(), all.end(), s(name)) - all.begin()));
    }
    return ranks;
}

// A person's last, first and middle name as ranks: they order persons as nameKey does.
std::array<int, 3> nameRanks(const Person& p) {
    static const std::vector<int> last = ranksAmong({lastNames()}, lastNames());
    static const std::vector<int> female = ranksAmong({femaleNames(), maleNames()}, femaleNames());
    static const std::vector<int> male = ranksAmong({femaleNames(), maleNames()}, maleNames());
    const std::vector<int>& first = p.sex == 'F' ? female : male;
    return {last[static_cast<size_t>(p.last)], first[static_cast<size_t>(p.first)],
            last[static_cast<size_t>(p.middle)]};
}

QString employerNumber(int e) {
    return QStringLiteral("%1").arg(200000000000LL + e * 7919LL * 1000 + 17, 12, 10,
                                    QLatin1Char('0'));
}

}  // namespace

void Loader::makePersons(int count) {
    const int lastCount = static_cast<int>(lastNames().size());
    persons_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Person& p = persons_[static_cast<size_t>(i)];
        p.sex = rng_.percent(52) ? 'F' : 'M';
        p.last = rng_.between(0, lastCount - 1);
        p.middle = rng_.between(0, lastCount - 1);
        p.first = rng_.between(0, static_cast<int>(firstNames(p.sex).size()) - 1);
        p.birth = QDate(1928, 1, 1).addDays(rng_.between(0, 33000));
        p.street = rng_.between(0, static_cast<int>(streets().size()) - 1);
        p.houseNo = rng_.between(1, 250);
        p.barangay = rng_.between(0, static_cast<int>(barangays().size()) - 1);
        // most patients live near the hospital
        p.place = rng_.percent(60) ? 0 : rng_.between(1, static_cast<int>(places().size()) - 1);
        if (rng_.percent(55) && p.birth.year() < 2004) {
            p.member = i;
            p.memberType = rng_.weighted(std::span<const MemberTypeInfo>(kMemberTypes)).code;
            if (p.memberType == 6 && p.birth.year() > 1958) {
                p.memberType = 5;
            }
            if (p.memberType == 1) {
                p.employer = rng_.between(0, static_cast<int>(std::size(kPrivateEmployers)) - 1);
            } else if (p.memberType == 2) {
                p.employer = static_cast<int>(std::size(kPrivateEmployers)) +
                             rng_.between(0, static_cast<int>(std::size(kGovernmentEmployers)) - 1);
            }
            p.dashed = rng_.percent(30);
            members_.push_back(i);
        }
    }
    // dependents: spouses, children and parents of members
    for (int i = 0; i < count; ++i) {
        Person& p = persons_[static_cast<size_t>(i)];
        if (p.member >= 0 || members_.empty() || !rng_.percent(60)) {
            continue;
        }
        const int m =
            members_[static_cast<size_t>(rng_.between(0, static_cast<int>(members_.size()) - 1))];
        const Person& mp = persons_[static_cast<size_t>(m)];
        const int years = mp.birth.daysTo(p.birth) / 365;
        p.member = m;
        p.relation = years > 15 ? 'C' : (years < -15 ? 'P' : 'S');
        p.last = p.relation == 'P' ? p.last : mp.last;
    }
    for (int i = 0; i < count; ++i) {
        const int m = persons_[static_cast<size_t>(i)].member;
        if (m >= 0) {
            family_[m].push_back(i);
            indexInsured(i);
        }
    }
}

void Loader::indexInsured(int person) {
    const std::array<int, 3> r = nameRanks(persons_[static_cast<size_t>(person)]);
    insuredUp_.insert({r[0], r[1], r[2], person});
    insuredDown_.insert({-r[0], -r[1], -r[2], person});
}

QString Loader::pin(int memberPerson, bool dashed) const {
    const qint64 region = 1 + memberPerson % 19;
    const qint64 middle = (memberPerson * 7919LL + 123456789LL) % 1000000000LL;
    const qint64 check = (region + middle) % 10;
    const QString r = QStringLiteral("%1").arg(region, 2, 10, QLatin1Char('0'));
    const QString m = QStringLiteral("%1").arg(middle, 9, 10, QLatin1Char('0'));
    return dashed ? QStringLiteral("%1-%2-%3").arg(r, m).arg(check)
                  : r + m + QString::number(check);
}

QString hospNum(int person) {
    return QStringLiteral("%1").arg(100001 + person, 8, 10, QLatin1Char('0'));
}

int Loader::ageAt(int p, const QDate& d) const {
    const QDate& b = persons_[static_cast<size_t>(p)].birth;
    int age = d.year() - b.year();
    if (d.month() < b.month() || (d.month() == b.month() && d.day() < b.day())) {
        --age;
    }
    return age;
}

void Loader::loadPersons() {
    for (int i = 0; i < static_cast<int>(persons_.size()); ++i) {
        const Person& p = persons_[static_cast<size_t>(i)];
        const Place& place = places()[static_cast<size_t>(p.place)];
        const QString street = streetOf(p);
        const QString barangay = s(barangays()[static_cast<size_t>(p.barangay)]);
        const bool own = p.member == i;
        master_.add({hospNum(i), lastNameOf(p), firstNameOf(p), middleNameOf(p), p.birth,
                     own ? pin(i, false) : QString(), QString(QLatin1Char(p.sex)), street, barangay,
                     s(place.zipCode), p.member >= 0 ? pin(p.member, false) : QString()});
        if (own) {
            const auto saved = memberSaved_.find(i);
            const int lastPatient = saved == memberSaved_.end() ? i : saved->second.second;
            member_.add({pin(i, p.dashed), QString(QLatin1Char(p.sex)),
                         QString::number(p.memberType), lastNameOf(p), firstNameOf(p),
                         middleNameOf(p), street, barangay, s(place.zipCode), p.birth,
                         p.employer >= 0 ? employerNumber(p.employer) : QString(),
                         hospNum(lastPatient)});
        }
    }
    QList<QVariantList> employers;
    for (int e = 0; e < kEmployerCount; ++e) {
        const bool government = e >= static_cast<int>(std::size(kPrivateEmployers));
        const char* name =
            government ? kGovernmentEmployers[e - static_cast<int>(std::size(kPrivateEmployers))]
                       : kPrivateEmployers[e];
        employers.append({employerNumber(e), s(name),
                          QStringLiteral("%1 %2, Marikina City")
                              .arg(10 + e * 3)
                              .arg(s(streets()[static_cast<size_t>(e) % streets().size()]))});
    }
    insertAll("Davrelon.tbMedEmployer", "EmployerNum EmployerName EmployerAddress", employers);
}

int Loader::choosePerson(const Condition& c, const QDate& adm, bool needMember) {
    const int count = static_cast<int>(persons_.size());
    int fallback = -1;
    for (int attempt = 0; attempt < 60; ++attempt) {
        const int p = needMember && attempt < 40 && !members_.empty()
                          ? members_[static_cast<size_t>(
                                rng_.between(0, static_cast<int>(members_.size()) - 1))]
                          : rng_.between(0, count - 1);
        const Person& x = persons_[static_cast<size_t>(p)];
        const int age = ageAt(p, adm);
        if (age < 0) {
            continue;
        }
        if (fallback < 0 && refusedPersons_.count(p) == 0) {
            fallback = p;
        }
        if ((c.sex == 0 || c.sex == x.sex) && age >= c.minAge && age <= c.maxAge &&
            (!needMember || x.member >= 0) && refusedPersons_.count(p) == 0) {
            return p;
        }
    }
    if (fallback >= 0) {
        return fallback;
    }
    // nobody was born yet: the oldest person
    return static_cast<int>(
        std::min_element(persons_.begin(), persons_.end(),
                         [](const Person& a, const Person& b) { return a.birth < b.birth; }) -
        persons_.begin());
}

int Loader::chooseDoctor(const char* specialty) {
    auto it = doctorsBySpecialty_.find(s(specialty));
    if (it == doctorsBySpecialty_.end()) {
        it = doctorsBySpecialty_.find(QStringLiteral("IM"));
    }
    const std::vector<int>& list = it->second;
    return list[static_cast<size_t>(rng_.between(0, static_cast<int>(list.size()) - 1))];
}

QString Loader::doctorName(int d) const {
    const Doctor& x = doctors()[static_cast<size_t>(d)];
    return s(x.lastName) + QStringLiteral(", ") + s(x.firstName) + QStringLiteral(" ") +
           s(x.middleName);
}

QString Loader::doctorAccreditation(int d) const {
    if (d == static_cast<int>(doctors().size()) - 1) {
        return QString();
    }
    return QStringLiteral("1102-%1-%2").arg(4510000 + d * 137, 7, 10, QLatin1Char('0')).arg(d % 10);
}

QDateTime Loader::at(const QDate& d, int hourFrom, int hourTo) {
    const int hour = rng_.between(hourFrom, hourTo);
    return stamp(d, hour, rng_.between(0, 59));
}

// The person of one of the week's showcases on the main window's tabs, which list their
// patients by name: those the clerk can compute come first (the earliest name of the suitable
// members), the others after them (the latest). The person is in no other stay at the time.
// Reads no random number; `chosen` when no member suits.
int Loader::weekShowcasePerson(const Condition& c, const QDate& adm, int chosen, bool first) {
    const int best = weekShowcaseCandidate(c, adm, first);
    const int person = best >= 0 ? best : chosen;
    weekShowcasePersons_.insert(person);
    return person;
}

// The member weekShowcasePerson takes now (besides those `taken`), -1 when none suits.
int Loader::weekShowcaseCandidate(const Condition& c, const QDate& adm, bool first,
                                  const std::set<int>& taken) const {
    // The week's claims are plain ones: a patient without the senior citizen's discount where
    // the condition allows one (the first pass), else any suitable member. The insured are read
    // in the order of their names, the earliest or the latest first (of a name, the first
    // person made first): the first that suits is the one.
    for (int pass = 0; pass < 2; ++pass) {
        for (const NameOrder& order : first ? insuredUp_ : insuredDown_) {
            const int p = order[3];
            const Person& x = persons_[static_cast<size_t>(p)];
            const int age = ageAt(p, adm);
            if (age < c.minAge || age > c.maxAge || (c.sex != 0 && c.sex != x.sex) ||
                weekShowcasePersons_.count(p) > 0 || refusedPersons_.count(p) > 0 ||
                taken.count(p) > 0) {
                continue;
            }
            if (const auto stay = stayUntil_.find(p);
                stay != stayUntil_.end() && stay->second >= adm) {
                continue;  // in the hospital at the time
            }
            const bool senior = age >= 60 || (x.member == p && x.memberType == 6);
            if (pass == 0 && senior) {
                continue;
            }
            return p;
        }
    }
    return -1;
}

// A member of 60 or more at the admission (and at most maxAge), in no other stay at the time,
// drawn among all such; -1 when there is none.
int Loader::seniorMember(const QDate& adm, int maxAge) {
    std::vector<int> seniors;
    for (const int p : members_) {
        const int age = ageAt(p, adm);
        const auto stay = stayUntil_.find(p);
        if (age >= 60 && age <= maxAge && refusedPersons_.count(p) == 0 &&
            (stay == stayUntil_.end() || stay->second < adm)) {
            seniors.push_back(p);
        }
    }
    if (seniors.empty()) {
        return -1;
    }
    return seniors[static_cast<size_t>(rng_.between(0, static_cast<int>(seniors.size()) - 1))];
}

// A person's name as the main window's lists order them: last, first and middle name.
QStringList Loader::nameKey(int person) const {
    const Person& x = persons_[static_cast<size_t>(person)];
    return {lastNameOf(x), firstNameOf(x), middleNameOf(x)};
}

// A patient coming back: the person of an in-patient confinement with a computed claim that
// ended within the 90 days before the admission day or, now and then, another person insured
// through the same member. -1 when nobody was discharged in that time.
int Loader::readmittedPerson(const QDate& adm) {
    while (!recent_.empty() && recent_.front().adm < adm.addDays(-120)) {
        recent_.pop_front();
    }
    std::vector<int> candidates;
    for (const Confinement& c : recent_) {
        if (c.dcr < adm && c.dcr >= adm.addDays(-90)) {
            candidates.push_back(c.person);
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    int p =
        candidates[static_cast<size_t>(rng_.between(0, static_cast<int>(candidates.size()) - 1))];
    const int member = persons_[static_cast<size_t>(p)].member;
    if (member >= 0 && rng_.percent(35)) {
        const std::vector<int>& family = family_[member];
        const int other =
            family[static_cast<size_t>(rng_.between(0, static_cast<int>(family.size()) - 1))];
        if (ageAt(other, adm) >= 0) {
            p = other;
        }
    }
    return refusedPersons_.count(p) > 0 ? -1 : p;
}

// A newborn admitted within days of birth: a new person, the child of a woman of a member's
// family (the member or a dependent) when one of child-bearing age is found.
int Loader::newborn(const QDate& adm) {
    Person baby;
    baby.sex = rng_.percent(50) ? 'F' : 'M';
    baby.first = rng_.between(0, static_cast<int>(firstNames(baby.sex).size()) - 1);
    baby.middle = rng_.between(0, static_cast<int>(lastNames().size()) - 1);
    baby.last = rng_.between(0, static_cast<int>(lastNames().size()) - 1);
    baby.birth = adm.addDays(-rng_.between(0, 3));
    const auto anyMember = [&] {
        return members_[static_cast<size_t>(
            rng_.between(0, static_cast<int>(members_.size()) - 1))];
    };
    int mother = -1;
    for (int attempt = 0; attempt < 40 && mother < 0 && !members_.empty(); ++attempt) {
        const std::vector<int>& family = family_[anyMember()];
        const int c =
            family[static_cast<size_t>(rng_.between(0, static_cast<int>(family.size()) - 1))];
        const int age = ageAt(c, adm);
        if (persons_[static_cast<size_t>(c)].sex == 'F' && age >= 18 && age <= 42) {
            mother = c;
        }
    }
    const int parent = mother >= 0 ? mother : (members_.empty() ? -1 : anyMember());
    if (parent >= 0) {
        const Person& m = persons_[static_cast<size_t>(parent)];
        baby.last = m.last;
        baby.street = m.street;
        baby.houseNo = m.houseNo;
        baby.barangay = m.barangay;
        baby.place = m.place;
        baby.member = m.member;
        baby.relation = 'C';
    }
    persons_.push_back(baby);
    const int id = static_cast<int>(persons_.size()) - 1;
    if (baby.member >= 0) {
        family_[baby.member].push_back(id);
        indexInsured(id);
    }
    return id;
}

}  // namespace server::demodata
