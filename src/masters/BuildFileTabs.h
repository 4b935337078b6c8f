#pragma once

#include <QString>

namespace masters {

// The revenue-centre tabs of the build-file windows and their log viewer, by number.
struct BuildFileTabText {
    const char* caption;
    const char* searchKey;  // the access key of the search frame
    const char* listKey;    // the access key of the list frame
};

inline constexpr BuildFileTabText kBuildFileTabTexts[] = {
    {"&A. CT-Scan", "&1.", "&2."},         {"&B. Drugs", "&3.", "&4."},
    {"&C. HeartStation", "&5.", "&6."},    {"&D. Laboratory", "&7.", "&8."},
    {"&E. Nuclear Med", "&L.", "&M."},     {"&F. Physical Therapy", "&N.", "&O."},
    {"&G. Respiratory", "&P.", "&Q."},     {"&H. Xray", "&R.", "&S."},
    {"&I. Ultrasound", "&T.", "&U."},      {"&J. Others", "&V.", "&W."},
    {"&K. Revenue Centers", "&X.", "&Y."}, {"&M.Operating Room", "&Z.", "&A."},
    {"&N. Supplies", "&9.", "&10."},
};

// "name(i)": the object name of a control of tab i.
inline QString tabControlName(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace masters
