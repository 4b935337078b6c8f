/*
 * Looks up a package, a case letter's index and a procedure's points, giving a fallback value
 * instead of failing when nothing matches.
 */
#include "server/DemoBasics.h"

#include <QtGlobal>

namespace server::demodata {

const Package& packageById(int id) {
    for (const Package& p : packages()) {
        if (p.id == id) {
            return p;
        }
    }
    return packages().front();
}

int caseIndex(char caseType) {
    switch (caseType) {
        case 'I':
            return 1;
        case 'C':
            return 2;
        case 'D':
            return 3;
        default:
            return 0;
    }
}

int ruvOf(const Condition& c) {
    for (const RvsCode& r : rvsCodes()) {
        if (qstrcmp(r.code, c.rvs) == 0) {
            // Code 47600 has 100 units and a new unit of 110, so 110 is given.
            return r.newUnit != 0 ? r.newUnit : r.unit;
        }
    }
    return 0;
}

}  // namespace server::demodata
